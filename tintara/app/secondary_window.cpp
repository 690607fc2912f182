#include "tintara/app/secondary_window.h"

#include "tintara/app/main_window_link.h"

namespace tintara {

void centreOver(vb::Form& window, const vb::Form& main) {
    window.Move(main.Left() + main.Width() / 2 - window.Width() / 2,
                main.Top() + main.Height() / 2 - window.Height() / 2);
}

void showOverMainWindow(vb::Form& window) {
    // Owned by the main window, it stays above it: a click there would otherwise bury the window
    // centred over it.
    SetWindowLongPtr(window.hWnd(), GWLP_HWNDPARENT,
                     reinterpret_cast<LONG_PTR>(mainWindow().window().hWnd()));
    window.Load();
    centreOver(window, mainWindow().window());
    window.Show();
    if (mainWindow().alwaysOnTop()) window.SetTopMost(true);
}

} // namespace tintara
