#pragma once
#include "core/memory/Memory.h"
#include "platform/Types.h"

#include <cstring>

// Growable list of non-owning pointers for the class records' lists, which are
// built once during static initialisation and read-only afterwards. Capacity
// starts at 2 and doubles. Failure to grow leaves the list unchanged and
// reports false.
template <class T> class PointerList
{
public:
    PointerList() = default;
    ~PointerList() { MemFree(m_data); }
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;

    i32 Count() const { return m_count; }
    T* operator[](i32 index) const { return m_data[index]; }
    T* const* begin() const { return m_data; }
    T* const* end() const { return m_data + m_count; }

    bool Add(T* item) { return InsertAt(item, m_count); }

    // Inserts before `index` (0 <= index <= Count()).
    bool InsertAt(T* item, i32 index)
    {
        if (m_count == m_capacity)
        {
            const i32 newCapacity = m_capacity == 0 ? 2 : m_capacity * 2;
            auto* grown =
                static_cast<T**>(MemRealloc(m_data, sizeof(T*) * newCapacity, sizeof(T*) * m_capacity));
            if (grown == nullptr)
            {
                return false;
            }
            m_data = grown;
            m_capacity = newCapacity;
        }
        std::memmove(m_data + index + 1, m_data + index, sizeof(T*) * (m_count - index));
        m_data[index] = item;
        ++m_count;
        return true;
    }

    void Clear()
    {
        MemFree(m_data);
        m_data = nullptr;
        m_count = 0;
        m_capacity = 0;
    }

    // First index whose key orders after `key` (upper) or not before it
    // (lower) under `compare(item, key)`; the list must be sorted by it.
    template <class Key, class Compare> i32 Search(const Key& key, Compare compare, bool upper) const
    {
        i32 low = 0;
        i32 high = m_count;
        while (low < high)
        {
            const i32 mid = low + (high - low) / 2;
            const int order = compare(m_data[mid], key);
            if (order < 0 || (upper && order == 0))
            {
                low = mid + 1;
            }
            else
            {
                high = mid;
            }
        }
        return low;
    }

private:
    T** m_data = nullptr;
    i32 m_count = 0;
    i32 m_capacity = 0;
};
