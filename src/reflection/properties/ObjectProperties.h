#pragma once
#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "reflection/ClassFactory.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/PolymorphicElementLog.h"
#include "reflection/xml/XMLEntry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

template <class T> const RTTIClass* GetRTTIClassOf();

// Reading and writing one object's own payload: polymorphic objects through
// their virtual operations (with their hooks), plain records through their
// class record directly.
template <RTTIReflectedClass T> void SolidWriteObject(SolidWriter& writer, const T& object)
{
    const NestedObjectMode<SolidWriter> nested(writer);
    if constexpr (std::is_base_of_v<RTTIPolyBaseClass, T>)
    {
        const_cast<T&>(object).SolidSerializeProperties(writer);
    }
    else
    {
        GetRTTIClassOf<T>()->SolidSerializeProperties(writer, RTTIObjectAddress(&object));
    }
}

template <RTTIReflectedClass T> bool SolidReadObject(SolidReader& reader, T& object)
{
    const NestedObjectMode<SolidReader> nested(reader);
    if constexpr (std::is_base_of_v<RTTIPolyBaseClass, T>)
    {
        return object.SolidDeserializeProperties(reader);
    }
    else
    {
        return GetRTTIClassOf<T>()->SolidDeserializeProperties(reader, RTTIObjectAddress(&object));
    }
}

// The XML form of one object's levels inside `element`: polymorphic objects
// through their virtual operations (with their hooks), plain records through
// their class record.
template <RTTIReflectedClass T> void XMLWriteObject(const T& object, TiXmlElement& element, u32 mode)
{
    if constexpr (std::is_base_of_v<RTTIPolyBaseClass, T>)
    {
        const_cast<T&>(object).XMLSerialize(element, mode);
    }
    else
    {
        GetRTTIClassOf<T>()->XMLSerializeProperties(RTTIObjectAddress(&object), element, mode);
    }
}

template <RTTIReflectedClass T> void XMLReadObject(T& object, const TiXmlElement& element, u32 mode)
{
    if constexpr (std::is_base_of_v<RTTIPolyBaseClass, T>)
    {
        object.XMLDeserialize(element, mode);
    }
    else
    {
        GetRTTIClassOf<T>()->XMLDeserializeProperties(RTTIObjectAddress(&object), element, mode);
    }
}

template <RTTIReflectedClass T> const RTTIClass* RecordOf(const T& object)
{
    if constexpr (std::is_base_of_v<RTTIPolyBaseClass, T>)
    {
        return object.GetRTTIClass();
    }
    else
    {
        return GetRTTIClassOf<T>();
    }
}

// Both null, or both present with the same record and equal properties.
template <RTTIReflectedClass T> bool ObjectsEqual(const T* a, const T* b)
{
    if (a == nullptr || b == nullptr)
    {
        return a == b;
    }
    const RTTIClass* record = RecordOf(*a);
    return record == RecordOf(*b) && record->PropertiesEqual(RTTIObjectAddress(a), RTTIObjectAddress(b));
}

// Base of the embedded object kinds: not simple.
class RTTIEmbeddedObjectPropertyBase : public RTTIProperty
{
public:
    using RTTIProperty::RTTIProperty;
    bool IsSimple() const override { return false; }
    virtual const RTTIClass* GetEmbeddedClass() const = 0;
    virtual bool IsPolymorphic() const = 0;
    virtual bool IsPointer() const = 0;
    // The embedded class, or for a polymorphic pointer the class its "Class"
    // attribute names when that is one (null otherwise).
    const RTTIClass* GetXMLValueClass(const TiXmlElement& prop) const override
    {
        if (!IsPolymorphic())
        {
            return GetEmbeddedClass();
        }
        const char* className = XMLEntry::GetClass(prop);
        const RTTIClass* named = RTTIClassRegistry::GetInstance().FindClass(className);
        return named != nullptr && named->IsKindOf(GetEmbeddedClass()) ? named : nullptr;
    }
};

