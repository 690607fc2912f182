// Invalid regions, WM_PAINT selection, paint and window DCs over the backing images, scrolling.

#include "platform/win/gdi/backend/dc_surface.h"
#include "platform/win/gdi/backend/image_store.h"
#include "platform/win/gdi/backend/qt_regions.h"
#include "platform/win/gdi/raster.h"
#include "platform/win/wm/backend/desktop_overlay.h"
#include "platform/win/wm/backend/desktop_widgets.h"
#include "platform/win/wm/backend/window_widget.h"
#include "platform/win/wm/backend/window_surface.h"
#include "platform/win/wm/wm.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>

namespace pm::wm {
namespace {

struct PaintState {
    std::vector<Window*> dirty;
    std::map<HDC, HWND> dcs; // window DCs handed out, for ReleaseDC
    HWND locked = nullptr;
    HWND framing = nullptr; // the window whose frame BeginPaint draws, before its client area
};

PaintState& paintState() {
    static PaintState s;
    return s;
}

// At most this many pieces are kept of a window's image.
constexpr int kMostPieces = 16;

// Window images are large and come and go as windows change size. Where the heap already holds
// that much free memory (a file read and let go), the image takes it: those pages are in use
// already, and a first paint then takes no page faults. Otherwise its pixels are mapped from the
// system and given back when the image goes, rather than left in the heap, which keeps large freed
// blocks for the editors' buffers.
constexpr std::size_t kMappedHeader = 64;

void unmapPixels(void* mapping) {
    ::munmap(mapping, *static_cast<std::size_t*>(mapping));
}

bool heapHoldsFree(std::size_t bytes) {
    return static_cast<std::size_t>(::mallinfo2().fordblks) >= 2 * bytes;
}

QImage newWindowImage(QSize size) {
    const std::size_t bytes =
        static_cast<std::size_t>(size.width()) * 4 * static_cast<std::size_t>(size.height());
    if (bytes == 0 || heapHoldsFree(bytes)) return QImage(size, QImage::Format_RGB32);
    void* mapping =
        ::mmap(nullptr, bytes + kMappedHeader, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return QImage(size, QImage::Format_RGB32);
    *static_cast<std::size_t*>(mapping) = bytes + kMappedHeader;
    return QImage(static_cast<uchar*>(mapping) + kMappedHeader, size.width(), size.height(), size.width() * 4,
                  QImage::Format_RGB32, unmapPixels, mapping);
}

bool isDirty(const Window* w) {
    return !w->surface->update.isEmpty() || w->internalPaint || w->frameDirty;
}

QSize sizeOf(const Window* w) {
    return QSize(std::max(w->width(), 0), std::max(w->height(), 0));
}

bool paintable(const Window* w) {
    return isVisible(w) && !w->redrawOff;
}

// A clip that leaves nothing to draw (an empty region would mean "no clip").
QRegion nothingVisible() {
    return QRegion(-4, -4, 1, 1);
}

bool lockedOut(const Window* w) {
    Window* locked = window(paintState().locked);
    return locked && (locked == w || isDescendant(locked, w));
}

QRect rgnBox(HRGN rgn) {
    RECT r{};
    if (!rgn || GetRgnBox(rgn, &r) == 0) return QRect();
    return toQRect(r);
}

// The pieces lie within the window as it is now, and every size since they were cut covered them.
bool piecesFit(const Window* w) {
    const WindowSurface& s = *w->surface;
    return QRect(QPoint(0, 0), sizeOf(w)).contains(s.box) && s.kept == sizeOf(w);
}

// The whole image again from the pieces, white under the children.
void joinPieces(WindowSurface* s) {
    if (s->pieces.empty()) return;
    QImage whole = newWindowImage(s->box.size());
    whole.fill(0xFFFFFFFF);
    for (const auto& [rect, pixels] : s->pieces) {
        const QPoint at = rect.topLeft() - s->box.topLeft();
        const bool solid = pixels.size() != rect.size();
        for (int y = 0; y < rect.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(whole.scanLine(at.y() + y)) + at.x();
            if (solid)
                std::fill(line, line + rect.width(), pixels.pixel(0, 0));
            else
                std::memcpy(line, pixels.constScanLine(y), static_cast<std::size_t>(rect.width()) * 4);
        }
    }
    s->image = std::move(whole);
    s->origin = s->box.topLeft();
    s->pieces.clear();
}

// What of the window shows: the part its visible children leave, less what visible siblings
// above it cover.
QRegion keptArea(const Window* w) {
    QRegion shown = shownArea(w);
    const Window* parent = w->parent;
    if (!w->isChild() || !parent) return shown;
    const QPoint at(w->rect.left, w->rect.top);
    for (const Window* sibling : parent->children) {
        if (sibling == w) break;
        if (sibling->style & WS_VISIBLE) shown -= QRegion(toQRect(sibling->rect).translated(-at));
    }
    return shown;
}

QRegion piecesArea(const WindowSurface& s) {
    QRegion area;
    for (const auto& piece : s.pieces)
        area += piece.first;
    return area;
}

bool drawsInto(const Window* w) {
    for (const auto& entry : paintState().dcs)
        if (entry.second == w->handle) return true;
    return false;
}

// Whether the image (whose pixels start at `held`) shows one colour all over `r`, both in window
// coordinates. The pixel that differed last time is looked at first, so a window that keeps showing
// text is judged at once; otherwise the first pixel that differs ends the look.
bool oneColour(WindowSurface& s, const QRect& held, const QRect& r) {
    const QRgb first = s.image.pixel(r.topLeft() - held.topLeft());
    if (r.contains(s.mixedAt) && s.image.pixel(s.mixedAt - held.topLeft()) != first) return false;
    const int from = r.left() - held.left();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(s.image.constScanLine(y - held.top()));
        const auto* end = line + from + r.width();
        const auto* differs = std::find_if(line + from, end, [first](QRgb c) { return c != first; });
        if (differs == end) continue;
        s.mixedAt = QPoint(held.left() + static_cast<int>(differs - line), y);
        return false;
    }
    return true;
}

// Keeps the image as the pieces that show when its children and the siblings above it cover most
// of it (at least three quarters of a large image) and no DC draws into it. A piece in one colour
// all over (the client area of an empty MDI client) is kept as that colour alone, one pixel. A
// window whose frame BeginPaint draws is left whole: its client area is painted next. The largest
// pieces are looked at first, and the look ends once the pieces to copy are too large.
void cutIntoPieces(Window* w) {
    WindowSurface& s = *w->surface;
    const QRect held = imageRect(w);
    const long long heldArea = static_cast<long long>(held.width()) * held.height();
    if (s.image.isNull() || heldArea < 256 * 256 || drawsInto(w) || paintState().framing == w->handle) return;
    const QRegion shown = keptArea(w) & QRegion(held);
    const QRegion client(clientRectInWindow(w));
    std::vector<QRect> rects;
    for (const QRegion& part : {shown & client, shown - client})
        rects.insert(rects.end(), part.begin(), part.end());
    if (rects.empty() || static_cast<int>(rects.size()) > kMostPieces) return;
    auto area = [](const QRect& r) { return static_cast<long long>(r.width()) * r.height(); };
    std::stable_sort(rects.begin(), rects.end(),
                     [&](const QRect& a, const QRect& b) { return area(a) > area(b); });
    std::vector<bool> solid;
    long long copied = 0;
    for (const QRect& r : rects) {
        solid.push_back(oneColour(s, held, r));
        if (!solid.back()) copied += area(r);
        if (copied * 4 > heldArea) return;
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QRect inImage = rects[i].translated(-held.topLeft());
        s.pieces.emplace_back(rects[i],
                              s.image.copy(solid[i] ? QRect(inImage.topLeft(), QSize(1, 1)) : inImage));
    }
    s.box = held;
    s.image = QImage();
}

HDC windowDC(Window* w, bool whole, const QRegion& extraClip, bool ignoreLock) {
    QRegion clip = whole ? QRegion(0, 0, w->width(), w->height()) : QRegion(clientRectInWindow(w));
    if (!extraClip.isEmpty()) clip &= extraClip;
    if (clip.isEmpty() || w->redrawOff || (!ignoreLock && lockedOut(w))) clip = nothingVisible();
    QPoint origin = whole ? QPoint(0, 0) : QPoint(w->client.left, w->client.top);
    // A window without an area (so without an image) still gives a DC: it measures as any other
    // window's does and draws nowhere.
    static QImage nowhere(1, 1, QImage::Format_RGB32);
    // A window its children cover gets no image: what it draws would never show.
    const bool covered = w->surface->image.isNull() && (clip & shownArea(w)).isEmpty();
    if (covered && !sizeOf(w).isEmpty() && w->surface->pieces.empty()) w->surface->lost = true;
    const bool inPieces = !covered && !w->surface->pieces.empty() && piecesFit(w);
    QImage* target = sizeOf(w).isEmpty() || covered ? &nowhere : inPieces ? nullptr : &windowImage(w);
    if (target == &nowhere) {
        clip = nothingVisible();
    } else {
        // The image may hold only part of the window: its pixels start at the surface's origin.
        const QRect held = imageRect(w);
        clip = (clip & QRegion(held)).translated(-held.topLeft());
        origin -= held.topLeft();
        if (clip.isEmpty()) clip = nothingVisible();
    }
    // A window kept in pieces is made whole only once something is drawn or read: most DCs of
    // such windows only measure.
    HDC dc = inPieces ? gdi::createDeferredImageDC([hwnd = w->handle]() -> QImage* {
        Window* owner = window(hwnd);
        if (!owner) return nullptr;
        joinPieces(owner->surface.get());
        return &owner->surface->image;
    })
                      : gdi::createImageDC(target, origin, clip);
    if (dc && inPieces) gdi::setImageDCOrigin(dc, origin, clip);
    if (dc) paintState().dcs[dc] = w->handle;
    return dc;
}

void updateNow(Window* w, bool children) {
    HWND hwnd = w->handle;
    if (isDirty(w) && paintable(w)) {
        send(w, WM_PAINT);
        if (!window(hwnd)) return;
    }
    if (!children) return;
    for (Window* c : std::vector<Window*>(w->children))
        if (window(c->handle)) updateNow(c, true);
}

void eraseNow(Window* w, bool children) {
    HWND hwnd = w->handle;
    if (paintable(w) && w->frameDirty) {
        w->frameDirty = false;
        send(w, WM_NCPAINT, 1);
        if (!window(hwnd)) return;
    }
    if (paintable(w) && w->eraseNeeded && !w->surface->update.isEmpty()) {
        w->eraseNeeded = false;
        HDC dc = windowDC(w, false, w->surface->update, false);
        send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
        ReleaseDC(hwnd, dc);
        if (!window(hwnd)) return;
    }
    if (!children) return;
    for (Window* c : std::vector<Window*>(w->children))
        if (window(c->handle)) eraseNow(c, true);
}

// Invalidation or validation of one window and, as asked, its children. region: window coordinates.
void redraw(Window* w, const QRegion& region, UINT flags) {
    invalidate(w, region, flags);
    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!children) return;
    for (Window* c : w->children) {
        QPoint offset(w->client.left + c->rect.left, w->client.top + c->rect.top);
        QRegion part = region.translated(-offset) & QRegion(0, 0, c->width(), c->height());
        if (!part.isEmpty()) redraw(c, part, flags | ((flags & RDW_ALLCHILDREN) ? 0 : 0));
    }
}

} // namespace

