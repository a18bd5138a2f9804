#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

#include <cstdarg>

struct StringReplacementEntry;

// Text building in growable arrays: Dynarray<char> for narrow text,
// Dynarray<unichar> for wide text of 16-bit units.
//
// Appends add no terminator unless stated; callers that need a
// zero-terminated buffer append the zero themselves. Growth here sets the
// capacity to exactly the size needed (no doubling).
//
// A zero-terminated narrow buffer (AppendFormat, ReplaceAll) counts its
// terminator: an empty one has count 1 and holds a single zero. A buffer with
// count 0 is taken as empty.

// Appends the characters of a zero-terminated text; null or empty does nothing.
void AppendText(Dynarray<char>& buffer, const char* text);
// Appends the low byte of each unit of a zero-terminated wide text.
void AppendWideText(Dynarray<char>& buffer, const unichar* text);
// Appends the units of a zero-terminated wide text.
void AppendText(Dynarray<unichar>& buffer, const unichar* text);
// Appends each byte of a zero-terminated text as one unit, sign-extended
// (bytes 0x80 to 0xFF become 0xFF80 to 0xFFFF; the texts passed are ASCII).
void AppendNarrowText(Dynarray<unichar>& buffer, const char* text);

// Appends `text` with each "^name^" replaced by the named entry of
// `replacements` (a replacement container's entries: its wide value when not
// empty, else its narrow value). An
// unknown name, an empty name and a name of 64 units or more give nothing; a
// lone trailing "^" is dropped, and so is the rest of the text after an
// unclosed "^". No terminator is appended.
void AppendTextWithReplacements(Dynarray<unichar>& buffer, const unichar* text,
                                const DynarraySafe<StringReplacementEntry>& replacements);

// On a zero-terminated buffer: appends the formatted text in place of the
// terminator and terminates again; the count grows by the formatted length.
// A null format does nothing. False when formatting or growing fails.
bool AppendFormat(Dynarray<char>& buffer, const char* format, ...) VX_PRINTF_FORMAT(2, 3);
bool AppendFormatV(Dynarray<char>& buffer, const char* format, va_list args) VX_PRINTF_FORMAT(2, 0);

// On a zero-terminated buffer: replaces every non-overlapping occurrence of
// `pattern` (scanning from the start) by `replacement` (null means empty).
// Count and capacity become exactly the new size. Answers the number of
// replacements; an empty pattern replaces nothing.
i32 ReplaceAll(Dynarray<char>& buffer, const char* pattern, const char* replacement);

// Sets the unit count of a wide text whose count includes its terminating
// zero (how the script string class keeps its text). Growing reallocates to
// exactly `count` units and leaves the added units for the caller to fill;
// shrinking zeroes the released units. An equal count changes nothing.
void SetWideTextLength(Dynarray<unichar>& text, i32 count);
