#include "platform/richedit/partitioning.h"

#include "platform/win/pm_assert.h"

#include <algorithm>
#include <utility>

namespace pm::richedit {

Partitioning::Partitioning(int blockSize) : m_blockSize(std::max(1, blockSize)) {
    clear();
}

void Partitioning::clear() {
    forgetFound();
    m_blocks.assign(1, Block{{0}, {0}});
    m_count = 1;
    m_bases.clear();
    m_firsts.clear();
    forgetBlock();
    m_firsts.insertText(0, 1);
    forgetBlock();
}

Partitioning::Place Partitioning::placeOf(int partition) const {
    if (partition >= m_block.first && partition < m_block.next)
        return Place{m_block.block, partition - m_block.first};
    const int block = m_firsts.partitionFromPosition(partition);
    m_block = BlockFound{block, blockFirst(block), blockFirst(block + 1)};
    return Place{block, partition - m_block.first};
}

int Partitioning::positionFromPartition(int partition) const {
    if (partition >= m_count) return end();
    Place at = placeOf(std::max(0, partition));
    return blockBase(at.block) +
           m_blocks[static_cast<std::size_t>(at.block)].starts[static_cast<std::size_t>(at.index)];
}

bool Partitioning::foundNext(int pos, int counted) const {
    // Only where that costs no search: the next partition in the block found last.
    const int next = m_found.partition + 1;
    if (m_found.start == kNowhere || next < m_block.first || next >= m_block.next) return false;
    const Span s = span(next);
    if (static_cast<unsigned>(pos) - static_cast<unsigned>(s.start + counted * next) >=
        static_cast<unsigned>(s.end - s.start + counted))
        return false;
    m_found = Found{next, s.start, s.end, s.value};
    return true;
}

Partitioning::Located Partitioning::search(int pos) const {
    if (foundNext(pos, 0)) return m_found;
    const int block = m_bases.partitionFromPosition(pos);
    const Block& b = m_blocks[static_cast<std::size_t>(block)];
    const int base = blockBase(block);
    const std::size_t index =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, b.starts.lastAtMost(pos - base)));
    const int end = index + 1 < b.starts.size() ? base + b.starts[index + 1] : blockBase(block + 1);
    m_block = BlockFound{block, blockFirst(block), blockFirst(block + 1)};
    m_found = Found{m_block.first + static_cast<int>(index), base + b.starts[index], end, b.values[index]};
    return m_found;
}

Partitioning::Located Partitioning::searchCounted(int pos) const {
    if (foundNext(pos, 1)) return m_found;
    // The last block whose first partition lies at or before pos (the one found last, when pos is
    // in it), then the last partition in it.
    int lo = m_block.block;
    const bool inFound =
        m_block.next > m_block.first && blockBase(lo) + m_block.first <= pos &&
        (lo + 1 == static_cast<int>(m_blocks.size()) || pos < blockBase(lo + 1) + m_block.next);
    if (!inFound) {
        lo = 0;
        int hi = static_cast<int>(m_blocks.size()) - 1;
        while (lo < hi) {
            int mid = lo + (hi - lo + 1) / 2;
            if (blockBase(mid) + blockFirst(mid) <= pos)
                lo = mid;
            else
                hi = mid - 1;
        }
        m_block = BlockFound{lo, blockFirst(lo), blockFirst(lo + 1)};
    }
    const Block& b = m_blocks[static_cast<std::size_t>(lo)];
    int rel = pos - blockBase(lo) - blockFirst(lo);
    int first = 0, last = b.size() - 1;
    while (first < last) {
        int mid = first + (last - first + 1) / 2;
        if (b.starts[static_cast<std::size_t>(mid)] + mid <= rel)
            first = mid;
        else
            last = mid - 1;
    }
    const int base = blockBase(lo);
    const std::size_t index = static_cast<std::size_t>(first);
    const int end = index + 1 < b.starts.size() ? base + b.starts[index + 1] : blockBase(lo + 1);
    m_found = Found{blockFirst(lo) + first, base + b.starts[index], end, b.values[index]};
    return m_found;
}

