// The editor on a real desktop: the window manager activates its main window with a script open,
// keys typed on the keyboard reach the edit control, and closing with the edit unsaved asks first;
// the Tools dialog's prompt for a new tool takes the name typed into it; Alt and the arrow keys
// walk the menu bar while the pointer rests elsewhere;
// closing the last document brings back the frame's own menu; Replace All and a paste that would
// take a document past the editor's 10 MB change nothing and say so;
// a second start of the program with a file, while another program is in front, hands the file to
// the running editor, which opens it and comes to the front; names typed into the file dialogs that
// are no regular file end in a message; a file dragged from another program and dropped on the
// editor opens; Save As asks about the file it would replace once the extension is added; Stop on
// the bar ends a macro looping in its main code; a folder typed into the folder picker becomes the
// working folder.

#include "penmere/core/file_helpers.h"
#include "penmere/app/CEditMDIApp.h"
#include "penmere/app/CEditMDIDoc.h"
#include "penmere/app/CMainFrame.h"
#include "penmere/app/editor_globals.h"
#include "penmere/app/resource_ids.h"
#include "scripting/CHHVBScriptTextParser.h"
#include "editor/CHHEditView.h"
#include "editor/CHHFindDlg.h"
#include "tests/support/test_files.h"
#include "platform/framework/tests/support/framework_test.h"
#include "platform/win/desktop_tests/support/desktop_session.h"
#include "platform/win/windlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace desk = pm::test::desktop;

namespace {

pid_t spawnProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// Another program on the desktop, ended with the test however the test ends: left running, it
// would hold the test's output open and keep the test program from ending.
class OtherProgram {
public:
    explicit OtherProgram(std::vector<std::string> args) : m_pid(spawnProgram(std::move(args))) {}
    ~OtherProgram() {
        if (!m_pid) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool started() const { return m_pid != 0; }

private:
    pid_t m_pid;
};

// Waits (dispatching messages) until the process ends; its exit status, or -1.
int waitForExit(pid_t pid) {
    int status = -1;
    bool ended = desk::pumpUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 15000);
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `folder` made a copy of the program folder (first run over), the program folder of the editor
// from now on.
std::string makeProgramFolder(const std::string& folder) {
    std::filesystem::copy(PM_PENMERE_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    pm::test::writeFile(folder + "/Settings.ini", "[General]\r\nFirstTime=1\r\n");
    SetAppDirectory((folder + "/").c_str());
    GetSettings().RemoveAll(); // the store outlives an earlier run in this process
    return folder;
}

// The editor started in this process on a program folder of its own, with a file when one is
// named. Its end closes the editor (answering No to a save prompt) and removes the folder.
class EditorOnDesktop {
public:
    ~EditorOnDesktop() {
        if (m_app) {
            pm::setMessageBoxHook([](HWND, const std::string&, const std::string&, UINT) { return IDNO; });
            const unsigned long shown = ::IsWindow(main) ? desk::xWindow(main) : 0ul;
            if (::IsWindow(main)) ::SendMessage(main, WM_CLOSE, 0, 0);
            // The next test's editor comes up once the desktop has let this one go.
            EXPECT_TRUE(!shown || desk::pumpUntil([shown] { return !desk::managed(shown); }))
                << "the desktop still manages the editor's window";
            pm::setMessageBoxHook(nullptr);
            m_app.reset();
        }
        SetAppDirectory(nullptr);
        std::filesystem::current_path("/");
    }

    // Starts the editor with `file` on its command line (none when empty), shown as `show` says;
    // true once its main window is the desktop's active window.
    bool start(const std::string& file = "", int show = SW_SHOWMAXIMIZED) {
        m_file = file;
        m_argv = {const_cast<char*>("penmere"), m_file.data()};
        m_app = std::make_unique<CEditMDIApp>();
        m_app->m_argc = file.empty() ? 1 : 2;
        m_app->m_argv = m_argv.data();
        m_app->m_nCmdShow = show;
        if (!m_app->InitApplication() || !m_app->InitInstance()) return false;
        main = m_app->m_pMainWnd->m_hWnd;
        return desk::pumpUntil([this] { return desk::active(main); });
    }

    CMainFrame* frame() const { return static_cast<CMainFrame*>(m_app->m_pMainWnd); }

    const pm::test::ScratchFolder m_scratch; // removed after the editor has ended
    const std::string folder = makeProgramFolder(m_scratch.path());
    HWND main = nullptr;

private:
    std::string m_file;
    std::vector<char*> m_argv;
    std::unique_ptr<CEditMDIApp> m_app;
};

} // namespace

TEST(PenmereOnTheDesktop, AScriptOpensTakesKeysAndAsksBeforeClosing) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start(editor.folder + "/Projects/demo.js")) << "the main window was never activated";
    HWND main = editor.main;
    CDocument* doc = editor.frame()->MDIGetActive()->GetActiveDocument();
    ASSERT_NE(doc, nullptr);

