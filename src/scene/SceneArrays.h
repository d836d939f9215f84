#pragma once
// Index-checked arrays for the scene: every index runs from 0 to an upper
// bound, and an index outside the bounds raises the "subscript out of range"
// error that the guarded callers report, instead of touching other memory.
#include "platform/AppError.h"

#include <QString>
#include <vector>

namespace kv {

inline constexpr int kSubscriptOutOfRange = 9;

[[noreturn]] inline void ThrowSubscriptOutOfRange()
{
    throw AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// One-dimensional array with indexes 0..UpperBound().
template <class T>
class SceneArray {
public:
    SceneArray() = default;
    explicit SceneArray(int upperBound) { Redim(upperBound); }

    // Discards the content: upperBound + 1 default elements (none when negative).
    void Redim(int upperBound)
    {
        m_items.assign(upperBound >= 0 ? static_cast<size_t>(upperBound) + 1 : 0, T{});
    }
    // Keeps the elements that still fit; new ones are default.
    void RedimPreserve(int upperBound)
    {
        m_items.resize(upperBound >= 0 ? static_cast<size_t>(upperBound) + 1 : 0);
    }

    // Room for indexes up to upperBound, taken at once so that growing the
    // array that far moves no element; the content is not changed.
    void Reserve(int upperBound)
    {
        if (upperBound >= 0)
            m_items.reserve(static_cast<size_t>(upperBound) + 1);
    }

    int UpperBound() const { return static_cast<int>(m_items.size()) - 1; }
    int size() const { return static_cast<int>(m_items.size()); }

    T& operator[](int i)
    {
        if (i < 0 || i >= static_cast<int>(m_items.size()))
            ThrowSubscriptOutOfRange();
        return m_items[static_cast<size_t>(i)];
    }
    const T& operator[](int i) const
    {
        if (i < 0 || i >= static_cast<int>(m_items.size()))
            ThrowSubscriptOutOfRange();
        return m_items[static_cast<size_t>(i)];
    }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};

// Two-dimensional array indexed (i, j) with i in 0..UpperBound1() varying
// fastest, j in 0..UpperBound2(): (player, point) or (slot, point).
//
// A grid that was only dimensioned holds no elements yet: they are made, all
// default, on the first write through operator(). Until then a read gives a
// default element. The large motion grids are dimensioned when the program
// starts but filled only once a scene is opened, so a start touches none of
// their memory. The index check of an access compares with the bounds of the
// elements made, so an access pays nothing for this.
template <class T>
class SceneGrid {
public:
    SceneGrid() = default;
    SceneGrid(int upper1, int upper2) { Redim(upper1, upper2); }

    // Discards the content: every element default. Elements already made
    // are reset in place; a grid without elements stays without them.
    void Redim(int upper1, int upper2)
    {
        m_n1 = upper1 >= 0 ? upper1 + 1 : 0;
        m_n2 = upper2 >= 0 ? upper2 + 1 : 0;
        if (m_items.empty()) {
            m_made1 = m_made2 = 0;
            return;
        }
        make();
    }

    int UpperBound1() const { return m_n1 - 1; }
    int UpperBound2() const { return m_n2 - 1; }
    // Whether the elements have been made (memory taken).
    bool Made() const { return !m_items.empty(); }

    T& operator()(int i, int j)
    {
        if (i < 0 || i >= m_made1 || j < 0 || j >= m_made2) [[unlikely]]
            return firstWrite(i, j);
        return m_items[static_cast<size_t>(j) * static_cast<size_t>(m_made1) + static_cast<size_t>(i)];
    }
    const T& operator()(int i, int j) const
    {
        if (i < 0 || i >= m_made1 || j < 0 || j >= m_made2) [[unlikely]]
            return unmade(i, j);
        return m_items[static_cast<size_t>(j) * static_cast<size_t>(m_made1) + static_cast<size_t>(i)];
    }

private:
    bool inBounds(int i, int j) const { return i >= 0 && i < m_n1 && j >= 0 && j < m_n2; }
    void make()
    {
        m_items.assign(static_cast<size_t>(m_n1) * static_cast<size_t>(m_n2), T{});
        m_made1 = m_n1;
        m_made2 = m_n2;
    }
    [[gnu::noinline]] T& firstWrite(int i, int j)
    {
        if (!inBounds(i, j))
            ThrowSubscriptOutOfRange();
        make();
        return m_items[static_cast<size_t>(j) * static_cast<size_t>(m_made1) + static_cast<size_t>(i)];
    }
    [[gnu::noinline]] const T& unmade(int i, int j) const
    {
        if (!inBounds(i, j))
            ThrowSubscriptOutOfRange();
        static const T blank{};
        return blank;
    }

    int m_n1 = 0;
    int m_n2 = 0;
    // Bounds of the elements made: those of the grid, or 0 before the first write.
    int m_made1 = 0;
    int m_made2 = 0;
    std::vector<T> m_items;
};

}  // namespace kv
