#pragma once
#include "reflection/RTTIProperty.h"

// A fixed number of raw bytes inside the owner. Text: two upper-case
// hexadecimal digits per byte, low nibble first, in both directions, so a
// text round trip gives back the same bytes. Solid: the bytes as stored.
class RTTIPureMemoryBlockProperty final : public RTTIProperty
{
public:
    RTTIPureMemoryBlockProperty(const char* name, u32 flags, const char* helpText, u32 length)
        : RTTIProperty(name, flags, nullptr, helpText), m_length(length)
    {
    }

    u32 GetTypeCode() const override;
    u32 GetLength() const { return m_length; }
    // Writes at most (size - 1) / 2 bytes.
    u32 ToString(const void* object, char* buffer, u32 size) const override;
    // Zeroes the block, then reads two digits per byte until the text ends;
    // a character that is not a hexadecimal digit reads as 0.
    void FromString(void* object, const char* text) const override;
    bool Equals(const void* objectA, const void* objectB) const override;
    void SolidSerialize(SolidWriter& writer, const void* object) const override;
    bool SolidDeserialize(SolidReader& reader, void* object) const override;
    RTTISolidShape GetSolidShape() const override;
    u32 GetLeastSolidSize(u32) const override { return m_length; }

private:
    u32 m_length;
};
