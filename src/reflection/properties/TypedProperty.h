#pragma once
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIProperty.h"
#include "reflection/properties/ValueTraits.h"

#include <type_traits>

// A property whose value is one V. Every operation is written once in terms
// of GetValuePointer and SetValue, so the access variants (direct member,
// getter/setter, named script value) replace only those two.
template <class V> class RTTITypedProperty : public RTTIProperty
{
public:
    using Traits = RTTIValueTraits<V>;
    using RTTIProperty::RTTIProperty;

    virtual const V* GetValuePointer(const void* object) const = 0;
    // Stores with the kind's copy rule (owned copies of texts).
    virtual void SetValue(void* object, const V& value) const = 0;

    u32 GetTypeCode() const override { return Traits::kTypeCode; }
    u32 GetLeastSolidSize(u32) const override { return Traits::kMinSolidSize; }

    void FromString(void* object, const char* text) const override
    {
        V parsed{};
        if constexpr (std::is_trivially_copyable_v<V>)
        {
            // Fields the text leaves out keep their current value.
            parsed = *GetValuePointer(object);
        }
        Traits::FromString(text, parsed);
        SetValue(object, parsed);
        Traits::Release(parsed);
    }

    u32 ToString(const void* object, char* buffer, u32 size) const override
    {
        return Traits::ToString(*GetValuePointer(object), buffer, size);
    }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return Traits::Equals(*GetValuePointer(objectA), *GetValuePointer(objectB));
    }

    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        Traits::Write(writer, *GetValuePointer(object));
    }

    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        V read{};
        const bool ok = Traits::Read(reader, read);
        if (ok)
        {
            SetValue(object, read);
        }
        Traits::Release(read);
        return ok;
    }
};

// The value is the member at the member offset.
template <class V> class RTTIDirectAccessTypedProperty : public RTTITypedProperty<V>
{
public:
    using Traits = RTTIValueTraits<V>;
    using RTTITypedProperty<V>::RTTITypedProperty;

    const V* GetValuePointer(const void* object) const override
    {
        return static_cast<const V*>(this->GetDataPointer(object));
    }
    void SetValue(void* object, const V& value) const override
    {
        Traits::Assign(*static_cast<V*>(this->GetDataPointer(object)), value);
    }

    RTTISolidShape GetSolidShape() const override
    {
        if constexpr (std::is_same_v<V, bool>)
        {
            static_assert(sizeof(bool) == 1);
            return {RTTISolidShape::kBool, 1};
        }
        else if constexpr (kRTTISolidAsStored<V>)
        {
            return {RTTISolidShape::kBytes, static_cast<u32>(sizeof(V))};
        }
        else
        {
            return {};
        }
    }

    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        if constexpr (std::is_trivially_copyable_v<V> && !std::is_pointer_v<V>)
        {
            // Plain values read straight into the member; texts (owned
            // pointers) go through SetValue so the old text is released.
            return Traits::Read(reader, *static_cast<V*>(this->GetDataPointer(object)));
        }
        else
        {
            return RTTITypedProperty<V>::SolidDeserialize(reader, object);
        }
    }
};

// A direct-access property declared through the automatic helper; it behaves
// exactly as the direct-access kind.
template <class V, class Unused> class RTTIAutoPropertyHelper : public RTTIDirectAccessTypedProperty<V>
{
public:
    using RTTIDirectAccessTypedProperty<V>::RTTIDirectAccessTypedProperty;
};

template <class V> class RTTIAutoProperty final : public RTTIAutoPropertyHelper<V, void>
{
public:
    using RTTIAutoPropertyHelper<V, void>::RTTIAutoPropertyHelper;
};

// The value is reached through the owner's getter and setter; the member
// offset is not used.
template <RTTIReflectedClass Owner, class V> class RTTISGProperty final : public RTTITypedProperty<V>
{
public:
    using Getter = const V* (*)(const Owner& owner);
    using Setter = void (*)(Owner& owner, const V& value);

    RTTISGProperty(const char* name, u32 flags, const void* extraData, const char* helpText, Getter getter,
                   Setter setter)
        : RTTITypedProperty<V>(name, flags, extraData, helpText), m_getter(getter), m_setter(setter)
    {
    }

    const V* GetValuePointer(const void* object) const override
    {
        return m_getter(*RTTIObjectFromAddress<Owner>(object));
    }
    void SetValue(void* object, const V& value) const override
    {
        m_setter(*RTTIObjectFromAddress<Owner>(object), value);
    }

private:
    Getter m_getter;
    Setter m_setter;
};
