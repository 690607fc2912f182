// The rich-edit model on 1, 10 and 50 MB JavaScript texts: loading with one format run per token,
// typing one character at the end and in the middle, finding a missing word, and line look-ups at
// random positions. Each figure is printed as a ratio to a plain memcpy-and-scan of the same bytes
// measured in the same run; a match-case find against the case-blind one; line look-ups against a
// binary search over a vector of the text's line starts.
#include "platform/richedit/rich_text_model.h"
#include "bench/bench_report.h"
#include "bench/javascript_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace pm::richedit;

namespace {

// Token boundaries of a JavaScript-like text: a run per word, number, operator or blank stretch.
std::vector<FormattedPiece> tokenRuns(const std::string& stored, FormatId word, FormatId other) {
    std::vector<FormattedPiece> pieces;
    std::size_t i = 0;
    while (i < stored.size()) {
        std::size_t start = i;
        bool w = isWordByte(static_cast<unsigned char>(stored[i]));
        while (i < stored.size() && isWordByte(static_cast<unsigned char>(stored[i])) == w)
            ++i;
        FormatId f = w ? word : other;
        if (!pieces.empty() && pieces.back().format == f)
            pieces.back().length += static_cast<int>(i - start);
        else
            pieces.push_back(FormattedPiece{static_cast<int>(i - start), f});
    }
    return pieces;
}

using pm::bench::seconds;

void run(std::size_t megabytes) {
    std::string source = bench::makeRepeatedJavaScript(megabytes << 20);
    volatile std::size_t sink = 0;
    // Baseline: copy the bytes and count line breaks.
    double baseline = seconds([&] { pm::bench::copyAndScan(source); }, 3);

    RichTextModel model;
    RunFormat blue;
    blue.color = 0xFF0000;
    blue.autoColor = false;
    FormatId word = model.formats().intern(blue);
    FormatId other = model.defaultFormat();
    double load = seconds([&] {
        std::string stored = normalizeLineBreaks(source);
        std::vector<FormattedPiece> pieces = tokenRuns(stored, word, other);
        model.setFormattedText(std::move(stored), pieces);
    });
    int runs = model.runs().runCount();

    const int typed = 1000;
    double typeEnd = seconds(
        [&] { model.replace(model.length(), 0, "x", model.formatForInsertion(model.length())); }, typed);
    int middle = model.length() / 2;
    double typeMiddle = seconds(
        [&] {
            model.replace(middle, 0, "y", model.formatForInsertion(middle));
            ++middle;
        },
        typed);
    // A find over 1 MB takes a tenth of a millisecond, and over 50 MB it waits on memory as much as
    // the other work of the machine lets it: each figure is the median of nine runs of ten finds in
    // this thread's CPU time, the three finds run in turn so that each meets the same load.
    std::vector<double> finds, findsCase, findsWhole;
    auto findTime = [&](const char* word, FindOptions options) {
        return pm::bench::threadSecondsOf(
            [&] { sink = sink + static_cast<std::size_t>(model.find(0, -1, word, options)); }, 10);
    };
    for (int run = 0; run < 9; ++run) {
        finds.push_back(findTime("notthereatall", FindOptions{}));
        findsCase.push_back(findTime("notthereatall", FindOptions{true}));
        findsWhole.push_back(findTime("NotThereAtAll", FindOptions{false, true}));
    }
    double find = pm::bench::median(finds);
    double findCase = pm::bench::median(findsCase);
    double findWhole = pm::bench::median(findsWhole);

    std::mt19937 rng(1);
    const int lookups = 1000000;
    std::vector<int> positions(lookups);
    for (int& p : positions)
        p = static_cast<int>(rng() % static_cast<unsigned>(model.length()));
    double lineFrom = seconds([&] {
                          for (int p : positions)
                              sink = sink + static_cast<std::size_t>(model.lineFromPosition(p));
                      }) /
                      lookups;
    double lineIndex = seconds([&] {
                           int lines = model.lineCount();
                           for (int p : positions)
                               sink = sink + static_cast<std::size_t>(model.lineStart(p % lines));
                       }) /
                       lookups;

    // The plain way to find a line: a binary search over a vector of its starts.
    std::vector<int> starts{0};
    for (int i = 0; i < static_cast<int>(source.size()); ++i)
        if (source[static_cast<std::size_t>(i)] == '\n') starts.push_back(i + 1);
    double search =
        seconds([&] {
            for (int p : positions)
                sink = sink + static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), p) -
                                                       starts.begin());
        }) /
        lookups;

    std::printf("%3zu MB (%d runs): baseline memcpy+scan %.2f ms\n", megabytes, runs, baseline * 1e3);
    const struct {
        const char* what;
        double seconds, baseline, aim;
        const char* unit;
    } rows[] = {{"load with formats, of memcpy+scan", load, baseline, 25, "ms"},
                {"type at end, of memcpy+scan", typeEnd, baseline, 0.01, "us"},
                {"type in the middle, of memcpy+scan", typeMiddle, baseline, 0.01, "us"},
                {"find a missing word, of memcpy+scan", find, baseline, 1, "ms"},
                {"the same, whole word", findWhole, baseline, 1.2, "ms"},
                {"the same, matching case, of case-blind", findCase, find, 1, "ms"},
                {"line from position, of a binary search", lineFrom, search, 3, "us"},
                {"line index, of a binary search", lineIndex, search, 3, "us"}};
    for (const auto& r : rows) {
        char detail[32];
        const bool micro = r.unit[0] == 'u';
        std::snprintf(detail, sizeof detail, "%.3f %s", r.seconds * (micro ? 1e6 : 1e3), r.unit);
        pm::bench::row(r.what, r.seconds / r.baseline, r.aim, detail);
    }
}

} // namespace

int main() {
    for (std::size_t mb : {1, 10, 50})
        run(mb);
    return 0;
}
