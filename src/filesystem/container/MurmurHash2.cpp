/*
 * Computes the 32-bit MurmurHash2 of a byte range, and copies paths into bounded keys in which
 * ASCII case no longer matters.
 */
#include "filesystem/container/MurmurHash2.h"

#include "filesystem/checksum/LittleEndian.h"

u32 MurmurHash2(const void* data, u32 size, u32 seed, u32 m)
{
    const u8* bytes = static_cast<const u8*>(data);
    u32 h = seed ^ size;
    u32 remaining = size;
    while (remaining >= 4)
    {
        u32 k = LoadLE32(bytes);
        k *= m;
        k ^= k >> 24;
        k *= m;
        h = (h * m) ^ k;
        bytes += 4;
        remaining -= 4;
    }
    // The last 1 to 3 bytes are merged low byte first and multiplied once; with none left, this
    // step changes nothing.
    switch (remaining)
    {
    case 3:
        h ^= static_cast<u32>(bytes[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= static_cast<u32>(bytes[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= bytes[0];
        h *= m;
        break;
    default:
        break;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

u32 MakeContainerKey(const char* path, char* key, u32 keySize)
{
    u32 length = 0;
    // One byte is kept for the terminator: a keySize of 16 allows 15 characters, and a longer path
    // is cut there without notice.
    const u32 limit =
        keySize == 0 ? 0 : (keySize - 1 < kMaxContainerKeyLength ? keySize - 1 : kMaxContainerKeyLength);
    for (; path && path[length] && length < limit; ++length)
    {
        const char c = path[length];
        key[length] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    if (keySize)
        key[length] = '\0';
    return length;
}
