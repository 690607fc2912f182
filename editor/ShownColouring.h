#pragma once
// What an edit control shows of its colouring: the colour, bold and italic of every character but
// line breaks, spaces and tabs (which show no colour), and its block-comment markers. The colours an edit
// keeps must be those a fresh colouring of the same text gives; the tests and the fuzzer compare the two this
// way.

#include "platform/win/windows.h"

#include <utility>
#include <vector>

class CHHEditCtrl;

namespace hh {

struct ShownColouring {
    std::vector<std::pair<COLORREF, DWORD>> looks;
    std::vector<std::vector<int>> markers; // place, length, kind (start 1) and pairing of each

    bool operator==(const ShownColouring& other) const {
        return looks == other.looks && markers == other.markers;
    }
    bool operator!=(const ShownColouring& other) const { return !(*this == other); }
};

ShownColouring ShownColouringOf(CHHEditCtrl& ctrl);

// Gives fresh, a control of the same language and settings, the text of kept anew and answers
// whether both show the same colouring. It colours the whole text again: for checks, not for use.
bool ShowsAFreshColouring(CHHEditCtrl& kept, CHHEditCtrl& fresh);

} // namespace hh
