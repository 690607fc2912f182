// The block structures under the rich-edit model, each pushed to its edges: blocks of one to four
// entries so that small inputs split and join blocks all the time, random edits checked against
// plain vectors and strings, and each structure's own invariants checked after every edit.
#include "platform/richedit/format_runs.h"
#include "platform/richedit/packed_ints.h"
#include "platform/richedit/partitioning.h"
#include "platform/richedit/split_vector.h"
#include "platform/richedit/text_buffer.h"
#include "platform/win/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

using namespace pm::richedit;

namespace {

int below(std::mt19937& rng, int n) {
    return n > 0 ? static_cast<int>(rng() % static_cast<unsigned>(n)) : 0;
}

// Starts and values as plain vectors, with the end of the text.
struct PartitionReference {
    std::vector<int> starts{0};
    std::vector<int> values{0};
    int end = 0;

    int length(int p) const {
        return (p + 1 < static_cast<int>(starts.size()) ? starts[p + 1] : end) - starts[p];
    }
    int partitionOf(int pos, bool counted = false) const {
        int p = 0;
        for (int i = 0; i < static_cast<int>(starts.size()); ++i)
            if (starts[i] + (counted ? i : 0) <= pos) p = i;
        return p;
    }
};

void expectSame(const Partitioning& got, const PartitionReference& want) {
    const int n = static_cast<int>(want.starts.size());
    ASSERT_EQ(got.partitions(), n);
    ASSERT_EQ(got.end(), want.end);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(got.positionFromPartition(i), want.starts[i]) << i;
        ASSERT_EQ(got.value(i), want.values[i]) << i;
        Partitioning::Span span = got.span(i);
        ASSERT_EQ(span.start, want.starts[i]) << i;
        ASSERT_EQ(span.end, want.starts[i] + want.length(i)) << i;
    }
    ASSERT_EQ(got.positionFromPartition(n), want.end);
    for (int pos = -1; pos <= want.end + 1; ++pos)
        ASSERT_EQ(got.partitionFromPosition(pos), want.partitionOf(pos)) << pos;
    for (int pos = -1; pos <= want.end + n; ++pos)
        ASSERT_EQ(got.partitionFromCountedPosition(pos), want.partitionOf(pos, true)) << pos;
}

} // namespace

