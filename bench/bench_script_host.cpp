// A macro that inserts 10,000 lines through the "Doc" object of a small editor (a rich-edit view),
// against the same edits made by C++ through the control's messages, measured in the same run in
// this thread's CPU time. The ratio is the cost of the script engine and the automation layer.
//
// Then a macro that walks the matches of "function" in a generated 9 MB JavaScript text with
// Doc.Find, each search from the character after the last match, against the same walk by C++
// through EM_FINDTEXTEX (aim: at most 10x); the walk over the first 1,000 matches against the
// walk over all of them, per match (aim: at most 1.5x, a walk that grows with the square of the
// text shows here); and the whole walk in the same text with a multi-byte character on every
// line against the ASCII one (aim: at most 1.5x).
#include "bench/bench_report.h"
#include "bench/javascript_text.h"
#include "bench/sample_app.h"
#include "platform/win/richedit.h"
#include "platform/win/richedit_runs.h"
#include "platform/win/windlg.h"
#include "scripting/CADoc.h"
#include "scripting/CHHModule.h"
#include "scripting/CHHVBScriptEngine.h"
#include "scripting/CHHVBScriptTextParser.h"
#include "scripting/EditMDITypeLib.h"
#include "scripting/ScriptAppServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const int kLines = 10000;

double insertByMessages(HWND edit) {
    ::SetWindowText(edit, "");
    return pm::bench::threadSecondsOf([edit] {
        for (int i = 1; i <= kLines; ++i) {
            std::string line = "line " + std::to_string(i);
            ::SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
            ::SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\n"));
        }
    });
}

double insertByMacro(HWND edit, CHHModule& module) {
    ::SetWindowText(edit, "");
    CHHVBScriptTextParser parser;
    module.GetProcedures().RemoveAll();
    module.GetProcedures().Parse("For i = 1 To 10000\r\n"
                                 "\tDoc.Selection = \"line \" & i\r\n"
                                 "\tDoc.NewLine\r\n"
                                 "Next\r\n",
                                 &parser);
    const double spent = pm::bench::threadSecondsOf([&module] { module.Run(); });
    module.Stop();
    return spent;
}

// The matches of "function" walked by C++ as the macro below walks them: their count and the
// last one's position.
struct Walk {
    long matches = 0;
    long last = -1;
    double seconds = 0;
};

Walk walkByMessages(HWND edit, long limit) {
    Walk walk;
    walk.seconds = pm::bench::threadSecondsOf([&] {
        FINDTEXTEXA find{{0, -1}, "function", {}};
        while (walk.matches < limit &&
               ::SendMessage(edit, EM_FINDTEXTEX, FR_MATCHCASE, reinterpret_cast<LPARAM>(&find)) >= 0) {
            ++walk.matches;
            walk.last = find.chrgText.cpMin;
            find.chrg.cpMin = find.chrgText.cpMin + 1;
        }
    });
    return walk;
}

