#include "editor/ColouringState.h"

#include "editor/CHHFormater.h"

#include <algorithm>
#include <cstring>

namespace hh {
namespace {

// Line buffers of a range longer than this are not kept for the next edit.
constexpr std::size_t kKeptBuffer = std::size_t{4} << 20;
// A whole text is coloured and streamed in blocks of whole lines of about this many characters.
constexpr std::size_t kColouringBlock = std::size_t{1} << 16;
// Longer than any block comment marker a language has.
constexpr int kLongestMarker = 16;

// Room for a buffer of size elements and the edits to come, so that typing on a long line does
// not move its buffers to new memory; a buffer too large to be kept gets only what it needs.
template <class Buffer> void keepRoom(Buffer& buffer, std::size_t size) {
    if (buffer.capacity() >= size) return;
    buffer.reserve(size > kKeptBuffer ? size : size + size / 8 + 256);
}

// The bytes as 16-bit characters, in wide's own memory (an assign from bytes would build a
// temporary string).
void widen(const char* text, std::size_t size, std::u16string& wide) {
    keepRoom(wide, size);
    wide.resize(size);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::copy(bytes, bytes + size, wide.begin());
}

// The end of the block of text that starts at from: past the first line end a block's length
// on, or the end of the text.
std::size_t colouringBlockEnd(const char* text, std::size_t size, std::size_t from) {
    const std::size_t at = from + kColouringBlock;
    if (at >= size) return size;
    const void* lf = std::memchr(text + at - 1, '\n', size - at + 1);
    return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) + 1 : size;
}

// The longest line of the text, its line end left out.
Stretch longestLine(const char* text, std::size_t size) {
    Stretch longest(0, 0);
    for (std::size_t at = 0; at < size;) {
        const void* lf = std::memchr(text + at, '\n', size - at);
        const std::size_t next =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) + 1 : size;
        std::size_t end = lf ? next - 1 : next;
        if (lf && end > at && text[end - 1] == '\r') --end;
        if (end - at > static_cast<std::size_t>(longest.second - longest.first))
            longest = Stretch(static_cast<int>(at), static_cast<int>(end));
        at = next;
    }
    return longest;
}

// Whether the markers found from index first on, at positions relative to offset, are the old ones.
bool sameMarkers(const CHHCommentMarkerArray& found, INT_PTR first, const std::vector<CHHCommentMarker>& old,
                 int offset) {
    if (static_cast<std::size_t>(found.GetSize() - first) != old.size()) return false;
    for (std::size_t i = 0; i < old.size(); ++i) {
        const CHHCommentMarker& m = found[first + static_cast<INT_PTR>(i)];
        if (m.m_nPos + offset != old[i].m_nPos || m.m_bStart != old[i].m_bStart ||
            m.m_nLength != old[i].m_nLength)
            return false;
    }
    return true;
}

// Whether a comment is open after the markers found, the scan having begun in state inComment.
BOOL endState(const CHHCommentMarkerArray& found, BOOL inComment) {
    return found.GetSize() > 0 ? found[found.GetSize() - 1].m_bStart : inComment;
}

// The stretch from the first to the last of two (an empty one adds nothing).
Stretch hull(const Stretch& a, const Stretch& b) {
    if (a.first >= a.second) return b;
    if (b.first >= b.second) return a;
    return Stretch(std::min(a.first, b.first), std::max(a.second, b.second));
}

} // namespace

// ---- The text as a whole ----

void ColouringState::Reset() {
    m_markers.RemoveAll();
    m_deferred.clear();
    m_shown.Clear();
    m_built = BuiltCalls();
}

void ColouringState::FormaterChanged() {
    m_scanGiven.Forget();
    m_colourGiven.Forget();
}

void ColouringState::TextChanging(int from, int to, int length) {
    m_scanGiven.Change(from, to, length);
    m_colourGiven.Change(from, to, length);
    m_lines.kept.Change(from, to, length);
    m_lines.from = -1;
}

