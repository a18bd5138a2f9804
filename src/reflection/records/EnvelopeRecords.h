#pragma once
#include "core/math/EnvelopeTyped.h"
#include "reflection/RTTIClass.h"
#include "reflection/properties/ObjectProperties.h"

#include <cstdint>

// Class records of the envelopes: "Envelope" (a root), "TEnvelopeHDRColor" and
// "TEnvelopeVector" (based on "Envelope"), and "EnvelopeLoop" (a root, the
// element of the "Loops" array).
//
// The envelope classes are core types that know nothing of reflection, so
// their records are built here, outside them: an envelope's reflected address
// is its Envelope subobject, and a loop's is the EnvelopeLoop itself. Records
// are built before the entry point runs (or on first request) and read-only
// afterwards.
const RTTIClass* GetEnvelopeRecord();
const RTTIClass* GetEnvelopeLoopRecord();
template <class T> const RTTIClass* GetTEnvelopeRecord();
template <> const RTTIClass* GetTEnvelopeRecord<HDRColor>();
template <> const RTTIClass* GetTEnvelopeRecord<Vector>();

// The reflected address of an envelope, for the record's operations.
inline void* EnvelopeAddress(Envelope& envelope)
{
    return &envelope;
}
inline const void* EnvelopeAddress(const Envelope& envelope)
{
    return &envelope;
}

// The extra data colour curves carry: the editor's marker for colour keys.
inline const void* const kEnvelopeColourKeysExtraData = reinterpret_cast<const void*>(std::uintptr_t{1});

// A TEnvelope<T> member of a reflected owner, written and read level by level
// like any embedded record. Owners register it with
//
//     builder.AddCustom(new RTTIEnvelopeProperty<HDRColor>("Colour", 0, nullptr), &Owner::m_colour);
template <class T> class RTTIEnvelopeProperty final : public RTTIEmbeddedObjectPropertyBase
{
public:
    // `extraData` is the editor's own value; the forms do not read it.
    RTTIEnvelopeProperty(const char* name, u32 flags, const char* helpText, const void* extraData = nullptr)
        : RTTIEmbeddedObjectPropertyBase(name, flags, extraData, helpText)
    {
    }

    u32 GetTypeCode() const override { return kTypeEmbeddedObject; }
    const RTTIClass* GetEmbeddedClass() const override { return GetTEnvelopeRecord<T>(); }
    bool IsPolymorphic() const override { return false; }
    bool IsPointer() const override { return false; }
    u32 GetLayoutMagic() const override { return GetTEnvelopeRecord<T>()->GetLayoutMagic(); }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return GetTEnvelopeRecord<T>()->PropertiesEqual(EnvelopeAddress(Member(objectA)),
                                                        EnvelopeAddress(Member(objectB)));
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        const NestedObjectMode<SolidWriter> nested(writer);
        GetTEnvelopeRecord<T>()->SolidSerializeProperties(writer, EnvelopeAddress(Member(object)));
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        const NestedObjectMode<SolidReader> nested(reader);
        return GetTEnvelopeRecord<T>()->SolidDeserializeProperties(
            reader, EnvelopeAddress(const_cast<TEnvelope<T>&>(Member(object))));
    }
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override
    {
        GetTEnvelopeRecord<T>()->XMLSerializeProperties(EnvelopeAddress(Member(object)), element, mode);
    }
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override
    {
        GetTEnvelopeRecord<T>()->XMLDeserializeProperties(
            EnvelopeAddress(const_cast<TEnvelope<T>&>(Member(object))), element, mode);
    }

private:
    const TEnvelope<T>& Member(const void* object) const
    {
        return *static_cast<const TEnvelope<T>*>(GetDataPointer(object));
    }
};
