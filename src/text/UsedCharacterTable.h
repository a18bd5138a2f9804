#pragma once
#include "platform/Types.h"

// The characters a language's texts use, as one bit per code point from
// U+0000 to U+2FFFF: code point n is word n / 32, bit n % 32 (bit 0 the least
// significant). A language pack's fonts are baked with exactly these glyphs.
// 0x6000 bytes: callers keep it on the stack while a pack loads.
struct UsedCharacterTable
{
    static constexpr u32 kWordCount = 6144;
    static constexpr u32 kCodePointLimit = kWordCount * 32;

    u32 Words[kWordCount];

    // Clears every bit, then marks U+0000 to U+00FF (always present).
    void Reset();
    // Marks a code point; those at or above U+30000 are not recorded.
    void Mark(u32 codePoint);
    bool IsMarked(u32 codePoint) const;
    // Marks every character of a zero-terminated UTF-16 text and, for each,
    // its upper-case partner when it has one. A surrogate unit followed by a
    // non-zero unit is combined with it into one code point (both consumed).
    void MarkText(const unichar* text);
};