    desk::keys({"x"});
    ASSERT_TRUE(desk::pumpUntil([doc] { return doc->IsModified() != FALSE; }))
        << "the key reached the editor";
    // The application's idle work, as its message loop runs it: menus, bars and tabs follow.
    pm::afxtest::runIdle();
    desk::saveScreenPng("penmere_desktop");

    std::vector<std::string> asked;
    pm::setMessageBoxHook([&asked](HWND, const std::string& text, const std::string&, UINT) {
        asked.push_back(text);
        return IDCANCEL;
    });
    ::PostMessage(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(desk::pumpUntil([&asked] { return !asked.empty(); })) << "closing with an unsaved edit asks";
    desk::desktopAnswered();
    EXPECT_EQ(asked.size(), 1u) << "closing with an unsaved edit asks once";
    EXPECT_TRUE(::IsWindow(main)) << "Cancel keeps the program open";
}

TEST(PenmereOnTheDesktop, AltAndTheArrowKeysWalkTheMenuBarWhileThePointerRestsElsewhere) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start(editor.folder + "/Projects/demo.js")) << "the main window was never activated";
    HWND main = editor.main;
    CDKMenuBar* bar = editor.frame()->GetMenuBar();
    RECT window{};
    ::GetWindowRect(main, &window);
    desk::pointTo(POINT{window.left + 600, window.top + 500});

    desk::keys({"alt"});
    ASSERT_TRUE(desk::pumpUntil([bar] { return bar->m_bKeyboardMode != FALSE; }))
        << "Alt alone activates the bar";
    // The bar's hot item outlasts the pointer resting elsewhere.
    EXPECT_TRUE(desk::pumpUntil([bar] { return bar->SendMessage(TB_GETHOTITEM) == 0; })) << "Alt lit File";
    desk::keys({"Right"});
    EXPECT_TRUE(desk::pumpUntil([bar] { return bar->SendMessage(TB_GETHOTITEM) == 1; }))
        << "Right moves to Edit";
    desk::keys({"Escape"});
    EXPECT_TRUE(desk::pumpUntil([bar] { return bar->m_bKeyboardMode == FALSE; }));

    // Alt+F opens File with its first item selected: Enter (given inside the menu's loop) chooses New.
    const size_t before = GetAllDocuments().size();
    desk::giveInputInTurn({{[bar] {
                                HWND popup = FindWindow("#32768", nullptr);
                                return bar->m_nOpenPopup == 0 && popup && IsWindowVisible(popup);
                            },
                            [] {
                                return std::vector<std::string>{"key", "Return"};
                            }}});
    desk::keys({"alt+f"});
    EXPECT_EQ(desk::stepsGivenUp(), std::vector<std::size_t>{}) << "Alt+F opened File";
    EXPECT_TRUE(desk::pumpUntil([before] { return GetAllDocuments().size() == before + 1; }))
        << "Enter chose New";
}

