#pragma once
#include "filesystem/checksum/Crc32.h"

// The polynomial of the custom-content files' CRC (scenarios, location packs,
// characters): the polynomial of the shared table, kept in a table of its
// own. Files written with it are read with it, so it must never change.
inline constexpr u32 kCustomContentCrcPolynomial = 0x04C11DB7u;

// The CRC-32 table of the custom-content files, a global separate from the
// shared table (its entries equal the shared table's): writers compute with CRC32::Compute on it,
// readers verify with CRC32::Check. Built before the entry point runs (or on
// first use, whichever is first) and read-only afterwards.
const CRC32Table& GetCustomContentCrcTable();
