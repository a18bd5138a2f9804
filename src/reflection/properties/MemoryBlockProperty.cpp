/*
 * Handles a fixed-length run of bytes inside an object as one property, raw in binary and as hex
 * digits in text. The length comes from the property and is never written, so writer and reader
 * must use the same m_length.
 */
#include "reflection/properties/MemoryBlockProperty.h"

#include "reflection/SerializationMode.h"
#include "reflection/SimpleGUID.h"
#include "reflection/SolidStream.h"

#include <cstring>

namespace
{
constexpr char kUpperDigits[] = "0123456789ABCDEF";

// A character that is not a hex digit counts as 0, so bad text never stops the parse.
u8 DigitOrZero(char c)
{
    const int value = HexDigitValue(c);
    return static_cast<u8>(value < 0 ? 0 : value);
}
} // namespace

u32 RTTIPureMemoryBlockProperty::GetTypeCode() const
{
    return kTypeMemoryBlock;
}

u32 RTTIPureMemoryBlockProperty::ToString(const void* object, char* buffer, u32 size) const
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    const u8* bytes = static_cast<const u8*>(GetDataPointer(object));
    // Only whole bytes are written: a size of 6 leaves room for 2 bytes, 4 digits and the
    // terminator.
    const u32 count = m_length < (size - 1) / 2 ? m_length : (size - 1) / 2;
    for (u32 i = 0; i < count; ++i)
    {
        // The low digit comes first, so 0x3A is written as "A3"; FromString reads the same order.
        buffer[2 * i] = kUpperDigits[bytes[i] & 0xF];
        buffer[2 * i + 1] = kUpperDigits[bytes[i] >> 4];
    }
    buffer[2 * count] = 0;
    return 2 * count;
}

void RTTIPureMemoryBlockProperty::FromString(void* object, const char* text) const
{
    u8* bytes = static_cast<u8*>(GetDataPointer(object));
    // Cleared first, so text shorter than the block leaves the remaining bytes zero.
    std::memset(bytes, 0, m_length);
    if (text == nullptr)
    {
        return;
    }
    for (u32 i = 0; i < m_length && text[0] != 0; ++i, text += 2)
    {
        const u8 low = DigitOrZero(text[0]);
        const u8 high = text[1] != 0 ? DigitOrZero(text[1]) : 0;
        bytes[i] = static_cast<u8>(low | (high << 4));
        // With an odd number of digits the last one is a low digit: "A3F" gives 0x3A, 0x0F.
        // Leaving here keeps the step of two from passing the terminator.
        if (text[1] == 0)
        {
            break;
        }
    }
}

bool RTTIPureMemoryBlockProperty::Equals(const void* objectA, const void* objectB) const
{
    return std::memcmp(GetDataPointer(objectA), GetDataPointer(objectB), m_length) == 0;
}

void RTTIPureMemoryBlockProperty::SolidSerialize(SolidWriter& writer, const void* object) const
{
    writer.WriteBytes(GetDataPointer(object), m_length);
}

bool RTTIPureMemoryBlockProperty::SolidDeserialize(SolidReader& reader, void* object) const
{
    return reader.ReadBytes(GetDataPointer(object), m_length);
}

RTTISolidShape RTTIPureMemoryBlockProperty::GetSolidShape() const
{
    // An empty block has the shape kNothing, so kBytes is reported only with a length above zero.
    if (m_length == 0)
    {
        return {RTTISolidShape::kNothing, 0};
    }
    return {RTTISolidShape::kBytes, m_length};
}
