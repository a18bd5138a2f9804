#pragma once
#include "platform/Types.h"

// One bit per layer id: bit n is word n / 32, bit n mod 32. Starts all clear.
// Pure values, callable from any thread.
struct LayerMask
{
    static constexpr u32 kWordCount = 8;

    u32 Words[kWordCount] = {};

    void Set(u8 id) { Words[id >> 5] |= 1u << (id & 31); }
    void Clear(u8 id) { Words[id >> 5] &= ~(1u << (id & 31)); }
    bool Test(u8 id) const { return (Words[id >> 5] & (1u << (id & 31))) != 0; }
    // Clears every bit that `other` has set.
    void Remove(const LayerMask& other)
    {
        for (u32 i = 0; i < kWordCount; ++i)
        {
            Words[i] &= ~other.Words[i];
        }
    }
    bool operator==(const LayerMask&) const = default;
};
