#pragma once
#include "platform/Types.h"

// Conversions between narrow text and the engine's UTF-16 wide text. UTF-8 is
// the only narrow encoding here: the code-page argument is accepted for the
// callers' sake and every value means UTF-8.
//
// None of them writes a terminator. They answer false, without a partial
// result the caller could mistake for a whole one, when the destination is
// too small. Malformed input never fails: each ill-formed UTF-8 sequence and
// each unpaired surrogate becomes U+FFFD.
inline constexpr u32 kCodePageDefault = 0;
inline constexpr u32 kCodePageUtf8 = 65001;

// The code page the program passes (the system's default).
inline u32 GetSystemCodePage()
{
    return kCodePageUtf8;
}

// Converts the characters of the zero-terminated `text`. An empty text gives
// an empty destination (first unit 0) and true; otherwise answers whether
// anything was produced (and fit in `capacity` units). As with ToNarrow, no
// terminator is written after a non-empty text: callers leave room for one
// and set it.
bool ToWide(unichar* destination, i32 capacity, const char* text, u32 codePage);

// Converts the units of a zero-terminated wide text before its terminator. A
// null or empty text gives an empty destination (first byte 0) and true;
// otherwise no terminator is written: callers leave room for one and set it.
bool ToNarrow(char* destination, i32 capacity, const unichar* text, u32 codePage);

// The same for a counted wide text of `count` units.
bool ToNarrowN(char* destination, i32 capacity, const unichar* text, i32 count, u32 codePage);

// Bytes a conversion of `count` units would need (0 and true for an empty
// input).
bool NarrowLength(i32* byteCount, const unichar* text, i32 count, u32 codePage);

// Units a conversion of the first `length` bytes of `text` would need.
i32 WideLength(const char* text, i32 length);

// The longest part of the UTF-8 `text` (of `length` bytes) that fits in
// `maxBytes` bytes and ends where a character ends: `length` when it fits,
// else `maxBytes` backed off to the start of the character it falls in.
u32 Utf8CutLength(const char* text, u32 length, u32 maxBytes);
