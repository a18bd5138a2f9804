#pragma once
#include "filesystem/checksum/Crc32.h"

// The polynomial of the custom-content files' CRC (scenarios, location packs,
// characters). Any fixed value serves; files written with it are read with it,
// so it must never change.
inline constexpr u32 kCustomContentCrcPolynomial = 0x1EDC6F41u;

// The CRC-32 table of the custom-content files, separate from the shared
// table for kCrc32Polynomial: writers compute with CRC32::Compute on it,
// readers verify with CRC32::Check. Built before the entry point runs (or on
// first use, whichever is first) and read-only afterwards.
const CRC32Table& GetCustomContentCrcTable();
