#include "platform/richedit/text_buffer.h"

#include "platform/win/pm_assert.h"
#include "platform/win/utf8.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace pm::richedit {
namespace {

// Stretches of bytes read as one text.
class JoinedBytes {
public:
    explicit JoinedBytes(std::initializer_list<std::string_view> parts) : m_parts(parts) {
        for (std::string_view part : m_parts)
            m_size += part.size();
    }
    std::size_t size() const { return m_size; }
    // The position after the first CR at or after at, or the size.
    std::size_t lineEnd(std::size_t at) const {
        std::size_t start = 0;
        for (std::string_view part : m_parts) {
            if (at < start + part.size()) {
                const char* from = part.data() + (at - start);
                if (const void* br = std::memchr(from, '\r', part.size() - (at - start)))
                    return start + static_cast<std::size_t>(static_cast<const char*>(br) - part.data()) + 1;
                at = start + part.size();
            }
            start += part.size();
        }
        return m_size;
    }
    // Appends the bytes [from, to) to block.
    void copy(std::size_t from, std::size_t to, SplitVector<char>& block) const {
        block.reserveMore(to - from);
        std::size_t start = 0;
        for (std::string_view part : m_parts) {
            const std::size_t lo = std::max(from, start), hi = std::min(to, start + part.size());
            if (lo < hi) block.insert(block.size(), part.data() + (lo - start), hi - lo);
            start += part.size();
        }
    }

private:
    std::vector<std::string_view> m_parts;
    std::size_t m_size = 0;
};

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kCrBytes = 0x0D0D0D0D0D0D0D0DULL;

// The CR bytes among eight bytes.
int breaksIn(std::uint64_t word) {
    const std::uint64_t v = word ^ kCrBytes;
    // One high bit in each byte that was a CR: the bytes' sum, made in the top byte by one
    // multiplication (a count of bits would call a library function on machines without one).
    const std::uint64_t marks = ~(((v & kLowBits) + kLowBits) | v | kLowBits);
    return static_cast<int>(((marks >> 7) * 0x0101010101010101ULL) >> 56);
}

// The bytes of the character that starts at p, reading at most n.
int characterBytes(const unsigned char* p, std::size_t n) {
    char32_t c;
    const std::size_t k = utf8::decode(p, n, &c);
    return k ? static_cast<int>(k) : 1;
}

bool isContinuationAt(const SplitVector<char>& bytes, int i) {
    return utf8::isContinuation(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]));
}

// A character start at or before at that stays one whatever the bytes from at on become: a byte
// that no sequence continues, or a place after three continuation bytes (no sequence is longer
// than four). The bytes' start is one.
int charStartBefore(const SplitVector<char>& bytes, int at) {
    for (int q = at - 1; q >= at - 3; --q) {
        if (q <= 0) return 0;
        if (!isContinuationAt(bytes, q)) return q;
    }
    return at;
}

// A character start at or after at that stays one whatever the bytes before at become.
int charStartAfter(const SplitVector<char>& bytes, int at) {
    const int size = static_cast<int>(bytes.size());
    for (int q = at; q < at + 3; ++q) {
        if (q >= size) return size;
        if (!isContinuationAt(bytes, q)) return q;
    }
    return at + 3;
}

} // namespace