TEST(Partitioning, RandomEditsWithBlocksOfEverySmallSize) {
    for (int blockSize : {1, 2, 3, 4, 1024}) {
        SCOPED_TRACE(blockSize);
        std::mt19937 rng(static_cast<unsigned>(blockSize));
        Partitioning got(blockSize);
        PartitionReference want;
        for (int step = 0; step < 2500; ++step) {
            const int n = static_cast<int>(want.starts.size());
            // A look-up just before each edit (of either kind), asked again after it: the edit
            // must not leave an answer kept from before it.
            const int probe = below(rng, want.end + 2) - 1;
            const int countedProbe = below(rng, want.end + n + 2) - 1;
            if (step % 2 == 0)
                got.partitionFromPosition(probe);
            else
                got.partitionFromCountedPosition(countedProbe);
            switch (below(rng, 7)) {
            case 0: { // text in a partition
                int p = below(rng, n);
                int delta = below(rng, 8) - std::min(3, want.length(p));
                got.insertText(p, delta);
                for (int i = p + 1; i < n; ++i)
                    want.starts[i] += delta;
                want.end += delta;
                break;
            }
            case 1:
            case 2: { // a new partition inside a partition of some length
                int p = below(rng, n);
                if (want.length(p) < 2) break;
                int pos = want.starts[p] + 1 + below(rng, want.length(p) - 1);
                int value = below(rng, 100);
                got.insertPartition(p + 1, pos, value);
                want.starts.insert(want.starts.begin() + p + 1, pos);
                want.values.insert(want.values.begin() + p + 1, value);
                break;
            }
            case 6: { // several new partitions inside one, in one step (more than a block holds)
                int p = below(rng, n);
                if (want.length(p) < 3) break;
                const int count = 2 + below(rng, std::min(want.length(p) - 2, 11));
                std::vector<int> positions, values;
                for (int pos = want.starts[p] + 1; static_cast<int>(positions.size()) < count; ++pos) {
                    const int left = want.starts[p] + want.length(p) - pos;
                    if (below(rng, left) < count - static_cast<int>(positions.size())) {
                        positions.push_back(pos);
                        values.push_back(below(rng, 100));
                    }
                }
                got.insertPartitions(p + 1, positions.data(), values.data(), count);
                want.starts.insert(want.starts.begin() + p + 1, positions.begin(), positions.end());
                want.values.insert(want.values.begin() + p + 1, values.begin(), values.end());
                break;
            }
            case 3: { // a run of partitions merged into the one before
                if (n < 2) break;
                int p = 1 + below(rng, n - 1);
                int count = 1 + below(rng, std::min(n - p, 9));
                got.removePartitions(p, count);
                want.starts.erase(want.starts.begin() + p, want.starts.begin() + p + count);
                want.values.erase(want.values.begin() + p, want.values.begin() + p + count);
                break;
            }
            case 4: { // partitions added at the end
                int count = below(rng, 7);
                std::vector<int> lengths, values;
                for (int i = 0; i < count; ++i) {
                    lengths.push_back(1 + below(rng, 5));
                    values.push_back(below(rng, 100));
                    want.starts.push_back(want.end);
                    want.values.push_back(values.back());
                    want.end += lengths.back();
                }
                // The text's old last partition ends where the first new one begins.
                got.appendPartitions(lengths.data(), values.data(), count);
                break;
            }
            default: {
                int p = below(rng, n);
                int value = below(rng, 100);
                got.setValue(p, value);
                want.values[p] = value;
            }
            }
            got.checkInvariants();
            for (bool counted : {false, true}) {
                const int pos = counted ? countedProbe : probe;
                const Partitioning::Located found = counted ? got.locateCounted(pos) : got.locate(pos);
                const int p = want.partitionOf(pos, counted);
                ASSERT_EQ(found.partition, p) << pos << (counted ? " counted" : "");
                ASSERT_EQ(found.start, want.starts[static_cast<std::size_t>(p)]) << pos;
                ASSERT_EQ(found.end, want.starts[static_cast<std::size_t>(p)] + want.length(p)) << pos;
                ASSERT_EQ(found.value, want.values[static_cast<std::size_t>(p)]) << pos;
            }
            if (step % 25 == 0) expectSame(got, want);
            if (testing::Test::HasFatalFailure()) return;
        }
        expectSame(got, want);
        got.clear();
        expectSame(got, PartitionReference{});
    }
}

// Values kept in 16 bits until one does not fit: random edits with values now and then past 16 bits
// (and deltas that take them there or below 0) give what a plain vector gives.
TEST(PackedInts, RandomEditsAcrossTheWidths) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        PackedInts got;
        std::vector<int> want;
        auto value = [&] { return below(rng, 10) == 0 ? 60000 + below(rng, 20000) : below(rng, 1000); };
        for (int step = 0; step < 3000; ++step) {
            const int n = static_cast<int>(want.size());
            switch (below(rng, 7)) {
            case 0: {
                const int at = below(rng, n + 1), v = value();
                got.insert(static_cast<std::size_t>(at), v);
                want.insert(want.begin() + at, v);
                break;
            }
            case 1: { // a few at once, each shifted
                const int at = below(rng, n + 1), shift = below(rng, 3);
                std::vector<int> added;
                for (int k = below(rng, 4); k > 0; --k)
                    added.push_back(value() + shift);
                std::vector<int> given(added);
                for (int& v : given)
                    v -= shift;
                got.insert(static_cast<std::size_t>(at), given.begin(), given.end(), shift);
                want.insert(want.begin() + at, added.begin(), added.end());
                break;
            }
            case 2: {
                if (n == 0) break;
                const int at = below(rng, n), v = value();
                got.set(static_cast<std::size_t>(at), v);
                want[static_cast<std::size_t>(at)] = v;
                break;
            }
            case 3: {
                const int from = below(rng, n + 1), to = from + below(rng, std::min(n - from, 4) + 1);
                got.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
                want.erase(want.begin() + from, want.begin() + to);
                break;
            }
            case 4: { // a delta that keeps every value at 0 or more
                const int from = below(rng, n + 1);
                const int low = from < n ? *std::min_element(want.begin() + from, want.end()) : 0;
                const int delta = below(rng, 2) ? below(rng, 70000) : -below(rng, low + 1);
                got.add(static_cast<std::size_t>(from), delta);
                for (int i = from; i < n; ++i)
                    want[static_cast<std::size_t>(i)] += delta;
                break;
            }
            case 5: { // cut in two and joined again
                const int at = below(rng, n + 1), shift = below(rng, 3);
                PackedInts second = got.tail(static_cast<std::size_t>(at), -shift);
                got.truncate(static_cast<std::size_t>(at));
                got.append(second, -shift);
                break;
            }
            default:
                if (below(rng, 50) == 0) {
                    got = PackedInts();
                    want.clear();
                }
            }
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i)
                ASSERT_EQ(got[i], want[i]) << step << " at " << i;
        }
    }
}

