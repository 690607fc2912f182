#pragma once
// hh::ColouringState: what an edit control knows of its text's colouring, with no window: the
// block-comment markers and their pairing, the stretches that wait to be coloured, the lines last
// read for colouring with their token words, the classes shown for the last long line coloured,
// and what the formater was last given. It reads the text and the rules through a
// ColouringSource, is told of every change, and answers which lines to scan and colour again and
// the token words a stretch is to be shown in.

#include "editor/ColouringSource.h"
#include "editor/GivenRange.h"
#include "editor/HHColoring.h"
#include "editor/KeptLines.h"
#include "editor/SpanColours.h"

#include <memory>
#include <string>
#include <vector>

namespace hh {

// The lines read last for colouring: their text, its 16-bit copy (blanked where the tokeniser is
// to skip markers) and the token words the colouring gave it.
struct LinesRead {
    int from = -1; // the lines the marker scan read, for the colouring that follows; -1: none
    int to = -1;
    std::string text;
    std::u16string wide;
    std::vector<WORD> tokens;
    KeptLines kept; // what text and wide hold, across a change
};

// The token words of a stretch, as TokeniseRange leaves them in Lines().tokens.
struct Tokenised {
    bool coloured = false; // false: the rules coloured nothing
    int length = 0;
    Stretch overlaid{0, 0};  // the characters marked as comment over what the rules gave
    Stretch written{-1, -1}; // where the words were written, when only there (first -1: all)
};

class ColouringState {
public:
    explicit ColouringState(ColouringSource& source) : m_source(source) {}
    ColouringState(const ColouringState&) = delete;
    ColouringState& operator=(const ColouringState&) = delete;

    // ---- The text as a whole ----
    // A new text comes: no markers, nothing waiting, no classes known.
    void Reset();
    // The rules changed: nothing the formater was given holds.
    void FormaterChanged();
    // The characters [from, to) of a text of length characters are about to change.
    void TextChanging(int from, int to, int length);
    // The text set last, of length characters, is the one the control holds: what the coloured
    // text was built from is kept for the first change.
    void TextSet(int length);
    // The text was put back some other way: the lines read are not known.
    void ForgetLinesRead();
    // The lines the marker scan read are used.
    void LinesUsed() { m_lines.from = -1; }

    // ---- Block-comment markers ----
    CHHCommentMarkerArray& Markers() { return m_markers; }
    const CHHCommentMarkerArray& Markers() const { return m_markers; }
    // Moves the markers, the stretches waiting and the classes known for the change [start, end).
    void ShiftForChange(BOOL deleted, int start, int end);
    // Makes the markers of the lines from start's to end's those a scan finds there, and of the
    // lines after them where the comment state they start in changed.
    void RescanLines(int start, int end);
    // Pairs the markers anew: the stretches whose comment status may have changed since.
    std::vector<Stretch> PairMarkers();
    // The markers of the text, found a block at a time, paired into list.
    void ScanMarkersByBlock(const char* text, std::size_t size, CHHCommentMarkerArray& list);

    // ---- What waits to be coloured ----
    void Defer(Stretch stretch) { m_deferred.push_back(stretch); }
    void Defer(const std::vector<Stretch>& stretches);
    std::vector<Stretch> TakeDeferred();
    // Whether part of [from, to) waits.
    bool Waits(int from, int to) const;

    // ---- Token words ----
    // The token words of [start, end) into Lines().tokens, comment pairs overlaid; a long range
    // of one line shown before reads only what may have changed.
    Tokenised TokeniseRange(int start, int end, bool large);
    // The end of the block of whole lines from from that a long range is read in, by to.
    int LineBlockEnd(int from, int to);
    // Reads [from, to) into the lines' buffers.
    void ReadLines(int from, int to);
    // The token words of the lines read, which start at start; false when nothing was coloured.
    bool TokeniseRead(int start);
    const LinesRead& Lines() const { return m_lines; }
    WORD* Tokens() { return m_lines.tokens.data(); }
    // Lets go of the buffers when a long range made them large.
    void KeepBuffersSmall();

