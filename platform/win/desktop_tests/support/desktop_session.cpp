#include "platform/win/desktop_tests/support/desktop_session.h"

#include "platform/win/wm/backend/desktop_widgets.h"

#include "platform/win/tests/support/test_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QCursor>
#include <QDropEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include <xcb/xcb.h>

extern char** environ;

namespace pm::test::desktop {
namespace {

// Before anything else runs: Qt goes to the fixture's display through xcb.
struct DesktopEnvironment {
    bool found = false;
    DesktopEnvironment() {
        const char* state = std::getenv("PM_DESKTOP_STATE");
        std::ifstream in(state ? state : "");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("DISPLAY=", 0) == 0) {
                setenv("DISPLAY", line.substr(8).c_str(), 1);
                setenv("QT_QPA_PLATFORM", "xcb", 1);
                found = true;
            }
    }
};

const DesktopEnvironment environment;

using Clock = std::chrono::steady_clock;

bool pumpOnce() {
    MSG msg;
    bool any = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        any = true;
    }
    return any;
}

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

std::vector<std::string> withProgram(const char* program, const std::vector<std::string>& args) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    pclose(pipe);
    return text;
}

std::string hex(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

// The value xprop prints after " = " or ": window id # ", without the line end.
std::string valueOf(const std::string& line) {
    for (const char* mark : {" = ", "window id # "}) {
        std::size_t at = line.find(mark);
        if (at == std::string::npos) continue;
        std::string value = line.substr(at + std::string(mark).size());
        while (!value.empty() && (value.back() == '\n' || value.back() == ' '))
            value.pop_back();
        return value;
    }
    return std::string();
}

// The xdotools started in the background that have not ended: their input may not all be on the X
// server yet. Input given after them waits for them, or the two interleave (a key pressed again
// before its release came is dropped).
std::atomic<int> inputsInFlight{0};

bool inputInFlight() {
    return inputsInFlight.load() > 0;
}

std::vector<unsigned long> idList(const std::string& value) {
    std::vector<unsigned long> ids;
    std::stringstream in(value);
    std::string item;
    while (std::getline(in, item, ','))
        ids.push_back(std::strtoul(item.c_str(), nullptr, 16));
    return ids;
}

} // namespace

bool available() {
    return environment.found;
}

bool pumpUntil(const std::function<bool()>& done, int milliseconds) {
    auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (Clock::now() > end) return done();
        if (!pumpOnce()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void xdotool(const std::vector<std::string>& args) {
    EXPECT_TRUE(pumpUntil([] { return !inputInFlight(); }, 20000))
        << "input given in the background never ended";
    pid_t pid = spawn(withProgram("xdotool", args));
    if (!pid) return;
    int status = 0;
    pumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20000);
}

void xdotoolWhileBusy(const std::vector<std::string>& args) {
    if (pid_t pid = spawn(withProgram("xdotool", args))) waitpid(pid, nullptr, 0);
}

void xdotoolInBackground(const std::vector<std::string>& args) {
    pid_t pid = spawn(withProgram("xdotool", args));
    if (!pid) return;
    ++inputsInFlight;
    std::thread([pid] {
        waitpid(pid, nullptr, 0);
        --inputsInFlight;
    }).detach();
}

FileDialogBackstop::FileDialogBackstop(int seconds) : m_timer(std::make_unique<QTimer>()) {
    m_timer->setSingleShot(true);
    // A Qt timer: the dialog runs Qt's own loop, where the layer's timers do not run.
    QObject::connect(m_timer.get(), &QTimer::timeout, [seconds] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible()) continue;
            ADD_FAILURE() << "the file dialog was still open after " << seconds << " s";
            saveScreenPng("file_dialog_left_open");
            dialog->reject();
        }
    });
    m_timer->start(seconds * 1000);
}

FileDialogBackstop::~FileDialogBackstop() = default;

void shellInBackground(const std::string& command) {
    pid_t pid = spawn({"sh", "-c", command});
    if (pid) std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

namespace {

// The desktop's file dialog over `owner` that has the keyboard: the window manager activated it, Qt
// has its focus-in, and the focus is in its name box. Keys typed now go into that box.
QFileDialog* fileDialogWithTheKeys(HWND owner) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow()) return nullptr;
    if (!dialog->parentWidget() || dialog->parentWidget() != wm::desktopWidgetOf(owner)) return nullptr;
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || box->window() != dialog) return nullptr;
    return activeXWindow() == static_cast<unsigned long>(dialog->winId()) ? dialog : nullptr;
}