// A T object inside the owner. Its layout check value is T's, so a change of
// the embedded class shows in every class that embeds it.
template <RTTIReflectedClass T> class RTTIEmbeddedObjectProperty final : public RTTIEmbeddedObjectPropertyBase
{
public:
    using RTTIEmbeddedObjectPropertyBase::RTTIEmbeddedObjectPropertyBase;

    u32 GetTypeCode() const override { return kTypeEmbeddedObject; }
    const RTTIClass* GetEmbeddedClass() const override { return GetRTTIClassOf<T>(); }
    // The member's own payload: all of its levels.
    u32 GetLeastSolidSize(u32 mode) const override
    {
        return GetRTTIClassOf<T>()->GetLeastSolidSize(mode & ~kModeThisLevelOnly);
    }
    bool IsPolymorphic() const override { return false; }
    bool IsPointer() const override { return false; }
    u32 GetLayoutMagic() const override { return GetRTTIClassOf<T>()->GetLayoutMagic(); }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return ObjectsEqual(&Member(objectA), &Member(objectB));
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        SolidWriteObject(writer, Member(object));
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        return SolidReadObject(reader, const_cast<T&>(Member(object)));
    }
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override
    {
        XMLWriteObject(Member(object), element, mode);
    }
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override
    {
        XMLReadObject(const_cast<T&>(Member(object)), element, mode);
    }

private:
    const T& Member(const void* object) const { return *static_cast<const T*>(GetDataPointer(object)); }
};

// An owned pointer to a T (null allowed): a presence byte, then the payload.
template <RTTIReflectedClass T>
class RTTIEmbeddedObjectPointerProperty final : public RTTIEmbeddedObjectPropertyBase
{
public:
    using RTTIEmbeddedObjectPropertyBase::RTTIEmbeddedObjectPropertyBase;

    u32 GetTypeCode() const override { return kTypeEmbeddedObjectPointer; }
    // The presence byte.
    u32 GetLeastSolidSize(u32) const override { return 1; }
    const RTTIClass* GetEmbeddedClass() const override { return GetRTTIClassOf<T>(); }
    bool IsPolymorphic() const override { return false; }
    bool IsPointer() const override { return true; }
    u32 GetLayoutMagic() const override { return GetRTTIClassOf<T>()->GetLayoutMagic(); }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return ObjectsEqual<T>(Pointer(objectA), Pointer(objectB));
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        const T* pointee = Pointer(object);
        writer.WriteU8(pointee != nullptr ? 1 : 0);
        if (pointee != nullptr)
        {
            SolidWriteObject(writer, *pointee);
        }
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        T*& pointee = *static_cast<T**>(GetDataPointer(object));
        u8 present = 0;
        if (!reader.ReadU8(present))
        {
            return false;
        }
        if (present == 0)
        {
            delete pointee;
            pointee = nullptr;
            return true;
        }
        if (pointee == nullptr)
        {
            pointee = new T();
            if (pointee == nullptr)
            {
                return reader.Fail("out of memory for an embedded object");
            }
        }
        return SolidReadObject(reader, *pointee);
    }
    // A null pointer writes nothing; reading always leaves an object, newly
    // created when there was none.
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override
    {
        if (const T* pointee = Pointer(object))
        {
            XMLWriteObject(*pointee, element, mode);
        }
    }
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override
    {
        T*& pointee = *static_cast<T**>(GetDataPointer(object));
        if (pointee == nullptr)
        {
            pointee = new T();
            if (pointee == nullptr)
            {
                return;
            }
        }
        XMLReadObject(*pointee, element, mode);
    }

private:
    const T* Pointer(const void* object) const { return *static_cast<T* const*>(GetDataPointer(object)); }
};

