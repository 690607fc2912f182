#include "tessmark/app/window_font.h"

HFONT CreateWindowFont(HWND window, int size, int perInch, const char* face) {
    HDC dc = GetDC(window);
    const int height = -MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), perInch);
    ReleaseDC(window, dc);
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}
