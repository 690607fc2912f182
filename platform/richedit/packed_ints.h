#pragma once
// A list of non-negative ints held in 16 bits each while every one of them fits, and in 32 from the
// first that does not: the starts of a block of format runs or lines, relative to the block, and
// the formats of the runs, mostly do, and a large text holds millions of them.

#include "platform/richedit/split_vector.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pm::richedit {

class PackedInts {
public:
    PackedInts() = default;
    PackedInts(std::initializer_list<int> values) : PackedInts(values.begin(), values.end()) {}
    template <class It> PackedInts(It first, It last) {
        m_narrow.reserve(static_cast<std::size_t>(last - first));
        for (; first != last; ++first)
            push_back(*first);
    }

    std::size_t size() const { return m_wide ? m_wideValues.size() : m_narrow.size(); }
    bool empty() const { return size() == 0; }
    int operator[](std::size_t i) const { return m_wide ? m_wideValues[i] : m_narrow[i]; }
    int back() const { return (*this)[size() - 1]; }

    void set(std::size_t i, int v) {
        if (!m_wide && !fits(v)) widen();
        if (m_wide)
            m_wideValues[i] = v;
        else
            m_narrow[i] = static_cast<std::uint16_t>(v);
    }
    void push_back(int v) { insert(size(), v); }
    void insert(std::size_t i, int v) {
        if (!m_wide && !fits(v)) widen();
        if (m_wide)
            m_wideValues.insert(m_wideValues.begin() + static_cast<std::ptrdiff_t>(i), v);
        else
            m_narrow.insert(m_narrow.begin() + static_cast<std::ptrdiff_t>(i), static_cast<std::uint16_t>(v));
    }
    // Inserts the values of [first, last), each plus `shift`, before index i.
    template <class It> void insert(std::size_t i, It first, It last, int shift) {
        PackedInts added;
        added.reserve(static_cast<std::size_t>(last - first));
        for (; first != last; ++first)
            added.push_back(*first + shift);
        if (added.m_wide && !m_wide) widen();
        if (m_wide && !added.m_wide) added.widen();
        if (m_wide)
            m_wideValues.insert(m_wideValues.begin() + static_cast<std::ptrdiff_t>(i),
                                added.m_wideValues.begin(), added.m_wideValues.end());
        else
            m_narrow.insert(m_narrow.begin() + static_cast<std::ptrdiff_t>(i), added.m_narrow.begin(),
                            added.m_narrow.end());
    }
    // Removes [from, to).
    void erase(std::size_t from, std::size_t to) {
        if (m_wide)
            m_wideValues.erase(m_wideValues.begin() + static_cast<std::ptrdiff_t>(from),
                               m_wideValues.begin() + static_cast<std::ptrdiff_t>(to));
        else
            m_narrow.erase(m_narrow.begin() + static_cast<std::ptrdiff_t>(from),
                           m_narrow.begin() + static_cast<std::ptrdiff_t>(to));
    }
    // Keeps the first n, and no more room than they take.
    void truncate(std::size_t n) {
        if (m_wide) {
            m_wideValues.resize(n);
            m_wideValues.shrink_to_fit();
        } else {
            m_narrow.resize(n);
            m_narrow.shrink_to_fit();
        }
    }
    void reserve(std::size_t n) {
        if (m_wide)
            m_wideValues.reserve(n);
        else
            m_narrow.reserve(n);
    }
    // Adds delta to every value from i on.
    void add(std::size_t i, int delta) {
        const std::size_t n = size();
        if (!m_wide)
            for (std::size_t k = i; k < n && !m_wide; ++k)
                if (!fits(m_narrow[k] + delta)) widen();
        if (m_wide)
            for (std::size_t k = i; k < n; ++k)
                m_wideValues[k] += delta;
        else
            for (std::size_t k = i; k < n; ++k)
                m_narrow[k] = static_cast<std::uint16_t>(m_narrow[k] + delta);
    }
    // The values from i on, each less `shift`.
    PackedInts tail(std::size_t i, int shift) const {
        PackedInts out;
        out.reserve(size() - i);
        for (std::size_t k = i; k < size(); ++k)
            out.push_back((*this)[k] - shift);
        return out;
    }
    // Appends other's values, each plus `shift`.
    void append(const PackedInts& other, int shift) {
        reserve(size() + other.size());
        for (std::size_t k = 0; k < other.size(); ++k)
            push_back(other[k] + shift);
    }
    // The index of the last value at most v (the values ascending), or -1.
    std::ptrdiff_t lastAtMost(int v) const {
        if (m_wide) return pm::richedit::lastAtMost(m_wideValues.data(), m_wideValues.size(), v);
        if (v < 0) return -1;
        const auto narrow = static_cast<std::uint16_t>(std::min(v, 0xFFFF));
        return pm::richedit::lastAtMost(m_narrow.data(), m_narrow.size(), narrow);
    }

private:
    static bool fits(int v) { return v >= 0 && v <= 0xFFFF; }
    void widen() {
        m_wideValues.assign(m_narrow.begin(), m_narrow.end());
        m_narrow = std::vector<std::uint16_t>();
        m_wide = true;
    }

    bool m_wide = false;
    std::vector<std::uint16_t> m_narrow;
    std::vector<int> m_wideValues;
};

} // namespace pm::richedit
