// The code editor control (not the bare rich edit) on generated JavaScript of 1 and 10 MB: SetText
// until every line is coloured; one typed character at the end, in the middle and inside a long
// block comment, with the notifications, marker upkeep, recolouring and repaint; typing "/*" on
// the first line and then "*/" after it; indenting 1,000 lines; undo of a Replace All through the
// whole text; and a key in the middle of a single line of 1 MB. Figures
// are ratios to a memcpy-and-scan of the same bytes in the same run, all in this thread's CPU time.
#include "editor/CHHEditCtrl.h"
#include "editor/CHHFindParams.h"
#include "editor/CHHJScriptFormater.h"
#include "platform/framework/CWinApp.h"
#include "bench/bench_report.h"
#include "bench/editor_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using pm::bench::bestThreadSeconds;
using pm::bench::threadSecondsOf;

// JavaScript with line comments, strings, numbers and, every 200 lines from the 100th, a block
// comment of about 800 characters; the marker MIDDLE-COMMENT sits inside the one nearest the
// middle. The text begins with code, so a comment opened on its first line covers code.
std::string makeJavaScript(std::size_t size) {
    static const char* const lines[] = {
        "function update(item, index) {\r\n", "    var total = item.price * 3 + index; // running sum\r\n",
        "    if (total > 100) { return \"large\"; }\r\n", "    items[index] = total;\r\n", "}\r\n"};
    std::string comment = "/* ";
    for (int i = 0; i < 12; ++i)
        comment += "a block comment line that says what the next function does\r\n";
    comment += "*/\r\n";
    std::string text;
    text.reserve(size + 2000);
    bool middleMarked = false;
    for (std::size_t i = 0; text.size() < size; ++i) {
        if (i % 200 == 100) {
            if (!middleMarked && text.size() >= size / 2) {
                text += "/* MIDDLE-COMMENT" + comment.substr(2);
                middleMarked = true;
            } else {
                text += comment;
            }
        }
        text += lines[i % 5];
    }
    return text;
}

void pump() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

struct Figures {
    double setText = 0;
    std::pair<double, double> end, middle, comment; // first key at a place, then each key
    double openComment = 0, closeComment = 0, undo = 0, indent = 0;
};

// The first key at a place (the caret put there again before each, so that each key starts an undo
// step of its own), then each key of a run typed there.
std::pair<double, double> typeAt(CHHEditCtrl& edit, long pos) {
    auto place = [&] {
        edit.SetSel(pos, pos);
        edit.SendMessage(EM_SCROLLCARET);
        edit.UpdateWindow();
        pump();
    };
    auto key = [&] {
        edit.SendMessage(WM_CHAR, 'x', 0);
        edit.UpdateWindow();
    };
    const double first = pm::bench::medianThreadSecondsAfter(place, key);
    const double each = threadSecondsOf(key, 100);
    pump();
    return {first, each};
}

Figures measure(CWnd& parent, const std::string& text) {
    CHHJScriptFormater js;
    CHHEditCtrl edit;
    pm::bench::openEditor(edit, parent, js);
    Figures f;
    f.setText = bestThreadSeconds(2, [&] {
        edit.SetText(text.c_str());
        edit.UpdateWindow();
    });
    pump();
    const long length = edit.GetTextLength();
    f.end = typeAt(edit, length);
    f.middle = typeAt(edit, length / 2);
    CString all;
    edit.GetWindowText(all);
    const char* middle = std::strstr(all, "MIDDLE-COMMENT");
    f.comment = typeAt(edit, static_cast<long>(middle - static_cast<LPCTSTR>(all)) + 20);

    // "/*" at the start of the first line, shown, then "*/" three lines down: the comment covers
    // those lines of code.
    edit.SetSel(0, 0);
    edit.SendMessage(EM_SCROLLCARET);
    edit.UpdateWindow();
    pump();
    f.openComment = threadSecondsOf([&] {
        edit.SendMessage(WM_CHAR, '/', 0);
        edit.SendMessage(WM_CHAR, '*', 0);
        edit.UpdateWindow();
    });
    const long close = edit.LineIndex(3);
    edit.SetSel(close, close);
    f.closeComment = threadSecondsOf([&] {
        edit.SendMessage(WM_CHAR, '*', 0);
        edit.SendMessage(WM_CHAR, '/', 0);
        edit.UpdateWindow();
    });
    pump();

    // Indent of 1,000 lines in the middle: one undo step.
    const long first = edit.LineIndex(edit.GetLineCount() / 2);
    edit.SetSel(first, edit.LineIndex(edit.GetLineCount() / 2 + 1000));
    f.indent = threadSecondsOf([&] {
        edit.IndentSelection();
        edit.UpdateWindow();
    });
    pump();

    // Replace All of every "total" (three in five lines) as one undo step, then its undo.
    CHHFindParams params;
    params.m_strFind = "total";
    params.m_strReplace = "sum";
    edit.ReplaceAll(params, FALSE);
    pump();
    f.undo = threadSecondsOf([&] {
        edit.SendMessage(EM_UNDO);
        edit.UpdateWindow();
    });
    pump();
    edit.DestroyWindow();
    return f;
}

