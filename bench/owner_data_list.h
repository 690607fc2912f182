#pragma once
// The owner-data report list the list benchmarks scroll and repaint.

#include "platform/win/commctrl.h"
#include "platform/win/windows.h"

namespace pm::bench {

// A visible owner-data report list view of width x height in parent with `columns` columns of
// `columnWidth` pixels, all named "Column", holding `rows` rows.
inline HWND ownerDataList(HWND parent, int width, int height, int columns, int columnWidth, int rows) {
    HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0,
                             width, height, parent, nullptr, nullptr, nullptr);
    for (int c = 0; c < columns; ++c) {
        LVCOLUMN column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.cx = columnWidth;
        column.pszText = const_cast<LPSTR>("Column");
        ListView_InsertColumn(lv, c, &column);
    }
    ListView_SetItemCount(lv, rows);
    return lv;
}

} // namespace pm::bench