void ColouringState::TextSet(int length) {
    // The formater was given the text set whole, if it was coloured.
    FormaterChanged();
    const bool whole = m_source.TextLength() == length;
    if (whole && m_built.scan) m_scanGiven.Given(m_built.scan, 0, length, length, Stretch(0, 0));
    if (whole && m_built.colour) m_colourGiven.Given(m_built.colour, 0, length, length, m_built.blanked);
    // So were the lines read for colouring: the first change is spliced into them.
    if (whole && m_built.lines) {
        m_lines.kept.Read(0, length);
        m_lines.kept.Altered(m_built.blanked);
    }
    m_built = BuiltCalls();
}

void ColouringState::ForgetLinesRead() {
    m_lines.from = -1;
    m_lines.kept.Forget();
}

// ---- Block-comment markers ----

BOOL ColouringState::stateBeforeChange(int pos) const {
    const CHHCommentMarker* last = LastMarkerBefore(m_markers, pos);
    if (m_dropped.at >= 0 && m_dropped.at <= pos && (!last || last->m_nPos < m_dropped.at))
        return m_dropped.start;
    return InsideComment(m_markers, pos);
}

void ColouringState::ShiftForChange(BOOL deleted, int start, int end) {
    // The markers the change drops: those a deletion overlaps, the one an insertion falls inside.
    for (const CHHCommentMarker& m : MarkersIn(m_markers, start - kLongestMarker, end + 1)) {
        const int markerEnd = m.m_nPos + m.m_nLength;
        const bool dropped =
            deleted ? markerEnd > start && m.m_nPos <= end : m.m_nPos < start && markerEnd > start;
        if (dropped) m_dropped = Dropped{start, m.m_bStart};
    }
    ShiftMarkers(m_markers, deleted, start, end);
    ShiftStretches(m_deferred, deleted, start, end);
    m_shown.Change(deleted, start, end);
}

void ColouringState::RescanLines(int start, int end) {
    const int from = m_source.LineStart(start);
    int to = m_source.LineEnd(end);
    if (to <= from) return;
    // Inside a comment a quote starts no string: the scan is told where it begins. Many lines are
    // read a block at a time; a block starts inside a comment when the last marker before it
    // opened one.
    const BOOL inComment = InsideComment(m_markers, from);
    CHHCommentMarkerArray found;
    int blocks = 0;
    for (int at = from; at < to; ++blocks) {
        const int blockEnd = LineBlockEnd(at, to);
        ReadLines(at, blockEnd);
        const std::u16string& wide = m_lines.wide;
        const INT_PTR before = found.GetSize();
        // Lines scanned in one piece tell the formater what changed since it scanned them last.
        const bool whole = at == from && blockEnd == to;
        const unsigned call = whole ? hintFormater(m_scanGiven, from, to, Stretch(0, 0)) : 0;
        m_source.ScanBlockComments(wide.data(), static_cast<int>(wide.size()), found,
                                   endState(found, inComment));
        if (whole) noteGiven(m_scanGiven, call, from, to, Stretch(0, 0));
        for (INT_PTR i = before; i < found.GetSize(); ++i)
            found[i].m_nPos += at - from;
        at = blockEnd;
    }
    const bool changed = m_dropped.at >= 0 || !sameMarkers(found, 0, MarkersIn(m_markers, from, to), from) ||
                         endState(found, inComment) != stateBeforeChange(to);
    Stretch differing(0, 0);
    if (changed) {
        bool readAfter = false;
        differing = rescanAfter(from, to, inComment, found, readAfter);
        if (readAfter) ++blocks; // the lines read are those after, not the scanned ones
        differing = hull(differing, coveredByDropped(found, from, to));
    }
    RescanMarkers(m_markers, found, from, from, to);
    m_dropped = Dropped{};
    // The lines whose markers changed are coloured again, once the comments are paired anew.
    if (differing.first < differing.second)
        m_readAgain = hull(m_readAgain, Stretch(m_source.LineStart(differing.first), differing.second));
    // Lines read in one piece are kept for the colouring that follows.
    if (blocks > 1) return;
    m_lines.from = from;
    m_lines.to = to;
}

