#pragma once
// The fonts of the query tool's windows: a face at a size measured on the window's own device.

#include "platform/win/windows.h"

// A normal-weight font of `face` whose height is `size` of `perInch` to the inch on the window's
// device (72 to the inch makes `size` a point size); the caller deletes it.
HFONT CreateWindowFont(HWND window, int size, int perInch, const char* face);
