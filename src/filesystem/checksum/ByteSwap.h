#pragma once
#include "platform/Types.h"

#include <cstring>

// Byte-order reversal of 16-bit values and of runs of 32-bit words, in place.
// They serve writers of big-endian output; the pointers need no alignment.
inline void ByteSwap16(u16& value)
{
    value = static_cast<u16>((value >> 8) | (value << 8));
}

inline u32 ByteSwap32(u32& value)
{
    value = (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
    return value;
}

// Reverses each of `count` consecutive 32-bit words starting at `data`.
inline void ByteSwapWords(void* data, size_t count)
{
    u8* bytes = static_cast<u8*>(data);
    for (size_t i = 0; i < count; ++i)
    {
        u32 word;
        std::memcpy(&word, bytes + i * 4, 4);
        ByteSwap32(word);
        std::memcpy(bytes + i * 4, &word, 4);
    }
}

inline void ByteSwap32x2(void* data)
{
    ByteSwapWords(data, 2);
}
// The word at byte offset 4 of a record.
inline void ByteSwapSecondWord(void* record)
{
    ByteSwapWords(static_cast<u8*>(record) + 4, 1);
}
inline void ByteSwap32x3(void* data)
{
    ByteSwapWords(data, 3);
}
inline void ByteSwap32x4(void* data)
{
    ByteSwapWords(data, 4);
}
inline void ByteSwap32x8(void* data)
{
    ByteSwapWords(data, 8);
}
// A 4 x 4 matrix of 32-bit values.
inline void ByteSwap32x16(void* data)
{
    ByteSwapWords(data, 16);
}