TEST(PackedInts, LastAtMostInEitherWidth) {
    for (const std::vector<int>& values :
         {std::vector<int>{0, 3, 3, 65535}, std::vector<int>{0, 3, 3, 65535, 65536, 200000}}) {
        PackedInts got(values.begin(), values.end());
        for (int v : {-1, 0, 2, 3, 4, 65534, 65535, 65536, 70000, 200000, INT_MAX}) {
            std::ptrdiff_t want = -1;
            for (std::size_t i = 0; i < values.size(); ++i)
                if (values[i] <= v) want = static_cast<std::ptrdiff_t>(i);
            EXPECT_EQ(got.lastAtMost(v), want) << values.size() << " values, at most " << v;
        }
    }
}

// Partitions far longer than 16 bits count, and values past them, in one block.
TEST(Partitioning, StartsAndValuesPastSixteenBits) {
    Partitioning got; // [0, 0) then [0, 70000) [70000, 70005) [70005, 170005)
    const int lengths[] = {70000, 5, 100000}, values[] = {1, 70000, 2};
    got.appendPartitions(lengths, values, 3);
    got.insertText(0, 30000);
    got.setValue(0, 1 << 20);
    got.insertPartition(4, 150000, 65536);
    got.checkInvariants();
    ASSERT_EQ(got.partitions(), 5);
    const int starts[] = {0, 30000, 100000, 100005, 150000};
    const int wantValues[] = {1 << 20, 1, 70000, 2, 65536};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(got.positionFromPartition(i), starts[i]) << i;
        EXPECT_EQ(got.value(i), wantValues[i]) << i;
        EXPECT_EQ(got.partitionFromPosition(starts[i]), i) << i;
        if (i > 0) {
            EXPECT_EQ(got.partitionFromPosition(starts[i] - 1), i - 1) << i;
        }
    }
    EXPECT_EQ(got.end(), 200005);
    got.removePartitions(1, 2);
    got.checkInvariants();
    EXPECT_EQ(got.partitionFromPosition(100004), 0);
    EXPECT_EQ(got.positionFromPartition(1), 100005);
    EXPECT_EQ(got.value(2), 65536);
}

// The partition found last answers a look-up only inside its own span: every answer, by position
// or by counted position, is the same whatever was looked up before it, at the span's edges, in an
// empty partition and at the ends of the int range.
TEST(Partitioning, AnswersDoNotDependOnTheLookUpBefore) {
    Partitioning got; // [0, 4) [4, 4) [4, 9) [9, 12)
    const int lengths[] = {0, 5, 3};
    const int values[] = {1, 2, 3};
    got.insertText(0, 4);
    got.appendPartitions(lengths, values, 3);
    PartitionReference want;
    want.starts = {0, 4, 4, 9};
    want.end = 12;
    const int positions[] = {INT_MIN, -1, 0, 3, 4, 5, 8, 9, 11, 12, 13, 14, 15, 16, INT_MAX};
    for (int before : positions)
        for (int pos : positions)
            for (bool countedBefore : {false, true})
                for (bool counted : {false, true}) {
                    if (countedBefore)
                        got.partitionFromCountedPosition(before);
                    else
                        got.partitionFromPosition(before);
                    const int found =
                        counted ? got.partitionFromCountedPosition(pos) : got.partitionFromPosition(pos);
                    EXPECT_EQ(found, want.partitionOf(pos, counted))
                        << before << (countedBefore ? " counted" : "") << " then " << pos
                        << (counted ? " counted" : "");
                }
}

