#include "reflection/SolidStream.h"
#include "reflection/properties/ValueText.h"
#include "reflection/properties/ValueTraits.h"

#include <cstdio>

// bool: one byte 0 or 1; any other stored byte reads as 1.
template <> void RTTIValueTraits<bool>::Write(SolidWriter& writer, const bool& value)
{
    writer.WriteU8(value ? 1 : 0);
}
template <> bool RTTIValueTraits<bool>::Read(SolidReader& reader, bool& value)
{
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

// Signed and unsigned characters: one byte; text is the decimal value.
template <> void RTTIValueTraits<char>::Write(SolidWriter& writer, const char& value)
{
    writer.WriteU8(static_cast<u8>(value));
}
template <> bool RTTIValueTraits<char>::Read(SolidReader& reader, char& value)
{
    return reader.ReadBytes(&value, 1);
}
template <> u32 RTTIValueTraits<char>::ToString(const char& value, char* buffer, u32 size)
{
    return FormatValue(buffer, size, "%d", static_cast<int>(static_cast<i8>(value)));
}
template <> void RTTIValueTraits<char>::FromString(const char* text, char& value)
{
    value = static_cast<char>(static_cast<u8>(ParseLeadingInteger(text)));
}
template <> bool RTTIValueTraits<char>::Equals(const char& a, const char& b)
{
    return a == b;
}
template <> void RTTIValueTraits<char>::Assign(char& destination, const char& source)
{
    destination = source;
}
template <> void RTTIValueTraits<char>::Release(char&) {}

template <> void RTTIValueTraits<i8>::Write(SolidWriter& writer, const i8& value)
{
    writer.WriteU8(static_cast<u8>(value));
}
template <> bool RTTIValueTraits<i8>::Read(SolidReader& reader, i8& value)
{
    return reader.ReadBytes(&value, 1);
}
template <> u32 RTTIValueTraits<i8>::ToString(const i8& value, char* buffer, u32 size)
{
    return FormatValue(buffer, size, "%d", static_cast<int>(value));
}
template <> void RTTIValueTraits<i8>::FromString(const char* text, i8& value)
{
    value = static_cast<i8>(static_cast<u8>(ParseLeadingInteger(text)));
}
template <> bool RTTIValueTraits<i8>::Equals(const i8& a, const i8& b)
{
    return a == b;
}
template <> void RTTIValueTraits<i8>::Assign(i8& destination, const i8& source)
{
    destination = source;
}
template <> void RTTIValueTraits<i8>::Release(i8&) {}

template <> void RTTIValueTraits<u8>::Write(SolidWriter& writer, const u8& value)
{
    writer.WriteU8(value);
}
template <> bool RTTIValueTraits<u8>::Read(SolidReader& reader, u8& value)
{
    return reader.ReadU8(value);
}
template <> u32 RTTIValueTraits<u8>::ToString(const u8& value, char* buffer, u32 size)
{
    return FormatValue(buffer, size, "%u", static_cast<unsigned>(value));
}
template <> void RTTIValueTraits<u8>::FromString(const char* text, u8& value)
{
    value = static_cast<u8>(ParseLeadingInteger(text));
}
template <> bool RTTIValueTraits<u8>::Equals(const u8& a, const u8& b)
{
    return a == b;
}
template <> void RTTIValueTraits<u8>::Assign(u8& destination, const u8& source)
{
    destination = source;
}
template <> void RTTIValueTraits<u8>::Release(u8&) {}

template <> void RTTIValueTraits<u16>::Write(SolidWriter& writer, const u16& value)
{
    writer.WriteU16(value);
}
template <> bool RTTIValueTraits<u16>::Read(SolidReader& reader, u16& value)
{
    return reader.ReadU16(value);
}
template <> u32 RTTIValueTraits<u16>::ToString(const u16& value, char* buffer, u32 size)
{
    return FormatValue(buffer, size, "%u", static_cast<unsigned>(value));
}
template <> void RTTIValueTraits<u16>::FromString(const char* text, u16& value)
{
    value = static_cast<u16>(ParseLeadingInteger(text));
}
template <> bool RTTIValueTraits<u16>::Equals(const u16& a, const u16& b)
{
    return a == b;
}
template <> void RTTIValueTraits<u16>::Assign(u16& destination, const u16& source)
{
    destination = source;
}
template <> void RTTIValueTraits<u16>::Release(u16&) {}

template <> void RTTIValueTraits<i32>::Write(SolidWriter& writer, const i32& value)
{
    writer.WriteU32(static_cast<u32>(value));
}
template <> bool RTTIValueTraits<i32>::Read(SolidReader& reader, i32& value)
{
    u32 bits = 0;
    if (!reader.ReadU32(bits))
    {
        return false;
    }
    value = static_cast<i32>(bits);
    return true;
}
template <> u32 RTTIValueTraits<i32>::ToString(const i32& value, char* buffer, u32 size)
{
    return FormatValue(buffer, size, "%d", value);
}
template <> void RTTIValueTraits<i32>::FromString(const char* text, i32& value)
{
    value = static_cast<i32>(ParseLeadingInteger(text));
}
template <> bool RTTIValueTraits<i32>::Equals(const i32& a, const i32& b)
{
    return a == b;
}
template <> void RTTIValueTraits<i32>::Assign(i32& destination, const i32& source)
{
    destination = source;
}
template <> void RTTIValueTraits<i32>::Release(i32&) {}

template <> void RTTIValueTraits<u32>::Write(SolidWriter& writer, const u32& value)
{
    writer.WriteU32(value);
}
template <> bool RTTIValueTraits<u32>::Read(SolidReader& reader, u32& value)
{
    return reader.ReadU32(value);
}
template <> u32 RTTIValueTraits<u32>::ToString(const u32& value, char* buffer, u32 size)
{
    return FormatValue(buffer, size, "%u", value);
}
template <> void RTTIValueTraits<u32>::FromString(const char* text, u32& value)
{
    unsigned parsed = 0;
    value = (text != nullptr && std::sscanf(text, "%u", &parsed) == 1) ? parsed : 0;
}
template <> bool RTTIValueTraits<u32>::Equals(const u32& a, const u32& b)
{
    return a == b;
}
template <> void RTTIValueTraits<u32>::Assign(u32& destination, const u32& source)
{
    destination = source;
}
template <> void RTTIValueTraits<u32>::Release(u32&) {}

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
