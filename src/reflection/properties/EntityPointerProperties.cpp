/*
 * Turns entity references into GUIDs and back, for single properties and for arrays of weak
 * pointers. Writing takes the GUID of the current target. Reading, from binary or text, ends in
 * AcceptGUID, which clears the target, records a fix-up while a batch is open, or looks the entity
 * up at once; SetEntity then stores the result. The array class sends its slots through one
 * element property, passing the slot's address as the object.
 */
#include "reflection/properties/EntityPointerProperties.h"

#include "core/log/GameConsole.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueText.h"
#include "reflection/xml/XMLEntry.h"

namespace
{
// A missing target is written as the null GUID, so a reference takes 16 bytes whether it is set or
// not. GetLeastSolidSize and the array's count check rely on this.
void WriteGUIDOf(SolidWriter& writer, const ReflectedEntity* entity)
{
    const SimpleGUID& guid = entity != nullptr ? entity->GetGUID() : kNullGUID;
    writer.WriteBytes(guid.m_bytes, sizeof(guid.m_bytes));
}
} // namespace

u32 RTTIEntityReferenceProperty::ToString(const void* object, char* buffer, u32 size) const
{
    const ReflectedEntity* entity = GetEntity(object);
    return (entity != nullptr ? entity->GetGUID() : kNullGUID).ToString(buffer, size);
}

void RTTIEntityReferenceProperty::FromString(void* object, const char* text) const
{
    SimpleGUID guid;
    // Text that does not parse becomes the null GUID, so it clears the target instead of keeping
    // the old one.
    if (!guid.FromString(text))
    {
        guid.Clear();
    }
    AcceptGUID(object, guid);
}

bool RTTIEntityReferenceProperty::Equals(const void* objectA, const void* objectB) const
{
    // Compares the targets themselves, not their GUIDs; two null references are equal.
    return GetEntity(objectA) == GetEntity(objectB);
}

void RTTIEntityReferenceProperty::SolidSerialize(SolidWriter& writer, const void* object) const
{
    WriteGUIDOf(writer, GetEntity(object));
}

bool RTTIEntityReferenceProperty::SolidDeserialize(SolidReader& reader, void* object) const
{
    SimpleGUID guid;
    // A failed read returns before AcceptGUID, so the old target is kept.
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
        // The fix-up is given the address of the object, which must therefore stay in place until
        // the batch ends.
        AddEntityPointerFixup(guid, property.GetExpectedKind(), &property, object);
    }
    else
    {
        // Outside a batch the pointer is set at once, without a kind check.
        property.SetEntity(object, ResolveEntityReference(guid, 0));
    }
}

void RTTIEntityReferenceProperty::LogWrongEntityClass(const ReflectedEntity& entity) const
{
    char text[128];
    entity.GetGUID().ToString(text, sizeof(text));
    // A null name is replaced by an empty string because %s needs a valid pointer.
    GameConsole::PrintErrorMessage(kChannelEngine,
                                   "Unable to set entity pointer %s: the entity is not of the property's "
                                   "class. Guid=%s",
                                   GetName() != nullptr ? GetName() : "", text);
}

ReflectedEntity* RTTIEntitySafePointerProperty::GetEntity(const void* object) const
{
    SafePointerRoot* root = static_cast<const SafePointerBase*>(GetDataPointer(object))->GetRoot();
    // SafePointerRoot and ReflectedEntity are separate bases of the entity, so a dynamic_cast is
    // needed to cross from one to the other. A null root gives null.
    return dynamic_cast<ReflectedEntity*>(root);
}

void RTTIEntitySafePointerProperty::SetEntity(void* object, ReflectedEntity* entity) const
{
    SafePointerBase& slot = *static_cast<SafePointerBase*>(GetDataPointer(object));
    if (entity == nullptr)
    {
        slot.SetNull();
        return;
    }
    // The slot is written as an untyped weak pointer, so the compiler cannot check the class. This
    // test keeps an entity of another class out of a SafePointer<E> member.
    if (!m_isMemberClass(*entity))
    {
        LogWrongEntityClass(*entity);
        return;
    }
    slot = SafePointer<SafePointerRoot>(dynamic_cast<SafePointerRoot*>(entity));
}

