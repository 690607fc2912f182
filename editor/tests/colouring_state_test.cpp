// The colouring state with no window: a text in a string is edited, and the state is asked, as the
// edit control asks it, which lines to scan and colour again; after every step the classes shown
// and the block-comment markers kept are those a fresh colouring of the same text gives. Edits at
// block edges, comments and strings opened and closed far from the edit, undo with the colours
// kept and without, colouring left for later, and texts of many colouring blocks.

#include "editor/CHHJScriptFormater.h"
#include "editor/CHHVBScriptFormater.h"
#include "editor/ColouringState.h"
#include "editor/TextColouringSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<CHHFormater> formaterOf(bool vbs) {
    if (vbs) return std::make_unique<CHHVBScriptFormater>();
    return std::make_unique<CHHJScriptFormater>();
}

// The formater a source colours with, made before the source.
struct OwnFormater {
    std::unique_ptr<CHHFormater> formater;
};

// A text in a string coloured by a formater of its own, counting the characters it colours.
class TextSource final : private OwnFormater, public hh::TextColouringSource {
public:
    explicit TextSource(bool vbs)
        : OwnFormater{formaterOf(vbs)}, TextColouringSource(formater.get()), vbs(vbs) {}
    const bool vbs;
    std::string& text = Text();
    long coloured = 0;

    BOOL ColorizeText(const char16_t* chars, int length, WORD* tokens) override {
        coloured += length;
        return TextColouringSource::ColorizeText(chars, length, tokens);
    }
};

// Each marker as its place, length, kind and pairing.
std::vector<std::vector<int>> listed(const CHHCommentMarkerArray& markers) {
    std::vector<std::vector<int>> all;
    for (INT_PTR i = 0; i < markers.GetSize(); ++i)
        all.push_back({markers[i].m_nPos, markers[i].m_nLength, markers[i].m_bStart, markers[i].m_nPair});
    return all;
}

constexpr int kUnknown = -1; // a character not coloured since it was inserted

// The classes of a fresh colouring of text, with a formater of its own; its markers into markers.
std::vector<int> freshClasses(bool vbs, const std::string& text, CHHCommentMarkerArray& markers) {
    TextSource source(vbs);
    source.text = text;
    hh::ColouringState fresh(source);
    std::vector<WORD> tokens;
    EXPECT_TRUE(fresh.ColourWhole(text.data(), text.size(), markers, tokens));
    std::vector<int> classes(tokens.size());
    std::transform(tokens.begin(), tokens.end(), classes.begin(), hh::ShownClass);
    return classes;
}

// The colours of whole lines an undo step keeps, and the classes they show.
struct Kept {
    hh::SpanColours colours;
    std::vector<int> shown;
};

// What an edit control does with its colouring state, with the classes it would show kept in a
// vector: a change is followed as the control follows it, and the ranges it colours are given the
// classes the state answers.
class Editor {
public:
    explicit Editor(bool vbs) : m_source(vbs) {}

    const std::string& text() const { return m_source.text; }
    const std::vector<int>& shown() const { return m_shown; }
    const CHHCommentMarkerArray& markers() const { return m_state.Markers(); }
    const TextSource& source() const { return m_source; }

    // SetText: the coloured text is streamed in whole.
    void set(const std::string& text) {
        m_source.text = text;
        m_state.Reset();
        // The RTF streamed in shows the text in the classes of a whole colouring.
        CHHCommentMarkerArray markers;
        m_shown = freshClasses(m_source.vbs, text, markers);
        hh::ColorEntry table[hh::kColorClasses];
        hh::SetDefaultColors(table);
        hh::ColoredRtf rtf = m_state.BuildColoredRtf(text.data(), static_cast<int>(text.size()), true,
                                                     &m_state.Markers(), table);
        ASSERT_FALSE(rtf.empty());
        // The stream reads the RTF, which colours the text a block at a time as it goes.
        char buffer[4096];
        while (rtf.Read(buffer, sizeof buffer) > 0) {
        }
        m_state.TextSet(static_cast<int>(text.size()));
    }

