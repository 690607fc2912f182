#pragma once
// The bytes of a rich-edit text with an index of line starts. A line break is stored as one CR
// byte; positions count bytes. Lines are found from positions, and positions from lines, in
// O(log n).
//
// The bytes are kept in blocks of whole lines, each block a gap buffer of about blockSize bytes
// (a line longer than that is a block of its own), so an edit anywhere moves bytes of one block
// only, and a line is always contiguous in one block. Edits cost O(edit) plus the number of line
// breaks they add or remove.
//
// Beside the byte starts of the blocks it keeps their character starts: a character is a valid
// UTF-8 sequence or any other byte, a line break one. As every block but the last ends with a
// break, no sequence spans two blocks and a block's characters are counted from its own bytes.
// Conversions between positions and characters find the block in O(log n) and walk inside it only
// when it holds a sequence of several bytes, from the last conversion when that was in the same
// block; no text is copied. An edit recounts the few bytes around it.

#include "platform/richedit/partitioning.h"
#include "platform/richedit/split_vector.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pm::richedit {

class TextBuffer {
public:
    static constexpr int kDefaultBlockSize = 1 << 14;

    // blockSize: the bytes a block of several lines grows to before it is split (tests make it
    // tiny); lineBlockSize: the line index's block size.
    explicit TextBuffer(int blockSize = kDefaultBlockSize,
                        int lineBlockSize = Partitioning::kDefaultBlockSize);

    int length() const { return m_starts.positionFromPartition(m_starts.partitions()); }
    int lineCount() const { return m_lines.partitions(); }
    int lineStart(int line) const;
    // The position after the line's last byte, before its break.
    int lineEnd(int line) const;
    int lineFromPosition(int pos) const {
        // A position past the end lies after the last line start too: it finds the last line.
        return pos <= 0 ? 0 : m_lines.partitionFromPosition(pos);
    }
    // The line holding a position of the model in which every line break takes two positions.
    int lineFromCountedPosition(int pos) const { return m_lines.partitionFromCountedPosition(pos); }
    struct LineSpan {
        int line;
        int start;
        int end; // as lineEnd gives it
    };
    // The line lineFromCountedPosition gives, with its start and end, in one look-up.
    LineSpan lineSpanFromCountedPosition(int pos) const {
        const Partitioning::Located found = m_lines.locateCounted(pos);
        return LineSpan{found.partition, found.start,
                        found.partition + 1 < lineCount() ? found.end - 1 : length()};
    }
    char charAt(int pos) const;

    // Characters, each line break counted breakWidth times (2: as CR LF).
    int charCount(int breakWidth = 1) const {
        return m_chars.positionFromPartition(m_chars.partitions()) + (breakWidth - 1) * (lineCount() - 1);
    }
    // Whether every character is one byte, so that every position starts one.
    bool singleByteChars() const { return charCount() == length(); }
    // The characters that end at or before pos: a position inside a sequence gives the index of the
    // character it is in.
    int charFromPosition(int pos, int breakWidth = 1) const;
    struct CharPosition {
        int pos;
        bool inBreak; // the index falls between the two halves of a break counted twice
    };
    // The position where character `index` starts: 0 below the first, length() from charCount() on.
    CharPosition positionFromChar(int index, int breakWidth = 1) const;

    std::string text(int pos, int len) const;
    // A contiguous view of [pos, pos + len), valid until the next edit or the next view. Within one
    // line it points into the text itself; a range over several lines may be copied.
    std::string_view view(int pos, int len);
    // Calls f(bytes, count, position) for each contiguous stretch of [pos, pos + len) in order,
    // while f returns true.
    template <class F> void forEachPiece(int pos, int len, F f) const;

    // Inserts bytes in which every line break is already a single CR.
    void insert(int pos, std::string_view bytes);
    void erase(int pos, int len);
    void clear();

    int blockCount() const { return static_cast<int>(m_blocks.size()); }