// Answers the next file dialog from a Qt timer: the dialog runs Qt's own loop, where Qt's timers
// run but the layer's do not. Each key goes in once: the name once the dialog has the keyboard,
// Return once the box shows the name, Escape once the dialog is up again. A step that waits in vain
// fails the test and closes the dialog, so that the test ends instead of hanging.
class FileDialogTyping {
public:
    void start(HWND owner, const std::string& name, bool escapeTheNext) {
        stop();
        m_owner = owner;
        m_name = name;
        m_escapeTheNext = escapeTheNext;
        m_test = ::testing::UnitTest::GetInstance()->current_test_info();
        next(Step::Type);
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }

private:
    enum class Step { Type, Check, Return, Escape, Escaped };

    // Each step has twenty seconds, a busy machine's worst by far.
    void next(Step step) {
        m_step = step;
        m_giveUp = Clock::now() + std::chrono::seconds(20);
    }

    void stop() {
        m_timer.stop();
        QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
        if (m_input) {
            const pid_t pid = m_input;
            std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
            m_input = 0;
        }
    }

    void type(const std::vector<std::string>& args) { m_input = spawn(withProgram("xdotool", args)); }

    bool dialogOpen() const { return m_dialog && m_dialog->isVisible(); }

    void tick() {
        // A dialog left by an earlier test is not this test's to answer.
        if (::testing::UnitTest::GetInstance()->current_test_info() != m_test) return stop();
        if (m_input && waitpid(m_input, nullptr, WNOHANG) != m_input) return;
        m_input = 0;
        if (Clock::now() > m_giveUp) return giveUp();
        switch (m_step) {
        case Step::Type:
            if (!(m_dialog = fileDialogWithTheKeys(m_owner))) return;
            m_box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // The box's completion list would take the Return meant for the dialog.
            m_box->setCompleter(nullptr);
            type({"key", "ctrl+a", "type", "--delay", "20", m_name});
            next(Step::Check);
            return;
        case Step::Check:
            if (!m_box || m_box->text() != QString::fromStdString(m_name)) return;
            type({"key", "Return"});
            next(Step::Return);
            return;
        case Step::Return:
            if (!dialogOpen()) next(m_escapeTheNext ? Step::Escape : Step::Escaped);
            return;
        case Step::Escape:
            if (!(m_dialog = fileDialogWithTheKeys(m_owner))) return;
            type({"key", "Escape"});
            next(Step::Escaped);
            return;
        case Step::Escaped:
            if (!dialogOpen()) stop();
            return;
        }
    }

    void giveUp() {
        static const char* const steps[] = {"to type the name", "the name in the box", "the dialog to close",
                                            "the dialog shown again", "the dialog to close at Escape"};
        ADD_FAILURE() << "the file dialog was not answered: waited in vain for "
                      << steps[static_cast<int>(m_step)];
        saveScreenPng("file_dialog_not_answered");
        stop();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
    }

    HWND m_owner = nullptr;
    std::string m_name;
    bool m_escapeTheNext = false;
    Step m_step = Step::Type;
    const ::testing::TestInfo* m_test = nullptr;
    Clock::time_point m_giveUp;
    pid_t m_input = 0;
    QPointer<QFileDialog> m_dialog;
    QPointer<QLineEdit> m_box;
    QTimer m_timer;
};

} // namespace

void typeIntoNextFileDialog(HWND owner, const std::string& name, bool escapeTheNext) {
    static FileDialogTyping typing;
    typing.start(owner, name, escapeTheNext);
}

namespace {

// What of the pointer has reached our windows: where they last saw it, and the presses.
class PointerSeen : public QObject {
public:
    PointerSeen() { QCoreApplication::instance()->installEventFilter(this); }
    bool seenAt(POINT screen) const { return m_at == QPoint(screen.x, screen.y); }
    bool dragSeenAt(POINT screen) const { return m_dragAt == QPoint(screen.x, screen.y); }
    int presses() const { return m_presses; }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        // Each event reaches a window first and then its widgets: taken once, at the window.
        if (!qobject_cast<QWindow*>(target)) return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            m_at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::Enter:
            m_at = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            ++m_presses;
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            m_dragAt = static_cast<QWindow*>(target)->mapToGlobal(
                static_cast<QDropEvent*>(event)->position().toPoint());
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPoint m_at{-1, -1};
    QPoint m_dragAt{-1, -1};
    int m_presses = 0;
};

PointerSeen& pointerSeen() {
    static PointerSeen* seen = new PointerSeen;
    return *seen;
}

} // namespace

