// The rich-edit control as its users drive it, on 1, 10 and 50 MB JavaScript texts: streaming in
// coloured RTF (one run per token), one typed character at the end and in the middle with the
// protection, change and selection notifications answered and the line repainted, EM_FINDTEXTEX of
// a missing word, and EM_LINEINDEX / EM_EXLINEFROMCHAR at random positions. Figures are ratios to a
// plain memcpy-and-scan of the same bytes measured in the same run (the look-ups to a message that
// looks nothing up plus a binary search over the line starts), all in this thread's CPU time.
// Last, 9 MB coloured run by run through the selection against the same runs streamed in as RTF.
#include "platform/win/richedit.h"
#include "platform/win/richedit_runs.h"
#include "platform/win/windows.h"
#include "bench/bench_report.h"
#include "bench/javascript_text.h"
#include "bench/rtf_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

long g_notifications = 0;

LRESULT CALLBACK parentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NOTIFY || (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)) {
        ++g_notifications;
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool wordByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text as the editor streams it: a colour table, then \cf1 for words and \cf0 for the rest.
std::string colouredRtf(const std::string& text) {
    std::string rtf = "{{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n";
    rtf.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const bool word = wordByte(text[i]);
        std::size_t end = i;
        while (end < text.size() && wordByte(text[end]) == word)
            ++end;
        if (word || i > 0) rtf += word ? "\\cf1 " : "\\cf0 ";
        pm::bench::appendRtfText(rtf, text, i, end);
        i = end;
    }
    rtf += "}";
    return rtf;
}

using pm::bench::bestThreadSeconds;
using pm::bench::threadSecondsOf;

void run(HWND parent, std::size_t megabytes) {
    std::string text = bench::makeRepeatedJavaScript(megabytes << 20);
    std::string rtf = colouredRtf(text);
    volatile std::size_t sink = 0;
    double baseline = threadSecondsOf([&] { pm::bench::copyAndScan(text); }, 3);

    HWND edit = CreateWindowEx(0, RICHEDIT_CLASS10A, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 600, 400,
                               parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    SendMessage(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    CHARFORMATA cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_PROTECTED | CFM_FACE | CFM_SIZE;
    cf.dwEffects = CFE_PROTECTED;
    cf.yHeight = 200;
    std::strcpy(cf.szFaceName, "Courier New");
    SendMessage(edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessage(edit, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED);

    auto streamIn = [&] { pm::bench::streamInRtf(edit, rtf); };
    // The first load of a control is timed apart: later ones may find memory that is already
    // mapped.
    double firstLoad = threadSecondsOf(streamIn);
    double load = std::min(firstLoad, bestThreadSeconds(2, streamIn));
    UpdateWindow(edit);

    LONG length = static_cast<LONG>(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0));
    // The first key at a new place moves the buffers' gaps there, once; the keys after it are what
    // typing costs. Returns both.
    auto typeAt = [&](LONG pos) {
        CHARRANGE r{pos, pos};
        SendMessage(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        SendMessage(edit, EM_SCROLLCARET, 0, 0);
        UpdateWindow(edit);
        auto key = [&] {
            SendMessage(edit, WM_CHAR, 'x', 0);
            UpdateWindow(edit);
        };
        double first = threadSecondsOf(key);
        return std::make_pair(first, threadSecondsOf(key, 200));
    };
    long before = g_notifications;
    auto [firstEnd, typeEnd] = typeAt(length);
    auto [firstMiddle, typeMiddle] = typeAt(length / 2);
    long perChar = (g_notifications - before) / 402;

    FINDTEXTEXA ft{{0, -1}, "notthereatall", {}};
    double find = threadSecondsOf([&] {
        sink = sink + static_cast<std::size_t>(
                          SendMessage(edit, EM_FINDTEXTEX, FR_DOWN, reinterpret_cast<LPARAM>(&ft)));
    });

    std::mt19937 rng(3);
    const int lookups = 200000;
    std::vector<LONG> positions(lookups);
    LONG lines = static_cast<LONG>(SendMessage(edit, EM_GETLINECOUNT, 0, 0));
    for (LONG& p : positions)
        p = static_cast<LONG>(rng() % static_cast<unsigned>(length));
    double lineFrom = threadSecondsOf([&] {
                          for (LONG p : positions)
                              sink =
                                  sink + static_cast<std::size_t>(SendMessage(edit, EM_EXLINEFROMCHAR, 0, p));
                      }) /
                      lookups;
    double lineIndex =
        threadSecondsOf([&] {
            for (LONG p : positions)
                sink = sink + static_cast<std::size_t>(SendMessage(edit, EM_LINEINDEX, p % lines, 0));
        }) /
        lookups;
    // The plain way: a message that looks nothing up, and a binary search over a vector of line starts.
    double message = threadSecondsOf([&] {
                         for (std::size_t i = 0; i < positions.size(); ++i)
                             sink = sink + static_cast<std::size_t>(SendMessage(edit, EM_GETLINECOUNT, 0, 0));
                     }) /
                     lookups;
    std::vector<LONG> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(static_cast<LONG>(i + 1));
    double search =
        threadSecondsOf([&] {
            for (LONG p : positions)
                sink = sink + static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), p) -
                                                       starts.begin());
        }) /
        lookups;
    const double plainLookup = message + search;
    DestroyWindow(edit);

    std::printf("%3zu MB: baseline memcpy+scan %.2f ms\n", megabytes, baseline * 1e3);
    std::printf("  (%ld notifications a key)\n", perChar);
    // A key's work must not grow with the text: its aims hold at 1 MB, where the scan is shortest.
    const struct {
        const char* what;
        double seconds, baseline, aim;
    } rows[] = {{"stream in coloured RTF, of memcpy+scan", load, baseline, 40},
                {"the same, the control's first load", firstLoad, baseline, 40},
                {"type at end + repaint, of memcpy+scan", typeEnd, baseline, 0.3},
                {"the same, first key there", firstEnd, baseline, 1},
                {"type in middle + repaint, of memcpy+scan", typeMiddle, baseline, 0.3},
                {"the same, first key there", firstMiddle, baseline, 1},
                {"EM_FINDTEXTEX missing, of memcpy+scan", find, baseline, 2.5},
                {"EM_EXLINEFROMCHAR, of a message + binary search", lineFrom, plainLookup, 4},
                {"EM_LINEINDEX, of a message + binary search", lineIndex, plainLookup, 4}};
    for (const auto& r : rows) {
        char detail[32];
        if (r.seconds < 1e-5)
            std::snprintf(detail, sizeof detail, "%.3f us", r.seconds * 1e6);
        else
            std::snprintf(detail, sizeof detail, "%.3f ms", r.seconds * 1e3);
        pm::bench::row(r.what, r.seconds / r.baseline, r.aim, detail);
    }
}

