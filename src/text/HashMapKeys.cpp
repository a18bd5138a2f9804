/*
 * Folds narrow texts, language ids and name handles into 32-bit hashes through one seeded running
 * value, and orders names by their interned handle.
 */
#include "text/HashMapKeys.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr u32 kSeed = 0xDEADBEEFu;
constexpr u32 kGolden = 0x9E3779B9u;

u32 Mix(u32 h, u32 value)
{
    return h ^ ((h >> 2) + kGolden + (value ^ kSeed) + (h << 6));
}

u32 Word(const u8* bytes)
{
    // Assembled lowest byte first, so 01 02 03 04 gives 0x04030201 on any byte order and at any
    // alignment.
    return static_cast<u32>(bytes[0]) | (static_cast<u32>(bytes[1]) << 8) |
           (static_cast<u32>(bytes[2]) << 16) | (static_cast<u32>(bytes[3]) << 24);
}
} // namespace

u32 HashString(const char* key)
{
    if (key == nullptr)
        return 0;
    if (key[0] == 0)
        return 0xFEEDFACEu;
    // The cast through i8 sign-extends: byte 0xE9 enters the mix as 0xFFFFFFE9 whether plain char
    // is signed or not.
    const auto byteValue = [](char c) { return static_cast<u32>(static_cast<i32>(static_cast<i8>(c))); };
    u32 h = byteValue(key[0]) ^ kSeed;
    u32 length = 1;
    for (const char* c = key + 1; *c != 0; ++c, ++length)
        h = Mix(h, byteValue(*c));
    return Mix(h, length);
}

u32 LanguageIDKeys::Hash(const LanguageID& key)
{
    u32 h = Word(key.GUID) ^ kSeed;
    for (int word = 1; word < 4; ++word)
        h = Mix(h, Word(key.GUID + 4 * word));
    return h;
}

u32 NameStringKeys::Hash(const NameString& key)
{
    const u64 handle = static_cast<u64>(reinterpret_cast<std::uintptr_t>(key.GetText()));
    const u32 h0 = static_cast<u32>(handle) ^ kSeed;
    // Mix's sum for the handle's upper half, without the final XOR with h0.
    return (h0 >> 2) + (static_cast<u32>(handle >> 32) ^ kSeed) + (h0 << 6) + kGolden;
}

int NameStringKeys::Compare(const NameString& a, const NameString& b)
{
    const std::uintptr_t x = reinterpret_cast<std::uintptr_t>(a.GetText());
    const std::uintptr_t y = reinterpret_cast<std::uintptr_t>(b.GetText());
    return x < y ? -1 : (x > y ? 1 : 0);
}
