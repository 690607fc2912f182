// The text limit of a document: every way of editing it (typing, paste, drop, Replace All, a
// macro, indent and comment) refuses an edit that would pass the limit whole, says so once (to a
// macro as a run-time error) and leaves the text and its undo history as they were; an edit that
// just fits is taken.

#include "penmere/app/tests/support/penmere_fixture.h"

#include "penmere/app/CEditMDIDoc.h"
#include "editor/CHHFindParams.h"
#include "platform/framework/tests/support/framework_test.h"
#include "platform/win/tests/support/test_windows.h"
#include "platform/win/windlg.h"
#include "scripting/CHHVBScriptTextParser.h"

#include <cstring>
#include <functional>

namespace {

// 1 MB: a limit of whole megabytes is named in them, as the editor's 10 MB is.
constexpr long kLimit = 0x100000;
const char* const kRefused = "The change was not made: the editor holds at most 1 MB of text.";

class TextLimit : public PenmereTest {
protected:
    void SetUp() override {
        PenmereTest::SetUp();
        pm::test::writeFile(programFile("Settings.ini"), "[General]\r\nFirstTime=1\r\n");
        pm::test::writeFile(programFile("Projects/big.js"), "");
        start({programFile("Projects/big.js")});
        edit = activeView()->GetEditCtrl();
    }

    long length() { return edit->GetTextLength(); }
    std::string text() { return viewText(activeView()); }

    // The document holds lines of 100 positions each (the control counts a line break as two),
    // with "\tZ" typed at its start as an undo step of its own, and room positions left below the
    // 1 MB limit; the whole text is selected.
    void fill(long room) {
        const long target = kLimit - room - 2;
        const std::string line = "abc = 1; " + std::string(89, 'x') + "\n";
        std::string content;
        for (long n = target / 100; n > 0; --n)
            content += line;
        content += std::string(static_cast<std::size_t>(target % 100), 'y');
        edit->LimitText(kLimit);
        edit->SetText(content.c_str());
        edit->SetSel(0, 0);
        edit->ReplaceSel("\tZ", TRUE);
        ASSERT_EQ(length(), kLimit - room);
        edit->SetSel(0, -1);
        edit->SetModified(FALSE); // saved as it is now
        activeView()->GetDocument()->SetModifiedFlag(FALSE);
        before = text();
        pump();
        boxes.clear();
    }

    void putOnClipboard(const std::string& text) {
        ASSERT_TRUE(::OpenClipboard(frame->m_hWnd));
        ::EmptyClipboard();
        HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(::GlobalLock(mem), text.c_str(), text.size() + 1);
        ::GlobalUnlock(mem);
        ::SetClipboardData(CF_TEXT, mem);
        ::CloseClipboard();
    }

    // Runs a macro; its error boxes are read and answered with End.
    void runMacro(const char* code) {
        CHHModuleEdit& module = app->GetModule();
        module.SetEditOnError(FALSE);
        CHHVBScriptTextParser parser;
        ASSERT_TRUE(module.GetProcedures().Parse(code, &parser));
        pm::setDialogHook([this](HWND dialog) {
            char caption[64] = {}, text[1024] = {};
            ::GetWindowText(dialog, caption, sizeof caption);
            ::GetDlgItemTextA(dialog, 28276, text, sizeof text);
            boxes.push_back(std::string(caption) + ": " + text);
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(28279, BN_CLICKED), 0); // End
        });
        module.Run();
        pump();
        pm::setDialogHook(nullptr);
        EXPECT_FALSE(module.IsRunning()) << "End stopped it";
    }

    void type(UINT ch) { ::SendMessage(edit->m_hWnd, WM_CHAR, ch, 0); }

    CHHEditCtrl* edit = nullptr;
    std::string before;
};

} // namespace

TEST_F(TextLimit, EveryEditPathRefusesWholeWhatWouldPassTheLimitAndSaysSo) {
    struct Path {
        const char* name;
        long room;
        std::function<void()> edit;
    };
    const Path paths[] = {
        {"typing", 0,
         [this] {
             edit->SetSel(length(), length());
             type('x');
         }},
        {"Enter, whose indentation does not fit", 2,
         [this] {
             edit->SetSel(edit->LineLength(0), edit->LineLength(0));
             type('\r');
         }},
        {"paste", 10,
         [this] {
             putOnClipboard("var aLongerName = 1;");
             edit->SetSel(5, 5);
             command(ID_EDIT_PASTE);
         }},
        {"drop from another program", 3,
         [this] {
             edit->SetSel(0, 0);
             POINT at{};
             ::SendMessage(edit->m_hWnd, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), 120);
             at.y += 3;
             ::ClientToScreen(edit->m_hWnd, &at);
             pm::test::dropText(frame->m_hWnd, at, "dropped");
         }},
        {"Replace All", 1000,
         [this] {
             CHHFindParams params;
             params.m_strFind = "abc";
             params.m_strReplace = "abcd";
             params.m_bMatchCase = TRUE;
             edit->ReplaceAll(params, FALSE);
         }},
        {"a macro", 5,
         [this] {
             runMacro("Doc.SetSel 0, 0\r\nDoc.Selection = \"0123456789\"\r\nDoc.Selection = \"after\"\r\n");
             // The macro was told, as a run-time error at its line, and ended there.
             ASSERT_EQ(boxes.size(), 1u);
             EXPECT_EQ(boxes[0].rfind("Run-Time Error: Line 1, ", 0), 0u) << boxes[0];
             EXPECT_NE(boxes[0].find(std::string("Description: ") + kRefused), std::string::npos) << boxes[0];
             boxes = {kRefused};
         }},
        {"indent", 1000, [this] { edit->IndentSelection(); }},
        {"comment", 1000, [this] { edit->CommentSelection(); }},
    };
    for (const Path& path : paths) {
        fill(path.room);
        path.edit();
        pump();
        EXPECT_TRUE(text() == before) << path.name << ": the text is as it was";
        EXPECT_EQ(boxes, std::vector<std::string>{kRefused}) << path.name;
        EXPECT_FALSE(activeView()->GetDocument()->IsModified()) << path.name;
        // The step before it is the newest: the refused edit left none, empty or partial.
        command(ID_EDIT_UNDO);
        EXPECT_EQ(text().substr(0, 4), "abc ") << path.name;
        command(ID_EDIT_REDO);
        EXPECT_TRUE(text() == before) << path.name << ": redo gives back that step only";
    }
}

TEST_F(TextLimit, AnEditThatJustFitsIsTaken) {
    fill(20);
    putOnClipboard("var aLongerName = 1;");
    edit->SetSel(0, 0);
    command(ID_EDIT_PASTE);
    EXPECT_EQ(length(), kLimit);
    EXPECT_EQ(text().substr(0, 22), "var aLongerName = 1;\tZ");
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(activeView()->GetDocument()->IsModified());
}

// The editor's own limit, 10 MB, named in its words.
TEST_F(TextLimit, TheEditorsLimitIsTenMegabytes) {
    EXPECT_EQ(edit->SendMessage(EM_GETLIMITTEXT), 10 * 0x100000);
    putOnClipboard(std::string(10 * 0x100000 + 1, 'x'));
    command(ID_EDIT_PASTE);
    EXPECT_EQ(length(), 0);
    EXPECT_EQ(boxes,
              std::vector<std::string>{"The change was not made: the editor holds at most 10 MB of text."});
}
