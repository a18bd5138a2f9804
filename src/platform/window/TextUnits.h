#pragma once
#include "platform/Types.h"

namespace platform
{
// Converts at most `length` bytes of UTF-8 (stopping early at a zero byte) into
// UTF-16 units; characters beyond U+FFFF become surrogate pairs. Malformed input
// (stray continuation bytes, truncated or overlong sequences, encoded surrogates,
// values past U+10FFFF) yields U+FFFD for each maximal ill-formed part, as
// platform::DecodeUtf8 decodes it. Writes at most
// `capacity` units, never half a pair, and returns the number written.
u32 Utf8ToUtf16(const char* text, size_t length, unichar* out, u32 capacity);
} // namespace platform
