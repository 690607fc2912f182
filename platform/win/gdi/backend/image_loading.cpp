// Loading icons, cursors and bitmaps: the stock pictures, program resources (through the loader the
// resource layer installs) and files. Icon and cursor files give the image nearest the size asked
// for, and cursor files their hot spot.
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_private.h"
#include "platform/win/gdi/backend/icons.h"
#include "platform/win/gdi/backend/image_store.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/backend/stock_images.h"
#include "platform/win/qtapp.h"
#include "platform/win/file_contents.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace pm::gdi {

namespace {

ResourceImageLoader g_loader = nullptr;

// Files larger than this are not pictures the programs load.
constexpr qint64 kMaxFileBytes = 64 << 20;
constexpr int kMaxImages = 64;
constexpr QRgb kBlack = 0xFF000000u;

struct Picture {
    QImage image;
    QPoint hotspot;
};

int u16(const QByteArray& b, int at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

qint64 s32(const QByteArray& b, int at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(u16(b, at)) |
                                     static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// An uncompressed BMP whose file ends before its last row (a cut file) gets the missing bytes as
// zeros, so that its missing rows (the top ones: a BMP is stored bottom up) show in colour 0 of its
// palette, or black, and never as whatever memory held: the reader leaves them unset. A cut file
// whose rows would take more than a picture file may hold is refused (empty).
QByteArray withWholeRows(const QByteArray& bytes, qint64 width, qint64 height, qint64 bits) {
    const qint64 need = s32(bytes, 10) + (width * bits + 31) / 32 * 4 * height;
    if (need <= bytes.size()) return bytes;
    if (need > kMaxFileBytes) return QByteArray();
    return bytes + QByteArray(static_cast<qsizetype>(need - bytes.size()), '\0');
}

// A run-length coded BMP (8 or 4 bits) as the uncoded 8-bit BMP it stands for. The pixels its
// codes skip (end of line, jumps, an early end or a cut file) take colour 0, where the reader
// would leave them unset. Empty (refused) when it would take more than a picture file may hold.
QByteArray withoutRunLengths(const QByteArray& bytes, qint64 header, qint64 width, qint64 height, bool four) {
    const qint64 stride = (width + 3) / 4 * 4;
    if (stride * height > kMaxFileBytes) return QByteArray();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride * height), 0); // bottom row first
    const auto at = [&](qint64 i) { return static_cast<unsigned char>(bytes[static_cast<qsizetype>(i)]); };
    const auto put = [&](qint64 x, qint64 y, unsigned char index) {
        if (x < width && y < height) pixels[static_cast<std::size_t>(y * stride + x)] = index;
    };
    const auto nibble = [&](unsigned char pair, qint64 i) {
        return four ? static_cast<unsigned char>(i % 2 ? pair & 15 : pair >> 4) : pair;
    };
    qint64 x = 0, y = 0;
    for (qint64 pos = s32(bytes, 10); pos >= 0 && pos + 1 < bytes.size() && y < height;) {
        const unsigned char count = at(pos), code = at(pos + 1);
        pos += 2;
        if (count > 0) {
            for (qint64 i = 0; i < count; ++i)
                put(x++, y, nibble(code, i));
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (pos + 1 >= bytes.size()) break;
            x += at(pos);
            y += at(pos + 1);
            pos += 2;
        } else {
            const qint64 stored = four ? (code + 1) / 2 : code;
            for (qint64 i = 0; i < code && pos + (four ? i / 2 : i) < bytes.size(); ++i)
                put(x++, y, nibble(at(pos + (four ? i / 2 : i)), i));
            pos += (stored + 1) / 2 * 2;
        }
    }
    const qint64 colours = std::min<qint64>(s32(bytes, 46) > 0 ? s32(bytes, 46) : (four ? 16 : 256), 256);
    QByteArray out = bytes.left(14 + 40);
    out[14] = 40;
    out[28] = 8;
    out[29] = 0;
    for (int i = 30; i < 34; ++i)
        out[i] = 0; // no compression
    const qint64 palette = 14 + header;
    QByteArray entries = bytes.mid(static_cast<qsizetype>(palette), static_cast<qsizetype>(colours * 4));
    entries.append(QByteArray(static_cast<qsizetype>(colours * 4 - entries.size()), '\0'));
    out += entries;
    const qint64 offset = out.size();
    for (int i = 0; i < 4; ++i) {
        out[10 + i] = static_cast<char>(offset >> (8 * i));
        out[46 + i] = static_cast<char>(colours >> (8 * i));
    }
    out.append(reinterpret_cast<const char*>(pixels.data()), static_cast<qsizetype>(pixels.size()));
    return out;
}

// A BMP as the reader can take it without leaving a pixel unset (see above); other files as they are.
QByteArray wholeBitmap(const QByteArray& bytes) {
    if (!bytes.startsWith("BM") || bytes.size() < 26) return bytes;
    const qint64 header = s32(bytes, 14);
    const bool core = header == 12;
    if (!core && (header < 40 || bytes.size() < 54)) return bytes;
    const qint64 width = core ? u16(bytes, 18) : s32(bytes, 18);
    const qint64 height = core ? u16(bytes, 20) : s32(bytes, 22);
    const qint64 bits = u16(bytes, core ? 24 : 28);
    const qint64 compression = core ? 0 : s32(bytes, 30);
    if (width <= 0 || height == 0) return bytes; // the reader refuses these by itself
    if (width > (1 << 26) || std::abs(height) > (1 << 26)) return QByteArray();
    if ((compression == BI_RLE8 && bits == 8) || (compression == BI_RLE4 && bits == 4))
        return height > 0 ? withoutRunLengths(bytes, header, width, height, bits == 4) : QByteArray();
    if ((compression != BI_RGB && compression != BI_BITFIELDS) || bits <= 0 || bits > 32) return bytes;
    return withWholeRows(bytes, width, std::abs(height), bits);
}

// The hot spot of image `index` of a cursor file (a 6-byte header, then 16-byte entries), or (0,0).
QPoint cursorHotspot(const QByteArray& bytes, int index) {
    if (bytes.size() < 6 || u16(bytes, 0) != 0 || u16(bytes, 2) != 2) return QPoint();
    int entry = 6 + 16 * index;
    if (index >= u16(bytes, 4) || entry + 16 > bytes.size()) return QPoint();
    return QPoint(u16(bytes, entry + 4), u16(bytes, entry + 6));
}

// The format of a picture Qt reads itself, known by its first bytes; empty for any other. A reader
// that finds the format on its own asks every image plugin first, loading each one to ask it.
QByteArray builtInFormat(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (bytes.startsWith("BM")) return "bmp";
    return QByteArray();
}

// The picture in `bytes` of size `want`, or the first one when none has that size (or want is
// not valid).
Picture decodePicture(const QByteArray& bytes, QSize want) {
    QBuffer buffer;
    buffer.setData(wholeBitmap(bytes));
    buffer.open(QIODevice::ReadOnly);
    QByteArray format = builtInFormat(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    int count = std::clamp(reader.imageCount(), 1, kMaxImages);
    Picture best;
    int bestIndex = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        QImage img = reader.read();
        if (img.isNull()) continue;
        if (best.image.isNull() || (want.isValid() && img.size() == want)) {
            best.image = img;
            bestIndex = i;
        }
        if (!want.isValid() || img.size() == want) break;
    }
    best.hotspot = cursorHotspot(bytes, bestIndex);
    return best;
}

bool readFile(LPCSTR path, QByteArray* bytes) {
    const pm::sys::FileRead file = pm::sys::readFileContents(path, static_cast<std::size_t>(kMaxFileBytes));
    if (!file || file.cut) return false;
    *bytes = QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    return true;
}

bool loadBytes(HINSTANCE instance, LPCSTR name, UINT type, UINT flags, QByteArray* bytes) {
    if (!name) return false;
    if (flags & LR_LOADFROMFILE) return readFile(name, bytes);
    const BYTE* data = nullptr;
    std::size_t size = 0;
    if (!g_loader || !g_loader(instance, name, type, &data, &size)) return false;
    *bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return true;
}

bool isStock(HINSTANCE instance, LPCSTR name, UINT flags) {
    return !instance && IS_INTRESOURCE(name) && !(flags & LR_LOADFROMFILE);
}

// A stock picture, a resource or a file, as an icon or cursor picture near `want`.
Picture loadPicture(HINSTANCE instance, LPCSTR name, UINT type, UINT flags, QSize want) {
    Picture p;
    if (isStock(instance, name, flags)) {
        int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
        if (type == IMAGE_CURSOR)
            stockCursorImage(id, &p.image, &p.hotspot);
        else
            stockIconImage(id, &p.image);
        return p;
    }
    QByteArray bytes;
    if (!loadBytes(instance, name, type, flags, &bytes)) return p;
    return decodePicture(bytes, want);
}

QSize systemSize(UINT type) {
    return type == IMAGE_CURSOR ? QSize(GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR))
                                : QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
}

