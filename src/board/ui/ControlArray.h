#pragma once
// An array of controls of one name (imgPly1(0..17), linShoot(0..1), ...). The
// board puts in the elements it has; the shared code may load more at run
// time. Asking for an element that does not exist raises error 340 instead
// of touching anything; loading an element twice raises error 360.
#include "platform/AppError.h"

#include <QString>
#include <vector>

namespace kv {

inline constexpr int kNoSuchControlElement = 340;
inline constexpr int kControlAlreadyLoaded = 360;

template <class T>
class ControlArray {
public:
    // Element i; error 340 when it does not exist.
    T* operator[](int i) const
    {
        if (!Exists(i))
            throw AppError(kNoSuchControlElement,
                           QStringLiteral("Control array element '%1' doesn't exist").arg(i));
        return m_items[static_cast<size_t>(i)];
    }
    bool Exists(int i) const
    {
        return i >= 0 && i < static_cast<int>(m_items.size()) && m_items[static_cast<size_t>(i)] != nullptr;
    }
    // Element i, or nullptr when it does not exist.
    T* At(int i) const { return Exists(i) ? m_items[static_cast<size_t>(i)] : nullptr; }

    // Puts in element i; error 360 when it is already there.
    void Load(int i, T* control)
    {
        if (i < 0)
            throw AppError(kNoSuchControlElement,
                           QStringLiteral("Control array element '%1' doesn't exist").arg(i));
        if (Exists(i))
            throw AppError(kControlAlreadyLoaded, QStringLiteral("Object already loaded"));
        if (i >= static_cast<int>(m_items.size()))
            m_items.resize(static_cast<size_t>(i) + 1, nullptr);
        m_items[static_cast<size_t>(i)] = control;
    }

    // Highest index that exists, -1 when none.
    int UBound() const
    {
        for (int i = static_cast<int>(m_items.size()) - 1; i >= 0; --i) {
            if (m_items[static_cast<size_t>(i)])
                return i;
        }
        return -1;
    }
    int Count() const
    {
        int n = 0;
        for (T* c : m_items)
            n += c != nullptr;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    std::vector<T*> m_items;
};

}  // namespace kv
