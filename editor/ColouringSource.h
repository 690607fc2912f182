#pragma once
// hh::ColouringSource: what the colouring state reads: the text, by lines, and the language's
// rules. The edit control answers it from its window; a test answers it from a string.

#include "editor/CHHCommentMarker.h"
#include "platform/win/windows.h"

class CHHFormater;

namespace hh {

class ColouringSource {
public:
    virtual ~ColouringSource() = default;

    // The text's length; a line break counts as its two characters, CR LF.
    virtual int TextLength() = 0;
    // The start of the line holding pos, and its end (its line break left out).
    virtual int LineStart(int pos) = 0;
    virtual int LineEnd(int pos) = 0;
    // The start of the line after the one holding pos; -1 when that one is the last.
    virtual int NextLineStart(int pos) = 0;
    // Writes the characters [from, to) and a zero after them to out; answers how many it wrote.
    virtual int ReadText(int from, int to, char* out) = 0;

    // The formater that colours and takes hints of what changed since its last call (null: none).
    virtual CHHFormater* Formater() = 0;
    // The language's tokeniser (FALSE: nothing was coloured) and block-comment scan; the
    // formater's, unless a source routes them elsewhere.
    virtual BOOL ColorizeText(const char16_t* text, int length, WORD* tokens) {
        return ColourWith(Formater(), text, length, tokens);
    }
    virtual void ScanBlockComments(const char16_t* text, int length, CHHCommentMarkerArray& list,
                                   BOOL inComment) {
        ScanWith(Formater(), text, length, list, inComment);
    }

    // A formater's tokeniser, FALSE without one; its block-comment scan, nothing without one.
    static BOOL ColourWith(CHHFormater* formater, const char16_t* text, int length, WORD* tokens);
    static void ScanWith(CHHFormater* formater, const char16_t* text, int length, CHHCommentMarkerArray& list,
                         BOOL inComment);
};

} // namespace hh
