#include "game/movement/DravonNodeSet.h"

#include <bit>

namespace
{
constexpr i32 kNodeSetWordBits = 32;
} // namespace

bool DravonNodeSet::Reset(i32 count)
{
    m_capacity = 0;
    const i32 words = count > 0 ? (count + kNodeSetWordBits - 1) / kNodeSetWordBits : 0;
    if (!m_words.SetSize(words))
    {
        m_words.Free();
        return false;
    }
    for (u32& word : m_words)
        word = 0;
    m_capacity = count > 0 ? count : 0;
    return true;
}

bool DravonNodeSet::Contains(i32 node) const
{
    if (node < 0 || node >= m_capacity)
        return false;
    return (m_words[node / kNodeSetWordBits] >> (node % kNodeSetWordBits) & 1u) != 0;
}

bool DravonNodeSet::Insert(i32 node)
{
    if (node < 0 || node >= m_capacity)
        return false;
    u32& word = m_words[node / kNodeSetWordBits];
    const u32 bit = 1u << (node % kNodeSetWordBits);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    return true;
}

i32 DravonNodeSet::Count() const
{
    i32 count = 0;
    for (const u32 word : m_words)
        count += std::popcount(word);
    return count;
}