namespace {

// Presses or releases the left button; a press where one of our windows saw the pointer returns
// once it came in.
void button(const char* action, POINT at) {
    const int before = pointerSeen().presses();
    xdotool({action, "1"});
    if (std::string(action) == "mouseup" || !pointerSeen().seenAt(at)) return;
    EXPECT_TRUE(pumpUntil([&] { return pointerSeen().presses() > before; }, 10000))
        << "the press at " << at.x << "," << at.y << " never reached our windows";
}

} // namespace

void pointTo(POINT screen) {
    PointerSeen& seen = pointerSeen();
    // Resting there already where none of our windows saw it come (a window shown under it): it
    // comes again from beside the point.
    if (QCursor::pos() == QPoint(screen.x, screen.y) && !seen.seenAt(screen))
        xdotool({"mousemove", std::to_string(screen.x + 1), std::to_string(screen.y)});
    xdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
    // What the X server told us of the move has come in then: one of our windows saw the pointer
    // there, or it is on something else (the window manager's frame of a window).
    desktopAnswered();
}

int pressesSeen() {
    return pointerSeen().presses();
}

bool dragSeenAt(POINT screen) {
    return pointerSeen().dragSeenAt(screen);
}

void click(POINT screen) {
    pointTo(screen);
    button("click", screen);
}

void drag(POINT from, POINT to) {
    pointTo(from);
    button("mousedown", from);
    // Each move once the window manager has handled what came before it: the press that hands it
    // the move (or that it takes on its own frame), then the moves, then the release.
    const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    for (const POINT at : {POINT{from.x, from.y + (to.y >= from.y ? 10 : -10)}, middle, to}) {
        desktopAnswered();
        xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)});
    }
    desktopAnswered();
    button("mouseup", to);
}

void keys(const std::vector<std::string>& names) {
    std::vector<std::string> args{"key", "--delay", "20"};
    args.insert(args.end(), names.begin(), names.end());
    xdotool(args);
}

void saveScreenPng(const std::string& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QDir().mkpath(QString::fromStdString(outputFolder()));
    screen->grabWindow(0).save(QString::fromStdString(outputFolder() + "/" + name + ".png"));
}

COLORREF screenPixel(POINT screen) {
    QScreen* shown = QGuiApplication::primaryScreen();
    if (!shown) return CLR_INVALID;
    const QRgb pixel = shown->grabWindow(0, screen.x, screen.y, 1, 1).toImage().pixel(0, 0);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

bool screenShowsOnly(const RECT& area, COLORREF colour) {
    QScreen* shown = QGuiApplication::primaryScreen();
    if (!shown) return false;
    const QImage picture =
        shown->grabWindow(0, area.left, area.top, area.right - area.left, area.bottom - area.top)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != wanted) return false;
    return true;
}

unsigned long xWindow(HWND hwnd) {
    QWidget* widget = wm::desktopWidgetOf(hwnd);
    return widget ? static_cast<unsigned long>(widget->winId()) : 0;
}

std::string property(HWND hwnd, const std::string& name, const std::string& format) {
    unsigned long id = xWindow(hwnd);
    if (!id) return std::string();
    std::string formatted = format.empty() ? std::string() : " -f " + name + " " + format;
    return valueOf(output("xprop -id " + hex(id) + formatted + " " + name + " 2>/dev/null"));
}

unsigned long activeXWindow() {
    return std::strtoul(valueOf(output("xprop -root _NET_ACTIVE_WINDOW 2>/dev/null")).c_str(), nullptr, 16);
}

bool active(HWND hwnd) {
    QWidget* widget = wm::desktopWidgetOf(hwnd);
    return widget && activeXWindow() == xWindow(hwnd) &&
           QGuiApplication::focusWindow() == widget->windowHandle();
}

