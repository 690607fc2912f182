// Solid drawing: what it covers, and that it leaves the DC's pen and brush as they were.
#include "platform/win/gdi/solid_drawing.h"

#include "platform/win/gdi/pixel_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pm::gdi::PixelPicture;

namespace {

constexpr COLORREF kInk = RGB(0, 0, 160);
constexpr COLORREF kPaper = RGB(255, 255, 255);

std::vector<std::string> rowsOf(const PixelPicture& picture) {
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.width(); ++x)
            row += picture.at(x, y) == kInk ? '#' : picture.at(x, y) == kPaper ? '.' : '?';
        rows.push_back(row);
    }
    return rows;
}

TEST(SolidDrawing, CoversWhatFillRectAndLineToCover) {
    const struct {
        const char* name;
        void (*draw)(HDC);
        std::vector<std::string> rows;
    } cases[] = {
        {"a rectangle stops before its right and bottom",
         [](HDC dc) {
             pm::gdi::fillSolidRect(dc, RECT{1, 1, 4, 3}, kInk);
         },
         {".....", ".###.", ".###.", "....."}},
        {"an inverted rectangle fills nothing",
         [](HDC dc) {
             pm::gdi::fillSolidRect(dc, RECT{4, 1, 1, 3}, kInk);
         },
         {".....", ".....", ".....", "....."}},
        {"a line stops before its end",
         [](HDC dc) {
             pm::gdi::solidLine(dc, POINT{0, 2}, POINT{4, 2}, kInk);
         },
         {".....", ".....", "####.", "....."}},
        {"a polygon is filled and outlined",
         [](HDC dc) {
             const POINT square[] = {{1, 0}, {3, 0}, {3, 2}, {1, 2}};
             pm::gdi::solidPolygon(dc, square, 4, kInk);
         },
         {".###.", ".###.", ".###.", "....."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(PixelPicture::drawn(5, 4, kPaper, c.draw)), c.rows) << c.name;
}

TEST(SolidDrawing, LeavesTheSelectedPenAndBrush) {
    PixelPicture::drawn(5, 4, kPaper, [](HDC dc) {
        HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
        HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
        const POINT triangle[] = {{0, 0}, {4, 0}, {0, 3}};
        pm::gdi::solidLine(dc, POINT{0, 0}, POINT{4, 3}, kInk);
        pm::gdi::solidPolygon(dc, triangle, 3, kInk);
        pm::gdi::fillSolidRect(dc, RECT{0, 0, 2, 2}, kInk);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    });
}

} // namespace