    // ---- Classes shown ----
    // The range [start, start + length) (chars its text) is to be shown in attributes: the part
    // to be sent, the rest showing them already; a single line's classes are kept for its next
    // colouring.
    Stretch TakeShown(int start, const char* chars, int length, WORD* attributes, Stretch overlaid,
                      Stretch written);
    // The classes taken were not sent: attributes are made whole and nothing is known.
    void ShownRefused(WORD* attributes, int length, Stretch written);
    // The classes shown of the long line kept; null when written whole.
    const WORD* ShownTokens() const { return m_shown.Kept(); }
    // The formats of [start, end) were set some other way.
    void FormatsSet(int start, int end) { m_shown.Forget(start, end); }
    // Nothing is known of the classes shown.
    void ShownUnknown() { m_shown.Clear(); }

    // ---- The coloured text of a whole text ----
    // The RTF that loads text in its colours, coloured a block at a time as it is read (empty
    // when the text cannot be coloured); with a list, the list takes the text's markers.
    ColoredRtf BuildColoredRtf(const char* text, int length, bool finalParagraph, CHHCommentMarkerArray* list,
                               const ColorEntry* table);
    // A fresh colouring of a whole text, coloured as BuildColoredRtf colours it: every character's
    // token word into tokens and the markers into list; false when the text cannot be coloured.
    bool ColourWhole(const char* text, std::size_t size, CHHCommentMarkerArray& list,
                     std::vector<WORD>& tokens);

    // ---- Colours kept for undo ----
    // colours become the latest kept; the ones before let go of theirs.
    void KeepLatest(const std::shared_ptr<SpanColours>& colours);
    // [from, oldEnd) became [from, newEnd), the text of kept colours: the markers move for the
    // change and those of the colours come back. The lines after them are rescanned as a change
    // that dropped a marker at their end.
    void RestoreSpan(int from, int oldEnd, int newEnd, const SpanColours& colours);

private:
    // The last marker a change dropped since the last rescan, and where it lay once the change
    // was made (-1: none); with it, whether a comment was open there before the change.
    struct Dropped {
        int at = -1;
        BOOL start = FALSE;
    };
    // What the last BuildColoredRtf gave the formater (call 0: nothing).
    struct BuiltCalls {
        unsigned scan = 0;
        unsigned colour = 0;
        Stretch blanked{0, 0};
        bool lines = false; // the lines hold the text, its wide copy blanked as blanked says
    };

    BOOL stateBeforeChange(int pos) const;
    Stretch rescanAfter(int from, int& to, BOOL inComment, CHHCommentMarkerArray& found, bool& read);
    Stretch coveredByDropped(const CHHCommentMarkerArray& found, int from, int to) const;
    int readForColoring(int start, int end);
    Stretch tokensToRead(int start, int length, unsigned hinted, Stretch overlaid);
    Stretch retokenised(unsigned before, int start, Stretch read);
    unsigned hintFormater(const GivenRange& range, int from, int to, Stretch altered,
                          unsigned* hinted = nullptr);
    void noteGiven(GivenRange& range, unsigned before, int from, int to, Stretch altered);
    bool colourBlock(const char* text, std::size_t from, std::size_t to, const CHHCommentMarkerArray* list);
    void keepIfLongestLine(const Stretch& longest, std::size_t from, std::size_t to, const WORD* tokens,
                           const CHHCommentMarkerArray* list);

    ColouringSource& m_source;
    CHHCommentMarkerArray m_markers;
    Dropped m_dropped;
    // Lines after the changed ones that a rescan read again, to be coloured again (empty: none).
    Stretch m_readAgain{0, 0};
    // Ranges coloured plain because a key was waiting, and ranges whose comment status a line
    // command changed: coloured later.
    std::vector<Stretch> m_deferred;
    // The classes the last large range coloured is shown in, and the formater's colouring call
    // they were taken from.
    ShownClasses m_shown;
    unsigned m_shownCall = 0;
    // The buffers stay for the next edit, so typing on a long line does not take fresh memory
    // for its text and tokens each key.
    LinesRead m_lines;
    // The ranges last given to the formater's marker scan and tokeniser, for the hints of the
    // next ones.
    GivenRange m_scanGiven;
    GivenRange m_colourGiven;
    BuiltCalls m_built;
    std::weak_ptr<SpanColours> m_keptColours;
};

} // namespace hh