// A stock cursor or icon, or one of a program's resources; shared and kept for the process.
HICON loadShared(HINSTANCE instance, LPCSTR name, UINT type) {
    ensureQtApplication();
    using Key = std::tuple<HINSTANCE, std::string, UINT>;
    static std::map<Key, HICON> loaded;
    if (!name) return nullptr;
    Key key{instance,
            IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name)) : name, type};
    auto it = loaded.find(key);
    if (it != loaded.end() && objectAs<Icon>(it->second)) return it->second;
    Picture p = loadPicture(instance, name, type, 0, systemSize(type));
    if (p.image.isNull()) return nullptr;
    HICON icon = addIcon(p.image, p.hotspot, type == IMAGE_ICON, true);
    loaded[key] = icon;
    return icon;
}

// LR_LOADMAP3DCOLORS: the classic greys of a bitmap become the current 3-D colours.
void map3DColors(QImage& img) {
    const std::pair<QRgb, int> map[] = {{qRgb(128, 128, 128), COLOR_3DSHADOW},
                                        {qRgb(192, 192, 192), COLOR_3DFACE},
                                        {qRgb(223, 223, 223), COLOR_3DLIGHT}};
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            for (const auto& [from, index] : map)
                if ((line[x] | kBlack) == from) line[x] = toRgb(GetSysColor(index));
    }
}

