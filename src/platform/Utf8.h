#pragma once
#include "platform/Types.h"

namespace platform
{
inline constexpr char32_t kUnicodeReplacement = 0xFFFD;

// Decodes one code point of UTF-8 starting at text[*pos] (requires
// *pos < length) and advances past it. An ill-formed sequence (stray
// continuation byte, truncated or overlong sequence, encoded surrogate, value
// past U+10FFFF) yields U+FFFD and consumes its maximal valid prefix, at least
// one byte, so decoding always makes progress.
char32_t DecodeUtf8(const u8* text, size_t length, size_t* pos);
} // namespace platform
