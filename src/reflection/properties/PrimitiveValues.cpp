/*
 * Gives bool, the integer kinds and float their binary form and text form, and bool and float
 * their comparison and copying too, for the typed properties to call. Binary values go through the
 * stream's fixed-width calls. Text is parsed from the number at its front and gives zero when
 * there is none. Bool and float own no memory, so their Release is empty.
 */
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueText.h"
#include "reflection/properties/ValueTraits.h"

#include <cstdio>
#include <type_traits>

// bool: one byte 0 or 1; any other stored byte reads as 1.
template <> void RTTIValueTraits<bool>::Write(SolidWriter& writer, const bool& value)
{
    writer.WriteU8(value ? 1 : 0);
}
template <> bool RTTIValueTraits<bool>::Read(SolidReader& reader, bool& value)
{
    // Read into a byte first: a bool may hold only 0 or 1, and a failed read leaves `value` as it
    // was.
    u8 byte = 0;
    if (!reader.ReadU8(byte))
    {
        return false;
    }
    value = byte != 0;
    return true;
}
template <> u32 RTTIValueTraits<bool>::ToString(const bool& value, char* buffer, u32 size)
{
    return FormatValue(buffer, size, "%u", value ? 1u : 0u);
}
template <> void RTTIValueTraits<bool>::FromString(const char* text, bool& value)
{
    // Only a number counts: "2" gives true, while "true" has no leading digits and gives false.
    value = ParseLeadingInteger(text) != 0;
}
template <> bool RTTIValueTraits<bool>::Equals(const bool& a, const bool& b)
{
    return a == b;
}
template <> void RTTIValueTraits<bool>::Assign(bool& destination, const bool& source)
{
    destination = source;
}
template <> void RTTIValueTraits<bool>::Release(bool&) {}

template <class V> void RTTIIntegerTraits<V>::Write(SolidWriter& writer, const V& value)
{
    // The same bits as an unsigned type of equal width: an i8 of -1 is written as 255, and Read
    // casts 255 back to -1.
    const auto bits = static_cast<std::make_unsigned_t<V>>(value);
    if constexpr (sizeof(V) == 1)
    {
        writer.WriteU8(bits);
    }
    else if constexpr (sizeof(V) == 2)
    {
        writer.WriteU16(bits);
    }
    else
    {
        writer.WriteU32(bits);
    }
}
template <class V> bool RTTIIntegerTraits<V>::Read(SolidReader& reader, V& value)
{
    std::make_unsigned_t<V> bits = 0;
    bool read = false;
    if constexpr (sizeof(V) == 1)
    {
        read = reader.ReadU8(bits);
    }
    else if constexpr (sizeof(V) == 2)
    {
        read = reader.ReadU16(bits);
    }
    else
    {
        read = reader.ReadU32(bits);
    }
    if (read)
    {
        value = static_cast<V>(bits);
    }
    return read;
}
template <class V> u32 RTTIIntegerTraits<V>::ToString(const V& value, char* buffer, u32 size)
{
    // Whether plain char is signed depends on the platform, so it is forced to signed here: the
    // byte 0xFF prints as -1 everywhere. A char16_t prints as its unit number, 65 for 'A'.
    if constexpr (std::is_signed_v<V> || std::is_same_v<V, char>)
    {
        return FormatValue(buffer, size, "%d", static_cast<int>(static_cast<std::make_signed_t<V>>(value)));
    }
    else
    {
        return FormatValue(buffer, size, "%u", static_cast<unsigned>(value));
    }
}
template <class V> void RTTIIntegerTraits<V>::FromString(const char* text, V& value)
{
    if constexpr (std::is_same_v<V, u32>)
    {
        unsigned parsed = 0;
        value = (text != nullptr && std::sscanf(text, "%u", &parsed) == 1) ? parsed : 0;
    }
    else
    {
        // The unsigned cast cuts off the high bits: "300" read into a u8 gives 44, and "-1" gives
        // 255.
        value = static_cast<V>(static_cast<std::make_unsigned_t<V>>(ParseLeadingInteger(text)));
    }
}

// The member bodies above are defined in this source file, so a type needs its own line here for
// other sources to link against them.
template struct RTTIIntegerTraits<char>;
template struct RTTIIntegerTraits<i8>;
template struct RTTIIntegerTraits<u8>;
template struct RTTIIntegerTraits<u16>;
template struct RTTIIntegerTraits<char16_t>;
template struct RTTIIntegerTraits<i32>;
template struct RTTIIntegerTraits<u32>;

template <> void RTTIValueTraits<float>::Write(SolidWriter& writer, const float& value)
{
    writer.WriteF32(value);
}
template <> bool RTTIValueTraits<float>::Read(SolidReader& reader, float& value)
{
    return reader.ReadF32(value);
}
template <> u32 RTTIValueTraits<float>::ToString(const float& value, char* buffer, u32 size)
{
    // Six decimals: 0.1 prints as "0.100000" but 0.0000001 as "0.000000", so very small values
    // survive only in the binary form.
    return FormatValue(buffer, size, "%.6f", static_cast<double>(value));
}
template <> void RTTIValueTraits<float>::FromString(const char* text, float& value)
{
    value = ParseLeadingFloat(text);
}
template <> bool RTTIValueTraits<float>::Equals(const float& a, const float& b)
{
    return LooseFloatEquals(a, b);
}
template <> void RTTIValueTraits<float>::Assign(float& destination, const float& source)
{
    destination = source;
}
template <> void RTTIValueTraits<float>::Release(float&) {}
