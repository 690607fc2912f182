// The edit control's colouring pass: colouring ranges through the formater, the block-comment
// marker list, keyword case, the coloured RTF of a whole text, and the formats it is built from.

#include "editor/CHHEditCtrl.h"

#include "platform/framework/CDC.h"
#include "platform/win/richedit_runs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr UINT_PTR kDeferredColoringTimer = 0x4843;

bool sameFormat(const CHARFORMAT& have, const CHARFORMAT& want) {
    const DWORD mask = want.dwMask & ~static_cast<DWORD>(CFM_CHARSET);
    return (have.dwMask & mask) == mask && have.dwEffects == want.dwEffects && have.yHeight == want.yHeight &&
           have.yOffset == want.yOffset && have.crTextColor == want.crTextColor &&
           have.bCharSet == want.bCharSet && std::strcmp(have.szFaceName, want.szFaceName) == 0;
}

} // namespace

BOOL CHHEditCtrl::keyWaiting() {
    MSG msg;
    return ::PeekMessageA(&msg, m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE);
}

void CHHEditCtrl::ColorizeLines(int posA, int posB, BOOL applyParaFormat) {
    const int start = LineIndex(static_cast<int>(LineFromChar(posA)));
    const int lastStart = LineIndex(static_cast<int>(LineFromChar(posB)));
    ColorizeRange(start, lastStart + LineLength(lastStart), applyParaFormat);
}

void CHHEditCtrl::ColorizeRange(int start, int end, BOOL applyParaFormat) {
    if (start >= end || m_bColoringSuppressed) return;
    m_nPendingCaseStart = m_nPendingCaseEnd = 0;
    const int scroll = GetScrollPos(SB_HORZ);
    const bool large = end - start > hh::kLargeRange;
    bool scrollLock = false;
    if (!large) {
        const CPoint a = GetCharPos(start), b = GetCharPos(end);
        CRect client;
        GetClientRect(&client);
        scrollLock = a.x < 0 || a.y != b.y || b.x >= client.Width();
    }
    hh::EditTransaction colouring(*this, hh::kInternal | hh::kHideSelection |
                                             (large || scrollLock ? unsigned{hh::kLockRedraw} : 0u));
    CHARRANGE saved{};
    GetSel(saved);
    SetSel(start, end);
    if (applyParaFormat) {
        PARAFORMAT have{};
        GetParaFormat(have);
        if (have.cTabCount != m_paraFormat.cTabCount ||
            !std::equal(have.rgxTabs, have.rgxTabs + have.cTabCount, m_paraFormat.rgxTabs))
            SetParaFormat(m_paraFormat);
    }
    const hh::ColorEntry& plain = m_colors[0];
    if (!m_bSyntaxColoring) {
        SetRangeFormat(start, end, plain.colour, plain.bold, plain.italic, FALSE);
    } else if (keyWaiting()) {
        // Typing goes first; the range is coloured when the keys are done.
        SetRangeFormat(start, end, plain.colour, plain.bold, plain.italic, FALSE);
        m_colouring.Defer(hh::Stretch(start, end));
        SetTimer(kDeferredColoringTimer, 10);
    } else if (large && m_colouring.LineBlockEnd(start, end) < end) {
        colourByBlocks(start, end, saved, applyParaFormat);
        m_colouring.KeepBuffersSmall();
    } else {
        const hh::Tokenised t = m_colouring.TokeniseRange(start, end, large);
        const char* text = m_colouring.Lines().text.data();
        WORD* attributes = m_colouring.Tokens();
        if (!t.coloured) {
            SetRangeFormat(start, end, plain.colour, plain.bold, plain.italic, FALSE);
        } else {
            // A large range takes its formats in one message; run by run otherwise.
            const bool formatted =
                large && sendRangeFormats(start, text, t.length, attributes, t.overlaid, t.written);
            if (large && !formatted) SetRangeFormat(start, end, plain.colour, plain.bold, plain.italic, TRUE);
            // Tokens read only in part are whole in the classes shown.
            const WORD* tokens = formatted && t.written.first >= 0 ? m_colouring.ShownTokens() : attributes;
            colorRuns(start, text, t.length, tokens, saved, large, formatted, applyParaFormat);
        }
        m_colouring.KeepBuffersSmall();
    }
    SetSel(saved);
    if (scrollLock) {
        PostScrollCaret();
        SetScrollPos(SB_HORZ, scroll, FALSE);
    }
}

