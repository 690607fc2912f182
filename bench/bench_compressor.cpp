// The QZ10 compressor on a 5 MB JavaScript text and on a default Settings.ini: compression and
// expansion speed and the compressed size, each printed as a ratio to zlib at level 6 (the level
// of gzip -6) on the same bytes, measured in the same run in this thread's CPU time. Ratios above 1
// mean slower or larger.
#include "penmere/core/lzhuf_coder.h"
#include "penmere/core/memory_bytes.h"

#include <zlib.h>

#include "bench/bench_report.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using pm::bench::medianThreadSeconds;
using pm::bench::row;

namespace {

std::string JavaScript(std::size_t size) {
    static const char* const words[] = {"function", "var",    "return", "if",     "else",  "for",   "while",
                                        "document", "window", "alert",  "length", "value", "items", "index"};
    std::mt19937 rng(42);
    std::string text;
    while (text.size() < size) {
        int indent = static_cast<int>(rng() % 4) * 4;
        text.append(static_cast<std::size_t>(indent), ' ');
        int tokens = 3 + static_cast<int>(rng() % 8);
        for (int t = 0; t < tokens; t++) {
            if (rng() % 5 == 0)
                text += "name" + std::to_string(rng() % 500);
            else
                text += words[rng() % 14];
            text += (rng() % 4 == 0) ? "(" : (rng() % 3 == 0 ? " = " : " ");
        }
        text += rng() % 6 == 0 ? "// note " + std::to_string(rng() % 100) + "\r\n" : ";\r\n";
    }
    text.resize(size);
    return text;
}

const char kSettings[] =
    "[General]\r\nFirstTime=1\r\nLineNo=1\r\nAutoReload=1\r\nProjectDir=/home/user/Projects\r\n"
    "ProjectMask=*.*\r\n[Intellisense]\r\nAuto=1\r\nListUnique=0\r\nScanlines=40\r\n[Init]\r\n"
    "SaveOnCompile=1\r\n[Workspace]\r\n0=/home/user/Projects/demo.js\r\n[Tools]\r\nItems=1\r\n"
    "0=Line Count\r\n[Line Count]\r\nCmd=/usr/bin/wc\r\nArg=-l $(FilePath)\r\n";

// The aims of one input: compression and expansion time, and size, as ratios to zlib's.
struct Aims {
    double compress, expand, size;
};

void Measure(const char* name, const std::string& data, int repeat, Aims aims) {
    std::string packed;
    double compress = medianThreadSeconds(
        [&] {
            MemorySource in(data);
            MemorySink out;
            LzhufCoder().Compress(in, static_cast<std::uint32_t>(data.size()), out);
            packed = out.bytes();
        },
        3, repeat);
    std::string back;
    double expand = medianThreadSeconds(
        [&] {
            MemorySource in(packed);
            MemorySink out;
            LzhufCoder().Expand(in, packed.size(), out);
            back = out.bytes();
        },
        3, repeat);
    if (back != data) std::printf("%s: ROUND TRIP FAILED\n", name);

    std::vector<Bytef> zipped(compressBound(data.size()));
    uLongf zippedSize = 0;
    double zCompress = medianThreadSeconds(
        [&] {
            zippedSize = zipped.size();
            compress2(zipped.data(), &zippedSize, reinterpret_cast<const Bytef*>(data.data()), data.size(),
                      6);
        },
        3, repeat);
    std::vector<Bytef> unzipped(data.size() + 1);
    double zExpand = medianThreadSeconds(
        [&] {
            uLongf size = unzipped.size();
            uncompress(unzipped.data(), &size, zipped.data(), zippedSize);
        },
        3, repeat);

    std::printf("%s (%zu bytes): QZ10 %zu bytes, zlib-6 %lu bytes\n", name, data.size(), packed.size(),
                static_cast<unsigned long>(zippedSize));
    char detail[96];
    std::snprintf(detail, sizeof detail, "%.1f MB/s against zlib's %.1f MB/s", data.size() / compress / 1e6,
                  data.size() / zCompress / 1e6);
    row("compress time, of zlib -6's", compress / zCompress, aims.compress, detail);
    std::snprintf(detail, sizeof detail, "%.1f MB/s against zlib's %.1f MB/s", data.size() / expand / 1e6,
                  data.size() / zExpand / 1e6);
    row("expand time, of zlib's", expand / zExpand, aims.expand, detail);
    row("compressed size, of zlib -6's", static_cast<double>(packed.size()) / zippedSize, aims.size);
}

} // namespace

int main() {
    // The format is a fixed LZ77 with adaptive Huffman codes, slower and a little larger than zlib's.
    Measure("JavaScript text", JavaScript(5 * 1024 * 1024), 1, {5.0, 4.0, 1.2});
    Measure("Settings.ini", kSettings, 2000, {8.0, 10.0, 1.1});
    return 0;
}
