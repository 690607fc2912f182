#include "platform/win/wm/backend/drop_handlers.h"

#include <vector>

namespace pm::wm {
namespace {

// A function-local static: the libraries above add handlers from their static objects, whose order
// of construction relative to this file's is unknown.
std::vector<DropHandler>& dropHandlers() {
    static std::vector<DropHandler> handlers;
    return handlers;
}

} // namespace

void addDropHandler(DropHandler handler) {
    dropHandlers().push_back(handler);
}

const DropHandler* dropHandlerFor(HWND hwnd, const QDropEvent* e) {
    for (const DropHandler& h : dropHandlers())
        if (h.accepts(hwnd, e)) return &h;
    return nullptr;
}

} // namespace pm::wm
