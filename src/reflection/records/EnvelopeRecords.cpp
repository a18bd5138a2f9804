#include "reflection/records/EnvelopeRecords.h"

#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/DynarrayProperty.h"
#include "reflection/properties/TypedProperty.h"
#include "reflection/xml/XMLEntry.h"

#include <new>

namespace
{
const char* const kInterpolationTypeNames[] = {"None", "Linear", "CubicBezier", nullptr};

// A value the envelope keeps private, reached through its getter and setter.
// `object` is the envelope's reflected address.
template <class V> class EnvelopeAccessorProperty final : public RTTIProperty
{
public:
    using Traits = RTTIValueTraits<V>;
    using Getter = V (*)(const Envelope& envelope);
    using Setter = void (*)(Envelope& envelope, const V& value);

    EnvelopeAccessorProperty(const char* name, u32 flags, const void* extraData, const char* helpText,
                             Getter getter, Setter setter)
        : RTTIProperty(name, flags, extraData, helpText), m_getter(getter), m_setter(setter)
    {
    }

    u32 GetTypeCode() const override { return Traits::kTypeCode; }

    void FromString(void* object, const char* text) const override
    {
        V value = m_getter(Of(object));
        Traits::FromString(text, value);
        m_setter(Of(object), value);
    }
    u32 ToString(const void* object, char* buffer, u32 size) const override
    {
        return Traits::ToString(m_getter(Of(object)), buffer, size);
    }
    bool Equals(const void* objectA, const void* objectB) const override
    {
        return Traits::Equals(m_getter(Of(objectA)), m_getter(Of(objectB)));
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        Traits::Write(writer, m_getter(Of(object)));
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        V value{};
        if (!Traits::Read(reader, value))
        {
            return false;
        }
        m_setter(Of(object), value);
        return true;
    }

private:
    static const Envelope& Of(const void* object) { return *static_cast<const Envelope*>(object); }
    static Envelope& Of(void* object) { return *static_cast<Envelope*>(object); }

    Getter m_getter;
    Setter m_setter;
};

// The "Loops" array: each element is read and written through the
// "EnvelopeLoop" record, as an array of embedded records is.
class EnvelopeLoopArrayProperty final : public RTTIProperty
{
public:
    using RTTIProperty::RTTIProperty;
    using Loops = DynarraySafe<EnvelopeLoop>;

    bool IsSimple() const override { return false; }
    u32 GetTypeCode() const override { return kTypeArrayOfEmbeddedObjects; }
    const RTTIClass* GetXMLEntryClass(const TiXmlElement&) const override { return GetEnvelopeLoopRecord(); }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return ArrayElementsEqual(Array(objectA), Array(objectB),
                                  [](const EnvelopeLoop& a, const EnvelopeLoop& b)
                                  { return GetEnvelopeLoopRecord()->PropertiesEqual(&a, &b); });
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        const Loops& loops = Array(object);
        writer.WriteU32(static_cast<u32>(loops.Size()));
        const NestedObjectMode<SolidWriter> nested(writer);
        for (const EnvelopeLoop& loop : loops)
        {
            GetEnvelopeLoopRecord()->SolidSerializeProperties(writer, &loop);
        }
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        Loops& loops = *static_cast<Loops*>(GetDataPointer(object));
        u32 count = 0;
        // A loop always has its two times and its name in the payload, so the
        // count is bounded by the bytes that remain; loops are made as they
        // are read.
        const u32 leastLoopSize = GetEnvelopeLoopRecord()->GetLeastSolidSize(reader.GetMode());
        if (!reader.ReadCount(count, leastLoopSize > 0 ? leastLoopSize : 1))
        {
            return false;
        }
        loops.Free();
        const NestedObjectMode<SolidReader> nested(reader);
        for (u32 i = 0; i < count; ++i)
        {
            if ((i == static_cast<u32>(loops.MaxSize) &&
                 !loops.SetCapacity(static_cast<i32>(i + NextElementBatch(i, count)))) ||
                !loops.SetSize(static_cast<i32>(i + 1)))
            {
                return reader.Fail("out of memory for an array");
            }
            if (!GetEnvelopeLoopRecord()->SolidDeserializeProperties(reader, &loops.Data[i]))
            {
                return false;
            }
        }
        return true;
    }
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override
    {
        for (const EnvelopeLoop& loop : Array(object))
        {
            if (TiXmlElement* entry = XMLEntry::Link(element, XMLEntry::Create()))
            {
                GetEnvelopeLoopRecord()->XMLSerializeProperties(&loop, *entry, mode);
            }
        }
    }
    // The array ends with exactly one loop per "Entry".
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override
    {
        Loops& loops = *static_cast<Loops*>(GetDataPointer(object));
        loops.Free();
        const u32 count = XMLEntry::Count(element);
        for (const TiXmlElement* entry = XMLEntry::First(element); entry != nullptr;
             entry = XMLEntry::Next(*entry))
        {
            const u32 index = static_cast<u32>(loops.CurrentSize);
            if ((index == static_cast<u32>(loops.MaxSize) &&
                 !loops.SetCapacity(static_cast<i32>(index + NextElementBatch(index, count)))) ||
                !loops.SetSize(static_cast<i32>(index + 1)))
            {
                return;
            }
            GetEnvelopeLoopRecord()->XMLDeserializeProperties(&loops.Data[index], *entry, mode);
        }
    }

private:
    const Loops& Array(const void* object) const
    {
        return *static_cast<const Loops*>(GetDataPointer(object));
    }
};

// Byte distance of `member` from `base`, both inside one live object.
u32 OffsetWithin(const void* base, const void* member)
{
    return static_cast<u32>(static_cast<const u8*>(member) - static_cast<const u8*>(base));
}