// A range of many lines is read and coloured a block of lines at a time, in the kept line
// buffers, and takes its formats in one message: its text is never held whole in 16-bit
// characters and token words. Only the last block's last word has its case fixed.
void CHHEditCtrl::colourByBlocks(int start, int end, const CHARRANGE& saved, BOOL applyParaFormat) {
    const hh::ColorEntry& plain = m_colors[0];
    const hh::LinesRead& read = m_colouring.Lines();
    pm::PackedFormatRuns runs;
    pm::CharFormatRun pending{0, 0};
    int last = start;
    for (int at = start; at < end;) {
        const int to = m_colouring.LineBlockEnd(at, end);
        m_colouring.ReadLines(at, to);
        if (!m_colouring.TokeniseRead(at)) {
            SetRangeFormat(start, end, plain.colour, plain.bold, plain.italic, FALSE);
            return;
        }
        appendShownRuns(runs, pending, read.tokens.data(), static_cast<int>(read.tokens.size()));
        last = at;
        at = to;
    }
    runs.push_back(pending.length, pending.format);
    m_colouring.ShownUnknown();
    if (sendShownRuns(start, runs)) {
        colorRuns(last, read.text.data(), static_cast<int>(read.tokens.size()), read.tokens.data(), saved,
                  true, true, applyParaFormat);
        return;
    }
    // Refused as one message: run by run, a block at a time.
    SetRangeFormat(start, end, plain.colour, plain.bold, plain.italic, TRUE);
    for (int at = start; at < end;) {
        const int to = m_colouring.LineBlockEnd(at, end);
        m_colouring.ReadLines(at, to);
        if (!m_colouring.TokeniseRead(at)) return;
        colorRuns(at, read.text.data(), static_cast<int>(read.tokens.size()), read.tokens.data(), saved, true,
                  false, applyParaFormat);
        at = to;
    }
}

// One run per stretch of one class shown; the last is held in pending, for the next tokens' first
// to join when it shows the same class.
void CHHEditCtrl::appendShownRuns(pm::PackedFormatRuns& runs, pm::CharFormatRun& pending, const WORD* tokens,
                                  int count) {
    for (int from = 0; from < count;) {
        const int cls = hh::ShownClass(tokens[from]);
        int to = from + 1;
        while (to < count && (tokens[to] == tokens[to - 1] || hh::ShownClass(tokens[to]) == cls))
            ++to;
        if (pending.format != cls) {
            if (pending.length > 0) runs.push_back(pending.length, pending.format);
            pending = pm::CharFormatRun{0, cls};
        }
        pending.length += to - from;
        from = to;
    }
}

bool CHHEditCtrl::sendShownRuns(int start, const pm::PackedFormatRuns& runs) {
    CHARFORMAT formats[hh::kColorClasses];
    for (int cls = 0; cls < hh::kColorClasses; ++cls)
        formats[cls] = formatFor(m_colors[cls]);
    const pm::CharFormatRuns message{start, formats, hh::kColorClasses, nullptr, 0, &runs};
    return SendMessage(pm::charFormatRunsMessage(), 0, reinterpret_cast<LPARAM>(&message)) != 0;
}

bool CHHEditCtrl::sendRangeFormats(int start, const char* chars, int length, WORD* attributes,
                                   hh::Stretch overlaid, hh::Stretch written) {
    const hh::Stretch part = m_colouring.TakeShown(start, chars, length, attributes, overlaid, written);
    if (part.first >= part.second) return true;
    pm::PackedFormatRuns runs;
    pm::CharFormatRun pending{0, 0};
    appendShownRuns(runs, pending, attributes + (part.first - start), part.second - part.first);
    runs.push_back(pending.length, pending.format);
    if (sendShownRuns(part.first, runs)) return true;
    // Coloured run by run instead: tokens written in part are made whole first.
    m_colouring.ShownRefused(attributes, length, written);
    return false;
}