// Where the change opened or closed a comment, the lines after it read differently (a quote in a
// comment starts no string): they are scanned again, the next line first and then a block at a
// time, until a stretch scanned gives the markers it holds and ends as it did. Their markers join
// found (relative to from) and to moves past them; answers where the markers differ. read tells
// whether it read lines, even those it then found unchanged.
Stretch ColouringState::rescanAfter(int from, int& to, BOOL inComment, CHHCommentMarkerArray& found,
                                    bool& read) {
    Stretch differing(0, 0);
    const int length = m_source.TextLength();
    for (bool first = true; to < length; first = false) {
        const int next = m_source.NextLineStart(to);
        const int stretchEnd =
            first && next > to && next < length ? m_source.LineEnd(next) : LineBlockEnd(to, length);
        if (stretchEnd <= to) break;
        ReadLines(to, stretchEnd);
        read = true;
        const INT_PTR before = found.GetSize();
        m_source.ScanBlockComments(m_lines.wide.data(), static_cast<int>(m_lines.wide.size()), found,
                                   endState(found, inComment));
        const bool same = sameMarkers(found, before, MarkersIn(m_markers, to, stretchEnd), to);
        for (INT_PTR i = before; i < found.GetSize(); ++i)
            found[i].m_nPos += to - from;
        if (same && endState(found, inComment) == stateBeforeChange(stretchEnd)) {
            found.SetSize(before);
            break;
        }
        if (!same) differing = hull(differing, Stretch(to, stretchEnd));
        to = stretchEnd;
    }
    return differing;
}

// What the comments of the paired markers at [from, to) that the scan no longer finds covered: a
// comment spans less than kMaxCommentSpan.
Stretch ColouringState::coveredByDropped(const CHHCommentMarkerArray& found, int from, int to) const {
    Stretch covered(0, 0);
    INT_PTR k = 0;
    for (const CHHCommentMarker& m : MarkersIn(m_markers, from, to)) {
        // Both lists run in position order.
        while (k < found.GetSize() && found[k].m_nPos + from < m.m_nPos)
            ++k;
        const bool kept =
            k < found.GetSize() && found[k].m_nPos + from == m.m_nPos && found[k].m_bStart == m.m_bStart;
        if (m.m_nPair == 0 || kept) continue;
        covered = hull(covered,
                       m.m_bStart ? Stretch(m.m_nPos, m.m_nPos + kMaxCommentSpan)
                                  : Stretch(std::max(0, m.m_nPos - kMaxCommentSpan), m.m_nPos + m.m_nLength));
    }
    return covered;
}

std::vector<Stretch> ColouringState::PairMarkers() {
    std::vector<Stretch> stretches = hh::PairMarkers(m_markers);
    if (m_readAgain.first < m_readAgain.second) stretches.push_back(m_readAgain);
    m_readAgain = Stretch(0, 0);
    return stretches;
}

void ColouringState::ScanMarkersByBlock(const char* text, std::size_t size, CHHCommentMarkerArray& list) {
    list.RemoveAll();
    std::vector<CHHCommentMarker> all;
    CHHCommentMarkerArray found;
    CHHFormater* formater = m_source.Formater();
    for (std::size_t from = 0; from < size;) {
        const std::size_t to = colouringBlockEnd(text, size, from);
        widen(text + from, to - from, m_lines.wide);
        found.RemoveAll();
        // A block starts inside a comment when the last marker before it opened one.
        const BOOL inComment = !all.empty() && all.back().m_bStart;
        const unsigned before = formater ? formater->GetTextCount() : 0;
        m_source.ScanBlockComments(m_lines.wide.data(), static_cast<int>(to - from), found, inComment);
        // A text of one block is what the formater was given: the next scan can be hinted.
        if (from == 0 && to == size && formater && formater->GetTextCount() == before + 1)
            m_built.scan = before + 1;
        for (INT_PTR i = 0; i < found.GetSize(); ++i) {
            all.push_back(found[i]);
            all.back().m_nPos += static_cast<int>(from);
        }
        from = to;
    }
    list.SetSize(static_cast<INT_PTR>(all.size()));
    std::copy(all.begin(), all.end(), list.GetData());
    hh::PairMarkers(list);
}

// ---- What waits to be coloured ----

void ColouringState::Defer(const std::vector<Stretch>& stretches) {
    m_deferred.insert(m_deferred.end(), stretches.begin(), stretches.end());
}

std::vector<Stretch> ColouringState::TakeDeferred() {
    std::vector<Stretch> stretches;
    stretches.swap(m_deferred);
    return stretches;
}