// Creates the polymorphic object of `className` read for `propertyName`,
// whose objects are T's (`baseClassName` names T for the message). Logs and
// fails the reader when the factory cannot make it, or makes something that
// is not a T: the object's payload has no length, so nothing after it can be
// read.
template <class T>
T* CreatePolymorphicElement(SolidReader& reader, const char* className, const char* baseClassName,
                            const char* propertyName)
{
    RTTIPolyBaseClass* created = ClassFactory::Create(className);
    T* typed = dynamic_cast<T*>(created);
    if (typed == nullptr)
    {
        delete created;
        LogUnmadePolymorphicElement(className, created != nullptr, baseClassName, propertyName,
                                    PolyElementFate::ReadStops);
        reader.Fail("polymorphic object of an unknown class");
    }
    return typed;
}

// The same for an element of a list, which may be left out: a class the
// factory makes but that is not a T has its payload read into a temporary
// object of that class, which keeps the reader in step, and is then deleted
// with any entity reference it recorded. The answer is then null with the
// reader sound (the element is dropped, logged). An unknown class fails the
// reader, as above.
//
// The temporary is read through its class record alone, without its hooks:
// an object that is only being skipped must not act on what it read (a
// configuration publishing its settings, say). A class whose own reading
// goes beyond its properties then goes out of step, and the read stops
// there, logged, as for an unknown class.
template <class T>
T* CreatePolymorphicListElement(SolidReader& reader, const char* className, const char* baseClassName,
                                const char* propertyName)
{
    RTTIPolyBaseClass* created = ClassFactory::Create(className);
    if (T* typed = dynamic_cast<T*>(created))
    {
        return typed;
    }
    if (created == nullptr)
    {
        LogUnmadePolymorphicElement(className, false, baseClassName, propertyName, PolyElementFate::ReadStops);
        reader.Fail("polymorphic object of an unknown class");
        return nullptr;
    }
    const EntityPointerFixupMark mark = MarkEntityPointerFixups();
    bool read = false;
    {
        const NestedObjectMode<SolidReader> nested(reader);
        read = created->GetRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(created));
    }
    DiscardEntityPointerFixupsSince(mark);
    delete created;
    LogUnmadePolymorphicElement(className, true, baseClassName, propertyName,
                                read ? PolyElementFate::Dropped : PolyElementFate::ReadStops);
    if (!read)
    {
        reader.Fail("polymorphic object of a foreign class does not read");
    }
    return nullptr;
}

// The XML counterpart: logs and answers null when the class cannot be made
// as a T (`fate` says what the caller does then); the rest of the document
// still reads.
template <class T>
T* CreateXMLPolymorphicElement(const char* className, const char* baseClassName, const char* propertyName,
                               PolyElementFate fate)
{
    RTTIPolyBaseClass* created = ClassFactory::Create(className);
    T* typed = dynamic_cast<T*>(created);
    if (typed == nullptr)
    {
        delete created;
        LogUnmadePolymorphicElement(className, created != nullptr, baseClassName, propertyName, fate);
    }
    return typed;
}