TEST(PenmereOnTheDesktop, FilesDraggedFromAnotherProgramOpen) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start()) << "the main window was never activated";
    CMainFrame* frame = editor.frame();
    const std::string dropped = editor.folder + "/Projects/dropped.js";
    pm::test::writeFile(dropped, "var dropped;\n");
    const OtherProgram source({PM_FILE_DRAG_SOURCE, dropped});
    ASSERT_TRUE(source.started());
    const POINT target = desk::centre(desk::screenRect(frame->m_hWndMDIClient));
    // Pressed in the other program once the window manager shows it in front, and moved there: it
    // starts its drag. (Its window has its name before it is shown; a press then goes elsewhere.)
    std::vector<std::string> input{"search",           "--sync",         "--onlyvisible", "--name",
                                   "file drag source", "windowactivate", "--sync",        "%1"};
    for (const char* step : {"mousemove", "--window", "%1", "80", "60", "mousedown", "1", "mousemove",
                             "--window", "%1", "100", "80"})
        input.push_back(step);
    desk::xdotool(input);
    const bool dragging = desk::pumpUntil(desk::desktopDragRuns, 20000);
    if (!dragging) desk::xdotool({"mouseup", "1"});
    ASSERT_TRUE(dragging) << "the other program never started its drag";
    // Over the editor, each move once the one before it has come in; the drop once the last has.
    for (const POINT at : {target, POINT{target.x + 6, target.y + 6}}) {
        desk::xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)});
        EXPECT_TRUE(desk::pumpUntil([at] { return desk::dragSeenAt(at); }))
            << "the drag never came over the editor at " << at.x << "," << at.y;
    }
    desk::xdotool({"mouseup", "1"});
    EXPECT_TRUE(desk::pumpUntil([frame, &dropped] {
        CMDIChildWnd* child = frame->MDIGetActive();
        CDocument* doc = child ? child->GetActiveDocument() : nullptr;
        return doc && std::string(doc->GetPathName()) == dropped;
    })) << "the dropped file opened";
    desk::saveScreenPng("penmere_dropped_file");
}

TEST(PenmereOnTheDesktop, ASecondStartHandsItsFileToTheRunningEditorWhichComesToTheFront) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    const std::string handed = editor.folder + "/Projects/handed.htm";
    pm::test::writeFile(handed, "<p>handed over</p>\n");
    std::filesystem::current_path(editor.folder); // the second start runs from a folder of its own
    ASSERT_TRUE(editor.start()) << "the main window was never activated";
    HWND main = editor.main;
    CMainFrame* frame = editor.frame();

    // Another program comes to the front.
    const OtherProgram other({"xmessage", "-name", "otherprogram", "Another program in front"});
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(desk::pumpUntil([main] {
        return desk::activeXWindow() != 0 && desk::activeXWindow() != desk::xWindow(main);
    })) << "the other program never came to the front";
    ASSERT_TRUE(desk::pumpUntil([main] { return ::GetActiveWindow() != main; }))
        << "the editor saw it leave the front";
    // The user works in the other program: the window manager keeps the front for it from then on,
    // unless the user brings another program forward.
    desk::xdotool({"getactivewindow", "mousemove", "--window", "%1", "5", "5", "click", "1"});

    // The program started again with the file, from another folder.
    EXPECT_EQ(waitForExit(spawnProgram({PM_PENMERE_EXE, handed})), 0)
        << "the second start ends once it has handed over";
    EXPECT_TRUE(desk::pumpUntil([frame, &handed] {
        CMDIChildWnd* child = frame->MDIGetActive();
        CDocument* doc = child ? child->GetActiveDocument() : nullptr;
        return doc && std::string(doc->GetPathName()) == handed;
    })) << "the running editor opened the file";
    EXPECT_TRUE(desk::pumpUntil([main] { return desk::active(main); })) << "and came to the front";
    desk::saveScreenPng("penmere_handed_over");
}

// Tools > Add/Edit Tools, then its New: the name typed into the prompt over the Tools dialog and
// its OK clicked add the tool to the dialog's list.
TEST(PenmereOnTheDesktop, TheNewToolPromptOverTheToolsDialogTakesTheName) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start(editor.folder + "/Projects/demo.js")) << "the main window was never activated";
    HWND main = editor.main;

    HWND tools = nullptr, prompt = nullptr;
    int listed = -1;
    desk::giveInputInTurn({
        {[&] { return (tools = desk::activeOwnedBy(main)) != nullptr; },
         [&] { return desk::clickAt(desk::centre(desk::screenRect(::GetDlgItem(tools, IDC_TOOL_NEW)))); }},
        {[&] { return (prompt = desk::activeOwnedBy(tools)) != nullptr; },
         [] {
             return std::vector<std::string>{"key", "--delay", "30", "l", "s"};
         }},
        // The name is in the prompt's box: its OK is clicked.
        {[&] { return ::GetWindowTextLength(::GetDlgItem(prompt, IDC_INPUT_TEXT)) == 2; },
         [&] { return desk::clickAt(desk::centre(desk::screenRect(::GetDlgItem(prompt, IDOK)))); }},
        {[&] { return !::IsWindow(prompt) && desk::activeOwnedBy(main) == tools; },
         [&] {
             listed = static_cast<int>(::SendDlgItemMessage(tools, IDC_TOOL_LIST, LB_FINDSTRINGEXACT, -1,
                                                            reinterpret_cast<LPARAM>("ls")));
             return std::vector<std::string>{"key", "Escape"};
         }},
        // Ended by the Escape; were it not, the dialog would be ended after a while and fail the test.
        {[&] { return !::IsWindow(tools); }, [] { return std::vector<std::string>{}; }},
    });
    ::SendMessage(main, WM_COMMAND, ID_TOOLS_ADD_EDIT, 0);
    EXPECT_EQ(desk::stepsGivenUp(), std::vector<std::size_t>{}) << "steps that waited in vain";
    EXPECT_GE(listed, 0) << "the new tool is in the list";
    EXPECT_TRUE(desk::pumpUntil([main] { return desk::active(main); }));
}