bool ColouringState::Waits(int from, int to) const {
    return std::any_of(m_deferred.begin(), m_deferred.end(),
                       [from, to](const Stretch& s) { return s.first < to && s.second > from; });
}

// ---- Token words ----

Tokenised ColouringState::TokeniseRange(int start, int end, bool large) {
    Tokenised result;
    result.length = readForColoring(start, end);
    const int length = result.length;
    char16_t* buffer = m_lines.wide.data();
    const Stretch blanked = BlankBeforeTokenising(m_markers, start, start + length, buffer);
    m_lines.kept.Altered(blanked);
    std::vector<WORD>& attributes = m_lines.tokens;
    result.overlaid = CommentPairsIn(m_markers, start, start + length);
    unsigned hinted = 0;
    const unsigned before = hintFormater(m_colourGiven, start, start + length, blanked, &hinted);
    // A long line coloured again from the tokens it shows reads only what may have changed.
    const Stretch read = large ? tokensToRead(start, length, hinted, result.overlaid) : Stretch(-1, -1);
    keepRoom(attributes, static_cast<std::size_t>(length));
    if (read.first >= 0)
        attributes.resize(static_cast<std::size_t>(length));
    else
        attributes.assign(static_cast<std::size_t>(length), 0);
    result.coloured = m_source.ColorizeText(buffer, length, attributes.data()) != FALSE;
    if (read.first >= 0) result.written = retokenised(before, start, read);
    noteGiven(m_colourGiven, before, start, start + length, blanked);
    if (result.coloured) OverlayCommentPairs(m_markers, start, start + length, attributes.data());
    return result;
}

Stretch ColouringState::tokensToRead(int start, int length, unsigned hinted, Stretch overlaid) {
    // The formater's tokens are those of the call named, which the classes shown were taken from.
    CHHFormater* formater = m_source.Formater();
    if (!formater || hinted == 0 || hinted != m_shownCall || !m_shown.Holds(start, length))
        return Stretch(-1, -1);
    Stretch read(start + length, start);
    for (const Stretch& s : {m_shown.NotKnown(), m_shown.Overlaid(), overlaid}) {
        if (s.first >= s.second) continue;
        read = Stretch(std::min(read.first, s.first), std::max(read.second, s.second));
    }
    if (read.first >= read.second) read = Stretch(start, start);
    if (!formater->HintTokensRead(read.first - start, read.second - start)) return Stretch(-1, -1);
    return read;
}

Stretch ColouringState::retokenised(unsigned before, int start, Stretch read) {
    CHHFormater* formater = m_source.Formater();
    int from = 0, to = 0;
    if (formater->GetTextCount() != before + 1 || !formater->GetRetokenised(from, to)) return Stretch(-1, -1);
    return Stretch(std::min(read.first, start + from), std::max(read.second, start + to));
}

// The end of the block of whole lines that starts at from and ends by to: the next line's start
// a block's length on, or to.
int ColouringState::LineBlockEnd(int from, int to) {
    if (to - from <= static_cast<int>(kColouringBlock)) return to;
    const int next = m_source.NextLineStart(from + static_cast<int>(kColouringBlock) - 1);
    return next <= from || next >= to ? to : next;
}

bool ColouringState::TokeniseRead(int start) {
    LinesRead& read = m_lines;
    const int length = static_cast<int>(read.wide.size());
    BlankBeforeTokenising(m_markers, start, start + length, read.wide.data());
    keepRoom(read.tokens, read.wide.size());
    read.tokens.assign(read.wide.size(), 0);
    if (!m_source.ColorizeText(read.wide.data(), length, read.tokens.data())) return false;
    OverlayCommentPairs(m_markers, start, start + length, read.tokens.data());
    return true;
}

unsigned ColouringState::hintFormater(const GivenRange& range, int from, int to, Stretch altered,
                                      unsigned* hinted) {
    if (hinted) *hinted = 0;
    CHHFormater* formater = m_source.Formater();
    if (!formater) return 0;
    unsigned call = 0;
    int head = 0, tail = 0;
    if (range.Hint(from, to, m_source.TextLength(), altered, call, head, tail)) {
        formater->HintChange(call, head, tail);
        if (hinted) *hinted = call;
    }
    return formater->GetTextCount();
}