// An owned pointer to an object of any class registered with the class
// factory that is a T: the class name's length as one byte (0 for null),
// the name, then the object's payload.
template <class T> class RTTIEmbeddedPolyObjectPointerProperty final : public RTTIEmbeddedObjectPropertyBase
{
public:
    RTTIEmbeddedPolyObjectPointerProperty(const char* name, u32 flags, const char* helpText,
                                          const char* baseClassName)
        : RTTIEmbeddedObjectPropertyBase(name, flags, nullptr, helpText), m_baseClassName(baseClassName)
    {
    }

    u32 GetTypeCode() const override { return kTypeEmbeddedPolyPointer; }
    // The name length byte.
    u32 GetLeastSolidSize(u32) const override { return 1; }
    const RTTIClass* GetEmbeddedClass() const override { return GetRTTIClassOf<T>(); }
    bool IsPolymorphic() const override { return true; }
    bool IsPointer() const override { return true; }
    const char* GetBaseClassName() const { return m_baseClassName; }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return ObjectsEqual<T>(Pointer(objectA), Pointer(objectB));
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        T* pointee = Pointer(object);
        const char* className = pointee != nullptr ? pointee->GetRTTIClass()->GetClassName() : nullptr;
        const size_t length = className != nullptr ? std::strlen(className) : 0;
        // Class names are at most 255 characters; a longer one cannot be
        // written and is stored as null.
        if (length == 0 || length > 255)
        {
            writer.WriteU8(0);
            return;
        }
        writer.WriteU8(static_cast<u8>(length));
        writer.WriteBytes(className, static_cast<u32>(length));
        SolidWriteObject(writer, *pointee);
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        T*& pointee = *static_cast<T**>(GetDataPointer(object));
        delete pointee;
        pointee = nullptr;
        u8 length = 0;
        char className[256];
        if (!reader.ReadU8(length) || (length > 0 && !reader.ReadBytes(className, length)))
        {
            return false;
        }
        if (length == 0)
        {
            return true;
        }
        className[length] = 0;
        pointee = CreatePolymorphicElement<T>(reader, className, m_baseClassName, GetName());
        return pointee != nullptr && SolidReadObject(reader, *pointee);
    }
    // The object's class travels as the "Class" attribute of the element.
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override
    {
        if (T* pointee = Pointer(object))
        {
            XMLEntry::SetClass(element, pointee->GetRTTIClass()->GetClassName());
            XMLWriteObject(*pointee, element, mode);
        }
    }
    // Without a "Class", or with one the factory cannot make as a T, the
    // pointer stays null.
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override
    {
        T*& pointee = *static_cast<T**>(GetDataPointer(object));
        delete pointee;
        pointee = nullptr;
        const char* className = XMLEntry::GetClass(element);
        if (className == nullptr)
        {
            return;
        }
        pointee = CreateXMLPolymorphicElement<T>(className, m_baseClassName, GetName(),
                                                 PolyElementFate::LeftNull);
        if (pointee != nullptr)
        {
            XMLReadObject(*pointee, element, mode);
        }
    }

private:
    T* Pointer(const void* object) const { return *static_cast<T* const*>(GetDataPointer(object)); }

    const char* m_baseClassName;
};

// Whether reading an array of T records resets every element it adds by
// assigning it a default-made record (whose temporary is then destroyed)
// before reading into it. A record type opts in with a specialisation
// declared beside it, where that observable step matters.
template <class T> inline constexpr bool kRTTIArrayResetsAddedElements = false;

// Grows an array of T records being read to exactly `count` elements, each
// added one reset when T asks for it. Entity references already recorded in
// the elements read so far follow them when the storage moves.
template <class T, class Container> bool RTTIGrowEmbeddedArray(Container& array, u32 count)
{
    const std::uintptr_t oldBegin = reinterpret_cast<std::uintptr_t>(array.Data);
    const std::size_t oldBytes = sizeof(T) * static_cast<std::size_t>(array.CurrentSize);
    bool grown = false;
    if constexpr (kRTTIArrayResetsAddedElements<T>)
    {
        grown = array.Grow(static_cast<i32>(count) - array.CurrentSize, true) >= 0;
    }
    else
    {
        grown = array.SetCapacity(static_cast<i32>(count)) && array.SetSize(static_cast<i32>(count));
    }
    if (grown)
    {
        RelocateEntityPointerFixups(oldBegin, oldBytes, array.Data);
    }
    return grown;
}

// Appends one element to an array of T records being read from XML, with
// room made as NextElementBatch says for `count` entries in all; null when
// memory runs out.
template <class T, class Container> T* RTTIAppendEmbeddedElement(Container& array, u32 count)
{
    const u32 done = static_cast<u32>(array.CurrentSize);
    if (done >= count)
    {
        return nullptr;
    }
    const std::uintptr_t oldBegin = reinterpret_cast<std::uintptr_t>(array.Data);
    if (array.CurrentSize == array.MaxSize &&
        !array.SetCapacity(static_cast<i32>(done + NextElementBatch(done, count))))
    {
        return nullptr;
    }
    RelocateEntityPointerFixups(oldBegin, sizeof(T) * static_cast<std::size_t>(done), array.Data);
    return RTTIGrowEmbeddedArray<T>(array, done + 1) ? &array.Data[done] : nullptr;
}

