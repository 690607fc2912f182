#pragma once
// Coloured text for the benchmarks that stream RTF into a rich-edit control.

#include "platform/win/richedit.h"
#include "platform/win/windows.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace pm::bench {

// Appends text[from, to) as RTF text: each line break a \par, carriage returns left out,
// backslashes and braces escaped.
inline void appendRtfText(std::string& rtf, const std::string& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (c == '\r') continue;
        if (c == '\n') {
            rtf += "\\par\r\n";
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') rtf += '\\';
        rtf += c;
    }
}

// Streams rtf into a rich-edit control with EM_STREAMIN, in the chunks the control asks for.
inline void streamInRtf(HWND edit, const std::string& rtf) {
    struct Reader {
        const std::string& data;
        std::size_t at;
    } reader{rtf, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&reader), 0,
                      [](DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* got) -> DWORD {
                          auto* r = reinterpret_cast<Reader*>(cookie);
                          const std::size_t n =
                              std::min<std::size_t>(static_cast<std::size_t>(cb), r->data.size() - r->at);
                          std::memcpy(buffer, r->data.data() + r->at, n);
                          r->at += n;
                          *got = static_cast<LONG>(n);
                          return 0;
                      }};
    SendMessage(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

} // namespace pm::bench
