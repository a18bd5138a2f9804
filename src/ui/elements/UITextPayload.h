#pragma once
#include "platform/Types.h"

#include <cstddef>
#include <string>

// Cutting texts to a length in UTF-16 units without splitting a character,
// for the text setters' limits.

// The number of leading bytes of the UTF-8 `text` (`bytes` long) whose
// characters decode to at most `maxUnits` UTF-16 units; the cut falls
// between characters.
size_t Utf8PrefixWithinUnits(const char* text, size_t bytes, size_t maxUnits);
// At most `maxUnits` leading units of a UTF-16 text of `units` units; a
// surrogate pair is kept whole or dropped whole.
size_t Utf16PrefixWithinUnits(const unichar* text, size_t units, size_t maxUnits);
// The units of a zero-terminated UTF-16 text (0 for null).
size_t Utf16Length(const unichar* text);
// At most `maxUnits` units of the zero-terminated UTF-8 `text`, decoded
// (cut between characters); empty for null or undecodable text.
std::u16string DecodeUtf8Within(const char* text, size_t maxUnits);