void CHHEditCtrl::colorRuns(int start, const char* text, int length, const WORD* attributes,
                            const CHARRANGE& saved, bool large, bool formatted, BOOL applyParaFormat) {
    // A range whose formats were sent in one message has only its last word's case left to fix.
    int from = 0;
    if (formatted && length > 0)
        for (from = length - 1; from > 0 && attributes[from - 1] == attributes[length - 1];)
            --from;
    while (from < length) {
        int to = from + 1;
        while (to < length && attributes[to] == attributes[from])
            ++to;
        const WORD bits = attributes[from];
        if (!formatted && !(large && bits == 0)) {
            const hh::ColorEntry& e = hh::EntryForClass(m_colors, hh::ClassFromTokenBits(bits));
            SetRangeFormat(start + from, start + to, e.colour, e.bold, e.italic, large);
        }
        const bool lastRun = to >= length;
        if (m_bKeywordCase && !applyParaFormat && (bits & hh::kKeywordCaseMask) && (!large || lastRun)) {
            CString word(text + from, to - from);
            const int runStart = start + from, runEnd = start + to;
            if (saved.cpMin == saved.cpMax && saved.cpMin >= runStart && saved.cpMin <= runEnd) {
                // The word being typed keeps its case until the caret leaves it.
                if (AdjustWordCase(word.GetBuffer(0), bits)) {
                    m_nPendingCaseStart = runStart;
                    m_nPendingCaseEnd = runEnd;
                    m_nPendingCaseBits = bits;
                }
                word.ReleaseBuffer();
            } else {
                FixWordCase(runStart, runEnd, word.GetBuffer(0), bits);
                word.ReleaseBuffer();
            }
        }
        from = to;
    }
}

void CHHEditCtrl::SetRangeFormat(int start, int end, COLORREF colour, BOOL bold, BOOL italic, BOOL large) {
    if (start >= end) return;
    m_colouring.FormatsSet(start, end);
    SetSel(start, end);
    const DWORD effects = (bold ? CFE_BOLD : 0) | (italic ? CFE_ITALIC : 0);
    if (large) {
        CHARFORMAT cf{};
        cf.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC;
        cf.dwEffects = effects;
        cf.crTextColor = colour;
        SetSelectionCharFormat(cf);
        return;
    }
    CHARFORMAT want = formatFor(hh::ColorEntry{colour, bold, italic});
    CHARFORMAT have{};
    GetSelectionCharFormat(have);
    if (!sameFormat(have, want)) SetSelectionCharFormat(want);
}

CHARFORMAT CHHEditCtrl::formatFor(const hh::ColorEntry& look) const {
    CHARFORMAT format = m_charFormat;
    format.crTextColor = look.colour;
    format.dwEffects = (format.dwEffects & ~static_cast<DWORD>(CFE_BOLD | CFE_ITALIC)) |
                       (look.bold ? CFE_BOLD : 0) | (look.italic ? CFE_ITALIC : 0);
    return format;
}

void CHHEditCtrl::FixWordCase(int start, int end, LPTSTR word, WORD bits) {
    if (!AdjustWordCase(word, bits)) return;
    m_colouring.FormatsSet(start, end);
    SetSel(start, end);
    // The word keeps its look: text put in its place would take the look of the text before it.
    CHARFORMAT look{};
    look.cbSize = sizeof(look);
    GetSelectionCharFormat(look);
    ReplaceSel(word);
    SetSel(start, end);
    SetSelectionCharFormat(look);
}

// ---- Block-comment markers ----

void CHHEditCtrl::UpdateDelimiters(BOOL deleted, int start, int end) {
    if (end <= start) return;
    m_colouring.ShiftForChange(deleted, start, end);
    rescanLines(start, deleted ? start : end);
}

void CHHEditCtrl::rescanLines(int start, int end) {
    m_bDelimiterScan = TRUE;
    m_colouring.RescanLines(start, end);
    m_bDelimiterScan = FALSE;
}

void CHHEditCtrl::ResolveBlockComments(BOOL recolour) {
    hh::EditTransaction asWritten(*this, hh::kNoKeywordCase);
    const std::vector<hh::Stretch> stretches = m_colouring.PairMarkers();
    if (!recolour) return;
    // While the line commands edit line by line, what changed its comment status waits for them.
    if (m_bColoringSuppressed) {
        m_colouring.Defer(stretches);
        return;
    }
    this->recolour(stretches);
}

void CHHEditCtrl::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kDeferredColoringTimer) {
        Default();
        return;
    }
    if (keyWaiting()) return;
    KillTimer(kDeferredColoringTimer);
    colourDeferred();
}

void CHHEditCtrl::colourDeferred() {
    const std::vector<hh::Stretch> stretches = m_colouring.TakeDeferred();
    const int length = GetTextLength();
    for (const hh::Stretch& s : stretches) {
        const int from = std::min(s.first, length), to = std::min(s.second, length);
        if (from <= to) ColorizeLines(from, to, FALSE);
    }
}