Partitioning::Span Partitioning::span(int partition) const {
    Place at = placeOf(partition);
    const Block& b = m_blocks[static_cast<std::size_t>(at.block)];
    int base = blockBase(at.block);
    std::size_t i = static_cast<std::size_t>(at.index);
    int end = i + 1 < b.starts.size() ? base + b.starts[i + 1] : blockBase(at.block + 1);
    return Span{base + b.starts[i], end, b.values[i]};
}

int Partitioning::value(int partition) const {
    Place at = placeOf(partition);
    return m_blocks[static_cast<std::size_t>(at.block)].values[static_cast<std::size_t>(at.index)];
}

void Partitioning::setValue(int partition, int value) {
    if (partition == m_found.partition) m_found.value = value;
    Place at = placeOf(partition);
    m_blocks[static_cast<std::size_t>(at.block)].values.set(static_cast<std::size_t>(at.index), value);
}

void Partitioning::insertPartition(int partition, int pos, int value) {
    insertPartitions(partition, &pos, &value, 1);
}

void Partitioning::insertPartitions(int partition, const int* positions, const int* values, int n) {
    PM_ASSERT(partition >= 1 && partition <= m_count && n >= 1);
    // They go after partition - 1, in that one's block.
    Place at = placeOf(partition - 1);
    Block& b = m_blocks[static_cast<std::size_t>(at.block)];
    if (n > 1 && b.size() + n > m_blockSize) {
        insertBlocks(at, positions, values, n);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(at.index) + 1;
    const int base = blockBase(at.block);
    if (i == b.starts.size()) {
        // Runs made one after another go at the end of their block.
        for (int k = 0; k < n; ++k) {
            b.starts.push_back(positions[k] - base);
            b.values.push_back(values[k]);
        }
    } else {
        b.starts.insert(i, positions, positions + n, -base);
        b.values.insert(i, values, values + n, 0);
    }
    m_firsts.insertText(at.block, n);
    m_count += n;
    // Formatting or typing goes on from the last new partition: it is the one found now, and the
    // block found last holds n more.
    const std::size_t last = i + static_cast<std::size_t>(n) - 1;
    const int end = last + 1 < b.starts.size() ? base + b.starts[last + 1] : blockBase(at.block + 1);
    m_found = Found{partition + n - 1, positions[n - 1], end, values[n - 1]};
    m_block = BlockFound{at.block, m_block.first, m_block.next + n};
    if (b.size() <= m_blockSize) return;
    // Text growing at its end (a file read line by line) leaves full blocks behind it; a block
    // elsewhere splits in halves, each with room to grow.
    const bool atEnd = at.block + 1 == static_cast<int>(m_blocks.size()) && last + 1 == b.starts.size();
    splitBlock(at.block, atEnd ? b.starts.size() - static_cast<std::size_t>(n) : b.starts.size() / 2);
}

// Too many for the block they go in: it splits where they go, and they follow it in blocks of
// their own, spliced in at once.
void Partitioning::insertBlocks(Place at, const int* positions, const int* values, int n) {
    if (static_cast<std::size_t>(at.index) + 1 < m_blocks[static_cast<std::size_t>(at.block)].starts.size())
        splitBlock(at.block, static_cast<std::size_t>(at.index) + 1);
    forgetFound();
    std::vector<Block> made;
    made.reserve(static_cast<std::size_t>((n + m_blockSize - 1) / m_blockSize));
    int block = at.block + 1;
    int first = blockFirst(block);
    for (int k = 0; k < n; ++block) {
        const int count = std::min(m_blockSize, n - k);
        const int base = positions[k];
        PackedInts starts, blockValues(values + k, values + k + count);
        starts.reserve(static_cast<std::size_t>(count));
        for (int end = k + count; k < end; ++k)
            starts.push_back(positions[k] - base);
        m_bases.insertPartition(block, base);
        m_firsts.insertPartition(block, first);
        m_firsts.insertText(block, count);
        first += count;
        made.push_back(Block{std::move(starts), std::move(blockValues)});
    }
    forgetBlock();
    m_count += n;
    m_blocks.insert(m_blocks.begin() + at.block + 1, std::make_move_iterator(made.begin()),
                    std::make_move_iterator(made.end()));
}

void Partitioning::removePartitions(int partition, int count) {
    PM_ASSERT(partition >= 1 && count >= 0 && partition + count <= m_count);
    forgetFound();
    while (count > 0) {
        Place at = placeOf(partition);
        if (at.index == 0 && count >= m_blocks[static_cast<std::size_t>(at.block)].size()) {
            count -= removeBlocks(at.block, count);
            continue;
        }
        Block& b = m_blocks[static_cast<std::size_t>(at.block)];
        int n = std::min(count, b.size() - at.index);
        auto from = static_cast<std::ptrdiff_t>(at.index);
        b.starts.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(from + n));
        b.values.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(from + n));
        m_firsts.insertText(at.block, -n);
        forgetBlock();
        m_count -= n;
        count -= n;
        if (at.index == 0)
            removedFirst(at.block);
        else
            joinSmall(at.block);
    }
}

