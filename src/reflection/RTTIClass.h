#pragma once
#include "platform/Types.h"

#include "core/containers/Dynarray.h"

#include <atomic>

class FileReader;
class FileWriter;
class RTTIProperty;
class SolidPlan;
class SolidReader;
class SolidWriter;
class TiXmlElement;

// The class record of one reflected class: its name, base record, properties
// in declaration order and sorted by name, version, factory link and the
// layout check value that guards binary files. Built once during static
// initialisation (RTTIRegistration.h) and read-only afterwards, so lookups
// take no lock. Never destroyed before exit.
class RTTIClass
{
public:
    // Constructs an object of the class in `storage`, or allocates one when
    // storage is null; returns it (null on allocation failure).
    using CreateFunction = void* (*)(void* storage);
    using ClassHook = void (*)(void* object);
    // Writes a short summary of the object at the reflected address into
    // `buffer` (`size` bytes, always terminated), for lists in editors and
    // logs that show records without names of their own.
    using DisplayTextFunction = void (*)(const void* object, char* buffer, u32 size);

    // Record flag: the XML form writes the properties as attributes.
    static constexpr u8 kFlagAttributeForm = 0x1;

    RTTIClass() = default;
    // Deletes every property.
    ~RTTIClass();
    RTTIClass(const RTTIClass&) = delete;
    RTTIClass& operator=(const RTTIClass&) = delete;

    // Names the record, links the base found in the registry by name (an
    // unknown base name gives a root) and enters the record in the registry.
    // The base must be registered first. `className` is borrowed (static).
    void Register(const char* className, const char* baseClassName);

    // Folds the property into the signature, appends it and files it by name.
    // Takes ownership. Returns false (and deletes it) when memory runs out.
    bool AddProperty(RTTIProperty* property);
    void SetVersion(u32 version);
    void SetLastPropertyVersion(u32 version);
    void SetCreateFunction(CreateFunction create) { m_create = create; }
    void SetClassId(i32 classId) { m_classId = classId; }
    void SetClassHook(ClassHook hook) { m_classHook = hook; }
    void SetDisplayTextFunction(DisplayTextFunction function) { m_displayText = function; }
    void SetRecordFlags(u8 flags) { m_recordFlags = flags; }

    const char* GetClassName() const { return m_className; }
    const RTTIClass* GetBaseClass() const { return m_base; }
    u32 GetVersion() const { return m_version; }
    i32 GetClassId() const { return m_classId; }
    CreateFunction GetCreateFunction() const { return m_create; }
    ClassHook GetClassHook() const { return m_classHook; }
    // Null for classes without a summary.
    DisplayTextFunction GetDisplayTextFunction() const { return m_displayText; }
    u8 GetRecordFlags() const { return m_recordFlags; }
    u32 GetSignature() const { return m_signature; }
    const Dynarray<RTTIProperty*>& GetProperties() const { return m_properties; }
    // The record and its ancestors sorted by class name, case-insensitively:
    // the order of class levels in the solid and XML forms.
    const Dynarray<const RTTIClass*>& GetAncestors() const { return m_ancestors; }

    // This level's property of that name (case-insensitive; the first declared
    // wins among names differing only in case), or null.
    RTTIProperty* FindProperty(const char* name) const;
    // The first match walking from this record through its bases; null for null.
    RTTIProperty* FindPropertyInHierarchy(const char* name) const;
    // The class itself or an ancestor of that name (is-kind-of by name), or null.
    const RTTIClass* FindAncestor(const char* className) const;
    bool IsKindOf(const RTTIClass* other) const;

    // Signature ^ every property's own value ^ property count, folded with the
    // base's value. Depends only on declarations. Any thread may call it. A
    // class that (through embedded pointers) contains itself folds only its
    // signature where it recurs, so the value stays finite.
    u32 GetLayoutMagic() const;
    // Whether a stored layout check value fits this record: its value now
    // or, where levels are versioned, the value of data written at an
    // earlier version of some of them (the properties added since left out;
    // such data reads with those properties at their defaults). Changed
    // types or flags still never fit.
    bool AcceptsLayoutMagic(u32 storedMagic) const;

    // Every level's properties equal, levels in ancestor order.
    bool PropertiesEqual(const void* objectA, const void* objectB) const;
    // The property's text in one shared 65,536-byte buffer, valid until the
    // next call (main thread only); null when there is no such property.
    const char* GetPropertyValueAsString(const void* object, const char* name) const;
    // Sets a simple property found through the hierarchy; false for null
    // arguments, an unknown name or a non-simple property.
    bool SetPropertyFromString(void* object, const char* name, const char* text) const;

