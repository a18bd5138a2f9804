#pragma once
#include "platform/Types.h"

// The checksum that an extra item file stores for its payload: CRC-32 over
// the polynomial 0x04C11DB7, each byte taken most significant bit first
// through a 256-entry table (crc = (crc << 8) ^ table[(crc >> 24) ^ byte]),
// starting from 0 and not inverted at the end. Item files are written with
// exactly this sum, so it is the item configuration's own routine, kept
// apart from the file system's container checksums. Any thread may call it.
u32 ComputeItemFileCrc(const u8* data, u32 size);
