/*
 * Gives owned texts, names and GUIDs their binary form, text form, comparison and copying. Narrow
 * and wide texts are raw pointers to MemAlloc memory, with null as the empty text. For these, Read
 * and FromString store a new pointer without freeing the one before, Assign copies and frees the
 * old text, and Release frees and nulls. The shared typed property code relies on that split: it
 * reads or parses into a temporary, hands it to SetValue, then releases the temporary. NameString
 * and SimpleGUID leave most of the work to their own methods.
 */
#include "core/memory/Memory.h"
#include "core/names/NameString.h"
#include "core/text/CodePage.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/SimpleGUID.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueText.h"
#include "reflection/properties/ValueTraits.h"

#include <cstring>

namespace
{
// An owned copy of `length` characters; null for an empty text or when
// memory runs out.
char* CopyText(const char* text, size_t length)
{
    // An empty text gets no block of its own, so a null result means failed memory only when
    // `length` was not 0.
    if (text == nullptr || length == 0)
    {
        return nullptr;
    }
    auto* copy = static_cast<char*>(MemAlloc(length + 1));
    if (copy != nullptr)
    {
        std::memcpy(copy, text, length);
        copy[length] = 0;
    }
    return copy;
}

// Counts the units before the 0 unit; null counts as 0, so callers need no check of their own.
size_t UnitCount(const unichar* text)
{
    size_t length = 0;
    if (text != nullptr)
    {
        while (text[length] != 0)
        {
            ++length;
        }
    }
    return length;
}

unichar* CopyWide(const unichar* text, size_t length)
{
    if (text == nullptr || length == 0)
    {
        return nullptr;
    }
    // `length` counts units, not bytes: three units need room for four with the terminator, hence
    // the sizeof factor here and in the copy.
    auto* copy = static_cast<unichar*>(MemAlloc(sizeof(unichar) * (length + 1)));
    if (copy != nullptr)
    {
        std::memcpy(copy, text, sizeof(unichar) * length);
        copy[length] = 0;
    }
    return copy;
}
} // namespace

// Text: the characters and one 0 byte; null is the empty text.
template <> void RTTIValueTraits<RTTIText>::Write(SolidWriter& writer, const RTTIText& value)
{
    // The terminator is written separately below, so "ab" takes three bytes and a null text just
    // the one 0 byte.
    const u32 length = value != nullptr ? static_cast<u32>(std::strlen(value)) : 0;
    writer.WriteBytes(value, length);
    writer.WriteU8(0);
}
template <> bool RTTIValueTraits<RTTIText>::Read(SolidReader& reader, RTTIText& value)
{
    const char* text = nullptr;
    u32 length = 0;
    if (!reader.ReadCString(text, length))
    {
        return false;
    }
    // The value must own memory that Release can free, so the stream's characters are copied. The
    // pointer it held is overwritten, so callers pass in an empty value, as
    // RTTITypedProperty::SolidDeserialize does.
    value = CopyText(text, length);
    // A null copy is an error only when there were characters to copy.
    return length == 0 || value != nullptr || reader.Fail("out of memory for text");
}
template <> u32 RTTIValueTraits<RTTIText>::ToString(const RTTIText& value, char* buffer, u32 size)
{
    return CopyValueText(value, buffer, size);
}
template <> void RTTIValueTraits<RTTIText>::FromString(const char* text, RTTIText& value)
{
    // The incoming pointer must not be freed here. Pointers are trivially copyable, so
    // RTTITypedProperty::FromString preloads `value` with the object's current text, which the
    // object still owns; SetValue deals with that text afterwards.
    value = CopyText(text, text != nullptr ? std::strlen(text) : 0);
}
template <> bool RTTIValueTraits<RTTIText>::Equals(const RTTIText& a, const RTTIText& b)
{
    // Null and "" compare equal, and strcmp never gets a null pointer.
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}
template <> void RTTIValueTraits<RTTIText>::Assign(RTTIText& destination, const RTTIText& source)
{
    if (destination == source)
    {
        return;
    }
    // Copied before the free, because `source` may point into the text that `destination` is about
    // to give up.
    char* copy = CopyText(source, source != nullptr ? std::strlen(source) : 0);
    MemFree(destination);
    destination = copy;
}
template <> void RTTIValueTraits<RTTIText>::Release(RTTIText& value)
{
    MemFree(value);
    // With the pointer nulled, the value reads as the empty text and no freed address stays
    // behind.
    value = nullptr;
}