    // Solid form of every level (only this one in mode bit 0x8). `object` is
    // the object's reflected address. No serialisation hooks run here.
    void SolidSerializeProperties(SolidWriter& writer, const void* object) const;
    // Size of the payload SolidSerializeProperties writes.
    u32 MeasureSolidProperties(const void* object, u32 mode) const;
    // Whether every payload of this class in `mode` takes at least one byte.
    bool HasSolidContent(u32 mode) const;
    // The fewest bytes a payload of this class takes when read in `mode`: the
    // sum of its properties' least sizes, a versioned level counted as short
    // as its oldest readable form (without the marker, or a marker naming an
    // early version). A reader that is told of `count` such objects needs at
    // least count times this many bytes, which it checks before it
    // allocates. Any thread may call it once registration is complete.
    u32 GetLeastSolidSize(u32 mode) const;
    // Reads every level (this one in mode bit 0x8), inside an entity-reference
    // batch unless mode bit 0x4 is set. False with a logged error when the
    // payload proves short or inconsistent; the object may then be partly read.
    bool SolidDeserializeProperties(SolidReader& reader, void* object) const;
    // `count` objects of this class laid out `stride` bytes apart from the
    // reflected address `first` (the elements of an array of records): the
    // same as SolidSerializeProperties and SolidDeserializeProperties on each
    // in turn, with one bounds check for the array where the plan allows.
    void SolidSerializeElements(SolidWriter& writer, const void* first, u32 stride, u32 count) const;
    bool SolidDeserializeElements(SolidReader& reader, void* first, u32 stride, u32 count) const;
    void _SolidSerializeClassProperties(SolidWriter& writer, const void* object) const;
    bool _SolidDeserializeClassProperties(SolidReader& reader, void* object) const;

    // Stream framing without checks: the u32 payload size, then the payload,
    // built in the caller's reusable scratch buffer (its count is reset to 0
    // afterwards; its capacity only grows). False when writing fails.
    bool SolidSerializeToWriter(FileWriter& writer, Dynarray<u8>& scratch, const void* object,
                                u32 mode) const;
    // Reads one framed payload and applies it; a size of 0 reads nothing.
    // False with a logged error when the stream or the payload is short.
    bool SolidDeserializeFromReader(FileReader& reader, Dynarray<u8>& scratch, void* object, u32 mode) const;

    // XML form (reflection/xml): the object element's content, in the
    // attribute form when the record asks for it, otherwise one "Properties"
    // level per class from this record through its bases (this one only in
    // mode bit 0x8). No serialisation hooks run here. Value texts are cut to
    // 1,023 characters.
    void XMLSerializeProperties(const void* object, TiXmlElement& element, u32 mode) const;
    void _XMLSerializeClassProperties(const void* object, TiXmlElement& element, u32 mode) const;
    // Every simple property of this level as an attribute of `element`.
    void XMLSerializeAttributes(const void* object, TiXmlElement& element, u32 mode) const;
    // Reads either form; unknown levels, unknown properties and missing values
    // are skipped and leave the object's values. Opens an entity-reference
    // batch unless mode bit 0x4 is set.
    void XMLDeserializeProperties(void* object, const TiXmlElement& element, u32 mode) const;
    // Applies every attribute naming a simple property of this record or a base.
    void XMLDeserializeAttributes(void* object, const TiXmlElement& element) const;

    void _SetBaseClass(const RTTIClass* base);

    // The solid form worked out once for this record (SolidPlan.h), built on
    // first use under a lock and shared by every thread afterwards; null when
    // memory runs out. Changing the record's declarations drops it, which is
    // only sound during registration, before any thread serialises.
    const SolidPlan* GetSolidPlan() const;

private:
    // The plan the solid form takes in `mode`, or null for the
    // property-by-property path: when plans are switched off, and for writes
    // in mode bit 0x2.
    const SolidPlan* PlanForWriting(u32 mode) const;
    const SolidPlan* PlanForReading() const;
    void DropSolidPlan();

    RTTIProperty* m_lastProperty = nullptr;
    u32 m_version = 0;
    Dynarray<RTTIProperty*> m_properties;
    Dynarray<RTTIProperty*> m_propertiesByName;
    const char* m_className = nullptr;
    CreateFunction m_create = nullptr;
    i32 m_classId = -1;
    const RTTIClass* m_base = nullptr;
    ClassHook m_classHook = nullptr;
    DisplayTextFunction m_displayText = nullptr;
    Dynarray<const RTTIClass*> m_ancestors;
    u32 m_signature = 0;
    u8 m_recordFlags = 0;
    mutable std::atomic<const SolidPlan*> m_solidPlan{nullptr};
    // GetLeastSolidSize of every level, without and with mode bit 0x1, worked
    // out on first use (kLeastSizeUnknown until then).
    static constexpr u32 kLeastSizeUnknown = 0xFFFFFFFFu;
    mutable std::atomic<u32> m_leastSolidSize[2] = {kLeastSizeUnknown, kLeastSizeUnknown};
};

// Every class record, sorted by class name case-insensitively. Created on
// first use so registrations from any static initialiser find it.
class RTTIClassRegistry
{
public:
    static RTTIClassRegistry& GetInstance();
    void AddClass(RTTIClass* record);
    RTTIClass* FindClass(const char* className) const;
    // Forgets the record (classes defined at run time, which come and go;
    // records built at start-up stay for the program's life). The caller
    // still owns it. Main thread, while nothing serialises.
    void RemoveClass(const RTTIClass* record);
    const Dynarray<RTTIClass*>& GetClasses() const { return m_classes; }

private:
    Dynarray<RTTIClass*> m_classes;
};
