#pragma once
// Pictures the colour tool's secondary windows draw for themselves (the tray icon, the palette
// window's hand cursor), drawn pixel by pixel with pm::gdi::PixelPicture.

#include "platform/win/gdi/pixel_picture.h"
#include "platform/win/windows.h"

namespace tintara {

// The program's picture, size x size (16 in the notification area): hues across, lighter to darker
// downwards, framed in dark grey.
HBITMAP drawTrayPicture(int size = 16);

// The pointing hand over the palette window: a 32 x 32 picture whose background is kHandBackground
// (transparent in the cursor); its fingertip lies at (5, 0).
constexpr COLORREF kHandBackground = 0xFF00FF;
HBITMAP drawHandPicture();
HCURSOR createHandCursor();

} // namespace tintara