void ColouringState::noteGiven(GivenRange& range, unsigned before, int from, int to, Stretch altered) {
    CHHFormater* formater = m_source.Formater();
    if (!formater) return;
    // A hint not taken goes, so that no other call takes it.
    formater->HintChange(0, 0, 0);
    if (formater->GetTextCount() == before + 1)
        range.Given(before + 1, from, to, m_source.TextLength(), altered);
    else
        range.Forget();
}

// The colouring of a change reads the lines the marker scan has just read, and reads a long
// line once instead of twice.
int ColouringState::readForColoring(int start, int end) {
    const bool same = m_lines.from == start && m_lines.to == end &&
                      m_lines.text.size() == static_cast<std::size_t>(end - start);
    m_lines.from = -1;
    if (!same) ReadLines(start, end);
    return static_cast<int>(m_lines.wide.size());
}

void ColouringState::ReadLines(int from, int to) {
    LinesRead& read = m_lines;
    read.from = -1;
    // The lines read last, changed once since: only the change is read.
    auto readRange = [this](int first, int last, char* out) { m_source.ReadText(first, last, out); };
    if (read.kept.Splice(from, to, m_source.TextLength(), read.text, read.wide, readRange)) return;
    // The source writes straight into the kept buffer, ending zero included.
    const std::size_t length = static_cast<std::size_t>(std::max(0, to - from));
    keepRoom(read.text, length + 1);
    read.text.resize(length + 1);
    read.text.resize(static_cast<std::size_t>(m_source.ReadText(from, to, read.text.data())));
    widen(read.text.data(), read.text.size(), read.wide);
    read.kept.Read(from, from + static_cast<int>(read.text.size()));
}

void ColouringState::KeepBuffersSmall() {
    if (std::max({m_lines.text.capacity(), m_lines.wide.capacity(), m_lines.tokens.capacity()}) > kKeptBuffer)
        m_lines = LinesRead{};
}

// ---- Classes shown ----

Stretch ColouringState::TakeShown(int start, const char* chars, int length, WORD* attributes,
                                  Stretch overlaid, Stretch written) {
    // A single line keeps its classes for the next colouring of it (a long line typed on); many
    // lines would cost a copy of all their token words for nothing. Tokens written only in part
    // are compared only there.
    Stretch part(start, start + length);
    m_shownCall = 0;
    if (written.first >= 0)
        part = m_shown.TakeWithin(start, attributes, length, written, overlaid);
    else if (m_source.LineStart(start) != m_source.LineStart(start + length))
        m_shown.Clear();
    else
        part = m_shown.Take(start, attributes, length, overlaid);
    if (m_shown.Holds(start, length)) m_shownCall = m_colourGiven.Call();
    // A CR LF pair goes whole.
    if (part.first > start && chars[part.first - start] == '\n' && chars[part.first - start - 1] == '\r')
        --part.first;
    if (part.second < start + length && chars[part.second - start] == '\n' &&
        chars[part.second - start - 1] == '\r')
        ++part.second;
    return part;
}

void ColouringState::ShownRefused(WORD* attributes, int length, Stretch written) {
    if (written.first >= 0) std::copy(m_shown.Kept(), m_shown.Kept() + length, attributes);
    m_shown.Clear();
    m_shownCall = 0;
}

// ---- The coloured text of a whole text ----

ColoredRtf ColouringState::BuildColoredRtf(const char* text, int length, bool finalParagraph,
                                           CHHCommentMarkerArray* list, const ColorEntry* table) {
    // A block at a time, in the buffers typing colours in: the token words of a large text are
    // never held whole, and a long line typed on next finds the buffers ready.
    const std::size_t size = static_cast<std::size_t>(std::max(length, 0));
    ForgetLinesRead();
    m_built = BuiltCalls();
    if (list) ScanMarkersByBlock(text, size, *list);
    // The first block tells whether the text can be coloured at all.
    const std::size_t firstEnd = colouringBlockEnd(text, size, 0);
    if (size > 0 && !colourBlock(text, 0, firstEnd, list)) return ColoredRtf();
    if (firstEnd != size) m_built = BuiltCalls();
    // A text of one block is kept whole, as the lines read for the first change.
    if (firstEnd == size && m_built.colour && size <= kKeptBuffer) {
        keepRoom(m_lines.text, size + 1);
        m_lines.text.assign(text, size);
        m_built.lines = true;
    }
    const Stretch longest = longestLine(text, size);
    auto colour = [this, text, size, list, longest, firstDone = true](std::size_t from,
                                                                      const WORD*& tokens) mutable {
        const std::size_t to = colouringBlockEnd(text, size, from);
        if (!firstDone) colourBlock(text, from, to, list);
        firstDone = false;
        tokens = m_lines.tokens.data();
        keepIfLongestLine(longest, from, to, tokens, list);
        return to;
    };
    return ColoredRtf(text, size, colour, table, finalParagraph);
}

