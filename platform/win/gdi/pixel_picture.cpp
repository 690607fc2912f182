// Pictures drawn pixel by pixel, as GDI objects and as files written field by field.
#include "platform/win/gdi/pixel_picture.h"

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/image_pixels.h"
#include "platform/win/gdi/objects.h"

#include <cstdint>

namespace pm::gdi {

namespace {

constexpr int kCursorSide = 32;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;

void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A 40-byte information header of a picture of bottom-up rows.
void putInfoHeader(std::vector<unsigned char>& out, int width, int height, int bits,
                   std::uint32_t imageBytes) {
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bits));
    put32(out, 0);
    put32(out, imageBytes);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
}

// A new image of the picture's size whose pixel (x, y) is pixel(x, y).
template <class F> ImageRef imageOf(int width, int height, F pixel) {
    ImageRef image = newImage(width, height, kBlackPixel);
    PixelView pixels = pixelsOf(*image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.line(y)[x] = pixel(x, y);
    return image;
}

} // namespace

PixelPicture::PixelPicture(int width, int height, COLORREF background)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height), background) {}

PixelPicture::PixelPicture(int width, int height, const std::function<COLORREF(int x, int y)>& colour)
    : PixelPicture(width, height, COLORREF{0}) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            m_pixels[static_cast<size_t>(y * width + x)] = colour(x, y);
}

PixelPicture PixelPicture::ofBitmap(HBITMAP bitmap) {
    const Bitmap* bm = objectAs<Bitmap>(bitmap);
    if (!bm) return PixelPicture(0, 0, COLORREF{0});
    const ConstPixelView pixels = constPixelsOf(*bm->image);
    return PixelPicture(pixels.width, pixels.height,
                        [&pixels](int x, int y) { return toColorRef(pixels.pixel(x, y)); });
}

PixelPicture PixelPicture::drawn(int width, int height, COLORREF background,
                                 const std::function<void(HDC)>& paint) {
    HBITMAP canvas = PixelPicture(width, height, background).bitmap();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    paint(dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    PixelPicture picture = ofBitmap(canvas);
    DeleteObject(canvas);
    return picture;
}

void PixelPicture::set(int x, int y, COLORREF colour) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<size_t>(y * m_width + x)] = colour;
}

void PixelPicture::fill(int x, int y, int w, int h, COLORREF colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, colour);
}

void PixelPicture::frame(int x, int y, int w, int h, COLORREF colour) {
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y, 1, h, colour);
    fill(x + w - 1, y, 1, h, colour);
}

void PixelPicture::draw(int x, int y, const PixelPicture& picture) {
    for (int j = 0; j < picture.height(); ++j)
        for (int i = 0; i < picture.width(); ++i)
            set(x + i, y + j, picture.at(i, j));
}

HBITMAP PixelPicture::bitmap() const {
    if (m_width <= 0 || m_height <= 0) return nullptr;
    return addColourBitmap(imageOf(m_width, m_height, [this](int x, int y) { return toRgb(at(x, y)); }));
}

HICON PixelPicture::icon(COLORREF transparent, bool isIcon, int hotX, int hotY) const {
    if (m_width <= 0 || m_height <= 0) return nullptr;
    auto clear = [&](int x, int y) { return at(x, y) == transparent; };
    Icon icon;
    // The colour is black wherever the mask lets the background through.
    icon.color =
        imageOf(m_width, m_height, [&](int x, int y) { return clear(x, y) ? kBlackPixel : toRgb(at(x, y)); });
    icon.mask =
        imageOf(m_width, m_height, [&](int x, int y) { return clear(x, y) ? kWhitePixel : kBlackPixel; });
    icon.isIcon = isIcon;
    icon.hotspot = isIcon ? POINT{m_width / 2, m_height / 2} : POINT{hotX, hotY};
    return addObject<HICON>(std::move(icon));
}

std::vector<unsigned char> PixelPicture::bmpFile() const {
    const int stride = (m_width * 3 + 3) & ~3;
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(stride * m_height);
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + imageBytes);
    put32(out, 0);
    put32(out, 54);
    putInfoHeader(out, m_width, m_height, 24, imageBytes);
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            const COLORREF c = at(x, y);
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        out.resize(out.size() + static_cast<size_t>(stride - m_width * 3), 0);
    }
    return out;
}

std::vector<unsigned char> PixelPicture::cursorFile(COLORREF transparent, int hotX, int hotY) const {
    const int n = kCursorSide;
    auto clear = [&](int x, int y) { return x >= m_width || y >= m_height || at(x, y) == transparent; };
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(40 + n * n * 4 + n * 4);
    std::vector<unsigned char> out;
    put16(out, 0);
    put16(out, 2); // a cursor file
    put16(out, 1);
    out.push_back(static_cast<unsigned char>(n));
    out.push_back(static_cast<unsigned char>(n));
    out.push_back(0);
    out.push_back(0);
    put16(out, static_cast<std::uint32_t>(hotX));
    put16(out, static_cast<std::uint32_t>(hotY));
    put32(out, imageBytes);
    put32(out, 22);
    // The colour picture and the mask below it count as one picture of twice the height.
    putInfoHeader(out, n, 2 * n, 32, imageBytes - 40);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) {
            const COLORREF c = clear(x, y) ? 0 : at(x, y);
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
            out.push_back(clear(x, y) ? 0 : 0xFF);
        }
    for (int y = n - 1; y >= 0; --y)
        for (int byte = 0; byte < 4; ++byte) {
            unsigned char mask = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (clear(byte * 8 + bit, y)) mask |= static_cast<unsigned char>(0x80 >> bit);
            out.push_back(mask);
        }
    return out;
}

} // namespace pm::gdi