TEST(TextBuffer, RandomEditsWithBlocksOfEverySmallSize) {
    const char* pieces[] = {"a", "bc\rd", "\r", "xyz", "\r\r", "long line without a break", "p\rq\rr\rs\r"};
    for (int blockSize : {1, 2, 3, 4, 64}) {
        for (int lineBlockSize : {1, 3}) {
            SCOPED_TRACE(blockSize * 10 + lineBlockSize);
            std::mt19937 rng(static_cast<unsigned>(blockSize * 7 + lineBlockSize));
            TextBuffer got(blockSize, lineBlockSize);
            std::string want;
            for (int step = 0; step < 1500; ++step) {
                int len = static_cast<int>(want.size());
                int pos = below(rng, len + 1);
                if (below(rng, 3) == 0) {
                    int cut = below(rng, std::min(len - pos, 30) + 1);
                    got.erase(pos, cut);
                    want.erase(static_cast<std::size_t>(pos), static_cast<std::size_t>(cut));
                } else {
                    std::string piece = pieces[below(rng, 7)];
                    got.insert(pos, piece);
                    want.insert(static_cast<std::size_t>(pos), piece);
                }
                got.checkInvariants();
                if (step % 20 != 0) continue;
                ASSERT_EQ(got.text(0, got.length()), want);
                // Each line is one contiguous stretch and reads back whole.
                int line = 0;
                for (int p = 0; p <= got.length(); ++p) {
                    ASSERT_EQ(got.lineFromPosition(p), line) << p;
                    ASSERT_EQ(got.charAt(p), p < got.length() ? want[static_cast<std::size_t>(p)] : '\0');
                    if (p < got.length() && want[static_cast<std::size_t>(p)] == '\r') {
                        int start = got.lineStart(line);
                        ASSERT_EQ(got.lineEnd(line), p);
                        int pieces = 0;
                        got.forEachPiece(start, p + 1 - start,
                                         [&](const char*, int, int) { return ++pieces, true; });
                        ASSERT_LE(pieces, 2) << "a line lies in one block";
                        ASSERT_EQ(std::string(got.view(start, p - start)),
                                  want.substr(static_cast<std::size_t>(start),
                                              static_cast<std::size_t>(p - start)));
                        ++line;
                    }
                }
                ASSERT_EQ(got.lineCount(), line + 1);
                // Blocks of several lines stay near the block size: there are not many more than bytes call
                // for.
                ASSERT_LE(got.blockCount(), got.lineCount());
            }
        }
    }
}

namespace {

// Characters of a text the slow way: the start of each, decoded from the first byte on.
struct CharReference {
    std::vector<int> starts; // and the length last
    std::vector<bool> breaks;

    explicit CharReference(const std::string& text) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        for (std::size_t i = 0; i < text.size();) {
            char32_t c;
            std::size_t n = pm::utf8::decode(bytes + i, text.size() - i, &c);
            starts.push_back(static_cast<int>(i));
            breaks.push_back(text[i] == '\r');
            i += n ? n : 1;
        }
        starts.push_back(static_cast<int>(text.size()));
    }
    // The characters that end at or before pos, breaks counted width times.
    int charFrom(int pos, int width) const {
        int chars = 0;
        for (std::size_t i = 0; i + 1 < starts.size() && starts[i + 1] <= pos; ++i)
            chars += breaks[i] ? width : 1;
        return chars;
    }
};

} // namespace