// LR_LOADTRANSPARENT: pixels of the first pixel's colour take the window colour.
void mapTransparent(QImage& img) {
    QRgb key = img.pixel(0, 0) | kBlack;
    QRgb window = toRgb(GetSysColor(COLOR_WINDOW));
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | kBlack) == key) line[x] = window;
    }
}

HBITMAP loadBitmap(HINSTANCE instance, LPCSTR name, UINT flags) {
    QByteArray bytes;
    if (!loadBytes(instance, name, IMAGE_BITMAP, flags, &bytes)) return nullptr;
    QImage img = decodePicture(bytes, QSize()).image.convertToFormat(QImage::Format_RGB32);
    if (img.isNull()) return nullptr;
    if (flags & LR_LOADTRANSPARENT) mapTransparent(img);
    if (flags & LR_LOADMAP3DCOLORS) map3DColors(img);
    return createBitmapFromImage(img);
}

} // namespace

void setResourceImageLoader(ResourceImageLoader loader) {
    g_loader = loader;
}

} // namespace pm::gdi

using namespace pm::gdi;

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return loadShared(instance, name, IMAGE_ICON);
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return loadShared(instance, name, IMAGE_CURSOR);
}

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    return loadBitmap(instance, name, 0);
}

HBITMAP LoadPictureFromMemory(const void* bytes, size_t length) {
    if (bytes == nullptr || length == 0 || length > static_cast<size_t>(kMaxFileBytes)) return nullptr;
    pm::ensureQtApplication();
    QByteArray data = wholeBitmap(QByteArray(static_cast<const char*>(bytes), static_cast<int>(length)));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    static const QList<QByteArray> kPictureFormats = {"bmp", "jpeg", "gif", "ico", "png"};
    if (!kPictureFormats.contains(reader.format())) return nullptr;
    QImage img = reader.read();
    if (img.isNull()) return nullptr;
    return createBitmapFromImage(img.convertToFormat(QImage::Format_RGB32));
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_BITMAP) return loadBitmap(instance, name, flags);
    if (type != IMAGE_ICON && type != IMAGE_CURSOR) return nullptr;
    bool fromFile = flags & LR_LOADFROMFILE;
    if (!fromFile && (flags & LR_SHARED || isStock(instance, name, flags)) && cx == 0 && cy == 0)
        return loadShared(instance, name, type);
    if (flags & LR_DEFAULTSIZE) {
        if (cx == 0) cx = systemSize(type).width();
        if (cy == 0) cy = systemSize(type).height();
    }
    QSize want = cx > 0 && cy > 0 ? QSize(cx, cy) : QSize();
    pm::ensureQtApplication();
    Picture p = loadPicture(instance, name, type, flags, want);
    if (p.image.isNull()) return nullptr;
    if (want.isValid() && p.image.size() != want) {
        p.hotspot = QPoint(p.hotspot.x() * cx / p.image.width(), p.hotspot.y() * cy / p.image.height());
        p.image = p.image.scaled(want, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return addIcon(p.image, p.hotspot, type == IMAGE_ICON, false);
}