// Makes room in an array being read for its element at `index` of `count`, as
// NextElementBatch says; false when memory runs out.
template <class Container> bool RTTIMakeRoomForElement(Container& array, u32 index, u32 count)
{
    return index < static_cast<u32>(array.MaxSize) ||
           array.SetCapacity(static_cast<i32>(index + NextElementBatch(index, count)));
}

// An array of T records (DynarraySafe<T>), each read through T's record.
template <RTTIReflectedClass T, class Container>
class RTTIDynarrayOfEmbeddedObjectsProperty final : public RTTIProperty
{
public:
    using RTTIProperty::RTTIProperty;

    bool IsSimple() const override { return false; }
    u32 GetTypeCode() const override { return kTypeArrayOfEmbeddedObjects; }
    // The count.
    u32 GetLeastSolidSize(u32) const override { return 4; }
    const RTTIClass* GetXMLEntryClass(const TiXmlElement&) const override { return GetRTTIClassOf<T>(); }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return ArrayElementsEqual(Array(objectA), Array(objectB),
                                  [](const T& a, const T& b) { return ObjectsEqual<T>(&a, &b); });
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        const Container& array = Array(object);
        writer.WriteU32(static_cast<u32>(array.CurrentSize));
        const NestedObjectMode<SolidWriter> nested(writer);
        if (array.CurrentSize > 0)
        {
            GetRTTIClassOf<T>()->SolidSerializeElements(writer, RTTIObjectAddress(array.Data), sizeof(T),
                                                        static_cast<u32>(array.CurrentSize));
        }
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        Container& array = *static_cast<Container*>(GetDataPointer(object));
        const RTTIClass& record = *GetRTTIClassOf<T>();
        const u32 elementMode = reader.GetMode() & ~kModeThisLevelOnly;
        u32 count = 0;
        // The count is bounded by the bytes that remain and the fewest an
        // element takes. Elements of a class with content whose kinds cannot
        // tell their size count as one byte each; a class with no content
        // encodes as nothing, and its count has a fixed bound.
        u32 minElementSize = record.GetLeastSolidSize(elementMode);
        if (minElementSize == 0 && record.HasSolidContent(elementMode))
        {
            minElementSize = 1;
        }
        if (!reader.ReadCount(count, minElementSize))
        {
            return false;
        }
        if (minElementSize == 0 && count > kMaxEmptyElements)
        {
            return reader.Fail("element count exceeds the payload");
        }
        array.Free();
        const NestedObjectMode<SolidReader> nested(reader);
        // The elements are made as the payload proves them, batch by batch.
        for (u32 done = 0; done < count;)
        {
            const u32 batch = NextElementBatch(done, count);
            if (!RTTIGrowEmbeddedArray<T>(array, done + batch))
            {
                return reader.Fail("out of memory for an array");
            }
            if (!record.SolidDeserializeElements(reader, RTTIObjectAddress(array.Data + done), sizeof(T), batch))
            {
                return false;
            }
            done += batch;
        }
        return true;
    }
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override
    {
        for (const T& item : Array(object))
        {
            if (TiXmlElement* entry = XMLEntry::Link(element, XMLEntry::Create()))
            {
                GetRTTIClassOf<T>()->XMLSerializeProperties(RTTIObjectAddress(&item), *entry, mode);
            }
        }
    }
    // The array ends with exactly one element per "Entry", each made as its
    // entry is read.
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override
    {
        Container& array = *static_cast<Container*>(GetDataPointer(object));
        array.Free();
        const u32 count = XMLEntry::Count(element);
        for (const TiXmlElement* entry = XMLEntry::First(element); entry != nullptr;
             entry = XMLEntry::Next(*entry))
        {
            T* item = RTTIAppendEmbeddedElement<T>(array, count);
            if (item == nullptr)
            {
                return;
            }
            GetRTTIClassOf<T>()->XMLDeserializeProperties(RTTIObjectAddress(item), *entry, mode);
        }
    }

