// The JavaScript tokeniser on a 10 MB text: widening the bytes to 16-bit characters, tokenising,
// and the block-comment scan. Each figure is printed as a ratio to a plain scan of the same bytes
// (counting line feeds) measured in the same run; the median of several runs in this thread's CPU time,
// after one untimed, counts.
#include "editor/CHHJScriptFormater.h"
#include "editor/CHHVBScriptFormater.h"
#include "bench/bench_report.h"
#include "bench/javascript_text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string makeJavaScript(std::size_t size) {
    static const char* const lines[] = {
        "function update(item, index) {\r\n", "    var total = item.price * 3 + index; // running sum\r\n",
        "    if (total > 100) { return \"large \\\"value\\\"\"; }\r\n",
        "    /* keep the old value, see http://example.com */ items[index] = 0x1F + 1.5e-3;\r\n", "}\r\n"};
    return bench::repeatLines(lines, size);
}

// The median of five runs in this thread's CPU time, after one run untimed: the first runs of a
// walk over 10 MB take up to twice as long as the later ones (the processor and the pages settle),
// which a median of five does not always leave out.
template <class F> double settledSeconds(F&& f) {
    f();
    return pm::bench::medianThreadSeconds(f);
}

void report(const char* what, double seconds, double scan, double aim) {
    char detail[32];
    std::snprintf(detail, sizeof detail, "%.2f ms", seconds * 1e3);
    pm::bench::row(what, seconds / scan, aim, detail);
}

} // namespace

int main() {
    const std::string text = makeJavaScript(10u << 20);
    const int count = static_cast<int>(text.size());
    std::u16string wide(text.size(), u'\0');
    std::vector<WORD> tokens(text.size(), 0);
    volatile std::size_t sink = 0;

    const double scan = settledSeconds([&] {
        std::size_t lines = 0;
        for (char c : text)
            lines += c == '\n';
        sink = lines;
    });
    const double widen = settledSeconds([&] {
        for (std::size_t i = 0; i < text.size(); ++i)
            wide[i] = static_cast<unsigned char>(text[i]);
        sink = wide[wide.size() / 2];
    });
    CHHJScriptFormater js;
    const double tokenise = settledSeconds([&] {
        js.ColorizeText(wide.data(), count, tokens.data());
        sink = tokens[tokens.size() / 2];
    });
    const double blocks = settledSeconds([&] {
        CHHCommentMarkerArray markers;
        js.ScanBlockComments(wide.data(), count, markers);
        sink = static_cast<std::size_t>(markers.GetSize());
    });
    CHHVBScriptFormater vbs;
    const double vbTokenise = settledSeconds([&] {
        vbs.ColorizeText(wide.data(), count, tokens.data());
        sink = tokens[tokens.size() / 2];
    });

    std::printf("formater, 10 MB JavaScript text (%d bytes); baseline byte scan %.2f ms\n", count,
                scan * 1e3);
    report("widen to 16-bit, of the scan", widen, scan, 1.5);
    report("ColorizeText (JS), of the scan", tokenise, scan, 12);
    report("ColorizeText (VBS), of the scan", vbTokenise, scan, 16);
    report("ScanBlockComments, of the scan", blocks, scan, 6);
    return 0;
}
