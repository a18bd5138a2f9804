#pragma once
#include "platform/Types.h"

struct UsedCharacterTable;

// The text form of a character table in the font cache's index: one group of
// 8 hexadecimal digits per 32-bit word, in word order; within a group the
// first digit holds the word's bits 0-3, the second bits 4-7 and so on. Upper
// case is written, either case read; a NUL ends the text.
inline constexpr u32 kFontMaskTextLength = 6144 * 8 + 1;

// Writes the kFontMaskTextLength characters (NUL included) to `text`.
void EncodeFontMask(const UsedCharacterTable& table, char* text);
// Clears `table`, then sets the bits of the digits up to the first character
// that is not a hexadecimal digit, or up to `length` characters.
void DecodeFontMask(const char* text, u32 length, UsedCharacterTable& table);
