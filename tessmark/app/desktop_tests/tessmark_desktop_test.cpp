// The query tool on a real desktop, against the private MariaDB server: a selection dragged with
// the mouse and run with Ctrl+F5, a hundred result tabs reached by the strip's arrows and keys, an
// exit by the window manager's close that a Cancel ends, names typed into the file dialogs that are
// no regular file, a click on the menu bar while a statement whose connection dies runs, and rows
// copied to the clipboard as another program reads them.

#include "tests/support/test_files.h"
#include "tessmark/app/tests/support/tessmark_fixture.h"

#include "tessmark/app/app_globals.h"
#include "tessmark/app/resource_ids.h"
#include "tessmark/app/result_tabs.h"
#include "tessmark/app/sql_editor.h"

#include "platform/win/commctrl.h"
#include "platform/win/desktop_tests/support/desktop_session.h"
#include "platform/win/richedit.h"
#include "platform/win/winmenu.h"

#include "tests/support/test_files.h"
#include "platform/win/tests/support/test_windows.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace desk = pm::test::desktop;

namespace {

// The program's own loop lets its accelerators and dialogs take a message first; the desktop
// helpers' pump does so through this hook, which turns a message taken so into WM_NULL.
LRESULT CALLBACK programsLoop(int code, WPARAM removed, LPARAM message) {
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && g_appGlobals && TranslateTessmarkMessage(*msg))
        msg->message = WM_NULL;
    return CallNextHookEx(nullptr, code, removed, message);
}

} // namespace

class TessmarkOnTheDesktop : public TessmarkTest {
protected:
    void SetUp() override {
        if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
        m_hook = SetWindowsHookEx(WH_GETMESSAGE, programsLoop, nullptr, GetCurrentThreadId());
        TessmarkTest::SetUp();
        m_window = Connect();
        ASSERT_NE(nullptr, m_window);
        ASSERT_TRUE(desk::pumpUntil([&] { return desk::active(m_app->Frame()); })) << "never activated";
    }
    // The screen point a little right of, and below the top of, the character's left edge.
    POINT charPoint(long index, int right) {
        HWND editor = m_window->Editor()->Window();
        const LRESULT at = SendMessage(editor, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
        POINT point{GET_X_LPARAM(at) + right, GET_Y_LPARAM(at) + 4};
        ClientToScreen(editor, &point);
        return point;
    }
    void TearDown() override {
        TessmarkTest::TearDown();
        if (m_hook) UnhookWindowsHookEx(m_hook);
    }
    CQueryWindow* m_window = nullptr;
    HHOOK m_hook = nullptr;
};

TEST_F(TessmarkOnTheDesktop, ASelectionDraggedWithTheMouseRunsEveryStatement) {
    const std::string script = "select 1 as a; # c ; x\n"
                               "select 2 as b;\n"
                               "-- note\n"
                               "DELIMITER $$\n"
                               "create procedure p() begin select 3; end$$\n"
                               "DELIMITER ;\n"
                               "call p();";
    SetEditorText(*m_window, script);
    const long end = static_cast<long>(script.size());
    desk::drag(charPoint(0, 1), charPoint(end - 1, 12));
    ASSERT_TRUE(desk::pumpUntil([&] {
        const CHARRANGE selection = m_window->Editor()->Selection();
        return selection.cpMin == 0 && selection.cpMax == end;
    })) << "the drag selected "
        << m_window->Editor()->Selection().cpMin << " to " << m_window->Editor()->Selection().cpMax;
    desk::keys({"ctrl+F5"});
    const std::vector<std::string> tabs{"Records", "Records", "Records", "Messages"};
    ASSERT_TRUE(desk::pumpUntil([&] { return TabTexts(*m_window) == tabs; }));
    const std::string returned = "(1 row(s) returned)\n\n";
    EXPECT_EQ(returned + returned + "(comments only, not sent)\n\n(0 row(s) affected)\n\n" + returned,
              Messages(*m_window));
    desk::saveScreenPng("tessmark_desktop_selection");
}

TEST_F(TessmarkOnTheDesktop, AHundredResultTabsAreReachedByTheStripsArrowsAndKeys) {
    std::string script;
    for (int i = 1; i <= 100; ++i)
        script += "select " + std::to_string(i) + ";\n";
    SetEditorText(*m_window, script);
    desk::keys({"shift+F5"});
    HWND tabs = m_window->Tabs()->Window();
    ASSERT_TRUE(desk::pumpUntil([&] { return SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0) == 101; }));
    HWND arrows = FindWindowEx(tabs, nullptr, UPDOWN_CLASS, nullptr);
    ASSERT_TRUE(arrows && IsWindowVisible(arrows));
    const RECT arrowsOnScreen = desk::screenRect(arrows);
    RECT room{};
    GetWindowRect(arrows, &room);
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&room), 2);
    auto shown = [&](int i) {
        RECT rc{};
        SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        return rc.left >= 0 && rc.right <= room.left;
    };
    ASSERT_FALSE(shown(100));

    // The right arrow held down scrolls to the last tab.
    const POINT right{arrowsOnScreen.right - 4, (arrowsOnScreen.top + arrowsOnScreen.bottom) / 2};
    desk::xdotool({"mousemove", std::to_string(right.x), std::to_string(right.y), "mousedown", "1"});
    const bool reachedEnd = desk::pumpUntil([&] { return shown(100); }, 20000);
    desk::xdotool({"mouseup", "1"});
    ASSERT_TRUE(reachedEnd);
    EXPECT_FALSE(shown(0));
    EXPECT_EQ(0, SelectedTab(*m_window));

    // From the editor, Ctrl+R twice puts the focus on the strip; its arrow keys select and show tabs.
    desk::click(charPoint(0, 1));
    ASSERT_TRUE(desk::pumpUntil([&] { return GetFocus() == m_window->Editor()->Window(); }));
    desk::keys({"ctrl+r"});
    desk::keys({"ctrl+r"});
    ASSERT_TRUE(desk::pumpUntil([&] { return GetFocus() == tabs; }));
    desk::keys({"Right", "Right", "Right"});
    ASSERT_TRUE(desk::pumpUntil([&] { return SelectedTab(*m_window) == 3; }));
    EXPECT_TRUE(shown(3));
    desk::saveScreenPng("tessmark_desktop_tabs");
}

