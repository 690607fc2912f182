#include "tintara/app/drawn_pictures.h"

#include "platform/win/gdi/pixel_picture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tintara {
namespace {

// A colour of hue 0-360 and lightness 0-1 at full saturation: within each sixth of the hue circle one
// component is at its strongest (c), one rises or falls (x) and one is off.
COLORREF hueColour(double hue, double lightness) {
    const double c = 1 - std::fabs(2 * lightness - 1);
    const double h = hue / 60;
    const double x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
    const double sixths[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const double* rgb = sixths[std::clamp(static_cast<int>(h), 0, 5)];
    const double m = lightness - c / 2;
    auto byte = [m](double v) { return static_cast<int>(std::lround(std::clamp(v + m, 0.0, 1.0) * 255)); };
    return RGB(byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
}

// The hand, row by row: 'X' outline, 'o' fill, anything else background.
const char* const kHand[] = {
    ".....XX..........", "....XooX.........", "....XooX.........", "....XooX.........", "....XooX.........",
    "....XooXXX.......", "....XooXooXXX....", "....XooXooXooXX..", ".XX.XooXooXooXoX.", "XooXXooooooooooX.",
    "XoooXooooooooooX.", ".XooXooooooooooX.", "..XooooooooooooX.", "..XooooooooooooX.", "...XoooooooooooX.",
    "...XooooooooooX..", "....XoooooooooX..", "....XooooooooX...", ".....XoooooooX...", ".....XoooooooX...",
    ".....XXXXXXXXX...",
};

pm::gdi::PixelPicture handPicture() {
    constexpr int rows = static_cast<int>(sizeof kHand / sizeof kHand[0]);
    return pm::gdi::PixelPicture(32, 32, [](int x, int y) -> COLORREF {
        if (y >= rows || x >= static_cast<int>(std::string(kHand[y]).size())) return kHandBackground;
        char c = kHand[y][x];
        if (c == 'X') return RGB(0, 0, 0);
        if (c == 'o') return RGB(255, 255, 255);
        return kHandBackground;
    });
}

} // namespace

HBITMAP drawTrayPicture(int size) {
    const int inner = size - 2;
    const double darker = 0.04 * 14 / inner; // from 0.8 at the top to 0.28 at the bottom
    return pm::gdi::PixelPicture(size, size,
                                 [size, inner, darker](int x, int y) -> COLORREF {
                                     if (x == 0 || y == 0 || x == size - 1 || y == size - 1)
                                         return RGB(64, 64, 64);
                                     return hueColour((x - 1) * 360.0 / inner, 0.8 - (y - 1) * darker);
                                 })
        .bitmap();
}

HBITMAP drawHandPicture() {
    return handPicture().bitmap();
}

HCURSOR createHandCursor() {
    return handPicture().icon(kHandBackground, false, 5, 0);
}

} // namespace tintara