void Install(RTTIClass& record, RTTIProperty* property, u32 offset)
{
    if (property != nullptr)
    {
        property->SetMemberOffset(offset);
        record.AddProperty(property);
    }
}

RTTIClass* NewRecord(const char* className, const char* baseClassName)
{
    auto* record = new RTTIClass();
    if (record != nullptr)
    {
        record->Register(className, baseClassName);
    }
    return record;
}

template <class T> void* CreateInStorage(void* storage)
{
    T* object = storage != nullptr ? new (storage) T() : new T();
    return object;
}

template <class T> void* CreateEnvelope(void* storage)
{
    TEnvelope<T>* envelope = storage != nullptr ? new (storage) TEnvelope<T>() : new TEnvelope<T>();
    return envelope != nullptr ? EnvelopeAddress(*envelope) : nullptr;
}

RTTIClass* BuildEnvelopeLoopRecord()
{
    RTTIClass* record = NewRecord("EnvelopeLoop", kRootBaseClassName);
    if (record == nullptr)
    {
        return nullptr;
    }
    const EnvelopeLoop probe;
    Install(*record, new RTTIDirectAccessTypedProperty<u32>("Start", 0, nullptr, "Loop start, 1/1024 s"),
            OffsetWithin(&probe, &probe.m_start));
    Install(*record, new RTTIDirectAccessTypedProperty<u32>("End", 0, nullptr, "Loop end, 1/1024 s"),
            OffsetWithin(&probe, &probe.m_end));
    Install(*record, new RTTIDirectAccessTypedProperty<NameString>("Name", 0, nullptr, nullptr),
            OffsetWithin(&probe, &probe.m_name));
    record->SetCreateFunction(&CreateInStorage<EnvelopeLoop>);
    return record;
}

RTTIClass* BuildEnvelopeRecord()
{
    GetEnvelopeLoopRecord();
    RTTIClass* record = NewRecord("Envelope", kRootBaseClassName);
    if (record == nullptr)
    {
        return nullptr;
    }
    // The arrays are members of Envelope; their offsets from the Envelope
    // subobject are the same in every typed envelope.
    const TEnvelope<Vector> probe;
    const Envelope& base = probe;
    Install(*record,
            new RTTIDynarrayProperty<u32, Dynarray<u32>>("KeyTimes", 0, nullptr, "Key times, 1/1024 s"),
            OffsetWithin(&base, &base.KeyTimes()));
    Install(*record, new RTTIDynarrayProperty<u8, Dynarray<u8>>("KeyFlags", 0, nullptr, nullptr),
            OffsetWithin(&base, &base.KeyFlags()));
    Install(*record, new EnvelopeLoopArrayProperty("Loops", 0, nullptr, nullptr),
            OffsetWithin(&base, &base.Loops()));
    Install(*record,
            new EnvelopeAccessorProperty<u32>(
                "Interpolation type", kPropertyEnumerated, kInterpolationTypeNames, nullptr,
                [](const Envelope& envelope) { return envelope.GetInterpolationType(); },
                [](Envelope& envelope, const u32& type) { envelope.SetInterpolationType(type); }),
            0);
    Install(*record,
            new EnvelopeAccessorProperty<bool>(
                "Envelope enabled", 0, nullptr, nullptr,
                [](const Envelope& envelope) { return envelope.IsEnabled(); },
                [](Envelope& envelope, const bool& enabled) { envelope.SetEnabled(enabled); }),
            0);
    // Abstract: only the typed envelopes are created.
    record->SetCreateFunction(nullptr);
    return record;
}

template <class T> RTTIClass* BuildTEnvelopeRecord(const char* className)
{
    GetEnvelopeRecord();
    RTTIClass* record = NewRecord(className, "Envelope");
    if (record == nullptr)
    {
        return nullptr;
    }
    const TEnvelope<T> probe;
    Install(*record,
            new EnvelopeAccessorProperty<T>(
                "Constant value", 0, nullptr, nullptr,
                [](const Envelope& envelope)
                {
                    T value{};
                    static_cast<const TEnvelope<T>&>(envelope).GetConstantValue(value);
                    return value;
                },
                [](Envelope& envelope, const T& value)
                { static_cast<TEnvelope<T>&>(envelope).SetConstantValue(value); }),
            0);
    Install(*record, new RTTIDynarrayProperty<T, Dynarray<T>>("Keys", 0, nullptr, "One value per key time"),
            OffsetWithin(EnvelopeAddress(probe), &probe.Keys()));
    record->SetCreateFunction(&CreateEnvelope<T>);
    return record;
}

// Builds every record before the entry point runs.
struct EnvelopeRecordsRegistration
{
    EnvelopeRecordsRegistration()
    {
        GetTEnvelopeRecord<HDRColor>();
        GetTEnvelopeRecord<Vector>();
    }
};
const EnvelopeRecordsRegistration g_envelopeRecordsRegistration;
} // namespace

const RTTIClass* GetEnvelopeLoopRecord()
{
    static const RTTIClass* const s_record = BuildEnvelopeLoopRecord();
    return s_record;
}

const RTTIClass* GetEnvelopeRecord()
{
    static const RTTIClass* const s_record = BuildEnvelopeRecord();
    return s_record;
}

template <> const RTTIClass* GetTEnvelopeRecord<HDRColor>()
{
    static const RTTIClass* const s_record = BuildTEnvelopeRecord<HDRColor>("TEnvelopeHDRColor");
    return s_record;
}

template <> const RTTIClass* GetTEnvelopeRecord<Vector>()
{
    static const RTTIClass* const s_record = BuildTEnvelopeRecord<Vector>("TEnvelopeVector");
    return s_record;
}
