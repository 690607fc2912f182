// The docking library on a real desktop: a pane's caption double-clicked floats the pane in a window
// of its own, and that window's caption double-clicked docks it back. The clicks come through the
// window manager as a user's do; afterwards nothing of the drag that each first click starts is left
// on the screen, the screen shows what is painted, and the docked pane shows its caption again.

#include "docking/sizebars/tests/support/dock_fixture.h"
#include "platform/framework/tests/support/framework_test.h"
#include "platform/win/desktop_tests/support/desktop_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace desk = pm::test::desktop;
using namespace docktest;

namespace {

// A double click given while the program is busy: both clicks wait in the queue before the first is
// read, as on a loaded machine.
void doubleClick(POINT at) {
    desk::xdotoolWhileBusy({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2",
                            "--delay", "80", "1"});
}

// A point of a top-level window's non-client area with this hit-test code.
POINT pointWithHit(HWND window, LRESULT hit) {
    const RECT r = desk::screenRect(window);
    for (int y = r.top + 1; y < r.top + 30; ++y)
        for (int x = r.left + 20; x < r.right - 20; x += 4)
            if (::SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit) return POINT{x, y};
    return POINT{-1, -1};
}

// The desktop paints again: a window can be locked, and a colour painted shows on the screen.
bool screenFollowsPainting(CWnd* view) {
    if (!::LockWindowUpdate(view->m_hWnd)) return false;
    ::LockWindowUpdate(nullptr);
    // Unlocking repaints the view: that paint goes first, or it may cover the colour before it shows.
    view->UpdateWindow();
    CRect client;
    view->GetClientRect(&client);
    CRect spot(client.CenterPoint(), CSize(20, 20));
    {
        CClientDC dc(view);
        dc.FillSolidRect(&spot, RGB(255, 0, 0));
    }
    view->ClientToScreen(&spot);
    // A screen held by a drag never shows it; a loaded machine shows it late.
    return desk::pumpUntil([&] { return desk::screenShowsOnly(spot, RGB(255, 0, 0)); }, 10000);
}

} // namespace

TEST(DockingOnTheDesktop, ACaptionDoubleClickedFloatsThePaneAndOnItsWindowDocksItBack) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    CFixtureApp app;
    StartProgram(app, 1);
    CFixtureFrame* frame = app.Frame();
    ASSERT_TRUE(desk::pumpUntil([&] { return desk::active(frame->m_hWnd); })) << "never activated";
    // The window manager places the window; the clicks wait until it stands where the layer has it.
    ASSERT_TRUE(desk::pumpUntil([&] { return desk::placed(frame->m_hWnd); }))
        << "the window never stood where it was placed";
    CPaneBar& pane = frame->m_wndInformation;
    CControlBar* left = frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(pane.m_pDockBar, left);

    // Docked: the caption strip at the top of the pane.
    const CRect caption = pane.GetCaptionRect();
    doubleClick(POINT{caption.left + 20, caption.CenterPoint().y});
    ASSERT_TRUE(desk::pumpUntil([&] { return pane.IsFloating() != FALSE; })) << "the pane did not float";
    HWND floating = pane.GetParentFrame()->m_hWnd;
    // The clicks on its caption wait until the desktop shows it where the layer has it.
    ASSERT_TRUE(desk::pumpUntil([&] {
        return ::IsWindowVisible(floating) && desk::mapped(floating) && desk::placed(floating);
    })) << "the floating window never stood where it was placed";

    const POINT title = pointWithHit(floating, HTCAPTION);
    ASSERT_GE(title.x, 0) << "the floating window has no caption";
    pane.resizes.clear();
    doubleClick(title);
    ASSERT_TRUE(desk::pumpUntil([&] { return pane.m_pDockBar == left; })) << "the pane did not dock back";
    // It docks once the drag that the first click started is over, not inside it.
    auto docked = std::find_if(pane.resizes.begin(), pane.resizes.end(),
                               [](const CPaneBar::Resize& r) { return (r.mask & 2) && !r.floating; });
    ASSERT_NE(docked, pane.resizes.end());
    EXPECT_FALSE(docked->desktopLocked) << "docked while the drag held the desktop";
    EXPECT_FALSE(::IsWindow(floating)) << "its floating window goes";
    desk::desktopAnswered();
    desk::saveScreenPng("docking_desktop_docked_back");

    CView* view = frame->GetActiveFrame()->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(screenFollowsPainting(view)) << "the screen is held by what the drag left";
    const CRect close = pane.GetCloseRect();
    EXPECT_FALSE(desk::screenShowsOnly(close, ::GetSysColor(COLOR_BTNFACE)))
        << "the docked pane has no caption";
    EndProgram(app);
}