TEST(TextBuffer, CharacterIndexMatchesADecodingFromTheStartAfterEveryEdit) {
    // Whole and partial sequences, so that edits make and break sequences at their edges.
    const char* pieces[] = {"a",    "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", "\xC3",
                            "\xA9", "\x82\xAC", "\r",           "x\ry\xE2",         "\xE2\x82\r\xAC"};
    const int kPieces = static_cast<int>(sizeof pieces / sizeof pieces[0]);
    for (int blockSize : {1, 3, 8, 64}) {
        SCOPED_TRACE(blockSize);
        std::mt19937 rng(static_cast<unsigned>(blockSize));
        TextBuffer got(blockSize, 2);
        std::string want;
        for (int step = 0; step < 1200; ++step) {
            const int len = static_cast<int>(want.size());
            const int pos = below(rng, len + 1);
            if (below(rng, 3) == 0) {
                const int cut = below(rng, std::min(len - pos, 12) + 1);
                got.erase(pos, cut);
                want.erase(static_cast<std::size_t>(pos), static_cast<std::size_t>(cut));
            } else {
                const std::string piece = pieces[below(rng, kPieces)];
                got.insert(pos, piece);
                want.insert(static_cast<std::size_t>(pos), piece);
            }
            // A conversion between edits, so that an answer kept from before an edit shows.
            got.charFromPosition(below(rng, len + 1), 2);
            got.checkInvariants();
            if (step % 10 != 0) continue;
            const CharReference ref(want);
            for (int width : {1, 2}) {
                SCOPED_TRACE(width);
                ASSERT_EQ(got.charCount(width), ref.charFrom(static_cast<int>(want.size()), width));
                for (int p = 0; p <= static_cast<int>(want.size()); ++p)
                    ASSERT_EQ(got.charFromPosition(p, width), ref.charFrom(p, width)) << p << " of " << want;
                // Every index back to its character's start (or into a break's second half).
                for (std::size_t i = 0, index = 0; i < ref.breaks.size(); ++i) {
                    TextBuffer::CharPosition at = got.positionFromChar(static_cast<int>(index), width);
                    ASSERT_EQ(at.pos, ref.starts[i]) << index;
                    ASSERT_FALSE(at.inBreak);
                    if (ref.breaks[i] && width == 2) {
                        at = got.positionFromChar(static_cast<int>(index) + 1, width);
                        ASSERT_EQ(at.pos, ref.starts[i]);
                        ASSERT_TRUE(at.inBreak);
                    }
                    index += ref.breaks[i] ? static_cast<std::size_t>(width) : 1;
                }
                ASSERT_EQ(got.positionFromChar(got.charCount(width), width).pos, got.length());
            }
        }
    }
}

TEST(TextBuffer, BlocksHoldWholeLinesAndALongLineAlone) {
    TextBuffer text(16);
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "line " + std::to_string(i % 10) + "\r"; // 7 bytes each
    text.insert(0, lines);
    // Two lines (14 bytes) fit a block of 16.
    EXPECT_EQ(text.blockCount(), 20);
    const std::string longLine(1000, 'x');
    text.insert(text.lineStart(10), longLine);
    EXPECT_EQ(text.blockCount(), 21) << "the long line takes a block of its own";
    EXPECT_EQ(text.text(0, text.length()), lines.substr(0, 70) + longLine + lines.substr(70));
    // Typing in the long line leaves the blocks as they are.
    for (int i = 0; i < 50; ++i)
        text.insert(text.lineStart(10) + 500, "y");
    EXPECT_EQ(text.blockCount(), 21);
    // Deleting the breaks around it joins it with its neighbours.
    text.erase(text.lineEnd(10), 1);
    text.erase(text.lineEnd(9), 1);
    EXPECT_EQ(text.lineCount(), 39);
    EXPECT_EQ(text.lineEnd(9) - text.lineStart(9), 6 + 1050 + 6 + 6);
    EXPECT_EQ(text.blockCount(), 20) << "the joined line alone, line 8 in a block of its own";
    text.erase(0, text.length());
    EXPECT_EQ(text.blockCount(), 1);
    EXPECT_EQ(text.length(), 0);
    EXPECT_EQ(text.lineCount(), 1);
    text.checkInvariants();
    // What goes in next is counted as in a fresh buffer: characters, lines, blocks.
    text.insert(0, lines.substr(0, 21) + "\xC3\xA9t\xE2\x82\xAC\r");
    text.checkInvariants();
    EXPECT_EQ(text.charCount(1), 21 + 4);
    EXPECT_EQ(text.lineCount(), 5);
    EXPECT_EQ(text.lineStart(3), 21);
    EXPECT_EQ(text.blockCount(), 2);
}