bool ColouringState::ColourWhole(const char* text, std::size_t size, CHHCommentMarkerArray& list,
                                 std::vector<WORD>& tokens) {
    ForgetLinesRead();
    m_built = BuiltCalls();
    ScanMarkersByBlock(text, size, list);
    tokens.clear();
    for (std::size_t from = 0; from < size;) {
        const std::size_t to = colouringBlockEnd(text, size, from);
        if (!colourBlock(text, from, to, &list)) return false;
        tokens.insert(tokens.end(), m_lines.tokens.begin(), m_lines.tokens.end());
        from = to;
    }
    return true;
}

bool ColouringState::colourBlock(const char* text, std::size_t from, std::size_t to,
                                 const CHHCommentMarkerArray* list) {
    LinesRead& read = m_lines;
    const std::size_t length = to - from;
    widen(text + from, length, read.wide);
    const Stretch blanked =
        list ? BlankBeforeTokenising(*list, static_cast<int>(from), static_cast<int>(to), read.wide.data())
             : Stretch(0, 0);
    keepRoom(read.tokens, length);
    read.tokens.assign(length, 0);
    CHHFormater* formater = m_source.Formater();
    const unsigned before = formater ? formater->GetTextCount() : 0;
    if (!m_source.ColorizeText(read.wide.data(), static_cast<int>(length), read.tokens.data())) return false;
    // The first block: when it is the whole text, the next colouring of it can be hinted.
    if (from == 0 && formater && formater->GetTextCount() == before + 1) {
        m_built.colour = before + 1;
        m_built.blanked = blanked;
    }
    if (list) OverlayCommentPairs(*list, static_cast<int>(from), static_cast<int>(to), read.tokens.data());
    return true;
}

// The longest line keeps its classes when coloured, so the first key typed on a long line
// streams only what it changed.
void ColouringState::keepIfLongestLine(const Stretch& longest, std::size_t from, std::size_t to,
                                       const WORD* tokens, const CHHCommentMarkerArray* list) {
    const std::size_t start = static_cast<std::size_t>(longest.first);
    const int length = longest.second - longest.first;
    if (length <= kLargeRange || start < from || start >= to) return;
    const Stretch overlaid = list ? CommentPairsIn(*list, longest.first, longest.second) : Stretch(0, 0);
    m_shown.Take(longest.first, tokens + (start - from), length, overlaid);
    // A text of one line was coloured in the call the text set names.
    m_shownCall = from == 0 && longest.first == 0 && static_cast<std::size_t>(longest.second) == to
                      ? m_built.colour
                      : 0;
}

// ---- Colours kept for undo ----

void ColouringState::KeepLatest(const std::shared_ptr<SpanColours>& colours) {
    if (const auto older = m_keptColours.lock()) older->LetGo();
    m_keptColours = colours;
}

void ColouringState::RestoreSpan(int from, int oldEnd, int newEnd, const SpanColours& colours) {
    // The lines after the span were read in the comment state its end had before the change;
    // the markers put back may end it otherwise.
    const BOOL before = InsideComment(m_markers, colours.end - (newEnd - oldEnd));
    ShiftForChange(TRUE, from, oldEnd);
    ShiftForChange(FALSE, from, newEnd);
    m_shown.Forget(colours.start, colours.end);
    PutBackMarkers(m_markers, colours.start, colours.end, colours.markers);
    m_dropped = Dropped{colours.end, before};
}

} // namespace hh