// Wide text: UTF-16 units and one 0 unit, each unit swappable; the text form
// is written empty and read from 8-bit text one unit per byte.
template <> void RTTIValueTraits<RTTIWideText>::Write(SolidWriter& writer, const RTTIWideText& value)
{
    const size_t length = UnitCount(value);
    for (size_t i = 0; i < length; ++i)
    {
        writer.WriteU16(static_cast<u16>(value[i]));
    }
    writer.WriteU16(0);
}
template <> bool RTTIValueTraits<RTTIWideText>::Read(SolidReader& reader, RTTIWideText& value)
{
    const u8* units = nullptr;
    u32 length = 0;
    if (!reader.ReadWideCString(units, length))
    {
        return false;
    }
    value = nullptr;
    if (length == 0)
    {
        return true;
    }
    value = static_cast<unichar*>(MemAlloc(sizeof(unichar) * (length + 1)));
    if (value == nullptr)
    {
        return reader.Fail("out of memory for wide text");
    }
    for (u32 i = 0; i < length; ++i)
    {
        // The low byte comes first whatever the host's byte order: the bytes 0x34 0x12 give the
        // unit 0x1234. Working by bytes also asks no alignment of the stream's data.
        value[i] = static_cast<unichar>(units[2 * i] | (units[2 * i + 1] << 8));
    }
    value[length] = 0;
    return true;
}
template <> u32 RTTIValueTraits<RTTIWideText>::ToString(const RTTIWideText&, char* buffer, u32 size)
{
    // This still stores the terminating 0 in the buffer, and returns 0.
    return CopyValueText("", buffer, size);
}
template <> void RTTIValueTraits<RTTIWideText>::FromString(const char* text, RTTIWideText& value)
{
    // Set first, so that each early return leaves the empty text. As with narrow text, the pointer
    // passed in may still belong to the object and is not freed.
    value = nullptr;
    const size_t bytes = text != nullptr ? std::strlen(text) : 0;
    // The upper bound keeps the cast to i32 below from overflowing.
    if (bytes == 0 || bytes > 0x7FFFFFFF)
    {
        return;
    }
    // The system code page of the engine's text conversions.
    const i32 units = WideLength(text, static_cast<i32>(bytes));
    if (units <= 0)
    {
        return;
    }
    value = static_cast<unichar*>(MemAlloc(sizeof(unichar) * (static_cast<size_t>(units) + 1)));
    if (value != nullptr && !ToWide(value, units + 1, text, GetSystemCodePage()))
    {
        // A failed conversion gives the empty text, not a partly filled block.
        MemFree(value);
        value = nullptr;
    }
    if (value != nullptr)
    {
        value[units] = 0;
    }
}
template <> bool RTTIValueTraits<RTTIWideText>::Equals(const RTTIWideText& a, const RTTIWideText& b)
{
    const size_t lengthA = UnitCount(a);
    // Equal lengths are needed before memcmp, which reads `lengthA` units from both sides. The
    // test for 0 keeps null pointers out of it, and makes null equal to a text of no units.
    return lengthA == UnitCount(b) && (lengthA == 0 || std::memcmp(a, b, sizeof(unichar) * lengthA) == 0);
}
template <> void RTTIValueTraits<RTTIWideText>::Assign(RTTIWideText& destination, const RTTIWideText& source)
{
    if (destination == source)
    {
        return;
    }
    // The same order as for narrow text: copy first, then free.
    unichar* copy = CopyWide(source, UnitCount(source));
    MemFree(destination);
    destination = copy;
}
template <> void RTTIValueTraits<RTTIWideText>::Release(RTTIWideText& value)
{
    MemFree(value);
    value = nullptr;
}

// NameString: a 0 byte for the empty name, else 1, the characters and a 0 byte.
template <> void RTTIValueTraits<NameString>::Write(SolidWriter& writer, const NameString& value)
{
    if (value.IsEmpty())
    {
        writer.WriteU8(0);
        return;
    }
    // The leading 1 marks a name that is present: "ab" is stored as 1, 'a', 'b', 0, and the empty
    // name as a single 0.
    writer.WriteU8(1);
    writer.WriteBytes(value.GetText(), value.GetLength());
    writer.WriteU8(0);
}
template <> bool RTTIValueTraits<NameString>::Read(SolidReader& reader, NameString& value)
{
    u8 present = 0;
    if (!reader.ReadU8(present))
    {
        return false;
    }
    // No characters follow a 0 byte, so reading on would eat into the next value. Any other byte
    // counts as present.
    if (present == 0)
    {
        value.Clear();
        return true;
    }
    const char* text = nullptr;
    u32 length = 0;
    if (!reader.ReadCString(text, length))
    {
        return false;
    }
    value.Set(text, length);
    return true;
}
template <> u32 RTTIValueTraits<NameString>::ToString(const NameString& value, char* buffer, u32 size)
{
    return CopyValueText(value.GetText(), buffer, size);
}
template <> void RTTIValueTraits<NameString>::FromString(const char* text, NameString& value)
{
    value.Set(text);
}
template <> bool RTTIValueTraits<NameString>::Equals(const NameString& a, const NameString& b)
{
    return a == b;
}
template <> void RTTIValueTraits<NameString>::Assign(NameString& destination, const NameString& source)
{
    destination = source;
}
template <> void RTTIValueTraits<NameString>::Release(NameString& value)
{
    value.Clear();
}

static_assert(sizeof(SimpleGUID) == 16, "kRTTISolidAsStored: the GUID's bytes are its encoding");

// SimpleGUID: the 16 bytes as stored, never swapped. Text read during an
// entity-reference batch is remapped through the open replacement table.
template <> void RTTIValueTraits<SimpleGUID>::Write(SolidWriter& writer, const SimpleGUID& value)
{
    writer.WriteBytes(value.m_bytes, sizeof(value.m_bytes));
}
template <> bool RTTIValueTraits<SimpleGUID>::Read(SolidReader& reader, SimpleGUID& value)
{
    return reader.ReadBytes(value.m_bytes, sizeof(value.m_bytes));
}
template <> u32 RTTIValueTraits<SimpleGUID>::ToString(const SimpleGUID& value, char* buffer, u32 size)
{
    return value.ToString(buffer, size);
}
template <> void RTTIValueTraits<SimpleGUID>::FromString(const char* text, SimpleGUID& value)
{
    // Only an id that has just been parsed goes through the replacement table; when parsing fails,
    // whatever `value` holds is not remapped.
    if (value.FromString(text))
    {
        value = RemapDeserializedGUID(value);
    }
}
template <> bool RTTIValueTraits<SimpleGUID>::Equals(const SimpleGUID& a, const SimpleGUID& b)
{
    return a == b;
}
template <> void RTTIValueTraits<SimpleGUID>::Assign(SimpleGUID& destination, const SimpleGUID& source)
{
    destination = source;
}
template <> void RTTIValueTraits<SimpleGUID>::Release(SimpleGUID&) {}
