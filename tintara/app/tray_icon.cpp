#include "tintara/app/tray_icon.h"

#include "tintara/app/drawn_pictures.h"

#include "platform/forms/notify_icon.h"
#include "platform/win/taskbar_messages.h"

#include <algorithm>

namespace tintara {
namespace {

constexpr int kSize = 420 / 15; // 420 twips square
constexpr UINT kIconId = 1;
constexpr std::size_t kTipField = 64;
constexpr char kTrayProperty[] = "TintaraTrayIcon";

UINT taskbarCreated() {
    static const UINT message = RegisterWindowMessage(SZ_TASKBAR_CREATED);
    return message;
}

UINT taskbarRemoved() {
    static const UINT message = RegisterWindowMessage(SZ_TASKBAR_REMOVED);
    return message;
}

} // namespace

TrayIcon::TrayIcon(vb::Container& host, std::string name, int left, int top)
    : vb::UserControl(host, std::move(name), left, top, kSize, kSize),
      m_picture(*this, "TrayIcon", 0, 0, kSize, kSize), m_pichook(*this, "pichook", 0, 0, kSize, kSize),
      m_toolTip(*this, "ToolTip", 0, 0, kSize, kSize) {
    m_pichook.SetVisible(false);
    m_toolTip.SetVisible(false);
    m_pichook.MouseMove = [this](int, int, int x, int) { pichook_MouseMove(x); };
    SetVisible(false);
    UserControl_Resize();
    m_host = GetAncestor(m_pichook.hWnd(), GA_ROOT);
    SetProp(m_host, kTrayProperty, this);
    m_hostProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(m_host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayIcon::hostProc)));
}

TrayIcon::~TrayIcon() {
    if (m_shown || m_icon) TaskInvisible();
    if (!IsWindow(m_host)) return;
    SetWindowLongPtr(m_host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_hostProc));
    RemoveProp(m_host, kTrayProperty);
}

LRESULT CALLBACK TrayIcon::hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* tray = static_cast<TrayIcon*>(GetProp(hwnd, kTrayProperty));
    if (!tray) return DefWindowProc(hwnd, msg, wParam, lParam);
    const WNDPROC next = tray->m_hostProc;
    if (msg == taskbarCreated()) tray->notificationAreaAppeared();
    if (msg == taskbarRemoved()) tray->notificationAreaWentAway();
    return CallWindowProc(next, hwnd, msg, wParam, lParam);
}

// A new area holds none of the icons of an old one.
void TrayIcon::notificationAreaAppeared() {
    forgetIcon();
    if (m_wanted) TaskVisible();
}

void TrayIcon::notificationAreaWentAway() {
    const bool wasShown = m_shown;
    forgetIcon();
    if (wasShown && NotificationAreaGone) NotificationAreaGone();
}

void TrayIcon::forgetIcon() {
    m_shown = false;
    if (m_icon) DestroyIcon(m_icon);
    m_icon = nullptr;
}

void TrayIcon::SetTrayIcon(HBITMAP picture) {
    m_picture.SetPicture(picture);
    m_picture.Cls();
}

std::string TrayIcon::tipField(const std::string& tip) {
    std::string field = tip.substr(0, std::min(tip.size(), kTipField - 1));
    field.push_back('\0');
    field.resize(kTipField, ' ');
    return field;
}

void TrayIcon::TaskVisible() {
    m_wanted = true;
    std::string field = tipField(ToolTipText());
    std::string tip = field.substr(0, field.find('\0'));
    HICON icon = pm::gdi::PixelPicture::ofBitmap(GetTrayIcon()).icon(RGB(0, 0, 0), true);
    if (!vb::notifyIcon().Add(m_pichook.hWnd(), kIconId, WM_MOUSEMOVE, icon, tip)) {
        if (icon) DestroyIcon(icon);
        return;
    }
    m_shown = true;
    if (m_icon) DestroyIcon(m_icon);
    m_icon = icon;
}

void TrayIcon::TaskInvisible() {
    m_wanted = false;
    vb::notifyIcon().Delete(m_pichook.hWnd(), kIconId);
    forgetIcon();
}

void TrayIcon::UserControl_Resize() {
    Move(Left(), Top(), kSize, kSize);
}

// The shell's callback arrives as a mouse move over `pichook` whose X is the icon's mouse message.
void TrayIcon::pichook_MouseMove(int x) {
    m_lastMessage = x;
    // A host handler may run a modal loop (a popup menu); notifications meanwhile are dropped.
    if (m_raising) return;
    m_raising = true;
    raiseFor(m_lastMessage);
    m_raising = false;
}

void TrayIcon::raiseFor(long message) {
    auto raise = [](const std::function<void(int)>& event, int button) {
        if (event) event(button);
    };
    auto click = [this] {
        if (Click) Click();
    };
    switch (message) {
    case WM_LBUTTONDOWN:
        raise(MouseDown, vb::vbLeftButton);
        break;
    case WM_LBUTTONUP:
        raise(MouseUp, vb::vbLeftButton);
        click();
        break;
    case WM_LBUTTONDBLCLK:
        raise(DblClick, vb::vbLeftButton);
        break;
    case WM_RBUTTONDOWN:
        raise(MouseDown, vb::vbRightButton);
        break;
    case WM_RBUTTONUP:
        raise(MouseUp, vb::vbRightButton);
        click();
        break;
    case WM_RBUTTONDBLCLK:
        raise(DblClick, vb::vbRightButton);
        break;
    default:
        break;
    }
}

void hideToTray(vb::Form& window, const TrayIcon& tray) {
    if (tray.IconShown()) {
        window.Hide();
        return;
    }
    window.SetWindowState(vb::vbMinimized);
}

void restoreFromTray(vb::Form& window) {
    window.Show();
    if (window.WindowState() == vb::vbMinimized) window.SetWindowState(vb::vbNormal);
}

} // namespace tintara