TextBuffer::CharWalk TextBuffer::walkChars(const SplitVector<char>& bytes, CharWalk at, int limit,
                                           int stopOffset, int stopCount, int breakWidth) {
    const int extra = breakWidth - 1;
    int counted = at.chars + extra * at.breaks;
    while (at.offset < stopOffset) {
        std::size_t stretchEnd = 0;
        const auto* base = reinterpret_cast<const unsigned char*>(
                               bytes.stretchAt(static_cast<std::size_t>(at.offset), &stretchEnd)) -
                           at.offset;
        const int end = std::min(static_cast<int>(stretchEnd), stopOffset);
        int i = at.offset;
        while (i < end) {
            // Eight ASCII bytes at a time.
            std::uint64_t word;
            if (i + 8 <= end && (std::memcpy(&word, base + i, 8), (word & kHighBits) == 0)) {
                const int breaks = breaksIn(word);
                if (counted + 8 + extra * breaks <= stopCount) {
                    at.chars += 8;
                    at.breaks += breaks;
                    counted += 8 + extra * breaks;
                    i += 8;
                    continue;
                }
            }
            const unsigned char lead = base[i];
            int length = 1;
            if (lead >= 0x80) {
                const int room = std::min(limit, static_cast<int>(bytes.size())) - i;
                if (i + 4 <= static_cast<int>(stretchEnd) || room <= static_cast<int>(stretchEnd) - i) {
                    length = characterBytes(base + i, static_cast<std::size_t>(std::min(room, 4)));
                } else {
                    // A sequence across the gap.
                    unsigned char four[4];
                    const int n = std::min(room, 4);
                    for (int k = 0; k < n; ++k)
                        four[k] = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i + k)]);
                    length = characterBytes(four, static_cast<std::size_t>(n));
                }
            }
            const int width = lead == '\r' ? breakWidth : 1;
            if (i + length > stopOffset || counted + width > stopCount) {
                at.offset = i;
                return at;
            }
            ++at.chars;
            at.breaks += lead == '\r';
            counted += width;
            i += length;
        }
        at.offset = i;
    }
    return at;
}

int TextBuffer::countChars(const SplitVector<char>& bytes, int from, int to) {
    return walkChars(bytes, CharWalk{from, 0, 0}, to, to, INT_MAX, 1).chars;
}

TextBuffer::TextBuffer(int blockSize, int lineBlockSize)
    : m_blockSize(std::max(1, blockSize)), m_blocks(1), m_lines(lineBlockSize) {}

int TextBuffer::lineStart(int line) const {
    if (line <= 0) return 0;
    if (line >= lineCount()) return length();
    return m_lines.positionFromPartition(line);
}

int TextBuffer::lineEnd(int line) const {
    if (line < 0) return 0;
    if (line >= lineCount() - 1) return length();
    return m_lines.positionFromPartition(line + 1) - 1;
}

char TextBuffer::charAt(int pos) const {
    if (pos < 0 || pos >= length()) return '\0';
    int block = blockAt(pos);
    return m_blocks[static_cast<std::size_t>(block)][static_cast<std::size_t>(pos - blockStart(block))];
}

int TextBuffer::countedCharStart(int block, int breakWidth) const {
    const int chars = m_chars.positionFromPartition(block);
    return breakWidth == 1 ? chars : chars + (breakWidth - 1) * lineFromPosition(blockStart(block));
}

TextBuffer::CharWalk TextBuffer::walkStart(int block, int offset, int counted, int breakWidth) const {
    if (m_walkBlock == block && m_walk.offset <= offset &&
        m_walk.chars + (breakWidth - 1) * m_walk.breaks <= counted)
        return m_walk;
    return CharWalk{};
}

int TextBuffer::charFromPosition(int pos, int breakWidth) const {
    pos = std::clamp(pos, 0, length());
    const int breaks = breakWidth == 1 ? 0 : (breakWidth - 1) * lineFromPosition(pos);
    if (pos == length()) return charCount() + breaks;
    const int block = blockAt(pos);
    const int offset = pos - blockStart(block);
    int chars = offset;
    // A block of single-byte characters needs no walk.
    if (blockChars(block) != blockEnd(block) - blockStart(block)) {
        const CharWalk walk = walkChars(m_blocks[static_cast<std::size_t>(block)],
                                        walkStart(block, offset, INT_MAX, 1), INT_MAX, offset, INT_MAX, 1);
        m_walkBlock = block;
        m_walk = walk;
        chars = walk.chars;
    }
    return m_chars.positionFromPartition(block) + chars + breaks;
}

