#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/properties/TypedProperty.h"

#include <cstring>

// One named script value of an object: 8 bytes of value storage, the value's
// name and its type name ("bool", "int", "float" or "string"; a string value
// holds an owned text pointer).
struct RTTIScriptValue
{
    alignas(8) u8 m_value[8] = {};
    NameString m_name;
    NameString m_typeName;

    RTTIScriptValue() = default;
    RTTIScriptValue(const RTTIScriptValue&) = delete;
    RTTIScriptValue& operator=(const RTTIScriptValue& other)
    {
        std::memcpy(m_value, other.m_value, sizeof(m_value));
        m_name = other.m_name;
        m_typeName = other.m_typeName;
        return *this;
    }
};

using RTTIScriptValueList = DynarraySafe<RTTIScriptValue>;

template <class V> struct RTTIScriptValueTypeName;
template <> struct RTTIScriptValueTypeName<bool>
{
    static constexpr const char* kName = "bool";
};
template <> struct RTTIScriptValueTypeName<i32>
{
    static constexpr const char* kName = "int";
};
template <> struct RTTIScriptValueTypeName<float>
{
    static constexpr const char* kName = "float";
};
template <> struct RTTIScriptValueTypeName<RTTIText>
{
    static constexpr const char* kName = "string";
};

// A property whose value lives in the owner's list of named script values
// (the member at the member offset is an RTTIScriptValueList). A missing
// entry reads as zero and ignores writes.
template <class V> class RTTISGOProperty final : public RTTITypedProperty<V>
{
public:
    static_assert(sizeof(V) <= 8);
    using RTTITypedProperty<V>::RTTITypedProperty;

    const V* GetValuePointer(const void* object) const override
    {
        static const V s_zero{};
        const RTTIScriptValue* entry = Find(const_cast<void*>(object));
        return entry != nullptr ? reinterpret_cast<const V*>(entry->m_value) : &s_zero;
    }
    void SetValue(void* object, const V& value) const override
    {
        if (RTTIScriptValue* entry = Find(object))
        {
            RTTIValueTraits<V>::Assign(*reinterpret_cast<V*>(entry->m_value), value);
        }
    }

private:
    RTTIScriptValue* Find(void* object) const
    {
        auto& list = *static_cast<RTTIScriptValueList*>(this->GetDataPointer(object));
        for (RTTIScriptValue& entry : list)
        {
            if (entry.m_typeName.Equals(RTTIScriptValueTypeName<V>::kName) &&
                entry.m_name.Equals(this->GetName()))
            {
                return &entry;
            }
        }
        return nullptr;
    }
};
