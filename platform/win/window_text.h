#pragma once
// A window's text as a string: what GetWindowTextLength and GetWindowText give, read in one call.

#include "platform/win/wintypes.h"

#include <string>

namespace pm {

// The window's text (WM_GETTEXT), as long as the window says it is; empty for a window that is gone.
std::string windowText(HWND hwnd);

} // namespace pm
