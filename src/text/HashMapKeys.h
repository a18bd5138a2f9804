#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "text/LanguageID.h"

#include <cstring>

// The key kinds of the text services' hash maps: hash and order of each.
// All hashes mix with the same two constants on unsigned 32-bit values.

// The hash of a narrow key: 0 for null, 0xFEEDFACE for the empty key;
// otherwise a mix of its bytes (taken as signed 8-bit values) and finally
// its length.
u32 HashString(const char* key);

// A map entry holding a key and a value.
template <typename K, typename V> struct HashMapEntry
{
    K Key{};
    V Value{};
    i32 Next = -1;
};

// Language ids: the four 32-bit words of the id, ordered as GUIDs.
struct LanguageIDKeys
{
    using Key = LanguageID;
    static u32 Hash(const LanguageID& key);
    static int Compare(const LanguageID& a, const LanguageID& b) { return LanguageID::Compare(a, b); }
};

// Names: the interned handle's value, so equal texts are equal keys and the
// order is that of the handles (stable for the process, not alphabetical).
struct NameStringKeys
{
    using Key = NameString;
    static u32 Hash(const NameString& key);
    static int Compare(const NameString& a, const NameString& b);
};

// Narrow texts: HashString, and byte-wise order (bytes unsigned, null first).
struct NarrowTextKeys
{
    using Key = const char*;
    static u32 Hash(const char* key) { return HashString(key); }
    static int Compare(const char* a, const char* b)
    {
        if (a == nullptr || b == nullptr)
            return (a != nullptr) - (b != nullptr);
        // strcmp compares the bytes as unsigned char.
        return std::strcmp(a, b);
    }
};