TEST(PenmereOnTheDesktop, ClosingADocumentLeavesTheKeyboardWithTheNextOne) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start(editor.folder + "/Projects/demo.js")) << "the main window was never activated";
    HWND main = editor.main;
    CMainFrame* frame = editor.frame();
    CDocument* demo = frame->MDIGetActive()->GetActiveDocument();
    ::SendMessage(main, WM_COMMAND, ID_FILE_NEW, 0);
    ASSERT_TRUE(desk::pumpUntil([&] { return frame->MDIGetActive()->GetActiveDocument() != demo; }));
    ::SendMessage(main, WM_COMMAND, ID_FILE_CLOSE, 0);
    ASSERT_TRUE(desk::pumpUntil([&] { return frame->MDIGetActive()->GetActiveDocument() == demo; }));
    desk::desktopAnswered();

    desk::keys({"x"});
    EXPECT_TRUE(desk::pumpUntil([demo] { return demo->IsModified() != FALSE; }))
        << "the key reached the editor";
    EXPECT_TRUE(desk::active(main)) << "the main window keeps the front";
    EXPECT_NE(desk::property(main, "_NET_WM_STATE").find("MAXIMIZED"), std::string::npos)
        << "the window stays maximised";
}

// Names that are no regular file, typed into the desktop's file dialogs as a user types them: Save
// As to a new file under /proc and Open of a named pipe are each refused with a message naming the
// file, and the dialog is shown again (nothing reads or waits on what the name stands for), and the editor
// goes on taking keys.
TEST(PenmereOnTheDesktop, SaveAsUnderProcAndOpenOfANamedPipeEndInAMessage) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start(editor.folder + "/Projects/demo.js")) << "the main window was never activated";
    HWND main = editor.main;
    CDocument* doc = editor.frame()->MDIGetActive()->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    std::vector<std::string> told;
    pm::setMessageBoxHook([&told](HWND, const std::string& text, const std::string&, UINT) {
        told.push_back(text);
        return IDOK;
    });
    desk::typeIntoNextFileDialog(main, "/proc/x.sql", true);
    ::SendMessage(main, WM_COMMAND, ID_FILE_SAVE_AS, 0);
    ASSERT_EQ(told.size(), 1u) << "Save As ended without a message";
    EXPECT_EQ(told[0], "/proc/x.sql is a system file, not a regular file");
    EXPECT_EQ(std::string(doc->GetPathName()), editor.folder + "/Projects/demo.js")
        << "the document keeps its file";

    const std::string pipe = editor.folder + "/pipe.js";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    desk::typeIntoNextFileDialog(main, pipe, true);
    ::SendMessage(main, WM_COMMAND, ID_FILE_OPEN, 0);
    ASSERT_EQ(told.size(), 2u) << "Open ended without a message";
    EXPECT_EQ(told[1], pipe + " is a named pipe, not a regular file");
    pm::setMessageBoxHook(nullptr);

    ASSERT_TRUE(desk::pumpUntil([main] { return desk::active(main); }));
    doc->SetModifiedFlag(FALSE);
    desk::keys({"y"});
    EXPECT_TRUE(desk::pumpUntil([doc] { return doc->IsModified() != FALSE; }))
        << "the key reached the editor";
}

