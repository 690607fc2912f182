// The table of window records and the desktop window at the root of the tree.

#include "platform/win/gdi/screen.h"
#include "platform/win/handle_table.h"
#include "platform/win/handle_accounting.h"
#include "platform/win/qtapp.h"
#include "platform/win/wm/remote_windows.h"
#include "platform/win/wm/wm.h"

#include <thread>

namespace pm::wm {
namespace {

// Window handles carry the process id, so another process can name a window of this one.
HandleTable<Window>& table() {
    static HandleTable<Window> t(remote::processTag());
    return t;
}

std::thread::id& uiThread() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

// The two windows found last: messages and queries come in runs for one window and the parent it
// notifies, and this spares them the table's look-up. Freeing a window forgets it.
struct LastFound {
    HWND handle = nullptr;
    Window* window = nullptr;
};
LastFound lastFound[2];

} // namespace

__thread signed char t_uiThread = 0;

bool askUiThread() {
    t_uiThread = std::this_thread::get_id() == uiThread() ? 1 : -1;
    return t_uiThread > 0;
}

Window* window(HWND hwnd) {
    if (!onUiThread()) return nullptr;
    if (hwnd == lastFound[0].handle) return lastFound[0].window;
    if (hwnd == lastFound[1].handle) return lastFound[1].window;
    Window* w = table().get(reinterpret_cast<std::uintptr_t>(hwnd));
    if (!w) return nullptr;
    lastFound[1] = lastFound[0];
    lastFound[0] = LastFound{hwnd, w};
    return w;
}

Window* newWindow() {
    auto w = std::make_unique<Window>();
    Window* raw = w.get();
    const std::uintptr_t handle = table().add(std::move(w));
    if (handle == 0) return nullptr; // every handle is taken
    raw->handle = reinterpret_cast<HWND>(handle);
    remote::windowCreated(raw->handle);
    return raw;
}

// Records of destroyed windows live on until no window procedure runs, since callers further up
// the stack may still hold them.
std::vector<std::unique_ptr<Window>>& graveyard() {
    static std::vector<std::unique_ptr<Window>> g;
    return g;
}

void freeWindow(Window* w) {
    for (LastFound& found : lastFound)
        if (found.window == w) found = LastFound{};
    remote::windowFreed(w->handle);
    graveyard().push_back(table().remove(reinterpret_cast<std::uintptr_t>(w->handle)));
}

void collectDestroyedWindows() {
    if (procDepth() == 0) graveyard().clear();
}

// Every window but the desktop, which lives as long as the process.
const bool kWindowsCounted = registerHandleKind("windows", [] {
    const std::size_t all = table().liveCount();
    return all == 0 ? all : all - 1;
});

Window* desktop() {
    static Window* d = nullptr;
    if (d) return d;
    uiThread();
    ensureQtApplication();
    remote::startEndpoint();
    d = newWindow();
    RECT screen = gdi::screenRect();
    d->rect = screen;
    d->client = RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
    d->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP;
    d->created = true;
    return d;
}

} // namespace pm::wm
