#include "editor/CtrlColouringSource.h"

#include "editor/CHHEditCtrl.h"

namespace hh {

int CtrlColouringSource::TextLength() {
    return static_cast<int>(m_ctrl.GetTextLength());
}

int CtrlColouringSource::LineStart(int pos) {
    return m_ctrl.LineIndex(static_cast<int>(m_ctrl.LineFromChar(pos)));
}

int CtrlColouringSource::LineEnd(int pos) {
    const int start = LineStart(pos);
    return start + m_ctrl.LineLength(start);
}

int CtrlColouringSource::NextLineStart(int pos) {
    return m_ctrl.LineIndex(static_cast<int>(m_ctrl.LineFromChar(pos)) + 1);
}

int CtrlColouringSource::ReadText(int from, int to, char* out) {
    TEXTRANGEA range{};
    range.chrg = CHARRANGE{from, to};
    range.lpstrText = out;
    return static_cast<int>(m_ctrl.SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
}

BOOL CtrlColouringSource::ColorizeText(const char16_t* text, int length, WORD* tokens) {
    return m_ctrl.ColorizeText(text, length, tokens);
}

void CtrlColouringSource::ScanBlockComments(const char16_t* text, int length, CHHCommentMarkerArray& list,
                                            BOOL inComment) {
    m_ctrl.ScanBlockComments(text, length, list, inComment);
}

CHHFormater* CtrlColouringSource::Formater() {
    return m_ctrl.GetFormater();
}

} // namespace hh
