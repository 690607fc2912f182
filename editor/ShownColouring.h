#pragma once
// What an edit control shows of its colouring: the colour, bold and italic of every character but
// line breaks, spaces and tabs (which show no colour), and its block-comment markers. The colours an edit
// keeps must be those a fresh colouring of the same text gives; the tests and the fuzzer compare the two this
// way.

#include "editor/HHColoring.h"
#include "platform/win/windows.h"

#include <string>
#include <utility>
#include <vector>

class CHHEditCtrl;
class CHHFormater;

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

// What a control shows once text (every line break CR LF) is set in it afresh, coloured by
// formater (null: none) in the looks of table, with syntax colouring on or off; worked out with
// no window.
ShownColouring FreshColouringOf(const std::string& text, CHHFormater* formater, const ColorEntry* table,
                                BOOL syntaxColoring);

// Whether kept shows the colouring a fresh one of its text gives, coloured by fresh, a formater of
// kept's language that kept does not use, in kept's settings. It colours the whole text again:
// for checks, not for use.
bool ShowsAFreshColouring(CHHEditCtrl& kept, CHHFormater* fresh);

} // namespace hh