void markDirty(Window* w) {
    if (w->inDirtyList || !isDirty(w)) return;
    w->inDirtyList = true;
    paintState().dirty.push_back(w);
}

void forgetPaintState(Window* w) {
    auto& d = paintState().dirty;
    if (w->inDirtyList) d.erase(std::remove(d.begin(), d.end(), w), d.end());
    w->inDirtyList = false;
    for (auto it = paintState().dcs.begin(); it != paintState().dcs.end();) {
        if (it->second == w->handle) {
            gdi::releaseImageDC(it->first);
            it = paintState().dcs.erase(it);
        } else {
            ++it;
        }
    }
    if (paintState().locked == w->handle) paintState().locked = nullptr;
}

Window* nextWindowToPaint(Window* filter) {
    auto& d = paintState().dirty;
    for (std::size_t i = 0; i < d.size();) {
        Window* w = d[i];
        if (!isDirty(w)) {
            w->inDirtyList = false;
            d.erase(d.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!paintable(w) || (filter && w != filter && !isDescendant(filter, w))) {
            ++i;
            continue;
        }
        // Parents paint before their children.
        for (Window* p = w->parent; p && p != desktop(); p = p->parent)
            if (isDirty(p) && paintable(p) && (!filter || p == filter || isDescendant(filter, p))) w = p;
        return w;
    }
    return nullptr;
}

void invalidate(Window* w, const QRegion& windowRegion, UINT flags) {
    if (w == desktop()) return;
    QRegion client(clientRectInWindow(w));
    QRegion whole(0, 0, w->width(), w->height());
    QRegion area = windowRegion & whole;
    if (flags & RDW_INVALIDATE) {
        w->surface->update += area & client;
        if (flags & RDW_FRAME) w->frameDirty = true;
        if (flags & RDW_ERASE) w->eraseNeeded = true;
        if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
    }
    if (flags & RDW_VALIDATE) {
        w->surface->update -= area;
        if (flags & RDW_NOFRAME) w->frameDirty = false;
        if (flags & RDW_NOERASE) w->eraseNeeded = false;
        if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
        if (w->surface->update.isEmpty()) w->eraseNeeded = false;
    }
    markDirty(w);
}

void resizeImage(Window* w) {
    w->surface->kept = w->surface->kept.boundedTo(sizeOf(w));
}

// The part of the window an image must hold: all of it, or the box around what its visible children
// leave when that box is a small part of it (a quarter at most, and the window large enough for the
// difference to count).
QRect neededRect(const Window* w) {
    const QRect whole(QPoint(0, 0), sizeOf(w));
    if (w->children.empty() || whole.width() * whole.height() < 256 * 256) return whole;
    const QRect shown = shownArea(w).boundingRect();
    if (shown.isEmpty() || static_cast<long long>(shown.width()) * shown.height() * 4 >
                               static_cast<long long>(whole.width()) * whole.height())
        return whole;
    return shown;
}

QImage& windowImage(const Window* w) {
    WindowSurface& s = *w->surface;
    joinPieces(&s);
    const QSize size = sizeOf(w);
    const QRect held(s.origin, s.image.size());
    const QRect needed = neededRect(w);
    const QSize kept = s.kept.boundedTo(size);
    // An image holding what is needed stays, unless it holds much more (its children grew over it)
    // or reaches past a window that shrank.
    const bool holds = held.contains(needed) && QRect(QPoint(0, 0), size).contains(held) && kept == size &&
                       !s.image.isNull();
    if (holds && (held == needed || needed.width() * needed.height() * 4 > held.width() * held.height()))
        return s.image;
    if (s.image.isNull() && s.lost) {
        s.lost = false;
        invalidate(const_cast<Window*>(w), QRegion(0, 0, size.width(), size.height()),
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    QImage next = newWindowImage(needed.size());
    next.fill(0xFFFFFFFF);
    // Only what the old image holds is copied: it may be smaller than what it was meant to keep
    // (an image not made yet is null), and an empty window makes a null image.
    const QRect copied = held & needed & QRect(QPoint(0, 0), kept);
    for (int y = copied.top(); y <= copied.bottom(); ++y)
        std::memcpy(next.scanLine(y - needed.top()) + (copied.left() - needed.left()) * 4,
                    s.image.constScanLine(y - held.top()) + (copied.left() - held.left()) * 4,
                    static_cast<std::size_t>(copied.width()) * 4);
    s.image = std::move(next);
    s.origin = needed.topLeft();
    s.kept = size;
    // DCs handed out keep drawing into this image; they are short-lived.
    return s.image;
}

QRect imageRect(const Window* w) {
    const WindowSurface& s = *w->surface;
    return s.pieces.empty() ? QRect(s.origin, s.image.size()) : s.box;
}

void showImage(QPainter& p, const Window* w, const QRegion& area) {
    WindowSurface& s = *w->surface;
    // A part that shows now and that no piece holds (a child or sibling above moved away): the
    // window paints it again.
    if (!s.pieces.empty() && piecesFit(w)) {
        const QRegion missing = (area & keptArea(w)) - piecesArea(s);
        if (!missing.isEmpty()) {
            joinPieces(&s);
            const bool frame = !(missing - QRegion(clientRectInWindow(w))).isEmpty();
            invalidate(const_cast<Window*>(w), missing, RDW_INVALIDATE | RDW_ERASE | (frame ? RDW_FRAME : 0));
        }
    }
    if (s.pieces.empty() || !piecesFit(w)) {
        const QImage& image = windowImage(w);
        const QRect held = imageRect(w);
        // A rectangle at a time: under a clip of one rectangle the image is copied straight, under
        // a clip of several (the area the children leave) it would be blended span by span.
        for (const QRect& r : area) {
            const QRect part = r & held;
            if (part.isEmpty()) continue;
            p.setClipRect(part);
            p.drawImage(part.topLeft(), image, part.translated(-held.topLeft()));
        }
        cutIntoPieces(const_cast<Window*>(w));
        return;
    }
    for (const QRect& r : area)
        for (const auto& [rect, pixels] : s.pieces) {
            const QRect part = r & rect;
            if (part.isEmpty()) continue;
            p.setClipRect(part);
            if (pixels.size() != rect.size()) {
                p.fillRect(part, QColor(pixels.pixel(0, 0)));
                continue;
            }
            p.drawImage(part.topLeft(), pixels, part.translated(-rect.topLeft()));
        }
}

// Children show only inside the client area: one that reaches past it covers none of the frame.
QRegion shownArea(const Window* w) {
    QRegion shown(0, 0, w->width(), w->height());
    const QRect client = clientRectInWindow(w);
    for (const Window* c : w->children)
        if (c->style & WS_VISIBLE)
            shown -= QRegion(toQRect(c->rect).translated(w->client.left, w->client.top) & client);
    return shown;
}

bool drawnNowhere(const Window* w) {
    return w->surface->image.isNull() && shownArea(w).isEmpty();
}

void letGoOfCoveredImage(Window* w) {
    WindowSurface& s = *w->surface;
    if ((s.image.isNull() && s.pieces.empty()) || !shownArea(w).isEmpty()) return;
    s.image = QImage();
    s.pieces.clear();
    s.origin = QPoint(0, 0);
    s.kept = QSize(0, 0);
    s.lost = true;
}

Window::Window() : surface(std::make_unique<WindowSurface>()) {}
Window::~Window() = default;

QRect clientRectInWindow(const Window* w) {
    return toQRect(w->client);
}

void invalidateRect(Window* w, const RECT& windowRect, UINT flags, const RECT& keep) {
    invalidate(w, QRegion(toQRect(windowRect)) - QRegion(toQRect(keep)), flags);
}

void invertClientRect(Window* w, const RECT& clientRect) {
    if (drawnNowhere(w)) return;
    QRect r = toQRect(clientRect).translated(w->client.left, w->client.top) & clientRectInWindow(w);
    QImage& image = windowImage(w);
    const QRect held = imageRect(w);
    const QRect inverted = (r & held).translated(-held.topLeft());
    for (int y = inverted.top(); y <= inverted.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = inverted.left(); x <= inverted.right(); ++x)
            line[x] ^= 0x00FFFFFF;
    }
    flushWidget(w, r);
}

void flushWidget(Window* w, const QRect& rect) {
    if (!w->widget) return;
    if (rect.isNull())
        w->widget->update();
    else
        w->widget->update(rect);
}

} // namespace pm::wm

using namespace pm::wm;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* w = window(hwnd);
    if (!w || !paint) return nullptr;
    hideCaretForPaint(w);
    if (w->frameDirty) {
        w->frameDirty = false;
        const HWND outer = std::exchange(paintState().framing, hwnd);
        send(w, WM_NCPAINT, 1);
        paintState().framing = outer;
        if (!window(hwnd)) return nullptr;
    }
    QRegion area = w->surface->update & QRegion(clientRectInWindow(w));
    bool erase = w->eraseNeeded;
    w->surface->update = QRegion();
    w->eraseNeeded = false;
    w->internalPaint = false;
    HDC dc = windowDC(w, false, area.isEmpty() ? nothingVisible() : area, false);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    QRect box = area.boundingRect().translated(-w->client.left, -w->client.top);
    paint->rcPaint = area.isEmpty() ? RECT{0, 0, 0, 0} : toRECT(box);
    paint->fErase = TRUE;
    if (erase && !area.isEmpty())
        paint->fErase = send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)) ? FALSE : TRUE;
    else
        paint->fErase = erase ? TRUE : FALSE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
    if (Window* w = window(hwnd)) showCaretAfterPaint(w);
    return TRUE;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    Window* w = hwnd ? window(hwnd) : desktop();
    if (!w) return nullptr;
    if (w == desktop()) return (flags & DCX_WINDOW) ? desktopOverlayDC() : desktopSnapshotDC();
    bool whole = (flags & DCX_WINDOW) != 0;
    QRegion extra;
    // (HRGN)1, as WM_NCPAINT passes it, stands for the whole window.
    RECT probe{};
    bool realClip = clip && clip != reinterpret_cast<HRGN>(1) && GetRgnBox(clip, &probe) != 0;
    if (realClip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        QRect box = rgnBox(clip);
        if (!whole) box.translate(w->client.left, w->client.top);
        QRegion all(0, 0, w->width(), w->height());
        extra = (flags & DCX_INTERSECTRGN) ? QRegion(box) : all - QRegion(box);
        if (extra.isEmpty()) extra = nothingVisible();
    }
    return windowDC(w, whole, extra, (flags & DCX_LOCKWINDOWUPDATE) != 0);
}

