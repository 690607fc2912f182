#pragma once
// WM_NOTIFY to a window's parent, as controls send it for every notification.

#include "platform/win/winuser.h"

namespace pm {

// Fills in header (hwndFrom = child, idFrom = its id, code) and sends WM_NOTIFY to the window
// GetParent gives for child; answers the parent's answer, 0 when there is none. Reads the parent
// and the id from the child's own record at the time of the call, so SetParent and a changed
// GWLP_ID count at once, and looks the child up once instead of three times.
LRESULT notifyParent(HWND child, NMHDR& header, UINT code);

} // namespace pm
