// List view and tree view costs, as ratios against baselines measured in the same run: painting the
// last screen of an owner-data list of a million rows against its first screen, and against the
// first screen of a list of a thousand; expanding a tree item of 50,000 children per child against
// one of 500, and painting the tree's last screen against its first.

#include "platform/win/commctrl.h"
#include "platform/win/windows.h"
#include "bench/bench_report.h"
#include "bench/owner_data_list.h"

#include <cstdio>
#include <cstdlib>

namespace {

LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_NOTIFY) return DefWindowProc(hwnd, msg, wParam, lParam);
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm->code == LVN_GETDISPINFO) {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(lParam);
        if (di->item.mask & LVIF_TEXT)
            std::snprintf(di->item.pszText, static_cast<std::size_t>(di->item.cchTextMax),
                          "row %07d, column %d", di->item.iItem, di->item.iSubItem);
    }
    return 0;
}

using pm::bench::seconds;

// Repaints leave a view as they found it: their timing is a median of several.
template <class F> double paintSeconds(F f) {
    return pm::bench::medianSeconds(f, 3);
}

void repaint(HWND hwnd, int times) {
    for (int k = 0; k < times; ++k) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }
}

// Seconds to insert `children` items under a new top-level item and expand it.
double expandTree(HWND tree, int children) {
    TVINSERTSTRUCT ins{};
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<LPSTR>("branch");
    HTREEITEM branch = TreeView_InsertItem(tree, &ins);
    ins.hParent = branch;
    ins.item.pszText = const_cast<LPSTR>("leaf item");
    return seconds([&] {
        for (int i = 0; i < children; ++i)
            TreeView_InsertItem(tree, &ins);
        TreeView_Expand(tree, branch, TVE_EXPAND);
        UpdateWindow(tree);
    });
}

} // namespace

int main() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    InitCommonControls();
    WNDCLASS wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = "BenchListParent";
    RegisterClass(&wc);
    HWND top = CreateWindowEx(0, "BenchListParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 620, 420, nullptr,
                              nullptr, nullptr, nullptr);
    const int paints = 200;

    HWND small = pm::bench::ownerDataList(top, 600, 400, 5, 110, 1000);
    double smallFirst = paintSeconds([&] { repaint(small, paints); });
    DestroyWindow(small);
    HWND big = pm::bench::ownerDataList(top, 600, 400, 5, 110, 1000000);
    double bigFirst = paintSeconds([&] { repaint(big, paints); });
    SendMessage(big, WM_VSCROLL, SB_BOTTOM, 0);
    double bigLast = paintSeconds([&] { repaint(big, paints); });
    double scrolling = seconds([&] {
        for (int k = 0; k < paints; ++k) {
            SendMessage(big, WM_VSCROLL, k % 2 ? SB_TOP : SB_BOTTOM, 0);
            UpdateWindow(big);
        }
    });
    DestroyWindow(big);
    // A list's paint costs what its screen shows, whatever its length or place.
    pm::bench::row("owner data, 1,000,000 rows, first screen", bigFirst / smallFirst, 1.3, "of 1,000 rows'");
    pm::bench::row("owner data, 1,000,000 rows, last screen", bigLast / bigFirst, 1.3, "of its first screen");
    pm::bench::row("owner data, jump top<->end and paint", scrolling / bigFirst, 1.5, "of a paint in place");

    HWND tree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS, 0,
                               0, 600, 400, top, nullptr, nullptr, nullptr);
    double few = expandTree(tree, 500) / 500;
    double many = expandTree(tree, 50000) / 50000;
    double treeFirst = paintSeconds([&] { repaint(tree, paints); });
    SendMessage(tree, WM_VSCROLL, SB_BOTTOM, 0);
    double treeLast = paintSeconds([&] { repaint(tree, paints); });
    pm::bench::row("tree, insert and expand per child of 50,000", many / few, 1.5, "of one of 500");
    pm::bench::row("tree, 50,500 rows, last screen", treeLast / treeFirst, 1.3, "of its first screen");
    DestroyWindow(top);
    return 0;
}
