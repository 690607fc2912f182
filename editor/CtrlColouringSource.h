#pragma once
// hh::CtrlColouringSource: the colouring source of an edit control: its text read through the
// control's messages, its rules through the control's virtual operations.

#include "editor/ColouringSource.h"

class CHHEditCtrl;

namespace hh {

class CtrlColouringSource final : public ColouringSource {
public:
    explicit CtrlColouringSource(CHHEditCtrl& ctrl) : m_ctrl(ctrl) {}

    int TextLength() override;
    int LineStart(int pos) override;
    int LineEnd(int pos) override;
    int NextLineStart(int pos) override;
    int ReadText(int from, int to, char* out) override;
    BOOL ColorizeText(const char16_t* text, int length, WORD* tokens) override;
    void ScanBlockComments(const char16_t* text, int length, CHHCommentMarkerArray& list,
                           BOOL inComment) override;
    CHHFormater* Formater() override;

private:
    CHHEditCtrl& m_ctrl;
};

} // namespace hh
