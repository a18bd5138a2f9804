#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/SimpleGUID.h"

class Entity;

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
    virtual Entity* GetEntity(const void* object) const = 0;
    // Stores the resolved target.
    virtual void SetEntity(void* object, Entity* entity) const = 0;

    u32 ToString(const void* object, char* buffer, u32 size) const override;
    void FromString(void* object, const char* text) const override;
    bool Equals(const void* objectA, const void* objectB) const override;
    void SolidSerialize(SolidWriter& writer, const void* object) const override;
    bool SolidDeserialize(SolidReader& reader, void* object) const override;

protected:
    // A null GUID clears the target at once; any other is recorded or looked up.
    virtual void AcceptGUID(void* object, const SimpleGUID& guid) const = 0;

private:
    u32 m_expectedKind;
};

// An Entity pointer reached through the owner's getter and setter. Outside a
// batch a reference is looked up at once.
template <RTTIReflectedClass Owner> class RTTIEntityPointerProperty final : public RTTIEntityReferenceProperty
{
public:
    using Getter = Entity* (*)(const Owner& owner);
    using Setter = void (*)(Owner& owner, Entity* entity);

    RTTIEntityPointerProperty(const char* name, u32 flags, const char* helpText, u32 expectedKind,
                              Getter getter, Setter setter)
        : RTTIEntityReferenceProperty(name, flags, helpText, expectedKind), m_getter(getter), m_setter(setter)
    {
    }

    u32 GetTypeCode() const override { return kTypeEntityPointer; }
    Entity* GetEntity(const void* object) const override
    {
        return m_getter(*RTTIObjectFromAddress<Owner>(object));
    }
    void SetEntity(void* object, Entity* entity) const override
    {
        m_setter(*RTTIObjectFromAddress<Owner>(object), entity);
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

// Records or looks up an entity-pointer reference (shared by every owner type).
void AcceptEntityPointerGUID(const RTTIEntityReferenceProperty& property, void* object,
                             const SimpleGUID& guid);

// A SafePointer<Entity> member. Inside a batch a reference is recorded for
// the batch's end; outside one it is resolved at once (the object may not
// outlive a wait for some later load).
class RTTIEntitySafePointerProperty final : public RTTIEntityReferenceProperty
{
public:
    using RTTIEntityReferenceProperty::RTTIEntityReferenceProperty;

    u32 GetTypeCode() const override { return kTypeEntitySafePointer; }
    Entity* GetEntity(const void* object) const override;
    void SetEntity(void* object, Entity* entity) const override;

protected:
    void AcceptGUID(void* object, const SimpleGUID& guid) const override;
};

// An array of SafePointer<Entity> (DynarraySafe). Every element is read like
// a safe-pointer property at offset 0 of its slot.
class RTTIEntitySafePointerArrayProperty final : public RTTIProperty
{
public:
    using Container = DynarraySafe<SafePointer<Entity>>;

    RTTIEntitySafePointerArrayProperty(const char* name, u32 flags, const char* helpText, u32 expectedKind);

    bool IsSimple() const override { return false; }
    u32 GetTypeCode() const override { return kTypeArray; }
    u32 GetElementTypeCode() const { return kTypeEntitySafePointer; }
    bool Equals(const void* objectA, const void* objectB) const override;
    void SolidSerialize(SolidWriter& writer, const void* object) const override;
    bool SolidDeserialize(SolidReader& reader, void* object) const override;

private:
    RTTIEntitySafePointerProperty m_element;
};