TEST(FormatRuns, RandomEditsWithBlocksOfEverySmallSize) {
    for (int blockSize : {1, 2, 3, 4}) {
        SCOPED_TRACE(blockSize);
        std::mt19937 rng(static_cast<unsigned>(blockSize));
        FormatRuns got(0, blockSize);
        std::vector<FormatId> want; // one format a byte
        for (int step = 0; step < 2000; ++step) {
            int len = static_cast<int>(want.size());
            int pos = below(rng, len + 1);
            int n = below(rng, std::min(len - pos, 12) + 1);
            FormatId f = below(rng, 3);
            switch (below(rng, 5)) {
            case 4: { // formats given again for a stretch: only what differs changes
                // Now and then most of the text, so that the runs are built again in one pass.
                const int stretch = step % 16 == 0 ? len - pos : n;
                std::vector<FormattedPiece> pieces;
                for (int left = stretch; left > 0;) {
                    int piece = std::min(left, below(rng, 4));
                    pieces.push_back(FormattedPiece{piece, below(rng, 3)});
                    left -= piece;
                }
                std::vector<FormatId> before = want;
                int at = pos;
                for (const FormattedPiece& p : pieces) {
                    std::fill(want.begin() + at, want.begin() + at + p.length, p.format);
                    at += p.length;
                }
                std::pair<int, int> changed = got.restyle(pos, pieces.data(), pieces.size());
                for (int i = 0; i < len; ++i)
                    if (before[static_cast<std::size_t>(i)] != want[static_cast<std::size_t>(i)]) {
                        ASSERT_GE(i, changed.first);
                        ASSERT_LT(i, changed.second);
                    }
                if (changed.first < changed.second) {
                    ASSERT_NE(before[static_cast<std::size_t>(changed.first)],
                              want[static_cast<std::size_t>(changed.first)]);
                    ASSERT_NE(before[static_cast<std::size_t>(changed.second - 1)],
                              want[static_cast<std::size_t>(changed.second - 1)]);
                }
                break;
            }
            case 0:
                got.erase(pos, n);
                want.erase(want.begin() + pos, want.begin() + pos + n);
                break;
            case 1:
                got.setFormat(pos, n, f);
                std::fill(want.begin() + pos, want.begin() + pos + n, f);
                break;
            case 2: {
                std::vector<FormattedPiece> pieces{{1 + below(rng, 3), f},
                                                   {1 + below(rng, 3), below(rng, 3)}};
                got.append(pieces.data(), pieces.size());
                for (const FormattedPiece& p : pieces)
                    want.insert(want.end(), static_cast<std::size_t>(p.length), p.format);
                break;
            }
            default:
                got.insert(pos, n + 1, f);
                want.insert(want.begin() + pos, static_cast<std::size_t>(n + 1), f);
            }
            ASSERT_EQ(got.length(), static_cast<int>(want.size()));
            got.checkInvariants();
            if (step % 10 != 0) continue;
            for (int i = 0; i < got.length(); ++i) {
                ASSERT_EQ(got.formatAt(i), want[static_cast<std::size_t>(i)]) << i;
                ASSERT_EQ(got.runAt(i).format, want[static_cast<std::size_t>(i)]) << i;
            }
            // Runs cover the text exactly and never hold two equal neighbours.
            int end = 0;
            for (int i = 0; i < got.runCount(); ++i) {
                pm::richedit::Run run = got.run(i);
                ASSERT_EQ(run.start, end);
                if (i > 0) {
                    ASSERT_NE(run.format, got.run(i - 1).format);
                }
                end = run.end;
            }
            ASSERT_EQ(end, got.length());
        }
    }
}

