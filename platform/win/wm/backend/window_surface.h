#pragma once
// What a window shows: its image and the area still to paint, kept by the painting backend.
// Private to platform/win.

#include "platform/win/wm/window.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <utility>
#include <vector>

namespace pm::wm {

struct WindowSurface {
    QImage image;     // the window's pixels at `origin`, as last made: read it through windowImage
    QPoint origin;    // where the image's top left lies in the window rectangle
    QSize kept{0, 0}; // the part of the window, from its top left, that every size since then has covered
    QRegion update;   // invalid area, window coordinates
    // What was drawn was dropped: the window was covered and had no image (or let it go). The
    // image made next asks the window to paint all of it again.
    bool lost = false;
    // While no DC draws into it, the image of a window whose children cover most of what it holds
    // (a frame or tab control around its client window) is kept as the pieces they leave: each
    // piece's rectangle in window coordinates and its pixels. `box` is where the whole image lay.
    std::vector<std::pair<QRect, QImage>> pieces;
    QRect box;
    // A pixel (window coordinates) that differed from the rest of its piece when the image was last
    // looked at for pieces of one colour: looked at first the next time.
    QPoint mixedAt{-1, -1};
};

// The window's image. It covers the window rectangle, or, where the window's children cover most of
// it (a frame under its bars and panes), the box around the part they leave, at the surface's
// origin: pixels nobody sees are not kept. It is made or resized here, when it is about to be drawn
// into, shown or read, so the sizes a layout pass goes through cost nothing: the pixels that every
// size since the last image covered stay, the rest is white.
QImage& windowImage(const Window* w);
// The part of the window rectangle that windowImage(w) covers now, in window coordinates.
QRect imageRect(const Window* w);
// Draws what the window shows within `area` (window coordinates) with `p`, whose coordinates are
// the window's: from its image, or from the pieces it keeps without asking for the whole image.
void showImage(QPainter& p, const Window* w, const QRegion& area);

// Whether the window has no image and nothing of it shows: its visible children cover it all.
// Nothing drawn into it could be seen, so it is drawn nowhere.
bool drawnNowhere(const Window* w);
// The part of the window's rectangle (window coordinates) that its visible children leave.
QRegion shownArea(const Window* w);

void invalidate(Window* w, const QRegion& windowRegion, UINT flags);
QRect clientRectInWindow(const Window* w);
void flushWidget(Window* w, const QRect& windowRect = QRect());

} // namespace pm::wm