// The macro leaves the caret at its last match; the count is the matches the limit allows.
double walkByMacro(HWND edit, CHHModule& module, long limit, long* lastChar) {
    CHHVBScriptTextParser parser;
    module.GetProcedures().RemoveAll();
    const std::string text = "n = 0\r\n"
                             "p = Doc.Find(\"function\", 0, -1)\r\n"
                             "Do While p >= 0 And n < " +
                             std::to_string(limit) +
                             "\r\n"
                             "\tn = n + 1\r\n"
                             "\tlast = p\r\n"
                             "\tp = Doc.Find(\"function\", p + 1, -1)\r\n"
                             "Loop\r\n"
                             "Doc.SetSel last, last\r\n";
    module.GetProcedures().Parse(text.c_str(), &parser);
    const double spent = pm::bench::threadSecondsOf([&module] { module.Run(); });
    module.Stop();
    CHARRANGE range{};
    ::SendMessage(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    *lastChar = static_cast<long>(::SendMessage(edit, pm::charIndexMessage(), CI_CHARFROMPOS, range.cpMin));
    return spent;
}

// The best of three runs of both walks over the text; false when the macro ended elsewhere.
bool walkBoth(HWND edit, CHHModule& module, const std::string& text, long limit, Walk* byMessages,
              double* byMacro) {
    ::SetWindowText(edit, text.c_str());
    *byMacro = 1e9;
    byMessages->seconds = 1e9;
    long lastChar = -1;
    for (int round = 0; round < 3; ++round) {
        const Walk walk = walkByMessages(edit, limit);
        *byMessages = Walk{walk.matches, walk.last, std::min(byMessages->seconds, walk.seconds)};
        *byMacro = std::min(*byMacro, walkByMacro(edit, module, limit, &lastChar));
    }
    return lastChar ==
           static_cast<long>(::SendMessage(edit, pm::charIndexMessage(), CI_CHARFROMPOS, byMessages->last));
}

void reportWalks(HWND edit, CHHModule& module) {
    const std::string ascii = bench::makeJavaScript(9u << 20);
    std::string wide;
    wide.reserve(ascii.size() + ascii.size() / 16);
    for (std::size_t at = 0, end; at < ascii.size(); at = end + 2) {
        end = ascii.find("\r\n", at);
        wide.append(ascii, at, end - at).append(" \xC3\xA9\r\n");
    }
    Walk all, first, allWide;
    double macroAll = 0, macroFirst = 0, macroWide = 0;
    const bool same = walkBoth(edit, module, ascii, 1000, &first, &macroFirst) &&
                      walkBoth(edit, module, ascii, 1L << 30, &all, &macroAll) &&
                      walkBoth(edit, module, wide, 1L << 30, &allWide, &macroWide);
    char detail[160];
    std::snprintf(detail, sizeof detail, "%ld matches: %.1f ms against %.1f ms by EM_FINDTEXTEX%s",
                  all.matches, macroAll * 1000, all.seconds * 1000, same ? "" : " [the walks differ]");
    pm::bench::row("Doc.Find walk over every match in 9 MB", macroAll / all.seconds, 10, detail);
    const double perMatchFirst = macroFirst / static_cast<double>(first.matches);
    const double perMatchAll = macroAll / static_cast<double>(all.matches);
    std::snprintf(detail, sizeof detail, "%.2f us a match over all %ld against %.2f us over the first %ld",
                  perMatchAll * 1e6, all.matches, perMatchFirst * 1e6, first.matches);
    pm::bench::row("Doc.Find walk, per match, all against 1,000", perMatchAll / perMatchFirst, 1.5, detail);
    std::snprintf(detail, sizeof detail, "%.1f ms against %.1f ms in ASCII (%ld matches)", macroWide * 1000,
                  macroAll * 1000, allWide.matches);
    pm::bench::row("Doc.Find walk, a multi-byte character a line", macroWide / macroAll, 1.5, detail);
}

} // namespace

int main() {
    auto app = pm::bench::startSampleApp();
    POSITION pos = app->GetFirstDocTemplatePosition();
    app->GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
    SetEditCtrlOfView([](CView* view) -> CWnd* { return view; });
    CWnd* ctrl = GetActiveEditCtrl();
    if (!ctrl) {
        std::printf("script host: no edit control\n");
        return 1;
    }
    HWND edit = ctrl->m_hWnd;
    ::SendMessage(edit, EM_EXLIMITTEXT, 0, 64 * 1024 * 1024);
    CADoc doc;
    doc.InitDispatchIIDs();
    CHHModule module(RUNTIME_CLASS(CHHVBScriptEngine));
    module.Init(nullptr);
    module.AddNamedObject("Doc", &doc, 6, FALSE);

    double messages = 1e9, macro = 1e9;
    for (int round = 0; round < 3; ++round) {
        messages = std::min(messages, insertByMessages(edit));
        macro = std::min(macro, insertByMacro(edit, module));
    }
    const bool same = ::GetWindowTextLength(edit) > kLines * 8;
    char detail[96];
    std::snprintf(detail, sizeof detail, "%.1f ms against %.1f ms by C++ messages%s", macro * 1000,
                  messages * 1000, same ? "" : " [text missing]");
    pm::bench::row("10,000 lines inserted through Doc by a macro", macro / messages, 5, detail);
    reportWalks(edit, module);
    module.Close();
    pm::setMessageBoxHook([](HWND, const std::string&, const std::string&, UINT) { return IDNO; });
    app->MainFrame()->SendMessage(WM_CLOSE);
    return 0;
}
