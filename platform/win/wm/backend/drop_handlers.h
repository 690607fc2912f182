#pragma once
// Drops on the window manager's widgets: the libraries above add handlers at start-up (see
// registration.h), the top-level widgets ask them.

#include "platform/win/handles.h"

#include <QDropEvent>

namespace pm::wm {

// What a top-level window's widget does with a drag over its window tree: `accepts` answers
// whether the window under the drag would take it, `deliver` hands the drop over. Handlers are
// asked in the order they were added; the first that answers true wins.
struct DropHandler {
    bool (*accepts)(HWND hwnd, const QDropEvent* e);
    bool (*deliver)(HWND hwnd, const QDropEvent* e);
    // The source keeps what it gives: the drop is taken as a copy (or a link), never as a move,
    // after which the source would delete it (files dropped on a window are opened, not moved).
    bool keepsSource = false;
};
void addDropHandler(DropHandler handler);
// The first handler that takes a drag over hwnd's window tree, or nullptr.
const DropHandler* dropHandlerFor(HWND hwnd, const QDropEvent* e);

} // namespace pm::wm
