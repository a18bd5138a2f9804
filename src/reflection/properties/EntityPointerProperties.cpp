#include "reflection/properties/EntityPointerProperties.h"

#include "reflection/EntityReferenceBatch.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueText.h"
#include "scene/Entity.h"

namespace
{
void WriteGUIDOf(SolidWriter& writer, const Entity* entity)
{
    const SimpleGUID& guid = entity != nullptr ? entity->GetGUID() : kNullGUID;
    writer.WriteBytes(guid.m_bytes, sizeof(guid.m_bytes));
}
} // namespace

u32 RTTIEntityReferenceProperty::ToString(const void* object, char* buffer, u32 size) const
{
    const Entity* entity = GetEntity(object);
    return (entity != nullptr ? entity->GetGUID() : kNullGUID).ToString(buffer, size);
}

void RTTIEntityReferenceProperty::FromString(void* object, const char* text) const
{
    SimpleGUID guid;
    if (!guid.FromString(text))
    {
        guid.Clear();
    }
    AcceptGUID(object, guid);
}

bool RTTIEntityReferenceProperty::Equals(const void* objectA, const void* objectB) const
{
    return GetEntity(objectA) == GetEntity(objectB);
}

void RTTIEntityReferenceProperty::SolidSerialize(SolidWriter& writer, const void* object) const
{
    WriteGUIDOf(writer, GetEntity(object));
}

bool RTTIEntityReferenceProperty::SolidDeserialize(SolidReader& reader, void* object) const
{
    SimpleGUID guid;
    if (!reader.ReadBytes(guid.m_bytes, sizeof(guid.m_bytes)))
    {
        return false;
    }
    AcceptGUID(object, guid);
    return true;
}

void AcceptEntityPointerGUID(const RTTIEntityReferenceProperty& property, void* object,
                             const SimpleGUID& guid)
{
    if (guid.IsNull())
    {
        property.SetEntity(object, nullptr);
    }
    else if (IsEntityPointerDeserializationOpen())
    {
        AddEntityPointerFixup(guid, property.GetExpectedKind(), &property, object);
    }
    else
    {
        // Outside a batch the pointer is set at once, without a kind check.
        property.SetEntity(object, ResolveEntityReference(guid, 0));
    }
}

Entity* RTTIEntitySafePointerProperty::GetEntity(const void* object) const
{
    return static_cast<const SafePointer<Entity>*>(GetDataPointer(object))->Get();
}

void RTTIEntitySafePointerProperty::SetEntity(void* object, Entity* entity) const
{
    *static_cast<SafePointer<Entity>*>(GetDataPointer(object)) = entity;
}

void RTTIEntitySafePointerProperty::AcceptGUID(void* object, const SimpleGUID& guid) const
{
    if (guid.IsNull())
    {
        SetEntity(object, nullptr);
    }
    else if (IsEntityPointerDeserializationOpen())
    {
        AddEntitySafePointerFixup(guid, GetExpectedKind(), this, object);
    }
    else if (Entity* entity = ResolveEntityReference(guid, GetExpectedKind()))
    {
        SetEntity(object, entity);
    }
}

RTTIEntitySafePointerArrayProperty::RTTIEntitySafePointerArrayProperty(const char* name, u32 flags,
                                                                       const char* helpText, u32 expectedKind)
    : RTTIProperty(name, flags, nullptr, helpText), m_element(nullptr, 0, nullptr, expectedKind)
{
}

bool RTTIEntitySafePointerArrayProperty::Equals(const void* objectA, const void* objectB) const
{
    const Container& a = *static_cast<const Container*>(GetDataPointer(objectA));
    const Container& b = *static_cast<const Container*>(GetDataPointer(objectB));
    if (a.CurrentSize != b.CurrentSize)
    {
        return false;
    }
    for (i32 i = 0; i < a.CurrentSize; ++i)
    {
        if (a.Data[i].Get() != b.Data[i].Get())
        {
            return false;
        }
    }
    return true;
}

void RTTIEntitySafePointerArrayProperty::SolidSerialize(SolidWriter& writer, const void* object) const
{
    const Container& array = *static_cast<const Container*>(GetDataPointer(object));
    writer.WriteU32(static_cast<u32>(array.CurrentSize));
    for (const SafePointer<Entity>& element : array)
    {
        WriteGUIDOf(writer, element.Get());
    }
}

bool RTTIEntitySafePointerArrayProperty::SolidDeserialize(SolidReader& reader, void* object) const
{
    Container& array = *static_cast<Container*>(GetDataPointer(object));
    u32 count = 0;
    if (!reader.ReadCount(count, sizeof(SimpleGUID)))
    {
        return false;
    }
    array.Free();
    // Sized once up front: recorded fix-ups point at the slots, which must not
    // move before the batch ends.
    if (!array.SetSize(static_cast<i32>(count)))
    {
        return reader.Fail("out of memory for an array");
    }
    for (SafePointer<Entity>& element : array)
    {
        if (!m_element.SolidDeserialize(reader, &element))
        {
            return false;
        }
    }
    return true;
}
