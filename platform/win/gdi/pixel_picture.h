#pragma once
// A small picture drawn pixel by pixel, for the pictures the programs make for themselves (tool-bar
// buttons, icons, cursors, the images of lists and margins): set, fill and frame its pixels, or draw
// on it with the GDI, then take it as a bitmap, an icon or cursor, or a BMP or cursor file for the
// resources.

#include "platform/win/wingdi.h"

#include <functional>
#include <vector>

namespace pm::gdi {

class PixelPicture {
public:
    PixelPicture(int width, int height, COLORREF background);
    // Each pixel the colour colour(x, y) gives.
    PixelPicture(int width, int height, const std::function<COLORREF(int x, int y)>& colour);

    // The pixels of a bitmap; an empty picture (0 x 0) for a handle that is no bitmap.
    static PixelPicture ofBitmap(HBITMAP bitmap);
    // What `paint` draws with the GDI on a memory DC of width x height filled with `background`.
    static PixelPicture drawn(int width, int height, COLORREF background,
                              const std::function<void(HDC)>& paint);

    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF at(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_width + x)]; }
    // Points outside the picture are left out.
    void set(int x, int y, COLORREF colour);
    void fill(int x, int y, int w, int h, COLORREF colour);
    void frame(int x, int y, int w, int h, COLORREF colour);
    // Copies another picture with its top left corner at (x, y).
    void draw(int x, int y, const PixelPicture& picture);

    // A new colour bitmap of the picture; the caller deletes it. Null for an empty picture.
    HBITMAP bitmap() const;
    // A new icon, or a cursor with hot spot (hotX, hotY), where the pixels of colour `transparent`
    // let the background through; the caller destroys it. Null for an empty picture.
    HICON icon(COLORREF transparent, bool isIcon, int hotX = 0, int hotY = 0) const;
    // A 24-bit BMP file of the picture.
    std::vector<unsigned char> bmpFile() const;
    // A 32 x 32 cursor file of the picture's top left corner, with hot spot (hotX, hotY): pixels of
    // the colour `transparent`, and those past the picture, let the screen show through.
    std::vector<unsigned char> cursorFile(COLORREF transparent, int hotX, int hotY) const;

private:
    int m_width;
    int m_height;
    std::vector<COLORREF> m_pixels;
};

} // namespace pm::gdi