// Unlike AcceptEntityPointerGUID, the direct lookup here passes the expected kind, and a lookup
// that finds nothing leaves the slot as it was.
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
    else if (ReflectedEntity* entity = ResolveEntityReference(guid, GetExpectedKind()))
    {
        SetEntity(object, entity);
    }
}

// The element property takes the array's name, so an error about a refused element names the
// array.
RTTIEntitySafePointerArrayPropertyBase::RTTIEntitySafePointerArrayPropertyBase(
    const char* name, u32 flags, const char* helpText, u32 expectedKind,
    RTTIEntitySafePointerProperty::ClassCheck isMemberClass)
    : RTTIProperty(name, flags, nullptr, helpText), m_element(name, 0, nullptr, expectedKind, isMemberClass)
{
}

bool RTTIEntitySafePointerArrayPropertyBase::Equals(const void* objectA, const void* objectB) const
{
    const void* a = GetDataPointer(objectA);
    const void* b = GetDataPointer(objectB);
    const i32 count = GetCount(a);
    // Counts must match before slots are compared, since the loop indexes both arrays with one
    // count. Order matters, and two empty slots are equal.
    if (count != GetCount(b))
    {
        return false;
    }
    for (i32 i = 0; i < count; ++i)
    {
        if (GetSlot(a, i).GetRoot() != GetSlot(b, i).GetRoot())
        {
            return false;
        }
    }
    return true;
}

void RTTIEntitySafePointerArrayPropertyBase::SolidSerialize(SolidWriter& writer, const void* object) const
{
    const void* array = GetDataPointer(object);
    const i32 count = GetCount(array);
    // The count precedes the GUIDs, so three elements take 4 + 3 * 16 = 52 bytes.
    writer.WriteU32(static_cast<u32>(count));
    for (i32 i = 0; i < count; ++i)
    {
        WriteGUIDOf(writer, m_element.GetEntity(&GetSlot(array, i)));
    }
}

bool RTTIEntitySafePointerArrayPropertyBase::SolidDeserialize(SolidReader& reader, void* object) const
{
    void* array = GetDataPointer(object);
    u32 count = 0;
    // The GUID size is passed as the least size of an element, so the count can be checked against
    // the payload before memory is taken for it.
    if (!reader.ReadCount(count, sizeof(SimpleGUID)))
    {
        return false;
    }
    // Sized once up front: recorded fix-ups point at the slots, which must not
    // move before the batch ends.
    if (!Reset(array, static_cast<i32>(count)))
    {
        return reader.Fail("out of memory for an array");
    }
    for (i32 i = 0; i < static_cast<i32>(count); ++i)
    {
        // A failure part-way leaves the array at its full count, with the slots not yet reached
        // still null.
        if (!m_element.SolidDeserialize(reader, &GetSlot(array, i)))
        {
            return false;
        }
    }
    return true;
}

void RTTIEntitySafePointerArrayPropertyBase::XMLSerializeValue(const void* object, TiXmlElement& element,
                                                               u32) const
{
    const void* array = GetDataPointer(object);
    const i32 count = GetCount(array);
    char buffer[kXMLValueBufferSize];
    for (i32 i = 0; i < count; ++i)
    {
        // Starts as an empty string so that AddValue gets valid text even if nothing is formatted.
        // Null slots also get an entry, which keeps positions intact.
        buffer[0] = 0;
        m_element.ToString(&GetSlot(array, i), buffer, sizeof(buffer));
        XMLEntry::AddValue(element, buffer);
    }
}

void RTTIEntitySafePointerArrayPropertyBase::XMLDeserializeValue(void* object, const TiXmlElement& element,
                                                                 u32) const
{
    void* array = GetDataPointer(object);
    // Sized once up front: recorded fix-ups point at the slots.
    if (!Reset(array, static_cast<i32>(XMLEntry::Count(element))))
    {
        return;
    }
    i32 index = 0;
    for (const TiXmlElement* entry = XMLEntry::First(element); entry != nullptr;
         entry = XMLEntry::Next(*entry))
    {
        // An entry without a value leaves its slot null, yet the index still advances: for a
        // value, none, then a value, slots 0 and 2 are filled.
        if (const char* value = XMLEntry::GetValue(*entry))
        {
            m_element.FromString(&GetSlot(array, index), value);
        }
        ++index;
    }
}