// Closing the last document: the menu bar shows the frame's own menu again (File, View, Options,
// Help), as the desktop shows it.
TEST(PenmereOnTheDesktop, TheLastDocumentClosedShowsTheFramesOwnMenu) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start(editor.folder + "/Projects/demo.js")) << "the main window was never activated";
    CMainFrame* frame = editor.frame();
    CDKMenuBar* bar = frame->GetMenuBar();
    HMENU own = frame->m_hMenuDefault;
    ASSERT_NE(own, nullptr);
    ASSERT_NE(bar->GetMenu(), own) << "the document's menu while it is open";
    ::PostMessage(editor.main, WM_COMMAND, ID_FILE_CLOSE, 0);
    ASSERT_TRUE(desk::pumpUntil([frame] { return frame->MDIGetActive() == nullptr; }))
        << "the document closed";
    EXPECT_TRUE(desk::pumpUntil([bar, own] { return bar->GetMenu() == own; }));
    EXPECT_EQ(bar->SendMessage(TB_BUTTONCOUNT), ::GetMenuItemCount(own));
    EXPECT_TRUE(bar->IsWindowVisible());
    desk::desktopAnswered();
    desk::saveScreenPng("penmere_last_document_closed");

    // Alt+F opens the frame's File menu, whose first item makes a document again.
    desk::giveInputInTurn({{[bar] {
                                HWND popup = FindWindow("#32768", nullptr);
                                return bar->m_nOpenPopup == 0 && popup && IsWindowVisible(popup);
                            },
                            [] {
                                return std::vector<std::string>{"key", "Return"};
                            }}});
    desk::keys({"alt+f"});
    EXPECT_EQ(desk::stepsGivenUp(), std::vector<std::size_t>{}) << "Alt+F opened File";
    EXPECT_TRUE(desk::pumpUntil([frame, bar, own] { return frame->MDIGetActive() && bar->GetMenu() != own; }))
        << "New made a document, with its menu";
}

// A 9.6 MB script: Replace All that would take it past 10 MB, chosen in the Replace dialog, and a
// paste of 1 MB at its end change nothing, and each says so once.
TEST(PenmereOnTheDesktop, ReplaceAllAndPastePastTheLimitChangeNothingAndSaySo) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    const std::string path = editor.folder + "/Projects/library.js";
    std::string content;
    while (content.size() < 9600000)
        content += "  visitNode(node, callback); // " + std::to_string(content.size()) + "\n";
    pm::test::writeFile(path, content);
    ASSERT_TRUE(editor.start(path)) << "the main window was never activated";
    HWND main = editor.main;
    CMDIChildWnd* child = editor.frame()->MDIGetActive();
    ASSERT_NE(child, nullptr);
    CDocument* doc = child->GetActiveDocument();
    auto* view = DYNAMIC_DOWNCAST(CHHEditView, child->GetActiveView());
    ASSERT_NE(view, nullptr);
    CHHEditCtrl* edit = view->GetEditCtrl();
    const auto unchanged = [&] {
        const CString now = edit->GetText();
        return static_cast<std::size_t>(now.GetLength()) == content.size() &&
               std::memcmp(static_cast<LPCSTR>(now), content.data(), content.size()) == 0 &&
               !doc->IsModified();
    };
    std::vector<std::string> told;
    pm::setMessageBoxHook([&told](HWND, const std::string& text, const std::string&, UINT) {
        told.push_back(text);
        return IDOK;
    });
    const std::string refused = "The change was not made: the editor holds at most 10 MB of text.";

    CHHEditCtrl::s_strFindText = "Node"; // searched for before, so Replace is offered
    const std::string replacement = "@@Node" + std::string(40, 'X');
    HWND dialog = nullptr;
    // A click into a combo box's field, near its top (its window reaches down over its list).
    const auto clickInto = [&dialog](int id, std::vector<std::string> then) {
        RECT r = desk::screenRect(::GetDlgItem(dialog, id));
        std::vector<std::string> input = desk::clickAt(POINT{(r.left + r.right) / 2, r.top + 6});
        input.insert(input.end(), then.begin(), then.end());
        return input;
    };
    const auto field = [&dialog](int id) {
        char text[128] = {};
        ::GetDlgItemText(dialog, id, text, sizeof text);
        return std::string(text);
    };
    desk::giveInputInTurn({
        {[&] {
             // The dialog's owner is the edit control's window: the Replace dialog is the active one.
             dialog = ::GetActiveWindow();
             return dialog != main && ::GetDlgItem(dialog, IDC_HHFIND_REPLACEALL) && desk::active(dialog);
         },
         [&] {
             return clickInto(IDC_HHFIND_WHAT, {"key", "ctrl+a", "type", "--delay", "5", "Node"});
         }},
        {[&] { return field(IDC_HHFIND_WHAT) == "Node"; },
         [&] {
             return clickInto(IDC_HHFIND_REPLACEWITH, {"key", "ctrl+a", "type", "--delay", "5", replacement});
         }},
        {[&] { return field(IDC_HHFIND_REPLACEWITH) == replacement; },
         [&] {
             desk::saveScreenPng("penmere_replace_all_asked");
             return desk::clickAt(
                 desk::centre(desk::screenRect(::GetDlgItem(dialog, IDC_HHFIND_REPLACEALL))));
         }},
        {[&] { return !told.empty(); },
         [&] {
             desk::saveScreenPng("penmere_replace_all_past_the_limit");
             return std::vector<std::string>{"key", "Escape"};
         }},
        {[&] { return !::IsWindow(dialog); }, [] { return std::vector<std::string>{}; }},
    });
    ::SendMessage(main, WM_COMMAND, ID_EDIT_REPLACE, 0);
    EXPECT_EQ(desk::stepsGivenUp(), std::vector<std::size_t>{}) << "steps that waited in vain";
    EXPECT_EQ(told, std::vector<std::string>{refused}) << "Replace All said so";
    EXPECT_TRUE(unchanged()) << "Replace All changed nothing";

    ASSERT_TRUE(::OpenClipboard(main));
    ::EmptyClipboard();
    const std::string pasted(1000000, 'p');
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, pasted.size() + 1);
    std::memcpy(::GlobalLock(mem), pasted.c_str(), pasted.size() + 1);
    ::GlobalUnlock(mem);
    ::SetClipboardData(CF_TEXT, mem);
    ::CloseClipboard();
    ASSERT_TRUE(desk::pumpUntil([main] { return desk::active(main); }));
    desk::keys({"ctrl+End", "ctrl+v"});
    EXPECT_TRUE(desk::pumpUntil([&told] { return told.size() == 2; })) << "the paste said so";
    EXPECT_EQ(told.back(), refused);
    EXPECT_TRUE(unchanged()) << "the paste changed nothing";
    pm::setMessageBoxHook(nullptr);
    desk::saveScreenPng("penmere_paste_past_the_limit");
}

