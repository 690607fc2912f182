// The watcher of an X11 desktop's notification area. The area is the owner of the selection
// _NET_SYSTEM_TRAY_S<screen>: a new owner announces itself with a MANAGER client message to the
// root window, and the owner's window is watched for its destruction. Each change reaches
// notificationAreaChanged once Qt has taken the same event, so that Qt's own view of the area is
// the new one by then.

#include "platform/win/shell/shell.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace pm {
namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const std::string& name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The screen of DISPLAY (":0.1" is screen 1; no screen part is screen 0).
int screenNumber() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    const std::string text = display;
    const std::size_t colon = text.rfind(':');
    const std::size_t dot = text.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? 0 : std::atoi(text.c_str() + dot + 1);
}

class NotificationAreaWatch final : public QAbstractNativeEventFilter {
public:
    explicit NotificationAreaWatch(xcb_connection_t* c)
        : m_c(c), m_manager(internAtom(c, "MANAGER")),
          m_selection(internAtom(c, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber()))) {
        const xcb_window_t area = owner();
        follow(area);
        // The area may have gone (or come) between the question and the watch: ask again.
        if (owner() != area) follow(owner());
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (m->type != m_manager || m->format != 32 || m->data.data32[1] != m_selection) break;
            follow(m->data.data32[2]);
            changed();
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (m_area == XCB_WINDOW_NONE || d->window != m_area) break;
            m_area = XCB_WINDOW_NONE;
            changed();
            break;
        }
        default:
            break;
        }
        return false; // Qt takes every event too
    }

private:
    xcb_window_t owner() const {
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_selection), nullptr),
            &std::free);
        return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    }

    // Watches the area's window for its destruction.
    void follow(xcb_window_t area) {
        m_area = area;
        if (area == XCB_WINDOW_NONE) return;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, area, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
    }

    static void changed() {
        QTimer::singleShot(0, qApp, [] { notificationAreaChanged(); });
    }

    xcb_connection_t* m_c;
    xcb_atom_t m_manager;
    xcb_atom_t m_selection;
    xcb_window_t m_area = XCB_WINDOW_NONE;
};

} // namespace

void watchNotificationArea() {
    static bool started = false;
    if (started) return;
    started = true;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    // Kept for the rest of the program's run.
    static NotificationAreaWatch* watch = new NotificationAreaWatch(x11->connection());
    qApp->installNativeEventFilter(watch);
}

} // namespace pm