// The whole blocks from `block` on that at most count partitions fill go at once, their spans to
// the block before (block 0 keeps partition 0, so one is there). Answers how many partitions went.
int Partitioning::removeBlocks(int block, int count) {
    int last = block;
    int removed = 0;
    for (; last < static_cast<int>(m_blocks.size()) &&
           removed + m_blocks[static_cast<std::size_t>(last)].size() <= count;
         ++last) {
        const int n = m_blocks[static_cast<std::size_t>(last)].size();
        removed += n;
        m_firsts.insertText(block, -n);
        m_bases.removePartition(block);
        m_firsts.removePartition(block);
    }
    forgetBlock();
    m_count -= removed;
    m_blocks.erase(m_blocks.begin() + block, m_blocks.begin() + last);
    joinSmall(block - 1);
    return removed;
}

void Partitioning::removedFirst(int block) {
    Block& b = m_blocks[static_cast<std::size_t>(block)];
    if (b.starts.empty()) {
        // Block 0 always keeps partition 0, so this block has one before it to take its span.
        m_bases.removePartition(block);
        m_firsts.removePartition(block);
        forgetBlock();
        m_blocks.erase(m_blocks.begin() + block);
        return;
    }
    // The block now begins at its next start: the boundary moves on, the starts move back.
    int shift = b.starts[0];
    b.starts.add(0, -shift);
    m_bases.insertText(block - 1, shift);
    m_bases.insertText(block, -shift);
    joinSmall(block);
}

void Partitioning::insertText(int partition, int delta) {
    if (delta == 0) return;
    PM_ASSERT(partition >= 0);
    forgetFound();
    Place at = placeOf(std::min(partition, m_count - 1));
    Block& b = m_blocks[static_cast<std::size_t>(at.block)];
    b.starts.add(static_cast<std::size_t>(at.index) + 1, delta);
    m_bases.insertText(at.block, delta);
}

void Partitioning::appendPartitions(const int* lengths, const int* values, int n) {
    forgetFound();
    int start = end();
    int last = static_cast<int>(m_blocks.size()) - 1;
    int i = 0;
    // The last block takes what it has room for; many at once in room made for just them (one at
    // a time, the vectors grow as they do).
    Block& tail = m_blocks.back();
    const std::size_t taken = static_cast<std::size_t>(std::min(n, std::max(0, m_blockSize - tail.size())));
    if (taken > 1) {
        tail.starts.reserve(tail.starts.size() + taken);
        tail.values.reserve(tail.values.size() + taken);
    }
    int tailBase = blockBase(last);
    int added = 0;
    for (; i < n && tail.size() < m_blockSize; ++i, ++added) {
        tail.starts.push_back(start - tailBase);
        tail.values.push_back(values[i]);
        start += lengths[i];
    }
    m_firsts.insertText(last, added);
    forgetBlock();
    m_count += added;
    m_bases.insertText(last, start - end());
    // The rest in new blocks, each block's starts gathered apart and packed at once.
    std::vector<int> blockStarts;
    while (i < n) {
        const int count = std::min(m_blockSize, n - i);
        const int first = i;
        blockStarts.resize(static_cast<std::size_t>(count));
        const int base = start;
        for (int k = 0; k < count; ++k, ++i) {
            blockStarts[static_cast<std::size_t>(k)] = start - base;
            start += lengths[i];
        }
        appendBlock(base, PackedInts(blockStarts.begin(), blockStarts.end()),
                    PackedInts(values + first, values + i));
        m_bases.insertText(static_cast<int>(m_blocks.size()) - 1, start - base);
    }
}