    // Checks, through PM_ASSERT, that the blocks hold whole lines (each but the last ends with a
    // break, a block past the block size holds one line), their spans match their bytes, and the
    // line index has one line start after each break. A pass over the whole text: for tests.
    void checkInvariants() const;

private:
    // A walk over a block's characters: where it stands, the characters and the breaks passed.
    struct CharWalk {
        int offset = 0;
        int chars = 0;
        int breaks = 0;
    };

    // Walks the characters of bytes from a character start, each read with nothing past limit:
    // takes each character that ends at or before stopOffset while the count (breaks counted
    // breakWidth times) stays at or below stopCount.
    static CharWalk walkChars(const SplitVector<char>& bytes, CharWalk at, int limit, int stopOffset,
                              int stopCount, int breakWidth);
    // The characters of bytes [from, to) read alone.
    static int countChars(const SplitVector<char>& bytes, int from, int to);

    // The block holding pos: the one found last when pos lies in it (its bounds are read again, so
    // no edit has to forget it).
    int blockAt(int pos) const {
        const int last = m_lastBlock;
        if (last < blockCount() && pos >= blockStart(last) && pos < blockEnd(last)) return last;
        return m_lastBlock = m_starts.partitionFromPosition(pos);
    }
    int blockChars(int block) const {
        return m_chars.positionFromPartition(block + 1) - m_chars.positionFromPartition(block);
    }
    // The characters before the block, each break counted breakWidth times.
    int countedCharStart(int block, int breakWidth) const;
    int countedBlockOf(int index, int breakWidth) const;
    // Where a walk inside the block may start: its start, or where the last walk ended when that
    // was in the block and not past the target (chars counted as breakWidth gives them).
    CharWalk walkStart(int block, int offset, int counted, int breakWidth) const;
    // Recounts the block's characters around an edit: from a character start before `from` to one
    // after `to` (offsets in the block), before and after edit() changes [from, to) into toNew - from bytes.
    template <class Edit> void recountAround(int block, int from, int to, int toNew, Edit edit);
    int blockStart(int block) const { return m_starts.positionFromPartition(block); }
    int blockEnd(int block) const { return m_starts.positionFromPartition(block + 1); }
    // Whether a line starts strictly inside the block, so that it can be split.
    bool holdsSeveralLines(int block) const;
    // Cuts a block grown past the block size into blocks of whole lines.
    void split(int block);
    // Puts blocks of whole lines cut from the parts, read as one text, in the block's place.
    void cut(int block, std::initializer_list<std::string_view> parts);
    void joinWithNext(int block);
    // After an erase at pos: the block before pos ends with a break again, and small blocks join.
    void mendAfterErase(int pos);

    int m_blockSize;
    std::vector<SplitVector<char>> m_blocks;
    StepPartitioning m_starts; // block b holds the bytes [start b, start b+1)
    StepPartitioning m_chars;  // and the characters [chars b, chars b+1)
    // Where the last walk inside a block ended (block -1: none); every edit forgets it.
    mutable int m_walkBlock = -1;
    mutable CharWalk m_walk;
    mutable int m_lastBlock = 0; // the block blockAt found last
    Partitioning m_lines;
    std::string m_joined; // the bytes of a view over several blocks
};

template <class F> void TextBuffer::forEachPiece(int pos, int len, F f) const {
    int end = pos + len;
    for (int block = blockAt(pos); pos < end && block < blockCount(); ++block) {
        int start = blockStart(block);
        int stop = std::min(end, blockEnd(block));
        bool going = true;
        m_blocks[static_cast<std::size_t>(block)].forEachSegment(
            static_cast<std::size_t>(pos - start), static_cast<std::size_t>(stop - pos),
            [&](const char* bytes, std::size_t count) {
                if (going) going = f(bytes, static_cast<int>(count), pos);
                pos += static_cast<int>(count);
            });
        if (!going) return;
    }
}

// Turns CR LF, lone LF and lone CR into the stored single CR.
std::string normalizeLineBreaks(std::string_view text);
// The line breaks (CRs) in stored bytes.
int countBreaks(std::string_view stored);

} // namespace pm::richedit