    // A change typed or pasted: [from, to) becomes inserted; with keyWaiting the lines changed
    // are shown plain and wait to be coloured.
    void replace(int from, int to, const std::string& inserted, bool keyWaiting = false) {
        m_keyWaiting = keyWaiting;
        change(from, to, inserted);
        const int end = from + static_cast<int>(inserted.size());
        m_state.ShiftForChange(TRUE, from, to);
        m_state.ShiftForChange(FALSE, from, end);
        m_state.RescanLines(from, end);
        recolour(m_state.PairMarkers());
        colourLines(from, end);
        m_state.LinesUsed();
        m_state.KeepBuffersSmall();
        m_keyWaiting = false;
    }

    // The colours of the whole lines of [from, to) kept, as an undo step keeps them.
    Kept keep(int from, int to) {
        Kept kept;
        hh::SpanColours& colours = kept.colours;
        colours.start = m_source.LineStart(from);
        colours.end = m_source.LineEnd(to);
        colours.markers = hh::MarkersIn(m_state.Markers(), colours.start, colours.end);
        kept.shown.assign(m_shown.begin() + colours.start, m_shown.begin() + colours.end);
        return kept;
    }

    // An undo or redo: the text becomes target where they differ; with kept colours their text
    // comes back in them, else it is coloured again as any change is.
    void restore(const std::string& target, const Kept* kept = nullptr) {
        const std::string& now = text();
        std::size_t start = 0;
        while (start < now.size() && start < target.size() && now[start] == target[start])
            ++start;
        std::size_t end = 0;
        while (end < now.size() - start && end < target.size() - start &&
               now[now.size() - 1 - end] == target[target.size() - 1 - end])
            ++end;
        const int from = static_cast<int>(start);
        const int oldEnd = static_cast<int>(now.size() - end);
        const std::string piece = target.substr(start, target.size() - end - start);
        const int newEnd = from + static_cast<int>(piece.size());
        const hh::SpanColours* colours = kept ? &kept->colours : nullptr;
        if (!colours || from < colours->start || newEnd > colours->end) {
            replace(from, oldEnd, piece);
        } else {
            change(from, oldEnd, piece);
            std::copy(kept->shown.begin(), kept->shown.end(), m_shown.begin() + colours->start);
            m_state.RestoreSpan(from, oldEnd, newEnd, *colours);
            m_state.RescanLines(colours->end, colours->end);
            recolour(m_state.PairMarkers());
        }
        m_state.ForgetLinesRead();
    }

    // The timer's colouring of what waited.
    void colourDeferred() {
        for (const hh::Stretch& s : m_state.TakeDeferred()) {
            const int from = std::min(s.first, m_source.TextLength()),
                      to = std::min(s.second, m_source.TextLength());
            if (from <= to) colourLines(from, to);
        }
    }

    bool waits() const { return m_state.Waits(0, static_cast<int>(text().size()) + 1); }

private:
    void change(int from, int to, const std::string& inserted) {
        m_state.TextChanging(from, to, m_source.TextLength());
        m_source.text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), inserted);
        m_shown.erase(m_shown.begin() + from, m_shown.begin() + to);
        m_shown.insert(m_shown.begin() + from, inserted.size(), kUnknown);
    }
    void colourLines(int from, int to) { colourRange(m_source.LineStart(from), m_source.LineEnd(to)); }
    void recolour(const std::vector<hh::Stretch>& stretches) {
        const int length = m_source.TextLength();
        for (const hh::Stretch& s : stretches) {
            const int from = std::min(s.first, length), to = std::min(s.second, length);
            if (from < to) colourRange(from, std::max(to, m_source.LineEnd(to - 1)));
        }
    }
    // ColorizeRange, its formats given as the classes shown.
    void colourRange(int start, int end) {
        if (start >= end) return;
        if (m_keyWaiting) {
            std::fill(m_shown.begin() + start, m_shown.begin() + end, 0);
            m_state.Defer(hh::Stretch(start, end));
            return;
        }
        const bool large = end - start > hh::kLargeRange;
        if (large && m_state.LineBlockEnd(start, end) < end) {
            for (int at = start; at < end;) {
                const int to = m_state.LineBlockEnd(at, end);
                m_state.ReadLines(at, to);
                ASSERT_TRUE(m_state.TokeniseRead(at));
                show(at, m_state.Lines().tokens.data(), to - at);
                at = to;
            }
            m_state.ShownUnknown();
            m_state.KeepBuffersSmall();
            return;
        }
        const hh::Tokenised t = m_state.TokeniseRange(start, end, large);
        ASSERT_TRUE(t.coloured);
        const WORD* tokens = m_state.Tokens();
        if (large) {
            m_state.TakeShown(start, m_state.Lines().text.data(), t.length, m_state.Tokens(), t.overlaid,
                              t.written);
            if (t.written.first >= 0) tokens = m_state.ShownTokens();
        }
        show(start, tokens, t.length);
        m_state.KeepBuffersSmall();
    }
    void show(int start, const WORD* tokens, int length) {
        for (int i = 0; i < length; ++i)
            m_shown[static_cast<std::size_t>(start + i)] = hh::ShownClass(tokens[i]);
    }

    TextSource m_source;
    hh::ColouringState m_state{m_source};
    std::vector<int> m_shown;
    bool m_keyWaiting = false;
};

