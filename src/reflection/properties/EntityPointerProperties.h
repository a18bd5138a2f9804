#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIProperty.h"
#include "reflection/ReflectedEntity.h"
#include "reflection/SerializationMode.h"
#include "reflection/SimpleGUID.h"

#include <concepts>

// Entity classes a reference property may hold: raw pointers need the
// interface, weak pointers also need the weak-reference root.
template <class E>
concept RTTIEntityClass = std::derived_from<E, ReflectedEntity>;
template <class E>
concept RTTISafeEntityClass = RTTIEntityClass<E> && std::derived_from<E, SafePointerRoot>;

// Base of the properties that refer to entities. On disk a reference is the
// target's GUID (16 zero bytes for none); reading one records a fix-up that
// the entity-reference batch resolves once every object is read. The
// expected kind is a template type id, 0 for any kind.
class RTTIEntityReferenceProperty : public RTTIProperty
{
public:
    RTTIEntityReferenceProperty(const char* name, u32 flags, const char* helpText, u32 expectedKind)
        : RTTIProperty(name, flags, nullptr, helpText), m_expectedKind(expectedKind)
    {
    }

    u32 GetExpectedKind() const { return m_expectedKind; }
    // The current target, or null.
    virtual ReflectedEntity* GetEntity(const void* object) const = 0;
    // Stores the resolved target (null clears). A target that is not of the
    // member's class is refused with a logged error and the value is kept.
    virtual void SetEntity(void* object, ReflectedEntity* entity) const = 0;

    u32 ToString(const void* object, char* buffer, u32 size) const override;
    void FromString(void* object, const char* text) const override;
    bool Equals(const void* objectA, const void* objectB) const override;
    void SolidSerialize(SolidWriter& writer, const void* object) const override;
    bool SolidDeserialize(SolidReader& reader, void* object) const override;
    // The target's GUID.
    u32 GetLeastSolidSize(u32) const override { return sizeof(SimpleGUID); }

protected:
    // A null GUID clears the target at once; any other is recorded or looked up.
    virtual void AcceptGUID(void* object, const SimpleGUID& guid) const = 0;
    // Logs a target refused because it is not of the member's class.
    void LogWrongEntityClass(const ReflectedEntity& entity) const;

private:
    u32 m_expectedKind;
};

// Records or looks up an entity-pointer reference (shared by every owner type).
void AcceptEntityPointerGUID(const RTTIEntityReferenceProperty& property, void* object,
                             const SimpleGUID& guid);

// A pointer to an E reached through the owner's getter and setter. Outside a
// batch a reference is looked up at once. Instantiated where E is complete.
template <RTTIReflectedClass Owner, RTTIEntityClass E>
class RTTIEntityPointerProperty final : public RTTIEntityReferenceProperty
{
public:
    using Getter = E* (*)(const Owner& owner);
    using Setter = void (*)(Owner& owner, E* entity);

    RTTIEntityPointerProperty(const char* name, u32 flags, const char* helpText, u32 expectedKind,
                              Getter getter, Setter setter)
        : RTTIEntityReferenceProperty(name, flags, helpText, expectedKind), m_getter(getter), m_setter(setter)
    {
    }

    u32 GetTypeCode() const override { return kTypeEntityPointer; }
    ReflectedEntity* GetEntity(const void* object) const override
    {
        return m_getter(*RTTIObjectFromAddress<Owner>(object));
    }
    void SetEntity(void* object, ReflectedEntity* entity) const override
    {
        E* typed = dynamic_cast<E*>(entity);
        if (entity != nullptr && typed == nullptr)
        {
            LogWrongEntityClass(*entity);
            return;
        }
        m_setter(*RTTIObjectFromAddress<Owner>(object), typed);
    }

protected:
    void AcceptGUID(void* object, const SimpleGUID& guid) const override
    {
        AcceptEntityPointerGUID(*this, object, guid);
    }

private:
    Getter m_getter;
    Setter m_setter;
};