bool placed(HWND hwnd) {
    const HWND top = GetAncestor(hwnd, GA_ROOT);
    const RECT ours = screenRect(top), shown = desktopRect(top);
    return EqualRect(&ours, &shown) != FALSE;
}

bool stackedAbove(HWND a, HWND b) {
    std::vector<unsigned long> order =
        idList(valueOf(output("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null")));
    unsigned long ia = xWindow(a), ib = xWindow(b);
    int pa = -1, pb = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == ia) pa = static_cast<int>(i);
        if (order[i] == ib) pb = static_cast<int>(i);
    }
    return pa >= 0 && pb >= 0 && pa > pb; // the list runs from the bottom up
}

bool iconic(HWND hwnd) {
    return property(hwnd, "_NET_WM_STATE").find("_NET_WM_STATE_HIDDEN") != std::string::npos;
}

bool iconifiedThrough(HWND hwnd) {
    return IsIconic(hwnd) && iconic(hwnd) && !mapped(hwnd) && activeXWindow() != xWindow(hwnd);
}

bool mapped(HWND hwnd) {
    const unsigned long id = xWindow(hwnd);
    return id && output("xwininfo -id " + hex(id) + " 2>/dev/null").find("Map State: IsViewable") !=
                     std::string::npos;
}

bool managed(unsigned long xWindow) {
    for (unsigned long id : idList(valueOf(output("xprop -root _NET_CLIENT_LIST 2>/dev/null"))))
        if (id == xWindow) return true;
    return false;
}

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool hasProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_ATOM_ANY, 0, 4), nullptr),
        &std::free);
    return reply && reply->type != static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

} // namespace

bool desktopDragRuns() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, "XdndSelection")), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

void desktopAnswered() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    // The window manager handles its requests in turn: a window that asks for its frame extents
    // has them once every request before it has been handled.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    EXPECT_TRUE(pumpUntil([&] { return hasProperty(c, probe, extents); }, 10000))
        << "the window manager never answered";
    xcb_destroy_window(c, probe);
    // A round trip of our own: what the server sent us before its answer is in Qt's queue then.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QCoreApplication::processEvents();
    pumpOnce();
}

namespace {

struct ModalAnswer {
    HWND owner = nullptr;
    std::vector<std::string> input;
    std::string picture;
    ModalSighting seen;
    Clock::time_point giveUp;
};

ModalAnswer& modal() {
    static ModalAnswer m;
    return m;
}

void CALLBACK watchModal(HWND, UINT, UINT_PTR id, DWORD) {
    ModalAnswer& m = modal();
    HWND active = GetActiveWindow();
    if (Clock::now() > m.giveUp) {
        // Never activated: the loop is ended anyway, so that the test fails instead of hanging.
        KillTimer(nullptr, id);
        xdotoolInBackground({"key", "Escape"});
        return;
    }
    if (inputInFlight()) return;
    if (!active || active == m.owner || !IsWindowVisible(active) || !desktop::active(active)) return;
    KillTimer(nullptr, id);
    m.seen.window = active;
    m.seen.aboveOwner = stackedAbove(active, m.owner);
    m.seen.title = property(active, "_NET_WM_NAME");
    if (!m.picture.empty()) saveScreenPng(m.picture);
    xdotoolInBackground(m.input);
}

} // namespace

void answerNextModal(HWND owner, const std::vector<std::string>& input, const std::string& picture) {
    modal() = ModalAnswer{};
    modal().owner = owner;
    modal().input = input;
    modal().picture = picture;
    modal().giveUp = Clock::now() + std::chrono::seconds(5);
    SetTimer(nullptr, 0, 30, watchModal);
}

const ModalSighting& modalSighting() {
    return modal().seen;
}

