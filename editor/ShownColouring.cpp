#include "editor/ShownColouring.h"

#include "editor/CHHEditCtrl.h"
#include "editor/ColouringState.h"
#include "editor/TextColouringSource.h"
#include "editor/TokenRuns.h"
#include "platform/win/richedit_runs.h"

#include <string>

namespace hh {
namespace {

std::string textOf(CHHEditCtrl& ctrl) {
    CString text;
    ctrl.GetWindowText(text);
    return std::string(text, static_cast<std::size_t>(text.GetLength()));
}

// Line breaks, spaces and tabs show no colour.
bool shownBlank(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

std::pair<COLORREF, DWORD> lookOf(const ColorEntry& entry) {
    return {entry.colour, static_cast<DWORD>((entry.bold ? CFE_BOLD : 0) | (entry.italic ? CFE_ITALIC : 0))};
}

void listMarkers(const CHHCommentMarkerArray& markers, ShownColouring& shown) {
    for (INT_PTR i = 0; i < markers.GetSize(); ++i)
        shown.markers.push_back(
            {markers[i].m_nPos, markers[i].m_nLength, markers[i].m_bStart, markers[i].m_nPair});
}

} // namespace

ShownColouring ShownColouringOf(CHHEditCtrl& ctrl) {
    ShownColouring shown;
    std::vector<CHARFORMAT> formats;
    std::vector<pm::CharFormatRun> runs;
    const pm::GetCharFormatRuns get{CHARRANGE{0, -1}, &formats, &runs};
    ctrl.SendMessage(pm::getCharFormatRunsMessage(), 0, reinterpret_cast<LPARAM>(&get));
    const std::string text = textOf(ctrl);
    std::size_t pos = 0;
    for (const pm::CharFormatRun& run : runs) {
        const CHARFORMAT& cf = formats[static_cast<std::size_t>(run.format)];
        for (const std::size_t end = std::min(text.size(), pos + static_cast<std::size_t>(run.length));
             pos < end; ++pos)
            if (!shownBlank(text[pos]))
                shown.looks.emplace_back(cf.crTextColor, cf.dwEffects & (CFE_BOLD | CFE_ITALIC));
    }
    listMarkers(ctrl.GetDelimiters(), shown);
    return shown;
}

ShownColouring FreshColouringOf(const std::string& text, CHHFormater* formater, const ColorEntry* table,
                                BOOL syntaxColoring) {
    ShownColouring shown;
    TextColouringSource source(formater);
    source.Text() = text;
    ColouringState state(source);
    CHHCommentMarkerArray markers;
    std::vector<WORD> tokens;
    // The coloured text set in one stream; plain text, its markers found in one scan, otherwise.
    if (!syntaxColoring || !state.ColourWhole(text.data(), text.size(), markers, tokens)) {
        tokens.assign(text.size(), 0);
        const std::u16string wide = WidenText(text.data(), text.size());
        CHHCommentMarkerArray found;
        markers.RemoveAll();
        source.ScanBlockComments(wide.data(), static_cast<int>(wide.size()), found, FALSE);
        MergeMarkers(markers, found, 0);
        PairMarkers(markers);
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!shownBlank(text[i])) shown.looks.push_back(lookOf(EntryForClass(table, ShownClass(tokens[i]))));
    listMarkers(markers, shown);
    return shown;
}

bool ShowsAFreshColouring(CHHEditCtrl& kept, CHHFormater* fresh) {
    return ShownColouringOf(kept) ==
           FreshColouringOf(textOf(kept), fresh, kept.GetColorTable(), kept.GetSyntaxColoring());
}

} // namespace hh
