#pragma once
#include "platform/Types.h"

// The property stream of an entity state record, in two forms.
//
// The sender's form: every value occupies whole bytes, (bits + 7) / 8 of them,
// low bits first, with its bit count and entity reference in the tables.
// The packed form the receiver reads: the chosen values follow each other
// without byte alignment, each starting at the current bit position, taken
// from the low bit of each byte upward; `TotalBits` is then the reader's bit
// position (0 at the start).
struct MPPropertyStream
{
    static constexpr u32 kValueBytes = 256;
    static constexpr u32 kMaxValues = 64;
    static constexpr u32 kWireSize = 656;

    u8 Values[kValueBytes] = {};
    u32 BitCounts[kMaxValues] = {};
    u16 EntityRefs[kMaxValues] = {};
    u32 TotalBits = 0;
    u32 BytesUsed = 0;
    u32 ValueCount = 0;

    void Clear();

    // Sender's form: appends one value of `bits` bits (at most 64). Refuses
    // (false, nothing written) a 65th value or bytes beyond the buffer.
    bool AppendValue(u64 value, u32 bits, u16 entityRef);
    // Appends bits without byte alignment (the packed form). Refuses bits
    // beyond the buffer.
    bool AppendPackedBits(u64 value, u32 bits);

    // Little-endian wire form, kWireSize bytes.
    void Write(u8* out) const;
    void Read(const u8* in);
};

// Reads a packed stream from bit 0. Every read is checked against the value
// bytes: a read past them fails and leaves the reader failed.
class MPBitReader
{
public:
    MPBitReader(const u8* bytes, u32 byteCount) : m_bytes(bytes), m_bitLimit(byteCount * 8) {}

    bool Read(u32 bits, u64& value);
    u32 Position() const { return m_position; }
    bool Failed() const { return m_failed; }

private:
    const u8* m_bytes;
    u32 m_bitLimit;
    u32 m_position = 0;
    bool m_failed = false;
};
