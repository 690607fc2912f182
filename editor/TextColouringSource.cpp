#include "editor/TextColouringSource.h"

#include <algorithm>

namespace hh {

int TextColouringSource::LineStart(int pos) {
    if (pos <= 0) return 0;
    const std::size_t lf = m_text.rfind('\n', static_cast<std::size_t>(pos) - 1);
    return lf == std::string::npos ? 0 : static_cast<int>(lf) + 1;
}

int TextColouringSource::LineEnd(int pos) {
    const std::size_t end = m_text.find_first_of("\r\n", static_cast<std::size_t>(LineStart(pos)));
    return end == std::string::npos ? TextLength() : static_cast<int>(end);
}

int TextColouringSource::NextLineStart(int pos) {
    const std::size_t lf = m_text.find('\n', static_cast<std::size_t>(LineStart(pos)));
    return lf == std::string::npos ? -1 : static_cast<int>(lf) + 1;
}

int TextColouringSource::ReadText(int from, int to, char* out) {
    from = std::clamp(from, 0, TextLength());
    to = std::clamp(to, from, TextLength());
    std::copy(m_text.begin() + from, m_text.begin() + to, out);
    out[to - from] = '\0';
    return to - from;
}

} // namespace hh
