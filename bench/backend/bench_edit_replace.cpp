// Replace All in the code editor control on generated JavaScript of 1 and 10 MB: every "total"
// (five a function, about 30,000 in 1 MB) made "sum", as one undo step, then its undo; and a
// search that finds nothing through the whole text. Replace All is set against the peer editor
// component (QScintilla with its JavaScript lexer) replacing every match of the same text as one
// undo action, as editors built on it do, in the same run (aim: at most 1x); its undo against the
// Replace All (aim: at most 0.5x); the search against a memcpy-and-scan of the same bytes. All in
// this thread's CPU time.
#include "editor/CHHEditCtrl.h"
#include "editor/CHHFindParams.h"
#include "editor/CHHJScriptFormater.h"
#include "platform/framework/CWinApp.h"
#include "bench/bench_report.h"
#include "bench/editor_window.h"
#include "bench/javascript_text.h"

#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using pm::bench::median;
using pm::bench::threadSecondsOf;

std::string makeText(std::size_t size) {
    static const char* const lines[] = {
        "function update(item, index) {\r\n", "    var total = item.price * 3 + index; // total so far\r\n",
        "    if (total > 100) { return total; }\r\n", "    items[index] = total;\r\n", "}\r\n"};
    return bench::repeatLines(lines, size);
}

// The peer's replace-all: every match of find in the target range replaced, in one undo action.
double peerReplaceAll(const std::string& text, const char* find, const char* replace, double* undo) {
    QsciScintilla sci;
    sci.setLexer(new QsciLexerJavaScript(&sci));
    sci.resize(600, 400);
    sci.show();
    sci.setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    QApplication::processEvents();
    const unsigned long findLength = std::strlen(find);
    const unsigned long replaceLength = std::strlen(replace);
    // The peer at its quickest: no change notifications while it replaces.
    sci.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    const double replaceAll = threadSecondsOf([&] {
        sci.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
        sci.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, QsciScintillaBase::SCFIND_MATCHCASE);
        long end = static_cast<long>(sci.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        sci.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, 0UL);
        sci.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
        while (static_cast<long>(
                   sci.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, findLength, find)) >= 0) {
            sci.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, replaceLength, replace);
            end += static_cast<long>(replaceLength) - static_cast<long>(findLength);
            const long next = static_cast<long>(sci.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND));
            sci.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(next));
            sci.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
        }
        sci.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
        QApplication::processEvents();
    });
    *undo = threadSecondsOf([&] {
        sci.SendScintilla(QsciScintillaBase::SCI_UNDO);
        QApplication::processEvents();
    });
    return replaceAll;
}

void run(CWnd& parent, std::size_t megabytes) {
    const std::string text = makeText((megabytes << 20) - 4096);
    const double baseline = threadSecondsOf([&] { pm::bench::copyAndScan(text); });
    CHHJScriptFormater js;
    CHHEditCtrl edit;
    pm::bench::openEditor(edit, parent, js);
    edit.SetText(text.c_str());
    CHHFindParams params;
    params.m_strFind = "total";
    params.m_strReplace = "sum";
    // Replace All and its undo give the text back as it was: three rounds, the median of each.
    std::vector<double> replaceAlls, undos;
    for (int round = 0; round < 3; ++round) {
        replaceAlls.push_back(threadSecondsOf([&] {
            edit.ReplaceAll(params, FALSE);
            edit.UpdateWindow();
        }));
        undos.push_back(threadSecondsOf([&] {
            edit.SendMessage(EM_UNDO);
            edit.UpdateWindow();
        }));
    }
    const double replaceAll = median(replaceAlls), undo = median(undos);
    params.m_strFind = "nowhere in the text";
    edit.SetSel(0, 0);
    const double notFound = pm::bench::medianThreadSeconds([&] { edit.FindNext(params); }, 3);
    edit.DestroyWindow();
    std::vector<double> peers, peerUndos;
    for (int round = 0; round < 3; ++round) {
        double peerUndo = 0;
        peers.push_back(peerReplaceAll(text, "total", "sum", &peerUndo));
        peerUndos.push_back(peerUndo);
    }
    const double peer = median(peers), peerUndo = median(peerUndos);
    std::printf("%3zu MB: baseline memcpy+scan %.2f ms\n", megabytes, baseline * 1e3);
    char detail[80];
    std::snprintf(detail, sizeof detail, "%.1f ms against the peer's %.1f ms", replaceAll * 1e3, peer * 1e3);
    pm::bench::row("Replace All \"total\" -> \"sum\", of the peer's", replaceAll / peer, 1, detail);
    std::snprintf(detail, sizeof detail, "%.1f ms (the peer's undo %.1f ms)", undo * 1e3, peerUndo * 1e3);
    pm::bench::row("its undo, of our Replace All", undo / replaceAll, 0.5, detail);
    std::snprintf(detail, sizeof detail, "%.2f ms", notFound * 1e3);
    pm::bench::row("Find Next finding nothing, of memcpy+scan", notFound / baseline, 1, detail);
}

} // namespace

// Sizes in MB may be named on the command line (default 1 and 10).
int main(int argc, char** argv) {
    return pm::bench::runInEditorWindow([&](CWnd& parent) {
        for (std::size_t mb : pm::bench::megabytesFromArgs(argc, argv, 1, {1, 10}))
            run(parent, mb);
        return 0;
    });
}