// The last block whose counted start is at or before index. Positions are mostly asked in order:
// the block of the last walk, or the one after it, is tried before a search.
int TextBuffer::countedBlockOf(int index, int breakWidth) const {
    const int count = blockCount();
    auto holds = [&](int block) {
        return block >= 0 && block < count && countedCharStart(block, breakWidth) <= index &&
               (block + 1 == count || countedCharStart(block + 1, breakWidth) > index);
    };
    if (holds(m_walkBlock)) return m_walkBlock;
    if (holds(m_walkBlock + 1)) return m_walkBlock + 1;
    int lo = 0, hi = count - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (countedCharStart(mid, breakWidth) <= index)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

TextBuffer::CharPosition TextBuffer::positionFromChar(int index, int breakWidth) const {
    if (index <= 0) return CharPosition{0, false};
    if (index >= charCount(breakWidth)) return CharPosition{length(), false};
    const int block =
        breakWidth == 1 ? m_chars.partitionFromPosition(index) : countedBlockOf(index, breakWidth);
    const int target = index - countedCharStart(block, breakWidth);
    const int size = blockEnd(block) - blockStart(block);
    if (breakWidth == 1 && blockChars(block) == size) return CharPosition{blockStart(block) + target, false};
    const CharWalk walk =
        walkChars(m_blocks[static_cast<std::size_t>(block)], walkStart(block, size, target, breakWidth),
                  INT_MAX, size, target, breakWidth);
    m_walkBlock = block;
    m_walk = walk;
    const bool inBreak = walk.chars + (breakWidth - 1) * walk.breaks < target;
    return CharPosition{blockStart(block) + walk.offset, inBreak};
}

template <class Edit> void TextBuffer::recountAround(int block, int from, int to, int toNew, Edit edit) {
    SplitVector<char>& bytes = m_blocks[static_cast<std::size_t>(block)];
    const int start = charStartBefore(bytes, from);
    const int end = charStartAfter(bytes, to);
    const int before = countChars(bytes, start, end);
    edit(bytes);
    m_chars.insertText(block, countChars(bytes, start, end + toNew - to) - before);
}

std::string TextBuffer::text(int pos, int len) const {
    pos = std::clamp(pos, 0, length());
    len = std::clamp(len, 0, length() - pos);
    std::string out;
    out.reserve(static_cast<std::size_t>(len));
    forEachPiece(pos, len, [&out](const char* bytes, int count, int) {
        out.append(bytes, static_cast<std::size_t>(count));
        return true;
    });
    return out;
}

std::string_view TextBuffer::view(int pos, int len) {
    pos = std::clamp(pos, 0, length());
    len = std::clamp(len, 0, length() - pos);
    if (len == 0) return {};
    int block = blockAt(pos);
    int start = blockStart(block);
    if (pos + len > blockEnd(block)) {
        m_joined = text(pos, len);
        return m_joined;
    }
    SplitVector<char>& bytes = m_blocks[static_cast<std::size_t>(block)];
    return {bytes.rangePointer(static_cast<std::size_t>(pos - start), static_cast<std::size_t>(len)),
            static_cast<std::size_t>(len)};
}

void TextBuffer::insert(int pos, std::string_view bytes) {
    if (bytes.empty()) return;
    m_walkBlock = -1;
    pos = std::clamp(pos, 0, length());
    int n = static_cast<int>(bytes.size());
    int line = lineFromPosition(pos);
    m_lines.insertText(line, n);
    // The new line starts go in at once: a long text's many lines make whole blocks of them.
    std::vector<int> starts;
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) != nullptr;
         ++p)
        starts.push_back(pos + static_cast<int>(p - bytes.data()) + 1);
    if (!starts.empty()) {
        const std::vector<int> values(starts.size(), 0);
        m_lines.insertPartitions(line + 1, starts.data(), values.data(), static_cast<int>(starts.size()));
    }
    // At a block boundary the text begins the later block's first line.
    int block = blockAt(pos);
    SplitVector<char>& target = m_blocks[static_cast<std::size_t>(block)];
    const std::size_t at = static_cast<std::size_t>(pos - blockStart(block));
    m_starts.insertText(block, n);
    if (n <= m_blockSize) {
        const int offset = static_cast<int>(at);
        recountAround(block, offset, offset, offset + n,
                      [&](SplitVector<char>& b) { b.insert(at, bytes.data(), bytes.size()); });
        if (static_cast<int>(target.size()) > m_blockSize && holdsSeveralLines(block)) split(block);
        return;
    }
    // A long text is cut into blocks where it lies, not first copied into the one it goes in.
    const std::string_view old(target.rangePointer(0, target.size()), target.size());
    cut(block, {old.substr(0, at), bytes, old.substr(at)});
}

