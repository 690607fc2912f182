// The dialogs' pictures, drawn pixel by pixel.

#include "penmere/app/dialog_images.h"

#include "penmere/app/resource_ids.h"

#include "platform/win/gdi/pixel_picture.h"
#include "platform/win/res/resources.h"

#include <string>
#include <vector>

const char kHatchPattern[] = "<HATCH";
const char kDotPattern[] = "<DOTS";

namespace {

const COLORREF kFace = RGB(192, 192, 192);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
// The background of the cursor's picture, shown as the screen beneath.
const COLORREF kClear = RGB(255, 0, 255);

// A right arrow: a triangle 5 pixels wide and 9 high.
void arrow(pm::gdi::PixelPicture& c, int x, int y, COLORREF colour) {
    for (int row = 0; row < 9; ++row) {
        const int reach = row < 5 ? row : 8 - row;
        c.fill(x, y + row, reach + 1, 1, colour);
    }
}

pm::gdi::PixelPicture rightArrow() {
    pm::gdi::PixelPicture c(7, 10, kFace);
    arrow(c, 1, 0, kBlack);
    return c;
}

// The disabled arrow: grey with a white edge below and right of it.
pm::gdi::PixelPicture disabledRightArrow() {
    pm::gdi::PixelPicture c(7, 10, kFace);
    arrow(c, 2, 1, kWhite);
    arrow(c, 1, 0, kShadow);
    return c;
}

pm::gdi::PixelPicture hatch() {
    pm::gdi::PixelPicture c(8, 8, kFace);
    for (int i = 0; i < 8; ++i)
        c.set(i, 7 - i, kShadow);
    return c;
}

pm::gdi::PixelPicture dots() {
    pm::gdi::PixelPicture c(4, 4, kFace);
    c.set(1, 1, kWhite);
    c.set(3, 3, kShadow);
    return c;
}

// A finger pointing up: 'X' outline, 'o' fill.
const char* const kHand[] = {
    "     XX",        "    XooX",       "    XooX",        "    XooX",       "    XooXXX",
    "    XooXooXX",   "    XooXooXoXX", " XX XooXooXoXoX", " XoXXooooooooX", " XooXooooooooX",
    "  XoXooooooooX", "  XooooooooooX", "   XoooooooooX",  "   XooooooooX",  "    XoooooooX",
    "    XoooooooX",  "    XXXXXXXXX",
};

pm::gdi::PixelPicture hand() {
    pm::gdi::PixelPicture c(32, 32, kClear);
    for (int y = 0; y < static_cast<int>(sizeof kHand / sizeof kHand[0]); ++y) {
        const std::string row = kHand[y];
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            if (row[static_cast<size_t>(x)] != ' ')
                c.set(x, y, row[static_cast<size_t>(x)] == 'X' ? kBlack : kWhite);
    }
    return c;
}

// The query tool: a database drum with rows of a result.
pm::gdi::PixelPicture queryTool() {
    pm::gdi::PixelPicture c(32, 32, kFace);
    const COLORREF blue = RGB(0, 64, 160);
    c.fill(6, 6, 20, 20, blue);
    c.fill(8, 4, 16, 2, blue);
    c.fill(8, 26, 16, 2, blue);
    for (int y = 10; y < 26; y += 5)
        c.fill(8, y, 16, 1, RGB(160, 200, 255));
    c.frame(6, 6, 20, 20, kBlack);
    return c;
}

// The colour tool: a grid of colour samples.
pm::gdi::PixelPicture colourTool() {
    pm::gdi::PixelPicture c(32, 32, kFace);
    const COLORREF samples[] = {RGB(255, 0, 0),   RGB(255, 160, 0), RGB(255, 255, 0),
                                RGB(0, 192, 0),   RGB(0, 192, 192), RGB(0, 0, 255),
                                RGB(128, 0, 192), RGB(255, 0, 255), kWhite};
    for (int i = 0; i < 9; ++i) {
        const int x = 4 + (i % 3) * 8, y = 4 + (i / 3) * 8;
        c.fill(x, y, 7, 7, samples[i]);
        c.frame(x, y, 7, 7, kBlack);
    }
    return c;
}

// The web-page editor: a page with a tag on it.
pm::gdi::PixelPicture webEditor() {
    pm::gdi::PixelPicture c(32, 32, kFace);
    c.fill(6, 3, 20, 26, kWhite);
    c.frame(6, 3, 20, 26, kBlack);
    c.fill(6, 3, 20, 5, RGB(0, 0, 128));
    const COLORREF red = RGB(192, 0, 0);
    for (int i = 0; i < 4; ++i) {
        c.set(12 - i, 14 + i, red);
        c.set(12 - i, 20 - i, red);
        c.set(19 + i, 14 + i, red);
        c.set(19 + i, 20 - i, red);
    }
    c.fill(15, 13, 1, 9, red);
    return c;
}

void addBitmap(pm::res::Name name, const pm::gdi::PixelPicture& picture) {
    static std::vector<std::vector<unsigned char>> kept;
    kept.push_back(picture.bmpFile());
    pm::res::addImage(pm::res::ImageKind::Bitmap, name, kept.back().data(), kept.back().size());
}

} // namespace

void DeclareDialogImages() {
    addBitmap("<RARROW", rightArrow());
    addBitmap("<RARROWP", disabledRightArrow());
    addBitmap(kHatchPattern, hatch());
    addBitmap(kDotPattern, dots());
    addBitmap(IDB_QUERY_TOOL, queryTool());
    addBitmap(IDB_COLOUR_TOOL, colourTool());
    addBitmap(IDB_WEB_EDITOR, webEditor());
    static const std::vector<unsigned char> handCursor = hand().cursorFile(kClear, 5, 0);
    pm::res::addImage(pm::res::ImageKind::Cursor, "Hand", handCursor.data(), handCursor.size());
}
