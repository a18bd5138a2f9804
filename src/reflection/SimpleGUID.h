#pragma once
#include "platform/Types.h"

class NameString;

// 128-bit identifier of entities, layers, sets and configuration records.
// The 16 bytes are stored and serialised as they are (never byte-swapped);
// all zero is the null GUID. The text form reads the bytes as one 128-bit
// little-endian number, most significant digit first:
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" (36 upper-case hexadecimal digits).
struct SimpleGUID
{
    static constexpr u32 kTextLength = 36;

    u8 m_bytes[16] = {};

    // Writes the text form into `buffer` (cut to size - 1 characters and
    // terminated); returns the length written.
    u32 ToString(char* buffer, u32 size) const;
    // Formats into one shared buffer, valid until the next call. Main thread only.
    const char* ToStringUnsafe() const;
    // The text form as an interned name.
    NameString ToNameString() const;
    // Parses the text form (each field one or two digits in either case, the
    // hyphens where the form has them). Returns false and leaves the GUID
    // unchanged unless all 16 fields convert.
    bool FromString(const char* text);

    void Clear();
    bool IsNull() const;
    // Fills a random version-4 identifier from the engine's generator mixed
    // with the calendar time; the caller seeds the generator.
    void Generate();

    // Orders from byte 15 down to byte 0; the difference of the first unequal
    // bytes, 0 when equal. This is the order of every GUID-sorted table.
    static int Compare(const SimpleGUID& a, const SimpleGUID& b);

    friend bool operator==(const SimpleGUID& a, const SimpleGUID& b) { return Compare(a, b) == 0; }
};

// The null GUID: also the value that marks an entity without a GUID.
inline constexpr SimpleGUID kNullGUID{};

// Writes each of `count` words as 8 upper-case hexadecimal digits, least
// significant digit first, then a terminating 0. `buffer` holds 8 * count + 1
// characters. Returns 8 * count.
u32 WordsToHexText(const u32* words, u32 count, char* buffer);
// Reads `count` words in the order WordsToHexText writes them (digits in
// either case); each word is cleared before it is read. Returns false at the
// first character that is not a hexadecimal digit; words already read keep
// their values.
bool HexTextToWords(u32* words, u32 count, const char* text);

// Value of one hexadecimal digit in either case, or -1.
int HexDigitValue(char c);