void Partitioning::appendBlock(int base, PackedInts starts, PackedInts values) {
    int block = static_cast<int>(m_blocks.size());
    int count = static_cast<int>(starts.size());
    // The new block's span begins at the end of the text, so the old last block ends there.
    m_bases.insertText(block - 1, base - end());
    m_bases.insertPartition(block, base);
    m_firsts.insertPartition(block, m_count);
    forgetBlock();
    m_firsts.insertText(block, count);
    forgetBlock();
    m_count += count;
    m_blocks.push_back(Block{std::move(starts), std::move(values)});
}

void Partitioning::splitBlock(int block, std::size_t at) {
    Block& b = m_blocks[static_cast<std::size_t>(block)];
    int shift = b.starts[at];
    Block second{b.starts.tail(at, shift), b.values.tail(at, 0)};
    // The block grew past its size, which doubled its vectors: what it keeps is all they hold.
    b.starts.truncate(at);
    b.values.truncate(at);
    m_bases.insertPartition(block + 1, blockBase(block) + shift);
    m_firsts.insertPartition(block + 1, blockFirst(block) + static_cast<int>(at));
    forgetBlock();
    m_blocks.insert(m_blocks.begin() + block + 1, std::move(second));
}

void Partitioning::joinSmall(int block) {
    int small = m_blockSize / 2;
    int size = m_blocks[static_cast<std::size_t>(block)].size();
    if (block + 1 < static_cast<int>(m_blocks.size()) &&
        size + m_blocks[static_cast<std::size_t>(block) + 1].size() <= small)
        joinWithNext(block);
    else if (block > 0 && size + m_blocks[static_cast<std::size_t>(block) - 1].size() <= small)
        joinWithNext(block - 1);
}

void Partitioning::joinWithNext(int block) {
    Block& b = m_blocks[static_cast<std::size_t>(block)];
    Block& next = m_blocks[static_cast<std::size_t>(block) + 1];
    int shift = blockBase(block + 1) - blockBase(block);
    b.starts.append(next.starts, shift);
    b.values.append(next.values, 0);
    m_bases.removePartition(block + 1);
    m_firsts.removePartition(block + 1);
    forgetBlock();
    m_blocks.erase(m_blocks.begin() + block + 1);
}

void Partitioning::checkInvariants() const {
    m_bases.checkInvariants();
    m_firsts.checkInvariants();
    const int blocks = static_cast<int>(m_blocks.size());
    PM_ASSERT(blocks >= 1);
    PM_ASSERT(m_bases.partitions() == blocks && m_firsts.partitions() == blocks);
    PM_ASSERT(blockFirst(blocks) == m_count);
    for (int block = 0; block < blocks; ++block) {
        const Block& b = m_blocks[static_cast<std::size_t>(block)];
        PM_ASSERT(b.size() >= 1 && b.size() <= m_blockSize);
        PM_ASSERT(b.values.size() == b.starts.size());
        PM_ASSERT(b.starts[0] == 0);
        PM_ASSERT(blockFirst(block + 1) - blockFirst(block) == b.size());
        for (std::size_t i = 1; i < b.starts.size(); ++i)
            PM_ASSERT(b.starts[i - 1] <= b.starts[i]);
        PM_ASSERT(blockBase(block) + b.starts.back() <= blockBase(block + 1));
    }
}

} // namespace pm::richedit
