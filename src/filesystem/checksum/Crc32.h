#pragma once
#include "platform/Types.h"

// The engine's CRC-32: most significant bit first, initial value 0, no final
// exclusive-or, no bit reflection. "abc" gives 0x2C17398C and "123456789"
// gives 0x89A1897F. This is not the CRC of zip and gzip files.
struct CRC32Table
{
    u32 polynomial = 0;
    u32 entries[256] = {};
};

class CRC32
{
public:
    // Builds `table` for `polynomial` unless it already holds that polynomial.
    // A table built on the caller's stack needs no lock.
    static void Init(CRC32Table& table, u32 polynomial);
    static u32 Compute(const CRC32Table& table, const void* data, size_t size);
    // Folds `size` more bytes into a running CRC (start from 0).
    static void Update(const CRC32Table& table, u32& crc, const void* data, size_t size);
    static bool Check(const CRC32Table& table, const void* data, size_t size, u32 expected);
    // The shared table for 0x04C11DB7, built before the entry point runs (or on
    // first use, whichever is first) and read-only afterwards.
    static const CRC32Table& GetDefaultTable();
};

inline constexpr u32 kCrc32Polynomial = 0x04C11DB7u;