// A memcpy of the text and a scan of the copy for line ends: what every figure is divided by.
double baselineSeconds(const std::string& text) {
    return threadSecondsOf([&] { pm::bench::copyAndScan(text); }, 3);
}

// The aims of one size, as ratios to the memcpy-and-scan of its bytes: whole-text work grows with the
// text, a key's work must not.
struct Aims {
    double setText, key, firstKey, comment, indent, undo;
};

void report(const char* what, double seconds, double baseline, double aim) {
    char detail[48];
    std::snprintf(detail, sizeof detail, "%.3f ms", seconds * 1e3);
    pm::bench::row(what, seconds / baseline, aim, detail);
}

// One typed character in the middle of a single line of 1 MB (minified source).
void typeInLongLine(CWnd& parent) {
    CHHJScriptFormater js;
    CHHEditCtrl edit;
    edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, CRect(0, 0, 600, 400), &parent, 100);
    edit.SetFormater(&js);
    edit.InitControl(FALSE);
    std::string line;
    while (line.size() < (1u << 20))
        line += "var total=item.price*3+index;if(total>100){return \"large\";}";
    edit.SetText(line.c_str());
    const std::pair<double, double> t = typeAt(edit, static_cast<long>(line.size() / 2));
    edit.DestroyWindow();
    const double baseline = baselineSeconds(line);
    std::printf("1 MB line: baseline memcpy+scan %.2f ms\n", baseline * 1e3);
    report("key in the middle of the line", t.second, baseline, 3);
    report("the same, first key there (new undo step)", t.first, baseline, 7);
}

void run(CWnd& parent, std::size_t megabytes) {
    // Just under the size: the control's limit is 10 MB.
    const std::string text = makeJavaScript((megabytes << 20) - 4096);
    const double baseline = baselineSeconds(text);
    const Figures f = measure(parent, text);
    const Aims aims = megabytes <= 1 ? Aims{60, 2, 3, 3, 25, 30} : Aims{45, 0.3, 0.3, 0.3, 5, 25};
    std::printf("%3zu MB: baseline memcpy+scan %.2f ms\n", megabytes, baseline * 1e3);
    report("SetText, every line coloured", f.setText, baseline, aims.setText);
    const struct {
        const char* name;
        const char* first;
        std::pair<double, double> t;
    } keys[] = {{"key at the end", "first key at the end (new undo step)", f.end},
                {"key in the middle", "first key in the middle (new undo step)", f.middle},
                {"key in a block comment", "first key in a block comment (new undo step)", f.comment}};
    for (const auto& k : keys) {
        report(k.name, k.t.second, baseline, aims.key);
        report(k.first, k.t.first, baseline, aims.firstKey);
    }
    report("\"/*\" on the first line", f.openComment, baseline, aims.comment);
    report("\"*/\" after it", f.closeComment, baseline, aims.comment);
    report("indent of 1,000 lines", f.indent, baseline, aims.indent);
    report("undo of a Replace All", f.undo, baseline, aims.undo);
}

} // namespace

// Sizes in MB may be named on the command line (default 1 and 10); 0 runs only the 1 MB line.
int main(int argc, char** argv) {
    return pm::bench::runInEditorWindow([&](CWnd& parent) {
        for (std::size_t mb : pm::bench::megabytesFromArgs(argc, argv, 0, {1, 10}))
            if (mb > 0) run(parent, mb);
        typeInLongLine(parent);
        return 0;
    });
}