namespace {

struct InputInTurn {
    std::vector<InputStep> steps;
    std::size_t next = 0;
    std::vector<std::size_t> givenUp;
    Clock::time_point giveUp;
    int escapesLeft = 0; // once a step is given up: Escapes that end the loops still open
    const ::testing::TestInfo* test = nullptr;
    UINT_PTR timer = 0;
};

InputInTurn& inTurn() {
    static InputInTurn t;
    return t;
}

// What the layer, the desktop and Qt have active when a step is given up, for the test's output.
void describeGivenUp(std::size_t step) {
    const HWND a = GetActiveWindow();
    const QWindow* focus = QGuiApplication::focusWindow();
    std::fprintf(
        stderr,
        "input step %zu given up: the active window %p (owner %p, X window 0x%lx), the desktop's active "
        "window 0x%lx, Qt's focus window 0x%lx\n",
        step, static_cast<void*>(a), a ? static_cast<void*>(GetWindow(a, GW_OWNER)) : nullptr,
        a ? xWindow(a) : 0ul, activeXWindow(), focus ? static_cast<unsigned long>(focus->winId()) : 0ul);
}

void stopInputInTurn(InputInTurn& t) {
    if (t.timer) KillTimer(nullptr, t.timer);
    t.timer = 0;
}

// After a step was given up, Escape every two seconds while a window owned by another is active:
// the prompt over a dialog goes, then the dialog, and the test's own call returns.
void endLoopsLeftOpen(InputInTurn& t) {
    const HWND a = GetActiveWindow();
    if (!a || !GetWindow(a, GW_OWNER) || !IsWindowVisible(a) || t.escapesLeft == 0) return stopInputInTurn(t);
    if (Clock::now() < t.giveUp) return;
    --t.escapesLeft;
    xdotoolInBackground({"key", "Escape"});
    t.giveUp = Clock::now() + std::chrono::seconds(2);
}

void CALLBACK runInputStep(HWND, UINT, UINT_PTR, DWORD) {
    InputInTurn& t = inTurn();
    // Steps left by an earlier test are not this test's to give.
    if (::testing::UnitTest::GetInstance()->current_test_info() != t.test) return stopInputInTurn(t);
    // Each input once the one before it is all on the X server; the last too before the steps end.
    if (inputInFlight()) return;
    if (t.escapesLeft > 0) return endLoopsLeftOpen(t);
    if (t.next >= t.steps.size()) return stopInputInTurn(t);
    if (Clock::now() > t.giveUp) {
        describeGivenUp(t.next);
        t.givenUp.push_back(t.next);
        t.next = t.steps.size();
        xdotoolInBackground({"key", "Escape"});
        t.escapesLeft = 5;
        t.giveUp = Clock::now() + std::chrono::seconds(2);
        return;
    }
    if (!t.steps[t.next].ready()) return;
    if (std::vector<std::string> input = t.steps[t.next].input(); !input.empty()) xdotoolInBackground(input);
    ++t.next;
    t.giveUp = Clock::now() + std::chrono::seconds(10);
}

} // namespace

void giveInputInTurn(std::vector<InputStep> steps) {
    InputInTurn& t = inTurn();
    stopInputInTurn(t);
    t = InputInTurn{};
    t.steps = std::move(steps);
    t.giveUp = Clock::now() + std::chrono::seconds(10);
    t.test = ::testing::UnitTest::GetInstance()->current_test_info();
    t.timer = SetTimer(nullptr, 0, 30, runInputStep);
}

const std::vector<std::size_t>& stepsGivenUp() {
    // A step still waiting (or the Escapes after one given up) ends within its time.
    pumpUntil([] { return inTurn().timer == 0; }, 30000);
    return inTurn().givenUp;
}

HWND activeOwnedBy(HWND owner) {
    HWND a = GetActiveWindow();
    if (!a || GetWindow(a, GW_OWNER) != owner || !IsWindowVisible(a) || !active(a)) return nullptr;
    // Placed: the window manager moved it where the layer has it, so a click aimed at it lands there.
    return placed(a) ? a : nullptr;
}

std::vector<std::string> clickAt(POINT screen) {
    return {"mousemove", std::to_string(screen.x), std::to_string(screen.y), "click", "1"};
}

RECT desktopRect(HWND hwnd) {
    std::stringstream info(output("xwininfo -id " + hex(xWindow(hwnd)) + " 2>/dev/null"));
    std::string line;
    int x = 0, y = 0, width = 0, height = 0;
    auto number = [&](const char* label, int* value) {
        if (line.find(label) != std::string::npos)
            *value = std::atoi(line.substr(line.find(':') + 1).c_str());
    };
    while (std::getline(info, line)) {
        number("Absolute upper-left X:", &x);
        number("Absolute upper-left Y:", &y);
        number("Width:", &width);
        number("Height:", &height);
    }
    return RECT{x, y, x + width, y + height};
}

RECT screenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

POINT centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace pm::test::desktop
