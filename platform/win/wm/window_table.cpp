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

} // namespace

FoundWindow lastFoundWindows[2];

__thread signed char t_uiThread = 0;

bool askUiThread() {
    t_uiThread = std::this_thread::get_id() == uiThread() ? 1 : -1;
    return t_uiThread > 0;
}

Window* findWindow(HWND hwnd) {
    Window* w = table().get(reinterpret_cast<std::uintptr_t>(hwnd));
    if (!w) return nullptr;
    lastFoundWindows[1] = lastFoundWindows[0];
    lastFoundWindows[0] = FoundWindow{hwnd, w};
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
    for (FoundWindow& found : lastFoundWindows)
        if (found.window == w) found = FoundWindow{};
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