bool TextBuffer::holdsSeveralLines(int block) const {
    int first = lineFromPosition(blockStart(block));
    return first + 1 < lineCount() && lineStart(first + 1) < blockEnd(block);
}

void TextBuffer::split(int block) {
    SplitVector<char>& whole = m_blocks[static_cast<std::size_t>(block)];
    cut(block, {std::string_view(whole.rangePointer(0, whole.size()), whole.size())});
}

void TextBuffer::cut(int block, std::initializer_list<std::string_view> parts) {
    const JoinedBytes bytes(parts);
    // Whole lines go into a block while it stays within the block size; a longer line alone.
    std::vector<std::size_t> cuts;
    std::size_t blockBegin = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t lineEnd = bytes.lineEnd(at);
        if (at > blockBegin && lineEnd - blockBegin > static_cast<std::size_t>(m_blockSize)) {
            cuts.push_back(at);
            blockBegin = at;
        }
        at = lineEnd;
    }
    cuts.push_back(bytes.size());
    std::vector<SplitVector<char>> pieces(cuts.size());
    std::size_t from = 0;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        bytes.copy(from, cuts[i], pieces[i]);
        from = cuts[i];
    }
    int start = blockStart(block);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        m_starts.insertPartition(block + static_cast<int>(i) + 1, start + static_cast<int>(cuts[i]));
    // The pieces hold whole lines: their characters add up to the block's.
    std::vector<int> chars(pieces.size());
    int total = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        total += chars[i] = countChars(pieces[i], 0, static_cast<int>(pieces[i].size()));
    m_chars.insertText(block, total - blockChars(block));
    for (std::size_t i = 0, charStart = static_cast<std::size_t>(m_chars.positionFromPartition(block));
         i + 1 < pieces.size(); ++i) {
        charStart += static_cast<std::size_t>(chars[i]);
        m_chars.insertPartition(block + static_cast<int>(i) + 1, static_cast<int>(charStart));
    }
    m_blocks[static_cast<std::size_t>(block)] = std::move(pieces[0]);
    m_blocks.insert(m_blocks.begin() + block + 1, std::make_move_iterator(pieces.begin() + 1),
                    std::make_move_iterator(pieces.end()));
}

void TextBuffer::erase(int pos, int len) {
    pos = std::clamp(pos, 0, length());
    len = std::clamp(len, 0, length() - pos);
    if (len == 0) return;
    // All of it: nothing is left to count or mend (a text replaced whole goes this way).
    if (len == length()) {
        clear();
        return;
    }
    m_walkBlock = -1;
    int first = lineFromPosition(pos);
    // Line starts in (pos, pos + len] lose the break before them.
    int last = m_lines.partitionFromPosition(pos + len);
    if (last > first) m_lines.removePartitions(first + 1, last - first);
    m_lines.insertText(first, -len);
    for (int block = blockAt(pos), left = len; left > 0;) {
        SplitVector<char>& bytes = m_blocks[static_cast<std::size_t>(block)];
        int at = pos - blockStart(block);
        int n = std::min(left, static_cast<int>(bytes.size()) - at);
        recountAround(block, at, at + n, at, [&](SplitVector<char>& b) {
            b.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
        });
        m_starts.insertText(block, -n);
        left -= n;
        if (!bytes.empty() || m_blocks.size() == 1) {
            ++block;
            continue;
        }
        // An emptied block goes; its neighbour's span takes its place.
        m_starts.removePartition(block == 0 ? 1 : block);
        m_chars.removePartition(block == 0 ? 1 : block);
        m_blocks.erase(m_blocks.begin() + block);
    }
    mendAfterErase(pos);
}

