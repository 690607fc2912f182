// Window-manager costs, as ratios against baselines measured in the same run: SendMessage against
// a direct call of the window procedure, a post-peek-dispatch round trip against SendMessage, and
// creating, painting and destroying many child windows against creating and destroying them alone.

#include "platform/win/windows.h"
#include "bench/bench_report.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

volatile LRESULT sink = 0;

LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) return static_cast<LRESULT>(wParam + 1);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

} // namespace

int main() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchWindow";
    RegisterClass(&wc);
    HWND top = CreateWindowEx(0, "BenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                              nullptr, nullptr);
    pump();
    const int n = 200000;
    double direct = pm::bench::medianSeconds([&] {
        for (int i = 0; i < n; ++i)
            sink = proc(top, WM_USER, static_cast<WPARAM>(i), 0);
    });
    double sent = pm::bench::medianSeconds([&] {
        for (int i = 0; i < n; ++i)
            sink = SendMessage(top, WM_USER, static_cast<WPARAM>(i), 0);
    });
    double posted = pm::bench::medianSeconds([&] {
        for (int i = 0; i < n; ++i)
            PostMessage(top, WM_USER, static_cast<WPARAM>(i), 0);
        pump();
    });
    std::vector<HWND> children(1000);
    double plain = pm::bench::medianSeconds([&] {
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i] =
                CreateWindowEx(0, "BenchWindow", "", WS_CHILD | WS_VISIBLE, static_cast<int>(i % 40) * 25,
                               static_cast<int>(i / 40) * 27, 24, 26, top, nullptr, nullptr, nullptr);
        for (HWND c : children)
            DestroyWindow(c);
        pump();
    });
    double painted = pm::bench::medianSeconds([&] {
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i] =
                CreateWindowEx(0, "BenchWindow", "", WS_CHILD | WS_VISIBLE, static_cast<int>(i % 40) * 25,
                               static_cast<int>(i / 40) * 27, 24, 26, top, nullptr, nullptr, nullptr);
        pump();
        for (HWND c : children)
            InvalidateRect(c, nullptr, TRUE);
        pump();
        for (HWND c : children)
            DestroyWindow(c);
        pump();
    });
    pm::bench::row("SendMessage", sent / direct, 60, "of a direct call of the procedure");
    pm::bench::row("Post+Peek+Dispatch", posted / sent, 60, "of SendMessage");
    pm::bench::row("1000 children created, painted twice, destroyed", painted / plain, 2,
                   "of created and destroyed");
    DestroyWindow(top);
    return 0;
}