private:
    static constexpr u32 kMaxEmptyElements = 1u << 16;

    const Container& Array(const void* object) const
    {
        return *static_cast<const Container*>(GetDataPointer(object));
    }
};

// Reads an array of owned pointers in the solid form: a u32 count, then per
// element a presence byte; a present element is made by `create` (which may
// read what precedes the payload), owned by the array at once, then filled
// from its payload. `create` answers null to stop the load, having failed the
// reader, or to leave the element out, having read all of it.
template <class T, class Container, class Create>
bool SolidReadPointerArray(SolidReader& reader, Container& array, Create create)
{
    u32 count = 0;
    if (!reader.ReadCount(count, 1))
    {
        return false;
    }
    array.Free();
    for (u32 i = 0; i < count; ++i)
    {
        if (!RTTIMakeRoomForElement(array, i, count))
        {
            return reader.Fail("out of memory for an array");
        }
        u8 present = 0;
        if (!reader.ReadU8(present))
        {
            return false;
        }
        if (present == 0)
        {
            array.Add(nullptr);
            continue;
        }
        T* element = create();
        if (element == nullptr)
        {
            if (reader.HasFailed())
            {
                return false;
            }
            continue;
        }
        array.Add(element);
        if (!SolidReadObject(reader, *element))
        {
            return false;
        }
    }
    return true;
}

// An array of owned pointers to T objects (null elements allowed): per
// element a presence byte, then the element's payload. Elements are created
// with T's constructor, or by the property's creator function (flag
// kPropertyUsesCreator), which is handed the owning object.
template <RTTIReflectedClass T, class Container>
class RTTIDynarrayOfEmbeddedObjectPointersProperty final : public RTTIProperty
{
public:
    using Creator = T* (*)(void* owner);

    RTTIDynarrayOfEmbeddedObjectPointersProperty(const char* name, u32 flags, const char* helpText,
                                                 Creator creator)
        : RTTIProperty(name, flags, nullptr, helpText), m_creator(creator)
    {
    }

    bool IsSimple() const override { return false; }
    u32 GetTypeCode() const override { return kTypeArrayOfObjectPointers; }
    // The count.
    u32 GetLeastSolidSize(u32) const override { return 4; }
    // Elements a creator function makes may be of a class derived from T;
    // their own levels are then not known here.
    const RTTIClass* GetXMLEntryClass(const TiXmlElement& entry) const override
    {
        return XMLEntry::IsEmpty(entry) || HasFlag(kPropertyUsesCreator) ? nullptr : GetRTTIClassOf<T>();
    }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return ArrayElementsEqual(Array(objectA), Array(objectB), &ObjectsEqual<T>);
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        const Container& array = Array(object);
        writer.WriteU32(static_cast<u32>(array.CurrentSize));
        for (const T* element : array)
        {
            writer.WriteU8(element != nullptr ? 1 : 0);
            if (element != nullptr)
            {
                SolidWriteObject(writer, *element);
            }
        }
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        Container& array = *static_cast<Container*>(GetDataPointer(object));
        return SolidReadPointerArray<T>(reader, array,
                                        [&]() -> T*
                                        {
                                            T* element =
                                                (HasFlag(kPropertyUsesCreator) && m_creator != nullptr)
                                                    ? m_creator(object)
                                                    : new T();
                                            if (element == nullptr)
                                            {
                                                reader.Fail("out of memory for an array element");
                                            }
                                            return element;
                                        });
    }
    // A null element is an "Entry" with "Empty" = "1".
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override
    {
        for (const T* item : Array(object))
        {
            if (item == nullptr)
            {
                XMLEntry::SetEmptyAndClass(element, XMLEntry::Create(), true, nullptr);
            }
            else if (TiXmlElement* entry = XMLEntry::Link(element, XMLEntry::Create()))
            {
                XMLWriteObject(*item, *entry, mode);
            }
        }
    }
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override
    {
        Container& array = *static_cast<Container*>(GetDataPointer(object));
        array.Free();
        const u32 count = XMLEntry::Count(element);
        for (const TiXmlElement* entry = XMLEntry::First(element); entry != nullptr;
             entry = XMLEntry::Next(*entry))
        {
            if (!RTTIMakeRoomForElement(array, static_cast<u32>(array.CurrentSize), count))
            {
                return;
            }
            T* item = nullptr;
            if (!XMLEntry::IsEmpty(*entry))
            {
                item = (HasFlag(kPropertyUsesCreator) && m_creator != nullptr) ? m_creator(object) : new T();
                if (item == nullptr)
                {
                    return;
                }
                XMLReadObject(*item, *entry, mode);
            }
            array.Add(item);
        }
    }