TEST_F(TessmarkOnTheDesktop, CancelInTheQuestionOfAnExitByTheCloseBoxKeepsEveryWindow) {
    SetEditorText(*m_window, "select 1");
    CQueryWindow* second = Connect();
    ASSERT_NE(nullptr, second);
    SetEditorText(*second, "select 2");
    m_boxAnswer = IDCANCEL;
    desk::keys({"alt+F4"});
    ASSERT_TRUE(desk::pumpUntil([&] { return !m_boxes.empty(); })) << "the window manager's close never came";
    desk::desktopAnswered();
    EXPECT_EQ(1u, m_boxes.size());
    EXPECT_TRUE(IsWindow(m_app->Frame()));
    EXPECT_EQ(2, g_appGlobals->connectionCount);
}

// Names that are no regular file, typed into the desktop's file dialogs as a user types them: Save
// As to a new file under /proc and Open of a named pipe are each refused with a message naming the
// file, and the dialog is shown again (nothing reads or waits on what the name stands for), and the window
// goes on running statements from the keyboard.
TEST_F(TessmarkOnTheDesktop, SaveAsUnderProcAndOpenOfANamedPipeEndInAMessage) {
    HWND frame = m_app->Frame();
    desk::typeIntoNextFileDialog(frame, "/proc/x.sql", true);
    Command(ID_SAVEAS);
    ASSERT_EQ(1u, m_boxes.size()) << "Save As ended without a message";
    EXPECT_NE(std::string::npos, m_boxes[0].find("/proc/x.sql is a system file, not a regular file"))
        << m_boxes[0];
    EXPECT_FALSE(m_window->HasFile()) << "nothing was saved";

    const pm::test::ScratchFolder folder;
    const std::string pipe = folder.file("pipe.sql");
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    desk::typeIntoNextFileDialog(frame, pipe, true);
    Command(ID_OPEN);
    ASSERT_EQ(2u, m_boxes.size()) << "Open ended without a message";
    EXPECT_NE(std::string::npos, m_boxes[1].find(pipe + " is a named pipe, not a regular file"))
        << m_boxes[1];
    EXPECT_FALSE(m_window->HasFile()) << "nothing was opened";

    ASSERT_TRUE(desk::pumpUntil([&] { return desk::active(frame); }));
    SetEditorText(*m_window, "select 7 as seven");
    desk::keys({"shift+F5"});
    EXPECT_TRUE(desk::pumpUntil([&] {
        return Messages(*m_window).find("1 row(s) returned") != std::string::npos;
    })) << Messages(*m_window);
}

