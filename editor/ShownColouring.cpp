#include "editor/ShownColouring.h"

#include "editor/CHHEditCtrl.h"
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
    const CHHCommentMarkerArray& markers = ctrl.GetDelimiters();
    for (INT_PTR i = 0; i < markers.GetSize(); ++i)
        shown.markers.push_back(
            {markers[i].m_nPos, markers[i].m_nLength, markers[i].m_bStart, markers[i].m_nPair});
    return shown;
}

bool ShowsAFreshColouring(CHHEditCtrl& kept, CHHEditCtrl& fresh) {
    fresh.SetText(textOf(kept));
    return ShownColouringOf(kept) == ShownColouringOf(fresh);
}

} // namespace hh
