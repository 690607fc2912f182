#pragma once
// CHHKeywordMap: a formater's word table, from a word (compared exactly, byte for byte) to its
// token word. Looked up once per identifier while colouring, so lookups take the text's own
// 16-bit characters and allocate nothing.

#include "platform/framework/CString.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CHHKeywordMap {
public:
    CHHKeywordMap();

    // Inserts the word, or replaces the class of a word already present.
    void SetAt(LPCTSTR word, WORD cls);
    // The class of the word; FALSE when the map does not hold it.
    BOOL Lookup(LPCTSTR word, WORD& cls) const;
    // The class of length 16-bit characters (each taken as its low byte when below 256); 0 when
    // absent. Characters of 256 and above match no stored word. Most words of a text are no
    // keyword: those whose first or last character no stored word of their length has are told
    // at once.
    WORD Lookup(const char16_t* word, int length) const {
        if (!word || length < 0) return 0;
        if (length == 0) return m_emptyWord ? lookupHashed(word, 0) : 0;
        const char16_t first = word[0];
        const char16_t last = word[length - 1];
        if ((first | last) > 0xFF) return 0;
        // One test of both: a branch whose outcome varies from word to word costs the most.
        const std::uint64_t lengths = m_lengthsByFirst[first] & m_lengthsByLast[last];
        if (!(lengths >> std::min(length, 63) & 1)) return 0;
        return lookupHashed(word, static_cast<std::size_t>(length));
    }

    int GetCount() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }
    void RemoveAll();
    // Changes whenever a word is set or the table emptied.
    unsigned GetVersion() const { return m_version; }

private:
    struct Slot {
        std::string word;
        WORD cls = 0;
        bool used = false;
    };
    template <class Char> std::size_t find(const Char* word, std::size_t length, std::size_t hash) const;
    void grow();
    WORD lookupHashed(const char16_t* word, std::size_t length) const;

    std::vector<Slot> m_slots; // open addressing; size is a power of two
    int m_count = 0;
    std::size_t m_longest = 0; // longer words are absent without hashing
    // Quick rejection: a bit for each stored word's hash, so that most words that pass the check
    // of first character and length need no probe of the slots.
    std::uint64_t m_hashBits[64] = {};
    // Quick rejection: for each first character, the lengths of the stored words that begin with it
    // (bit n for length n, bit 63 for 63 and longer).
    std::uint64_t m_lengthsByFirst[256] = {};
    std::uint64_t m_lengthsByLast[256] = {}; // the same for the last characters
    bool m_emptyWord = false;                // the empty word is stored
    unsigned m_version = 0;
};