// A SafePointer<E> member, read and written as an untyped weak pointer. Inside
// a batch a reference is recorded for the batch's end; outside one it is
// resolved at once (the object may not outlive a wait for some later load).
class RTTIEntitySafePointerProperty final : public RTTIEntityReferenceProperty
{
public:
    // True when the entity is of the member's class.
    using ClassCheck = bool (*)(const ReflectedEntity& entity);

    RTTIEntitySafePointerProperty(const char* name, u32 flags, const char* helpText, u32 expectedKind,
                                  ClassCheck isMemberClass)
        : RTTIEntityReferenceProperty(name, flags, helpText, expectedKind), m_isMemberClass(isMemberClass)
    {
    }

    // The check for SafePointer<E> members.
    template <RTTISafeEntityClass E> static bool IsOfClass(const ReflectedEntity& entity)
    {
        return dynamic_cast<const E*>(&entity) != nullptr;
    }

    u32 GetTypeCode() const override { return kTypeEntitySafePointer; }
    ReflectedEntity* GetEntity(const void* object) const override;
    void SetEntity(void* object, ReflectedEntity* entity) const override;

protected:
    void AcceptGUID(void* object, const SimpleGUID& guid) const override;

private:
    ClassCheck m_isMemberClass;
};

// An array of SafePointer<E> (DynarraySafe). Every element is read like a
// safe-pointer property at offset 0 of its slot. The container is reached
// through the typed accessors below, so this part works on any E.
class RTTIEntitySafePointerArrayPropertyBase : public RTTIProperty
{
public:
    RTTIEntitySafePointerArrayPropertyBase(const char* name, u32 flags, const char* helpText,
                                           u32 expectedKind,
                                           RTTIEntitySafePointerProperty::ClassCheck isMemberClass);

    bool IsSimple() const override { return false; }
    u32 GetTypeCode() const override { return kTypeArray; }
    u32 GetElementTypeCode() const { return kTypeEntitySafePointer; }
    // The count.
    u32 GetLeastSolidSize(u32) const override { return 4; }
    bool Equals(const void* objectA, const void* objectB) const override;
    void SolidSerialize(SolidWriter& writer, const void* object) const override;
    bool SolidDeserialize(SolidReader& reader, void* object) const override;
    // One "Entry" per element with the target's GUID text as "Value".
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override;
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override;

protected:
    virtual i32 GetCount(const void* container) const = 0;
    virtual const SafePointerBase& GetSlot(const void* container, i32 index) const = 0;
    virtual SafePointerBase& GetSlot(void* container, i32 index) const = 0;
    // Empties the container, then sizes it to `count` null slots; false when
    // memory runs out.
    virtual bool Reset(void* container, i32 count) const = 0;

private:
    RTTIEntitySafePointerProperty m_element;
};

template <RTTISafeEntityClass E>
class RTTIEntitySafePointerArrayProperty final : public RTTIEntitySafePointerArrayPropertyBase
{
public:
    using Container = DynarraySafe<SafePointer<E>>;

    RTTIEntitySafePointerArrayProperty(const char* name, u32 flags, const char* helpText, u32 expectedKind)
        : RTTIEntitySafePointerArrayPropertyBase(name, flags, helpText, expectedKind,
                                                 &RTTIEntitySafePointerProperty::IsOfClass<E>)
    {
    }

protected:
    i32 GetCount(const void* container) const override
    {
        return static_cast<const Container*>(container)->CurrentSize;
    }
    const SafePointerBase& GetSlot(const void* container, i32 index) const override
    {
        return static_cast<const Container*>(container)->Data[index];
    }
    SafePointerBase& GetSlot(void* container, i32 index) const override
    {
        return static_cast<Container*>(container)->Data[index];
    }
    bool Reset(void* container, i32 count) const override
    {
        Container& array = *static_cast<Container*>(container);
        array.Free();
        return array.SetSize(count);
    }
};