void TextBuffer::mendAfterErase(int pos) {
    int block = blockAt(pos > 0 ? pos - 1 : 0);
    bool last = block + 1 == blockCount();
    // The break that ended the block went with the erased text: its last line goes on in the next.
    if (!last && pos > 0 && blockEnd(block) == pos && charAt(pos - 1) != '\r') {
        joinWithNext(block);
    } else if (!last &&
               static_cast<int>(m_blocks[static_cast<std::size_t>(block)].size() +
                                m_blocks[static_cast<std::size_t>(block) + 1].size()) <= m_blockSize / 2) {
        joinWithNext(block);
    } else if (block > 0 &&
               static_cast<int>(m_blocks[static_cast<std::size_t>(block)].size() +
                                m_blocks[static_cast<std::size_t>(block) - 1].size()) <= m_blockSize / 2) {
        joinWithNext(block - 1);
    }
}

void TextBuffer::joinWithNext(int block) {
    SplitVector<char>& next = m_blocks[static_cast<std::size_t>(block) + 1];
    SplitVector<char>& bytes = m_blocks[static_cast<std::size_t>(block)];
    const int join = static_cast<int>(bytes.size());
    bytes.insert(bytes.size(), next.rangePointer(0, next.size()), next.size());
    m_starts.removePartition(block + 1);
    m_blocks.erase(m_blocks.begin() + block + 1);
    // Without a break at its end, the first block's last bytes may now begin a sequence that the
    // second one's first bytes end.
    const int start = charStartBefore(bytes, join), end = charStartAfter(bytes, join);
    m_chars.removePartition(block + 1);
    m_chars.insertText(block, countChars(bytes, start, end) - countChars(bytes, start, join) -
                                  countChars(bytes, join, end));
    if (static_cast<int>(bytes.size()) > m_blockSize && holdsSeveralLines(block)) split(block);
}

void TextBuffer::checkInvariants() const {
    m_starts.checkInvariants();
    m_lines.checkInvariants();
    m_chars.checkInvariants();
    const int blocks = blockCount();
    PM_ASSERT(blocks >= 1 && m_starts.partitions() == blocks && m_chars.partitions() == blocks);
    PM_ASSERT(m_lines.end() == length());
    int breaks = 0;
    for (int block = 0; block < blocks; ++block) {
        const SplitVector<char>& bytes = m_blocks[static_cast<std::size_t>(block)];
        const int size = static_cast<int>(bytes.size());
        PM_ASSERT(size == blockEnd(block) - blockStart(block));
        PM_ASSERT(blockChars(block) == countChars(bytes, 0, size));
        PM_ASSERT(size > 0 || blocks == 1);
        PM_ASSERT(block + 1 == blocks || bytes[static_cast<std::size_t>(size) - 1] == '\r');
        PM_ASSERT(size <= m_blockSize || !holdsSeveralLines(block));
        bytes.forEachSegment(0, bytes.size(), [&breaks](const char* piece, std::size_t n) {
            breaks += static_cast<int>(std::count(piece, piece + n, '\r'));
        });
    }
    PM_ASSERT(lineCount() == breaks + 1);
    for (int line = 1; line < lineCount(); ++line)
        PM_ASSERT(charAt(lineStart(line) - 1) == '\r');
}

void TextBuffer::clear() {
    m_blocks.assign(1, SplitVector<char>());
    m_walkBlock = -1;
    m_starts.clear();
    m_chars.clear();
    m_lines.clear();
}

int countBreaks(std::string_view stored) {
    int n = 0;
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= stored.size(); i += 8) {
        std::memcpy(&word, stored.data() + i, 8);
        n += breaksIn(word);
    }
    for (; i < stored.size(); ++i)
        n += stored[i] == '\r';
    return n;
}

std::string normalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Text goes over a line at a time: an LF after a CR is dropped, an LF alone becomes a CR.
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* p = begin; p < end;) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = lf ? lf : end;
        out.append(p, static_cast<std::size_t>(stop - p));
        if (!lf) break;
        if (lf == begin || lf[-1] != '\r') out.push_back('\r');
        p = lf + 1;
    }
    return out;
}

} // namespace pm::richedit
