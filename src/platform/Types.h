#pragma once
// Fixed-width names used throughout the engine. Every on-disk or on-wire
// field uses these, never `long` (64-bit here, 32-bit on the original target).
#include <cstddef>
#include <cstdint>

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i8 = std::int8_t;
using i16 = std::int16_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

// One UTF-16 code unit: the engine's wide text is UTF-16 on every platform
// (wchar_t is 32-bit here, so it is never used for engine text).
using unichar = char16_t;

#if defined(__GNUC__)
#define VX_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define VX_PRINTF_FORMAT(fmtIndex, firstArg)
#endif