// From the start of the first line, which tells how the rest of it reads (a '#' there makes a
// preprocessor line), to the end of the last: what follows a comment's end there reads differently
// once the comment covers a quote before it.
void CHHEditCtrl::recolour(const std::vector<hh::Stretch>& stretches) {
    const int length = GetTextLength();
    for (const hh::Stretch& s : stretches) {
        const int from = std::min(s.first, length), to = std::min(s.second, length);
        if (from >= to) continue;
        const int firstStart = LineIndex(static_cast<int>(LineFromChar(from)));
        const int lastStart = LineIndex(static_cast<int>(LineFromChar(to - 1)));
        ColorizeRange(firstStart, std::max(to, lastStart + LineLength(lastStart)), FALSE);
    }
}

hh::ColoredRtf CHHEditCtrl::BuildColoredRtf(LPCSTR text, int length, BOOL finalParagraph,
                                            CHHCommentMarkerArray* list) {
    return m_colouring.BuildColoredRtf(text, length, finalParagraph != FALSE, list, m_colors);
}

// ---- Formats ----

void CHHEditCtrl::buildCharFormat() {
    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    CClientDC dc(this);
    CHARFORMAT& cf = m_charFormat;
    cf = CHARFORMAT{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK | CFM_SIZE |
                CFM_COLOR | CFM_FACE | CFM_OFFSET;
    cf.dwEffects = CFE_PROTECTED | (m_colors[0].bold ? CFE_BOLD : 0) | (m_colors[0].italic ? CFE_ITALIC : 0);
    cf.yHeight = ::MulDiv(-lf.lfHeight, 1440, dc.GetDeviceCaps(LOGPIXELSY));
    cf.yOffset = 0;
    cf.crTextColor = m_colors[0].colour;
    cf.bCharSet = DEFAULT_CHARSET;
    std::snprintf(cf.szFaceName, sizeof(cf.szFaceName), "%s", lf.lfFaceName);
}

void CHHEditCtrl::buildParaFormat() {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    m_nTabWidth = ::MulDiv(m_nTabSize * tm.tmAveCharWidth, 1440, dc.GetDeviceCaps(LOGPIXELSX));
    PARAFORMAT& pf = m_paraFormat;
    pf = PARAFORMAT{};
    pf.cbSize = sizeof(pf);
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
    pf.wAlignment = PFA_LEFT;
    pf.cTabCount = MAX_TAB_STOPS;
    for (int i = 0; i < MAX_TAB_STOPS; ++i)
        pf.rgxTabs[i] = (i + 1) * m_nTabWidth;
}

void CHHEditCtrl::SetDefaultSettings() {
    m_bAutoIndent = m_bKeywordCase = m_bSyntaxColoring = TRUE;
    hh::SetDefaultColors(m_colors);
    SetTabSize(4);
    SetFont(nullptr, 0);
}

void CHHEditCtrl::SetFont(LPCSTR face, int height) {
    {
        hh::EditTransaction formats(*this, hh::kInternal);
        setFontFormats(face, height);
    }
    const int tabSize = m_nTabSize;
    m_nTabSize = 0;
    SetTabSize(tabSize);
}

void CHHEditCtrl::setFontFormats(LPCSTR face, int height) {
    m_colouring.ShownUnknown();
    LOGFONT lf{};
    lf.lfHeight = height ? height : -13;
    std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", face ? face : "Courier New");
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    buildCharFormat();
    SetDefaultCharFormat(m_charFormat);
    CHARFORMAT all = m_charFormat;
    all.dwMask &= ~static_cast<DWORD>(CFM_COLOR | CFM_BOLD);
    all.cbSize = sizeof(all);
    SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&all));
}

void CHHEditCtrl::SetTabSize(int tabSize) {
    if (tabSize < 0 || tabSize > 20 || tabSize == m_nTabSize) return;
    m_nTabSize = tabSize;
    if (!m_font.GetSafeHandle()) return;
    hh::EditTransaction formats(*this, hh::kInternal | hh::kHideSelection);
    CHARRANGE saved{};
    GetSel(saved);
    SetSel(0, -1);
    buildParaFormat();
    SetParaFormat(m_paraFormat);
    SetSel(saved);
}