private:
    const Container& Array(const void* object) const
    {
        return *static_cast<const Container*>(GetDataPointer(object));
    }

    Creator m_creator;
};

// An array of owned pointers to objects of any registered class that is a T.
// Each element stores its class name without the first prefix-length
// characters; reading re-creates it from prefix + stored name.
template <class T, class Container> class RTTIDynarrayOfPolyObjectPointersProperty final : public RTTIProperty
{
public:
    static constexpr u32 kMaxClassName = 1023;

    RTTIDynarrayOfPolyObjectPointersProperty(const char* name, u32 flags, const char* helpText,
                                             const char* classNamePrefix, const char* baseClassName)
        : RTTIProperty(name, flags, nullptr, helpText), m_classNamePrefix(classNamePrefix),
          m_baseClassName(baseClassName),
          m_prefixLength(classNamePrefix != nullptr ? static_cast<u32>(std::strlen(classNamePrefix)) : 0)
    {
    }

    bool IsSimple() const override { return false; }
    u32 GetTypeCode() const override { return kTypeArrayOfPolyPointers; }
    // The count.
    u32 GetLeastSolidSize(u32) const override { return 4; }
    // The class the entry's "Class" names after the prefix, when the array
    // is carried in XML and that is a T.
    const RTTIClass* GetXMLEntryClass(const TiXmlElement& entry) const override
    {
        const char* storedName = XMLEntry::GetClass(entry);
        if (!m_carriedInXML || XMLEntry::IsEmpty(entry) || storedName == nullptr ||
            m_prefixLength + std::strlen(storedName) > kMaxClassName)
        {
            return nullptr;
        }
        char className[kMaxClassName + 1];
        std::memcpy(className, m_classNamePrefix != nullptr ? m_classNamePrefix : "", m_prefixLength);
        std::strcpy(className + m_prefixLength, storedName);
        const RTTIClassRegistry& registry = RTTIClassRegistry::GetInstance();
        const RTTIClass* named = registry.FindClass(className);
        const RTTIClass* base = registry.FindClass(m_baseClassName);
        return named != nullptr && (base == nullptr || named->IsKindOf(base)) ? named : nullptr;
    }
    const char* GetBaseClassName() const { return m_baseClassName; }
    const char* GetClassNamePrefix() const { return m_classNamePrefix; }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return ArrayElementsEqual(Array(objectA), Array(objectB), &ObjectsEqual<T>);
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        const Container& array = Array(object);
        writer.WriteU32(static_cast<u32>(array.CurrentSize));
        for (T* element : array)
        {
            if (element == nullptr)
            {
                writer.WriteU8(0);
                continue;
            }
            const char* className = element->GetRTTIClass()->GetClassName();
            const size_t length = std::strlen(className);
            const u32 skip = length >= m_prefixLength ? m_prefixLength : static_cast<u32>(length);
            writer.WriteU8(1);
            writer.WriteBytes(className + skip, static_cast<u32>(length - skip));
            writer.WriteU8(0);
            SolidWriteObject(writer, *element);
        }
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        Container& array = *static_cast<Container*>(GetDataPointer(object));
        // A present element is preceded by its class name without the prefix.
        return SolidReadPointerArray<T>(reader, array,
                                        [&]() -> T*
                                        {
                                            const char* storedName = nullptr;
                                            u32 storedLength = 0;
                                            if (!reader.ReadCString(storedName, storedLength))
                                            {
                                                return nullptr;
                                            }
                                            if (m_prefixLength + storedLength > kMaxClassName)
                                            {
                                                reader.Fail("class name too long");
                                                return nullptr;
                                            }
                                            char className[kMaxClassName + 1];
                                            if (m_prefixLength > 0)
                                            {
                                                std::memcpy(className, m_classNamePrefix, m_prefixLength);
                                            }
                                            std::memcpy(className + m_prefixLength, storedName, storedLength);
                                            className[m_prefixLength + storedLength] = 0;
                                            return CreatePolymorphicListElement<T>(
                                                reader, className, m_baseClassName, GetName());
                                        });
    }
    // Arrays opt in to the XML form (some, such as sequence actions, are read
    // from XML by the data build itself). Call while registering.
    void SetCarriedInXML(bool carried) { m_carriedInXML = carried; }
    bool IsCarriedInXML() const { return m_carriedInXML; }

    // When carried: one "Entry" per element, its class (without the prefix)
    // in "Class"; a null element is an "Entry" with "Empty" = "1".
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32 mode) const override
    {
        if (!m_carriedInXML)
        {
            return;
        }
        for (const T* item : Array(object))
        {
            if (item == nullptr)
            {
                XMLEntry::SetEmptyAndClass(element, XMLEntry::Create(), true, nullptr);
                continue;
            }
            const char* className = item->GetRTTIClass()->GetClassName();
            if (m_prefixLength > 0 && std::strncmp(className, m_classNamePrefix, m_prefixLength) == 0)
            {
                className += m_prefixLength;
            }
            if (TiXmlElement* entry =
                    XMLEntry::SetEmptyAndClass(element, XMLEntry::Create(), false, className))
            {
                XMLWriteObject(*item, *entry, mode);
            }
        }
    }
    // An "Empty" entry is a null element. An entry without a class, or with
    // one the factory cannot make as a T, is left out (logged); the rest of
    // the list loads.
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32 mode) const override
    {
        if (!m_carriedInXML)
        {
            return;
        }
        Container& array = *static_cast<Container*>(GetDataPointer(object));
        array.Free();
        const u32 count = XMLEntry::Count(element);
        for (const TiXmlElement* entry = XMLEntry::First(element); entry != nullptr;
             entry = XMLEntry::Next(*entry))
        {
            if (!RTTIMakeRoomForElement(array, static_cast<u32>(array.CurrentSize), count))
            {
                return;
            }
            if (XMLEntry::IsEmpty(*entry))
            {
                array.Add(nullptr);
                continue;
            }
            const char* storedName = XMLEntry::GetClass(*entry);
            if (storedName == nullptr || m_prefixLength + std::strlen(storedName) > kMaxClassName)
            {
                LogPolymorphicEntryWithoutClass(GetName(), kMaxClassName);
                continue;
            }
            char className[kMaxClassName + 1];
            std::memcpy(className, m_classNamePrefix != nullptr ? m_classNamePrefix : "", m_prefixLength);
            std::strcpy(className + m_prefixLength, storedName);
            T* item = CreateXMLPolymorphicElement<T>(className, m_baseClassName, GetName(),
                                                     PolyElementFate::Dropped);
            if (item == nullptr)
            {
                continue;
            }
            XMLReadObject(*item, *entry, mode);
            array.Add(item);
        }
    }

private:
    const Container& Array(const void* object) const
    {
        return *static_cast<const Container*>(GetDataPointer(object));
    }

    const char* m_classNamePrefix;
    const char* m_baseClassName;
    u32 m_prefixLength;
    bool m_carriedInXML = false;
};