namespace {

// The menu bar's item of that text (a maximised child puts its window menu before File).
int menuBarItem(HWND frame, const std::string& text) {
    HMENU bar = GetMenu(frame);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        char item[64] = {};
        GetMenuString(bar, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
        if (text == item) return i;
    }
    return -1;
}

bool menuShown() {
    HWND popup = FindWindow("#32768", nullptr);
    return popup && IsWindowVisible(popup);
}

} // namespace

// A click on File while a statement runs waits in the queue; the connection is then killed under
// the statement. Once the statement has ended with the lost connection, the click opens the File
// menu; Escape closes it and Escape again leaves the menu bar, as a user expects, and F5 runs the
// statement again (the dead connection answers it at once): nothing keeps the menu bar.
TEST_F(TessmarkOnTheDesktop, AClickOnFileWhileAStatementLosesItsConnectionLeavesTheMenuBarFree) {
    HWND frame = m_app->Frame();
    RECT file{};
    const int fileItem = menuBarItem(frame, "&File");
    ASSERT_GE(fileItem, 0);
    ASSERT_TRUE(GetMenuItemRect(frame, GetMenu(frame), static_cast<UINT>(fileItem), &file));
    const std::string kill = "kill connection " + std::to_string(mysql_thread_id(m_window->Connection()));
    bool clicked = false;
    SetBatchWaitHook([&] {
        if (clicked) return;
        clicked = true;
        desk::xdotoolWhileBusy(desk::clickAt(desk::centre(file)));
        Exec(m_admin, kill);
    });
    SetEditorText(*m_window, "select sleep(30)");
    SendMessage(frame, WM_COMMAND, ID_EXECUTECURRENT, 0);
    SetBatchWaitHook(nullptr);
    ASSERT_TRUE(clicked);
    EXPECT_NE(std::string::npos, Messages(*m_window).find("Error Code : ")) << Messages(*m_window);
    bool pictured = false;
    const auto escape = [] { return std::vector<std::string>{"key", "Escape"}; };
    desk::giveInputInTurn({
        {[&] {
             if (!menuShown()) return false;
             desk::saveScreenPng("tessmark_desktop_menu_after_lost_connection");
             return pictured = true;
         },
         escape},
        {[] { return !menuShown(); }, escape},
    });
    EXPECT_EQ(desk::stepsGivenUp(), std::vector<std::size_t>{}) << "steps that waited in vain";
    EXPECT_TRUE(pictured) << "the click on File opened no menu";
    ASSERT_TRUE(desk::pumpUntil([&] { return desk::active(frame); }));
    SetFocus(m_window->Editor()->Window());
    SetEditorText(*m_window, "select 1");
    desk::keys({"F5"});
    EXPECT_TRUE(desk::pumpUntil([&] {
        return Messages(*m_window).find("Error Code : 2006") != std::string::npos;
    })) << "F5 after the menu: "
        << Messages(*m_window);
    desk::saveScreenPng("tessmark_desktop_after_menu");
}

// Copy Data as another program on the desktop pastes it: asked for application/octet-stream, the
// clipboard gives the rows' exact bytes, NUL and 0xFF included; asked for text, it gives the text
// in which U+FFFD marks each byte that text cannot carry.
TEST_F(TessmarkOnTheDesktop, CopiedRowsReachAnotherProgramByteForByte) {
    Exec(m_admin, "create table " + m_database + ".t (id int, data blob)");
    Exec(m_admin, "insert into " + m_database + ".t values (1, unhex('41004200FF43'))");
    SetEditorText(*m_window, "select * from t");
    SendMessage(m_app->Frame(), WM_COMMAND, ID_EXECUTECURRENT, 0);
    Command(ID_COPYALL);
    const pm::test::ScratchFolder scratch;
    const std::string& folder = scratch.path();
    // The reads run beside the program, which answers them from its loop.
    desk::shellInBackground("cd '" + folder +
                            "' && xclip -o -selection clipboard -t application/octet-stream > bytes && "
                            "xclip -o -selection clipboard -t UTF8_STRING > text; touch done");
    ASSERT_TRUE(desk::pumpUntil([&] { return std::filesystem::exists(folder + "/done"); }, 20000));
    EXPECT_EQ(std::string("1,A\0B\0\xFF"
                          "C\r\n",
                          10),
              pm::test::readFile(folder + "/bytes"));
    const std::string mark = "\xEF\xBF\xBD";
    EXPECT_EQ("1,A" + mark + "B" + mark + mark + "C\r\n", pm::test::readFile(folder + "/text"));
}
