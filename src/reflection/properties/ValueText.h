#pragma once
#include "platform/Types.h"

// Small text helpers shared by the value kinds.

// printf into `buffer` (cut to size - 1 and terminated when size > 0);
// returns the length stored.
u32 FormatValue(char* buffer, u32 size, const char* format, ...) VX_PRINTF_FORMAT(3, 4);
// Copies at most size - 1 characters of `text` (null = empty) and terminates.
u32 CopyValueText(const char* text, char* buffer, u32 size);
// The leading decimal integer of the text (after blanks and a sign), 0 when
// there is none; values out of range saturate.
i64 ParseLeadingInteger(const char* text);
// Whether the text begins with a decimal integer (after blanks and a sign),
// which is what ParseLeadingInteger reads; null = no.
bool HasLeadingInteger(const char* text);
// The leading decimal number, 0 when there is none.
float ParseLeadingFloat(const char* text);
// Reads up to `count` blank-separated floats into `values` (as "%f" does);
// fields that do not parse keep their value. Returns how many were read.
int ParseFloats(const char* text, float* values, int count);
// Float equality of the property forms: equal unless the two order as less or
// greater, so a NaN equals anything.
inline bool LooseFloatEquals(float a, float b)
{
    return !(a < b) && !(a > b);
}