// The classes a fresh colouring shows and the markers it finds, of the same text.
void expectFresh(const Editor& kept, const std::string& when) {
    const std::string& text = kept.text();
    CHHCommentMarkerArray markers;
    const std::vector<int> fresh = freshClasses(kept.source().vbs, text, markers);
    EXPECT_EQ(listed(kept.markers()), listed(markers)) << when;
    // Spaces, tabs and line breaks show no colour.
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || kept.shown()[i] == fresh[i]) continue;
        if (differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0) << when << ": first at " << first << " of " << text.size();
}

// A place in the text: the offset from the nth (from 0) occurrence of what.
struct Place {
    Place(std::string what = "", int offset = 0, int nth = 0)
        : what(std::move(what)), offset(offset), nth(nth) {}
    std::string what;
    int offset;
    int nth;
};

int placeOf(const std::string& text, const Place& p) {
    std::size_t at = text.find(p.what);
    for (int n = 0; n < p.nth && at != std::string::npos; ++n)
        at = text.find(p.what, at + 1);
    EXPECT_NE(at, std::string::npos) << p.what;
    return at == std::string::npos ? 0 : static_cast<int>(at) + p.offset;
}

enum class Kind { Edit, KeyWaiting, ColourDeferred, Undo, UndoKeptColours, Redo };

struct Step {
    Step(Kind kind, Place at = Place(), int removed = 0, std::string inserted = "")
        : kind(kind), at(std::move(at)), removed(removed), inserted(std::move(inserted)) {}
    Kind kind;
    Place at;
    int removed;
    std::string inserted;
};

struct Case {
    const char* name;
    bool vbs;
    std::string text;
    std::vector<Step> steps;
};

std::string lines(const std::string& line, int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += line + "\r\n";
    return all;
}

// Edits are undone and redone in the order they were made.
struct History {
    std::vector<std::string> before;
    std::vector<Kept> colours;
    std::vector<std::string> undone;
};