// Save As with a name typed without its extension, where NAME.js exists: the question is asked
// about NAME.js, the file that would be written; No leaves it whole, Yes replaces it.
TEST(PenmereOnTheDesktop, SaveAsANameWithoutItsExtensionAsksAboutTheFileItWouldReplace) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start()) << "the main window was never activated";
    HWND main = editor.main;
    const std::string victim = editor.folder + "/victim.js";
    pm::test::writeFile(victim, "IMPORTANT victim content\n");
    ::SendMessage(main, WM_COMMAND, ID_FILE_NEW, 0);
    CDocument* doc = editor.frame()->MDIGetActive()->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    desk::keys({"n", "e", "w"});
    ASSERT_TRUE(desk::pumpUntil([doc] { return doc->IsModified() != FALSE; }))
        << "the keys reached the editor";

    std::vector<std::string> asked;
    int answer = IDNO;
    pm::setMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        asked.push_back(text);
        desk::saveScreenPng("penmere_save_as_replace_question");
        return answer;
    });
    desk::typeIntoNextFileDialog(main, editor.folder + "/victim", true);
    ::SendMessage(main, WM_COMMAND, ID_FILE_SAVE_AS, 0);
    const std::string question = victim + " already exists.\nDo you want to replace it?";
    EXPECT_EQ(asked, std::vector<std::string>{question});
    EXPECT_EQ(pm::test::readFile(victim), "IMPORTANT victim content\n") << "No keeps the file";
    EXPECT_TRUE(std::string(doc->GetPathName()).empty()) << "the document is not saved";

    asked.clear();
    answer = IDYES;
    desk::typeIntoNextFileDialog(main, editor.folder + "/victim", false);
    ::SendMessage(main, WM_COMMAND, ID_FILE_SAVE_AS, 0);
    pm::setMessageBoxHook(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{question});
    EXPECT_EQ(std::string(doc->GetPathName()), victim);
    EXPECT_EQ(pm::test::readFile(victim), "new") << "Yes replaces it";
}