// A format set over a stretch splits the runs it starts or ends inside and merges with neighbours
// of the same format; the texts give one format a byte.
TEST(FormatRuns, SetFormatSplitsAndMergesAtRunBoundaries) {
    const struct {
        const char* name;
        const char* before;
        int pos, len;
        FormatId format;
        const char* after;
    } cases[] = {
        {"inside a run", "000011112222", 5, 2, 2, "000012212222"},
        {"inside a run, its own format", "000011112222", 5, 2, 1, "000011112222"},
        {"a run's start, as the run before", "000011112222", 4, 2, 0, "000000112222"},
        {"a run's end, as the run after", "000011112222", 6, 2, 2, "000011222222"},
        {"a whole run, as the run before", "000011112222", 4, 4, 0, "000000002222"},
        {"a whole run, as both neighbours", "000011110000", 4, 4, 0, "000000000000"},
        {"over several runs", "000011112222", 2, 8, 1, "001111111122"},
        {"the text's start", "000011112222", 0, 2, 1, "110011112222"},
        {"the text's end", "000011112222", 10, 2, 1, "000011112211"},
        {"one byte runs", "010101", 1, 1, 0, "000101"},
    };
    for (int blockSize : {1, 2, 1024})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(blockSize));
            FormatRuns got(0, blockSize);
            std::vector<FormattedPiece> pieces;
            for (const char* b = c.before; *b; ++b)
                pieces.push_back(FormattedPiece{1, *b - '0'});
            got.append(pieces.data(), pieces.size());
            got.setFormat(c.pos, c.len, c.format);
            got.checkInvariants();
            std::string after;
            int changes = 0;
            for (int i = 0; i < got.length(); ++i) {
                after += static_cast<char>('0' + got.runAt(i).format);
                changes +=
                    i > 0 && after[static_cast<std::size_t>(i)] != after[static_cast<std::size_t>(i) - 1];
            }
            EXPECT_EQ(after, c.after);
            EXPECT_EQ(got.runCount(), changes + 1);
        }
}

TEST(SplitVector, SegmentsWithTheGapAtEveryPosition) {
    const std::string text = "0123456789abcdef";
    for (std::size_t gap = 0; gap <= text.size(); ++gap) {
        // The text after the gap first, then the text before it: the gap ends up between.
        SplitVector<char> v;
        v.insert(0, text.data() + gap, text.size() - gap);
        v.insert(0, text.data(), gap);
        for (std::size_t pos = 0; pos <= text.size(); ++pos) {
            for (std::size_t n = 0; pos + n <= text.size(); ++n) {
                std::string got;
                int segments = 0;
                v.forEachSegment(pos, n, [&](const char* bytes, std::size_t count) {
                    got.append(bytes, count);
                    ++segments;
                });
                ASSERT_EQ(got, text.substr(pos, n)) << gap << " " << pos << " " << n;
                ASSERT_LE(segments, pos < gap && pos + n > gap ? 2 : 1);
            }
        }
    }
}

TEST(SplitVector, LastAtMostWithTheGapAtEveryPosition) {
    const std::vector<int> values = {0, 2, 2, 5, 7, 7, 7, 9};
    const std::size_t n = values.size();
    for (std::size_t gap = 0; gap <= n; ++gap) {
        SplitVector<int> v;
        v.insert(0, values.data() + gap, n - gap);
        v.insert(0, values.data(), gap);
        for (std::size_t first = 0; first <= n; ++first) {
            for (std::size_t end = first; end <= n; ++end) {
                for (int x = -1; x <= 10; ++x) {
                    std::ptrdiff_t want = static_cast<std::ptrdiff_t>(first) - 1;
                    for (std::size_t i = first; i < end; ++i)
                        if (values[i] <= x) want = static_cast<std::ptrdiff_t>(i);
                    ASSERT_EQ(v.lastAtMost(first, end, x), want)
                        << gap << " " << first << " " << end << " " << x;
                }
            }
        }
    }
}