void run(const Case& c) {
    Editor editor(c.vbs);
    editor.set(c.text);
    expectFresh(editor, std::string(c.name) + ": as set");
    History history;
    int n = 0;
    for (const Step& step : c.steps) {
        const std::string when = std::string(c.name) + ": step " + std::to_string(++n);
        switch (step.kind) {
        case Kind::Edit:
        case Kind::KeyWaiting: {
            const int from = placeOf(editor.text(), step.at);
            const int to = std::min(from + step.removed, static_cast<int>(editor.text().size()));
            history.before.push_back(editor.text());
            history.colours.push_back(editor.keep(from, to));
            history.undone.clear();
            editor.replace(from, to, step.inserted, step.kind == Kind::KeyWaiting);
            if (step.kind == Kind::KeyWaiting) {
                EXPECT_TRUE(editor.waits()) << when;
                continue;
            }
            break;
        }
        case Kind::ColourDeferred:
            editor.colourDeferred();
            EXPECT_FALSE(editor.waits()) << when;
            break;
        case Kind::Undo:
        case Kind::UndoKeptColours:
            ASSERT_FALSE(history.before.empty()) << when;
            history.undone.push_back(editor.text());
            editor.restore(history.before.back(),
                           step.kind == Kind::UndoKeptColours ? &history.colours.back() : nullptr);
            history.before.pop_back();
            history.colours.pop_back();
            break;
        case Kind::Redo:
            ASSERT_FALSE(history.undone.empty()) << when;
            history.before.push_back(editor.text());
            history.colours.push_back(Kept{});
            editor.restore(history.undone.back());
            history.undone.pop_back();
            break;
        }
        expectFresh(editor, when);
    }
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ColouringState : public ::testing::TestWithParam<Case> {};

TEST_P(ColouringState, KeepsWhatAFreshColouringGives) {
    run(GetParam());
}

const std::string kScript = "var a = 1; // one\r\n"
                            "/* a comment\r\n"
                            "   over lines */\r\n"
                            "var s = \"text\"; var t = 'more';\r\n"
                            "function f(x) { return x * 2; }\r\n"
                            "var u = \"/* not a comment */\";\r\n";

// Lines of a text so long that it is read and coloured in several blocks: line 1285 is the last
// of the first block a whole text is coloured in.
const std::string kLongText = lines("var word = \"string\"; // note /* not */ x = 1 * 2;", 3000);
// One line longer than a large range, typed on.
const std::string kLongLine = "var s = \"" + std::string(3000, 'x') + "\"; var t = 'y' + \"z\"; f(1, 2);\r\n";

const Case kCases[] = {
    {"typing at the start, the end and inside a line",
     false,
     kScript,
     {{Kind::Edit, {"var a", 0}, 0, "x"},
      {Kind::Edit, {"2; }", 4}, 0, " // end"},
      {Kind::Edit, {"return", 3}, 0, "urn ret"},
      {Kind::Edit, {"function", 0}, 1, ""}}},
    {"a comment opened on one line and closed on another",
     false,
     kScript,
     {{Kind::Edit, {"var s", 0}, 0, "/*"},
      {Kind::Edit, {"function", 0}, 0, "*/"},
      {Kind::Edit, {"/*", 0, 1}, 2, ""},
      {Kind::Edit, {"*/", 0}, 2, ""}}},
    {"the end of a comment deleted and typed again",
     false,
     kScript,
     {{Kind::Edit, {"*/", 0}, 2, ""},
      {Kind::Edit, {"lines ", 6}, 0, "*"},
      {Kind::Edit, {"lines *", 7}, 0, "/"}}},
    {"a quote opened and closed across the line's tokens",
     false,
     kScript,
     {{Kind::Edit, {"var t", 0}, 0, "\""},
      {Kind::Edit, {"\"text\"", 0}, 1, ""},
      {Kind::Edit, {"text", 0}, 0, "'"},
      {Kind::Edit, {"/* not", 0}, 0, "\"x"}}},
    {"markers split and joined by an edit between their characters",
     false,
     kScript,
     {{Kind::Edit, {"/* a", 1}, 0, " "},
      {Kind::Edit, {"/ *", 1}, 1, ""},
      {Kind::Edit, {"lines */", 7}, 0, "x"},
      {Kind::Edit, {"*x/", 1}, 1, ""}}},
    {"line breaks made and joined",
     false,
     kScript,
     {{Kind::Edit, {"over", 0}, 0, "\r\n"},
      {Kind::Edit, {"\r\n", 0, 1}, 2, ""},
      {Kind::Edit, {"var u", 0}, 0, "/*\r\n\r\n"},
      {Kind::Edit, {"", 0}, 0, "*/"}}},
    {"a paste over many lines and over everything",
     false,
     kScript,
     {{Kind::Edit, {"a comment", 0}, 40, "x */ var y = 'q'; /* y"},
      {Kind::Edit, {"", 0}, 0, "/* whole */\r\n"},
      {Kind::Edit, {"", 0}, 1000, "var z;\r\n"}}},
    {"undo and redo of comments opened and closed",
     false,
     kScript,
     {{Kind::Edit, {"var s", 0}, 0, "/*"},
      {Kind::Edit, {"return", 0}, 6, "*/"},
      {Kind::Undo},
      {Kind::Undo},
      {Kind::Redo},
      {Kind::Redo},
      {Kind::Undo}}},
    {"undo putting the kept colours back",
     false,
     kScript,
     {{Kind::Edit, {"over", 0}, 16, "x */ y"},
      {Kind::UndoKeptColours},
      {Kind::Edit, {"var s", 0}, 0, "/* open"},
      {Kind::UndoKeptColours},
      {Kind::Edit, {"*/", 0}, 2, "*"},
      {Kind::Edit, {"var u", 0}, 0, "\"q"},
      {Kind::UndoKeptColours},
      {Kind::UndoKeptColours}}},
    {"colouring left for later while keys wait",
     false,
     kScript,
     {{Kind::KeyWaiting, {"var s", 0}, 0, "/*"},
      {Kind::KeyWaiting, {"var a", 0}, 0, "x"},
      {Kind::KeyWaiting, {"function", 0}, 3, ""},
      {Kind::ColourDeferred}}},
    {"a long text edited at its colouring blocks' edges",
     false,
     kLongText,
     {{Kind::Edit, {"var", 0, 1285}, 0, "/*"},
      {Kind::Edit, {"not */", 4, 1285}, 2, ""},
      {Kind::Edit, {"var", 0, 2571}, 0, "\""},
      {Kind::Edit, {"var", 0}, 0, "/* the whole text"},
      {Kind::Edit, {"/* the whole text", 0}, 17, ""}}},
    {"a long text pasted over in large ranges",
     false,
     kLongText,
     {{Kind::Edit, {"var", 0, 10}, 70000, lines("x = '/*'; /* y */ z = \"*/\";", 1500)},
      {Kind::Undo},
      {Kind::Edit, {"var", 0, 5}, 0, lines("/*", 1) + lines("in a comment", 2000) + "*/"},
      {Kind::Undo}}},
    {"a long line typed on",
     false,
     "var a;\r\n" + kLongLine + "var b;\r\n",
     {{Kind::Edit, {"xxxx", 100}, 0, "\""},
      {Kind::Edit, {"xxxx", 200}, 0, "q"},
      {Kind::Edit, {"xxxx", 201}, 0, "r"},
      {Kind::Edit, {"'y'", 1}, 0, "/*"},
      {Kind::Edit, {"f(1", 0}, 0, "*/"},
      {Kind::Edit, {"\"z\"", 0}, 1, ""},
      {Kind::Undo},
      {Kind::Undo}}},
    {"a text of one long line coloured when set",
     false,
     kLongLine,
     {{Kind::Edit, {"xxxx", 10}, 0, "y"},
      {Kind::Edit, {"xxxx", 11}, 0, "z"},
      {Kind::Edit, {"f(1", 0}, 0, "'"}}},
    {"a comment of the span limit and one past it",
     false,
     "/*" + std::string(1018, 'c') + "*/ x\r\nvar a = 'b';\r\n",
     {{Kind::Edit, {"cccc", 0}, 0, "cccc"},
      {Kind::Edit, {"cccc", 0}, 4, ""},
      {Kind::Edit, {"cccc", 0}, 1, ""}}},
    {"a line coloured after the lines below it were scanned again",
     false,
     "var a; x/* c\r\nmore text\r\n",
     {{Kind::Edit, {"x/*", 0}, 1, ""}}},
    {"an end typed into a nested start closes the comment",
     false,
     "var a;\r\n/* x /*q\r\ny // z */ w\";\r\n",
     {{Kind::Edit, {"/*q", 2}, 0, "/"}, {Kind::Edit, {"/*/q", 2}, 1, ""}}},
    {"a VBScript line comment and strings",
     true,
     "Dim a ' note \"x\r\nSub S()\r\n  a = \"it's\"\r\nEnd Sub\r\n",
     {{Kind::Edit, {"' note", 0}, 1, ""},
      {Kind::Edit, {"it's", 0}, 0, "\""},
      {Kind::Edit, {"Sub S", 0}, 0, "Rem "},
      {Kind::Undo},
      {Kind::Undo}}},
};

INSTANTIATE_TEST_SUITE_P(Edits, ColouringState, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A whole text is coloured a block at a time as its RTF is read, in buffers of a block's size.
TEST(ColouringStateWholeText, IsColouredABlockAtATimeAsItIsRead) {
    TextSource source(false);
    source.text = lines("var word = \"string\"; /* note */ x = 1 * 2;", 20000);
    const std::size_t size = source.text.size();
    hh::ColouringState state(source);
    hh::ColorEntry table[hh::kColorClasses];
    hh::SetDefaultColors(table);
    hh::ColoredRtf rtf =
        state.BuildColoredRtf(source.text.data(), static_cast<int>(size), true, &state.Markers(), table);
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    EXPECT_LT(source.coloured, static_cast<long>(kBlock + 100));
    std::string read(1 << 12, '\0');
    std::size_t total = 0;
    for (std::size_t n; (n = rtf.Read(read.data(), read.size())) > 0;) {
        total += n;
        EXPECT_LE(state.Lines().tokens.size(), kBlock + 100);
    }
    EXPECT_EQ(source.coloured, static_cast<long>(size));
    EXPECT_GT(total, size);
    EXPECT_EQ(state.Markers().GetSize(), 2 * 20000);
}

} // namespace