// A macro whose main code loops for ever: the bar's Stop and Pause are enabled while it runs, and
// a click on Stop ends it.
TEST(PenmereOnTheDesktop, StopOnTheBarEndsAMacroLoopingInItsMainCode) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start(editor.folder + "/Projects/demo.js")) << "the main window was never activated";
    HWND main = editor.main;
    CMainFrame* frame = editor.frame();
    // Hello.hbs chosen with VBScript > Select..., its text then made an endless loop.
    pm::setDialogHook([](HWND d) {
        const auto index =
            ::SendDlgItemMessageA(d, IDC_SCRIPT_LIST, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>("Hello.hbs"));
        ::SendDlgItemMessageA(d, IDC_SCRIPT_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessage(d, WM_COMMAND, IDC_SCRIPT_LOAD, 0);
    });
    ::SendMessage(main, WM_COMMAND, ID_SCRIPT_SELECT, 0);
    pm::setDialogHook(nullptr);
    CHHModuleEdit& module = static_cast<CEditMDIApp*>(AfxGetApp())->GetModule();
    CHHVBScriptTextParser parser;
    module.GetProcedures().RemoveAll();
    module.GetProcedures().Parse("Dim i\r\ni = 0\r\nDo\r\ni = i + 1\r\nLoop\r\n", &parser);

    CDKCoolToolBar& bar = frame->m_wndHtmlBar;
    const auto enabled = [&bar](UINT id) {
        return !(bar.GetButtonStyle(bar.CommandToIndex(id)) & TBBS_DISABLED);
    };
    const auto buttonCentre = [&bar](UINT id) {
        RECT r{};
        bar.GetItemRect(bar.CommandToIndex(id), &r);
        bar.ClientToScreen(&r);
        return desk::centre(r);
    };
    bool pauseEnabled = false, runEnabled = true;
    desk::giveInputInTurn({
        {[&] { return module.IsRunning() && enabled(ID_SCRIPT_STOP); },
         [&] {
             pauseEnabled = enabled(ID_SCRIPT_PAUSE);
             runEnabled = enabled(ID_SCRIPT_RUN);
             desk::saveScreenPng("penmere_macro_looping");
             return desk::clickAt(buttonCentre(ID_SCRIPT_STOP));
         }},
        {[&] { return !module.IsRunning(); }, [] { return std::vector<std::string>{}; }},
    });
    pm::afxtest::runIdle();
    ASSERT_TRUE(enabled(ID_SCRIPT_RUN)) << "a macro is chosen";
    desk::click(buttonCentre(ID_SCRIPT_RUN));
    EXPECT_EQ(desk::stepsGivenUp(), std::vector<std::size_t>{}) << "Stop was enabled and ended the loop";
    EXPECT_TRUE(pauseEnabled) << "Pause is enabled while the main code runs";
    EXPECT_FALSE(runEnabled);
    EXPECT_FALSE(module.IsRunning() || module.IsPaused());
    pm::afxtest::runIdle();
    EXPECT_TRUE(enabled(ID_SCRIPT_RUN)) << "ready to run again";
}

// Change Working Directory with a folder's path typed into the picker: that folder becomes the
// working folder and its files are listed.
TEST(PenmereOnTheDesktop, TheFolderTypedIntoThePickerIsTheWorkingFolder) {
    if (!desk::available()) GTEST_SKIP() << "no desktop fixture (PM_DESKTOP_STATE)";
    EditorOnDesktop editor;
    ASSERT_TRUE(editor.start()) << "the main window was never activated";
    HWND main = editor.main;
    CMainFrame* frame = editor.frame();
    const std::string chosen = editor.folder + "/work";
    pm::test::writeFile(chosen + "/page.htm", "<p>work</p>\n");
    desk::typeIntoNextFileDialog(main, chosen, false);
    ::SendMessage(main, WM_COMMAND, ID_WORKDIR_CHANGE, 0);
    EXPECT_EQ(std::string(frame->GetWorkingDir()), chosen + "/");
    CListBox& list = frame->m_wndInfoBar.m_wndWorkDir;
    ASSERT_EQ(list.GetCount(), 1);
    CString name;
    list.GetText(0, name);
    EXPECT_EQ(std::string(name), "page.htm");
}
