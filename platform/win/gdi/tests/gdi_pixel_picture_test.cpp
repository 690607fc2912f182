// Pictures drawn pixel by pixel: their drawing, and the bitmaps, icons, cursors and files made of them.
#include "platform/win/gdi/pixel_picture.h"

#include "gdi_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using pm::gdi::PixelPicture;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kClear = RGB(255, 0, 255);

char letterOf(COLORREF c) {
    switch (c) {
    case kRed:
        return 'r';
    case kBlue:
        return 'b';
    case kGrey:
        return 'g';
    case kClear:
        return '.';
    default:
        return '?';
    }
}

// The picture row by row, a letter a pixel.
std::vector<std::string> rowsOf(const PixelPicture& picture) {
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.width(); ++x)
            row += letterOf(picture.at(x, y));
        rows.push_back(row);
    }
    return rows;
}

// A 6 x 5 picture: a grey frame, a red fill reaching past the right edge, a blue pixel set outside
// (left out) and one inside, and a 2 x 1 blue picture drawn over the bottom right corner.
PixelPicture sample() {
    PixelPicture picture(6, 5, kClear);
    picture.frame(0, 0, 4, 4, kGrey);
    picture.fill(4, 1, 5, 2, kRed);
    picture.set(-1, 2, kBlue);
    picture.set(6, 0, kBlue);
    picture.set(1, 1, kBlue);
    picture.draw(5, 4, PixelPicture(2, 1, kBlue));
    return picture;
}

const std::vector<std::string> kSampleRows = {"gggg..", "gb.grr", "g..grr", "gggg..", ".....b"};

std::uint32_t le32(const std::vector<unsigned char>& file, std::size_t at) {
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
}

TEST(PixelPicture, DrawsInsideItsEdgesOnly) {
    EXPECT_EQ(rowsOf(sample()), kSampleRows);
    const PixelPicture byFunction(3, 2, [](int x, int y) { return x == y ? kRed : kBlue; });
    EXPECT_EQ(rowsOf(byFunction), (std::vector<std::string>{"rbb", "brb"}));
}

TEST(PixelPicture, BecomesABitmapAndComesBackFromOne) {
    HBITMAP bitmap = sample().bitmap();
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 5);
    EXPECT_EQ(info.bmBitsPixel, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 1, 1), kBlue);
    EXPECT_EQ(GetPixel(dc, 5, 2), kRed);
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(rowsOf(PixelPicture::ofBitmap(bitmap)), kSampleRows);
    DeleteObject(bitmap);

    const PixelPicture none = PixelPicture::ofBitmap(nullptr);
    EXPECT_EQ(none.width(), 0);
    EXPECT_EQ(none.bitmap(), nullptr);
    EXPECT_EQ(none.icon(kClear, true), nullptr);
}

TEST(PixelPicture, DrawnWithTheGdiOnItsBackground) {
    const PixelPicture picture = PixelPicture::drawn(6, 5, kClear, [](HDC dc) {
        HBRUSH red = CreateSolidBrush(kRed);
        RECT r{4, 1, 9, 3};
        FillRect(dc, &r, red);
        DeleteObject(red);
        SetPixelV(dc, 1, 1, kBlue);
    });
    EXPECT_EQ(rowsOf(picture), (std::vector<std::string>{"......", ".b..rr", "....rr", "......", "......"}));
}

// Icons and cursors let the background through where the picture has the transparent colour.
TEST(PixelPicture, IconsAndCursorsShowTheBackgroundWhereTransparent) {
    const struct {
        const char* name;
        bool isIcon;
        POINT hotspot;
    } kinds[] = {{"icon", true, {3, 2}}, {"cursor", false, {4, 1}}};
    for (const auto& kind : kinds) {
        HICON icon = sample().icon(kClear, kind.isIcon, 4, 1);
        ASSERT_NE(icon, nullptr) << kind.name;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << kind.name;
        EXPECT_EQ(info.fIcon != FALSE, kind.isIcon) << kind.name;
        EXPECT_EQ(static_cast<LONG>(info.xHotspot), kind.hotspot.x) << kind.name;
        EXPECT_EQ(static_cast<LONG>(info.yHotspot), kind.hotspot.y) << kind.name;
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        GdiCanvas canvas(6, 5, RGB(0, 255, 0));
        ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL)) << kind.name;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const COLORREF drawn = sample().at(x, y);
                EXPECT_EQ(canvas.at(x, y), drawn == kClear ? RGB(0, 255, 0) : drawn)
                    << kind.name << " at " << x << ", " << y;
            }
        DestroyIcon(icon);
    }
}

TEST(PixelPicture, BmpFileHoldsBottomUpRowsOfBlueGreenRed) {
    const std::vector<unsigned char> file = sample().bmpFile();
    const std::size_t stride = 20; // 6 pixels of 3 bytes, padded to 4
    ASSERT_EQ(file.size(), 54 + stride * 5);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(le32(file, 2), file.size());
    EXPECT_EQ(le32(file, 10), 54u);
    EXPECT_EQ(le32(file, 18), 6u);
    EXPECT_EQ(le32(file, 22), 5u);
    EXPECT_EQ(file[28], 24);
    // Pixel (1, 1), blue, is in the fourth row from the bottom; (5, 4), blue, in the first.
    const std::size_t blue = 54 + 3 * stride + 3;
    EXPECT_EQ((std::vector<unsigned char>(file.begin() + blue, file.begin() + blue + 3)),
              (std::vector<unsigned char>{0xFF, 0, 0}));
    EXPECT_EQ(file[54 + 15], 0xFF);
    EXPECT_EQ(file[54 + 18], 0) << "padding";
}

TEST(PixelPicture, CursorFileMasksTheTransparentColourAndWhatLiesPastThePicture) {
    const std::vector<unsigned char> file = sample().cursorFile(kClear, 5, 3);
    const std::size_t header = 6 + 16, info = 40, colours = 32 * 32 * 4;
    ASSERT_EQ(file.size(), header + info + colours + 32 * 4);
    EXPECT_EQ(file[2], 2) << "a cursor";
    EXPECT_EQ(file[10] | file[11] << 8, 5);
    EXPECT_EQ(file[12] | file[13] << 8, 3);
    EXPECT_EQ(le32(file, header + 8), 64u) << "colours and mask count as twice the height";
    // Row y of the picture is row 31 - y of the file.
    auto colourAt = [&](int x, int y) {
        const std::size_t at = header + info + (static_cast<std::size_t>(31 - y) * 32 + x) * 4;
        return std::vector<unsigned char>(file.begin() + at, file.begin() + at + 4);
    };
    auto maskBit = [&](int x, int y) {
        const std::size_t at = header + info + colours + static_cast<std::size_t>(31 - y) * 4 + x / 8;
        return (file[at] >> (7 - x % 8)) & 1;
    };
    EXPECT_EQ(colourAt(4, 1), (std::vector<unsigned char>{0, 0, 0xFF, 0xFF})) << "red, opaque";
    EXPECT_EQ(colourAt(2, 1), (std::vector<unsigned char>{0, 0, 0, 0})) << "transparent";
    EXPECT_EQ(maskBit(4, 1), 0);
    EXPECT_EQ(maskBit(2, 1), 1);
    EXPECT_EQ(maskBit(20, 20), 1) << "past the picture";
}

} // namespace