HDC GetDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
}

HDC GetWindowDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS);
}

int ReleaseDC(HWND, HDC dc) {
    if (releaseDesktopOverlayDC(dc)) return 1;
    auto& dcs = paintState().dcs;
    auto it = dcs.find(dc);
    if (it == dcs.end()) return 0;
    HWND owner = it->second;
    dcs.erase(it);
    pm::gdi::releaseImageDC(dc);
    if (Window* w = window(owner)) {
        cutIntoPieces(w);
        flushWidget(w);
    }
    return 1;
}

HWND WindowFromDC(HDC dc) {
    auto it = paintState().dcs.find(dc);
    if (it != paintState().dcs.end()) return it->second;
    return isDesktopOverlayDC(dc) ? GetDesktopWindow() : nullptr;
}

BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags) {
    if (!hwnd) {
        for (Window* t : std::vector<Window*>(desktop()->children))
            RedrawWindow(t->handle, nullptr, nullptr, flags | RDW_ALLCHILDREN);
        return TRUE;
    }
    Window* w = window(hwnd);
    if (!w) return FALSE;
    QRegion area;
    QPoint clientOffset(w->client.left, w->client.top);
    if (update)
        area = QRegion(toQRect(*update).translated(clientOffset));
    else if (region)
        area = QRegion(rgnBox(region).translated(clientOffset));
    else
        area = (flags & RDW_FRAME) ? QRegion(0, 0, w->width(), w->height()) : QRegion(clientRectInWindow(w));
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) redraw(w, area, flags);
    if (flags & RDW_UPDATENOW) {
        updateNow(w, (flags & RDW_ALLCHILDREN) != 0);
    } else if (flags & RDW_ERASENOW) {
        eraseNow(w, (flags & RDW_ALLCHILDREN) != 0);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    if (!region) return InvalidateRect(hwnd, nullptr, erase);
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = window(hwnd);
    if (!w) return FALSE;
    QRegion area = w->surface->update & QRegion(clientRectInWindow(w));
    if (rect)
        *rect = area.isEmpty() ? RECT{0, 0, 0, 0}
                               : toRECT(area.boundingRect().translated(-w->client.left, -w->client.top));
    if (erase && !area.isEmpty()) eraseNow(w, false);
    return area.isEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    Window* w = window(hwnd);
    if (!w || !region) return 0;
    QRegion area =
        (w->surface->update & QRegion(clientRectInWindow(w))).translated(-w->client.left, -w->client.top);
    SetRectRgn(region, 0, 0, 0, 0);
    for (const QRect& r : area) {
        HRGN part = CreateRectRgn(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    if (erase && !area.isEmpty()) eraseNow(w, false);
    return area.isEmpty() ? NULLREGION : area.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w) return FALSE;
    updateNow(w, false);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
    PaintState& s = paintState();
    if (hwnd && window(s.locked)) return FALSE;
    HWND old = s.locked;
    s.locked = hwnd;
    if (!hwnd && window(old))
        RedrawWindow(old, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRgn,
                   LPRECT updateRect, UINT flags) {
    Window* w = window(hwnd);
    if (!w) return 0;
    QRect client = clientRectInWindow(w);
    QPoint off(w->client.left, w->client.top);
    QRect area = scroll ? toQRect(*scroll).translated(off) & client : client;
    QRect clipArea = clip ? toQRect(*clip).translated(off) & client : client;
    QRect visible = area & clipArea;
    QRect dest = area.translated(dx, dy) & visible;
    if (!dest.isEmpty() && !w->redrawOff && !lockedOut(w) && !drawnNowhere(w)) {
        // The caret is drawn into the image: it stays where it is, not with the pixels.
        hideCaretForPaint(w);
        QImage& image = windowImage(w);
        const QRect held = imageRect(w);
        // Only pixels the image holds move, from where it holds them.
        const QRect moved = dest & held & held.translated(dx, dy);
        if (!moved.isEmpty())
            pm::gdi::movePixels(pm::gdi::pixelsOfImage(image),
                                pm::gdi::rectOf(moved.translated(-held.topLeft())), POINT{dx, dy});
        showCaretAfterPaint(w);
    }
    QRegion exposed = QRegion(visible) - QRegion(dest);
    // Pending invalid parts move with the content.
    QRegion pending = w->surface->update & QRegion(area);
    w->surface->update = (w->surface->update - QRegion(area)) + (pending.translated(dx, dy) & QRegion(area));
    if (flags & SW_INVALIDATE) invalidate(w, exposed, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0));
    flushWidget(w);
    if (updateRect)
        *updateRect = exposed.isEmpty() ? RECT{0, 0, 0, 0} : toRECT(exposed.boundingRect().translated(-off));
    if (updateRgn) {
        SetRectRgn(updateRgn, 0, 0, 0, 0);
        for (const QRect& r : exposed.translated(-off)) {
            HRGN part = CreateRectRgn(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
            CombineRgn(updateRgn, updateRgn, part, RGN_OR);
            DeleteObject(part);
        }
    }
    if ((flags & SW_SCROLLCHILDREN) || !scroll) {
        for (Window* c : std::vector<Window*>(w->children)) {
            if (scroll && !toQRect(*scroll).intersects(toQRect(c->rect))) continue;
            SetWindowPos(c->handle, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    return exposed.isEmpty() ? NULLREGION : exposed.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != 0;
}
