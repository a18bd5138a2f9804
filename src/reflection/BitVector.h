#pragma once
#include "platform/Types.h"

// A run of bits of any length, owning ceil(count / 32) words. Copying copies
// the words; allocation failure leaves an empty vector.
class BitVector
{
public:
    BitVector() = default;
    BitVector(const BitVector& other);
    BitVector& operator=(const BitVector& other);
    ~BitVector();

    // Resizes to `bitCount` bits, all clear. False (and empty) when memory runs out.
    bool Resize(u32 bitCount);
    void Clear();
    u32 GetBitCount() const { return m_bitCount; }
    u32 GetWordCount() const { return WordsFor(m_bitCount); }
    u32* GetWords() { return m_words; }
    const u32* GetWords() const { return m_words; }
    bool Get(u32 bit) const { return bit < m_bitCount && (m_words[bit >> 5] >> (bit & 31)) & 1u; }
    void Set(u32 bit, bool on);

    static u32 WordsFor(u32 bitCount) { return static_cast<u32>((static_cast<u64>(bitCount) + 31) / 32); }

private:
    u32 m_bitCount = 0;
    u32* m_words = nullptr;
};

// Three words of flags; 88 bits are used, the top 8 bits of the last word
// carry no meaning.
struct StaticBitVector88
{
    u32 m_words[3] = {};
};
