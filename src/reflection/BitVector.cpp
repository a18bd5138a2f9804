/*
 * Keeps a heap array of 32-bit words in step with its bit count: outside Resize and Clear, a
 * nonzero count implies an allocated array, so bounds checks need to test the count alone.
 */
#include "reflection/BitVector.h"

#include "core/memory/Memory.h"

#include <cstring>

BitVector::BitVector(const BitVector& other)
{
    *this = other;
}

BitVector& BitVector::operator=(const BitVector& other)
{
    if (this == &other)
    {
        return *this;
    }
    // Equal counts reuse the existing words; otherwise Resize replaces them, and if that fails
    // this vector stays empty.
    if (other.m_bitCount != m_bitCount && !Resize(other.m_bitCount))
    {
        return *this;
    }
    if (m_words != nullptr)
    {
        std::memcpy(m_words, other.m_words, sizeof(u32) * GetWordCount());
    }
    return *this;
}

BitVector::~BitVector()
{
    MemFree(m_words);
}

bool BitVector::Resize(u32 bitCount)
{
    Clear();
    if (bitCount == 0)
    {
        return true;
    }
    const size_t bytes = sizeof(u32) * static_cast<size_t>(WordsFor(bitCount));
    m_words = static_cast<u32*>(MemAlloc(bytes));
    if (m_words == nullptr)
    {
        return false;
    }
    std::memset(m_words, 0, bytes);
    m_bitCount = bitCount;
    return true;
}

void BitVector::Clear()
{
    MemFree(m_words);
    m_words = nullptr;
    m_bitCount = 0;
}

void BitVector::Set(u32 bit, bool on)
{
    if (bit >= m_bitCount)
    {
        return;
    }
    // Bit 37, for example, lives in word 37 >> 5 = 1 under mask 1 << 5 = 32.
    const u32 mask = 1u << (bit & 31);
    m_words[bit >> 5] = on ? (m_words[bit >> 5] | mask) : (m_words[bit >> 5] & ~mask);
}
