#pragma once
// hh::TextColouringSource: a colouring source over a text held in a string, every line break
// CR LF as in the edit control, coloured by a formater it does not own: for colouring a text
// with no control.

#include "editor/ColouringSource.h"

#include <string>

namespace hh {

class TextColouringSource : public ColouringSource {
public:
    explicit TextColouringSource(CHHFormater* formater) : m_formater(formater) {}

    std::string& Text() { return m_text; }
    const std::string& Text() const { return m_text; }

    int TextLength() override { return static_cast<int>(m_text.size()); }
    int LineStart(int pos) override;
    int LineEnd(int pos) override;
    int NextLineStart(int pos) override;
    int ReadText(int from, int to, char* out) override;
    CHHFormater* Formater() override { return m_formater; }

private:
    CHHFormater* m_formater;
    std::string m_text;
};

} // namespace hh