// The runs of the whole text as the control gives them back.
std::pair<std::vector<CHARFORMATA>, std::vector<pm::CharFormatRun>> formatRuns(HWND edit) {
    std::vector<CHARFORMATA> formats;
    std::vector<pm::CharFormatRun> runs;
    pm::GetCharFormatRuns get{{0, -1}, &formats, &runs};
    SendMessage(edit, pm::getCharFormatRunsMessage(), 0, reinterpret_cast<LPARAM>(&get));
    return {std::move(formats), std::move(runs)};
}

bool sameRuns(const std::pair<std::vector<CHARFORMATA>, std::vector<pm::CharFormatRun>>& a,
              const std::pair<std::vector<CHARFORMATA>, std::vector<pm::CharFormatRun>>& b) {
    if (a.first.size() != b.first.size() || a.second.size() != b.second.size()) return false;
    for (std::size_t i = 0; i < a.first.size(); ++i)
        if (std::memcmp(&a.first[i], &b.first[i], sizeof a.first[i]) != 0) return false;
    for (std::size_t i = 0; i < a.second.size(); ++i)
        if (a.second[i].length != b.second[i].length || a.second[i].format != b.second[i].format)
            return false;
    return true;
}

// Colouring 9 MB run by run through the selection, as macros and the formaters of other languages
// do (WM_SETTEXT, then EM_EXSETSEL + EM_SETCHARFORMAT for each run whose colour is not the
// default one, as the formaters colour a large text), against streaming the same text in as RTF
// with a colour for every run (aim: at most 1.5x). Both end with the same runs.
void colourBySelections(HWND parent) {
    const std::string text = bench::makeRepeatedJavaScript(9u << 20);
    const std::string rtf = colouredRtf(text);
    // The words, blue in the RTF; the rest is in the default colour, black. Positions count CR LF
    // as two.
    std::vector<CHARRANGE> words;
    for (std::size_t i = 0; i < text.size();) {
        const bool word = wordByte(text[i]);
        std::size_t j = i;
        while (j < text.size() && wordByte(text[j]) == word)
            ++j;
        if (word) words.push_back(CHARRANGE{static_cast<LONG>(i), static_cast<LONG>(j)});
        i = j;
    }
    HWND edit = CreateWindowEx(0, RICHEDIT_CLASS10A, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 0,
                               0, 600, 400, parent, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    SendMessage(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    SendMessage(edit, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    CHARFORMATA colours[2]{};
    for (int i = 0; i < 2; ++i) {
        colours[i].cbSize = sizeof colours[i];
        colours[i].dwMask = CFM_COLOR;
        colours[i].crTextColor = i ? RGB(0, 0, 255) : RGB(0, 0, 0);
    }
    // The default colour is the one the RTF gives the text between words.
    SendMessage(edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&colours[0]));
    const double streamed = bestThreadSeconds(3, [&] { pm::bench::streamInRtf(edit, rtf); });
    const auto streamedRuns = formatRuns(edit);
    // The text as the RTF left it (its last paragraph mark ends the text and adds no break).
    std::string streamedText(static_cast<std::size_t>(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    streamedText.resize(static_cast<std::size_t>(
        SendMessage(edit, WM_GETTEXT, streamedText.size(), reinterpret_cast<LPARAM>(streamedText.data()))));
    const double selected = bestThreadSeconds(3, [&] {
        SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(streamedText.c_str()));
        for (const CHARRANGE& word : words) {
            SendMessage(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
            SendMessage(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&colours[1]));
        }
        UpdateWindow(edit);
    });
    const bool same = sameRuns(formatRuns(edit), streamedRuns);
    DestroyWindow(edit);
    char detail[128];
    std::snprintf(detail, sizeof detail, "%zu pairs: %.1f ms against %.1f ms streamed in as RTF%s",
                  words.size(), selected * 1e3, streamed * 1e3, same ? "" : " (THE RUNS DIFFER)");
    pm::bench::row("9 MB coloured by selection pairs, of RTF", selected / streamed, 1.5, detail);
}

} // namespace

// Sizes in MB may be named on the command line (default 1, 10 and 50).
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RegisterRichEditClasses();
    WNDCLASS wc{};
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = "BenchParent";
    RegisterClass(&wc);
    HWND parent = CreateWindowEx(0, "BenchParent", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    for (std::size_t mb : pm::bench::megabytesFromArgs(argc, argv, 1, {1, 10, 50}))
        run(parent, mb);
    colourBySelections(parent);
    DestroyWindow(parent);
    return 0;
}
