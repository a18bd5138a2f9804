#pragma once
#include "platform/Types.h"
#include "reflection/SerializationMode.h"

class RTTIClass;
class SolidReader;
class SolidWriter;
class TiXmlElement;

// How a property's solid encoding relates to its member, for the cached
// per-class plans (SolidPlan.h), which copy runs of members as one block.
// kOpaque: only SolidSerialize and SolidDeserialize know. kNothing: encodes
// nothing. kBytes: on a little-endian host and without byte swap, the
// encoding is exactly the `m_size` bytes at the member offset, and reading
// stores them there unchanged. kBool: one byte, written 0 or 1; any non-zero
// byte reads as 1.
struct RTTISolidShape
{
    enum Kind : u8
    {
        kOpaque,
        kNothing,
        kBytes,
        kBool,
    };
    Kind m_kind = kOpaque;
    u32 m_size = 0;
};

// Descriptor of one member of a reflected object: display name (also the
// serialised key), flags, help text, type and member offset. Descriptors are
// built once during static initialisation, owned by their RTTIClass and
// read-only afterwards, so every operation is const.
//
// `object` arguments are the address of the reflected object as its class
// record sees it (see RTTIObjectAddress in RTTIRegistration.h); the member
// lives at object + member offset.
class RTTIProperty
{
public:
    // Empty name or help text are stored as null.
    RTTIProperty(const char* name, u32 flags, const void* extraData, const char* helpText);
    virtual ~RTTIProperty();

    RTTIProperty(const RTTIProperty&) = delete;
    RTTIProperty& operator=(const RTTIProperty&) = delete;

    // True when the value has a one-line text form.
    virtual bool IsSimple() const { return true; }
    // Sets the member from text; never fails (unparsable numbers read as 0).
    virtual void FromString(void* object, const char* text) const;
    // Writes the member as text into `buffer` (at most size - 1 characters,
    // always terminated when size > 0); returns the length.
    virtual u32 ToString(const void* object, char* buffer, u32 size) const;
    virtual u32 GetTypeCode() const = 0;
    virtual bool Equals(const void* objectA, const void* objectB) const;

    void* GetDataPointer(void* object) const { return static_cast<u8*>(object) + m_memberOffset; }
    const void* GetDataPointer(const void* object) const
    {
        return static_cast<const u8*>(object) + m_memberOffset;
    }

    // Appends the member's solid encoding (the writer carries the mode).
    virtual void SolidSerialize(SolidWriter& writer, const void* object) const;
    // Reads the member's solid encoding. False when the payload is short or
    // inconsistent; the reader is then marked failed and has logged why.
    virtual bool SolidDeserialize(SolidReader& reader, void* object) const;
    // XML form of a value that is not simple, inside the property's "Prop"
    // element. Simple values travel as the element's "Value" attribute and do
    // not come here. The base writes and reads nothing.
    virtual void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const;
    // Properties absent from the element keep their values.
    virtual void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const;
    // The class whose levels the XML form holds directly inside the
    // property's "Prop" element `prop` (embedded objects and object
    // pointers), or null when it holds none or the kind cannot tell. Checks
    // of readable sources follow it to find keys the reader would pass over.
    virtual const RTTIClass* GetXMLValueClass(const TiXmlElement& prop) const
    {
        (void)prop;
        return nullptr;
    }
    // The same for one "Entry" `entry` of an array kind.
    virtual const RTTIClass* GetXMLEntryClass(const TiXmlElement& entry) const
    {
        (void)entry;
        return nullptr;
    }
    // The property's part of its class's layout check value.
    virtual u32 GetLayoutMagic() const { return GetTypeCode() ^ m_flags; }
    // A kind that overrides SolidSerialize or SolidDeserialize answers kOpaque
    // unless its encoding is exactly what the shape says.
    virtual RTTISolidShape GetSolidShape() const { return {}; }
    // The fewest bytes any solid encoding of the value takes when read in
    // `mode` (0 when the kind cannot say). Readers bound announced element
    // counts by it before they allocate, so it must never overstate.
    virtual u32 GetLeastSolidSize(u32 mode) const
    {
        (void)mode;
        return 0;
    }

    const char* GetName() const { return m_name; }
    const char* GetHelpText() const { return m_helpText; }
    u32 GetFlags() const { return m_flags; }
    bool HasFlag(u32 flag) const { return (m_flags & flag) != 0; }
    // Whether the solid form leaves the property out in `mode`: always when
    // flagged kPropertyNoSolid, in mode bit 0x1 when flagged 0x4.
    bool IsLeftOutOfSolid(u32 mode) const
    {
        return HasFlag(kPropertyNoSolid) || ((mode & kModeSkipFlagged) != 0 && HasFlag(kPropertySkipInMode1));
    }
    const void* GetExtraData() const { return m_extraData; }
    u32 GetMemberOffset() const { return m_memberOffset; }
    void SetMemberOffset(u32 offset) { m_memberOffset = offset; }
    u32 GetSinceVersion() const { return m_sinceVersion; }
    void SetSinceVersion(u32 version) { m_sinceVersion = version; }

private:
    char* m_name = nullptr;
    char* m_helpText = nullptr;
    u32 m_flags;
    const void* m_extraData;
    u32 m_memberOffset = 0;
    u32 m_sinceVersion = 0;
};

// Heads the `count` following properties in the editor; no value.
class RTTIPropertyGroup final : public RTTIProperty
{
public:
    RTTIPropertyGroup(const char* name, i32 count, const char* helpText)
        : RTTIProperty(name, 0, nullptr, helpText), m_count(count)
    {
    }
    u32 GetTypeCode() const override { return 0; }
    RTTISolidShape GetSolidShape() const override { return {RTTISolidShape::kNothing, 0}; }
    i32 GetCount() const { return m_count; }

private:
    i32 m_count;
};

// A visual separator in the editor; no value.
class RTTIPropertySeparator final : public RTTIProperty
{
public:
    RTTIPropertySeparator() : RTTIProperty(nullptr, 0, nullptr, nullptr) {}
    u32 GetTypeCode() const override { return 1; }
    RTTISolidShape GetSolidShape() const override { return {RTTISolidShape::kNothing, 0}; }
};

// The array kinds' equality: the same length and every pair of elements equal
// under `equal`.
template <class Container, class ElementEquals>
bool ArrayElementsEqual(const Container& a, const Container& b, ElementEquals equal)
{
    if (a.CurrentSize != b.CurrentSize)
    {
        return false;
    }
    for (i32 i = 0; i < a.CurrentSize; ++i)
    {
        if (!equal(a.Data[i], b.Data[i]))
        {
            return false;
        }
    }
    return true;
}
