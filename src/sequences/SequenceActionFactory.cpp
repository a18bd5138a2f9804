/*
 * Keeps one entry per known sequence action class and, for classes defined by scripts, builds the
 * reflection record that gives them typed properties. A script class gets its id from the class
 * factory first, then an entry with an empty record, and its parameters are added to that record
 * one at a time by class id. During a script reload the records are dropped and rebuilt empty, the
 * scripts fill them again, and the live objects are then matched to the result. Entries are kept
 * in the order of registration, and the reload depends on that order.
 */
#include "sequences/SequenceActionFactory.h"

#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/properties/ScriptValueProperty.h"
#include "sequences/LuaSequenceAction.h"
#include "sequences/SequenceAction.h"

#include <cstring>

namespace
{
// The reverse of the type names that AddLuaSequenceActionParam accepts. Null means the code has no
// slot type, and EndLuaActionsSync then adds no slot for that property.
const char* SlotTypeForCode(u32 typeCode)
{
    switch (typeCode)
    {
    case kTypeFloat:
        return "float";
    case kTypeInt:
        return "int";
    case kTypeText:
        return "string";
    case kTypeBool:
        return "bool";
    default:
        return nullptr;
    }
}

// The property is typed by V, but its offset is that of the action's whole slot list, so every
// property made here carries the same offset. The caller hands the result to a class record.
template <class V> RTTIProperty* NewSlotProperty(const char* name)
{
    auto* property = new RTTISGOProperty<V>(name, 0, nullptr, nullptr);
    if (property != nullptr)
    {
        property->SetMemberOffset(LuaSequenceAction::GetValueSlotsOffset());
    }
    return property;
}

// Compares by class name. The walks up the base chain use it as their stopping point, so
// properties of "SequenceAction" itself are never taken for script parameters.
bool IsSequenceActionRecord(const RTTIClass* record)
{
    return std::strcmp(record->GetClassName(), SequenceAction::kRTTIClassName) == 0;
}

// Whether `name` is a property of the record or of an ancestor below
// "SequenceAction".
bool HasScriptProperty(const RTTIClass* record, const char* name)
{
    for (; record != nullptr && !IsSequenceActionRecord(record); record = record->GetBaseClass())
    {
        if (record->FindProperty(name) != nullptr)
        {
            return true;
        }
    }
    return false;
}

bool HasSlotNamed(const RTTIScriptValueList& slots, const char* name)
{
    for (const RTTIScriptValue& slot : slots)
    {
        if (slot.m_name.Equals(name))
        {
            return true;
        }
    }
    return false;
}
} // namespace

SequenceActionClassEntry::~SequenceActionClassEntry()
{
    DropClassRecord();
}

// The record leaves the registry before it is deleted, so the registry is not left with a pointer
// to freed memory. Setting the pointer to null makes a second call harmless, which matters because
// both the reload and the destructor come here.
void SequenceActionClassEntry::DropClassRecord()
{
    if (ClassRecord != nullptr)
    {
        RTTIClassRegistry::GetInstance().RemoveClass(ClassRecord);
        delete ClassRecord;
        ClassRecord = nullptr;
    }
}

// Overwrites ClassRecord without deleting it, so the pointer must be null on entry. Name, BaseName
// and ClassId must be filled in beforehand, since the record is registered from them.
bool SequenceActionClassEntry::BuildClassRecord()
{
    ClassRecord = new RTTIClass();
    if (ClassRecord == nullptr)
    {
        return false;
    }
    // The name's text is interned and lives as long as this entry.
    ClassRecord->Register(Name.GetText(), BaseName.GetText());
    ClassRecord->SetClassId(ClassId);
    return true;
}

SequenceActionFactory::~SequenceActionFactory()
{
    Clear();
}

SequenceActionFactory& SequenceActionFactory::GetInstance()
{
    static SequenceActionFactory s_factory;
    return s_factory;
}

SequenceActionFactory& GetSequenceActionFactory()
{
    return SequenceActionFactory::GetInstance();
}

SequenceActionClassEntry* SequenceActionFactory::FindEntry(i32 classId) const
{
    for (SequenceActionClassEntry* entry : m_entries)
    {
        if (entry->ClassId == classId)
        {
            return entry;
        }
    }
    return nullptr;
}

SequenceActionClassEntry* SequenceActionFactory::FindEntry(const char* name) const
{
    for (SequenceActionClassEntry* entry : m_entries)
    {
        if (entry->Name.Equals(name))
        {
            return entry;
        }
    }
    return nullptr;
}

// The entry gets no class record and ScriptDefined stays false, so the reload passes skip it and
// AddLuaSequenceActionParam adds nothing to it.
void SequenceActionFactory::RegisterClass(const char* name)
{
    auto* entry = new SequenceActionClassEntry();
    if (entry == nullptr)
    {
        return;
    }
    entry->ClassId = ClassFactory::FindClassId(name);
    entry->Name.Set(name);
    if (m_entries.Add(entry) < 0)
    {
        // A negative result from Add means the list did not take the entry, so it still has to be
        // deleted here.
        delete entry;
    }
}

i32 SequenceActionFactory::RegisterLuaSequenceActionClass(const char* name, const char* baseName,
                                                          bool instant, const char* lookupParamName)
{
    if (name == nullptr || name[0] == 0)
    {
        return -1;
    }
    if (SequenceActionClassEntry* known = FindEntry(name))
    {
        // On a reload this is the usual path: the entry outlived BeginLuaActionsSync, and only its
        // mark is cleared. The other arguments are not looked at.
        known->Unconfirmed = false;
        return known->ClassId;
    }
    const i32 classId = ScriptClassIdFor(name, baseName);
    if (classId < 0)
    {
        return -1;
    }
    auto* entry = new SequenceActionClassEntry();
    if (entry == nullptr)
    {
        return -1;
    }
    if (lookupParamName != nullptr && lookupParamName[0] != 0)
    {
        const NameString lookup(lookupParamName);
        // LookupIndex is a position in m_lookupNames, and classes with the same lookup name share
        // one position. Without a lookup name it stays -1.
        entry->LookupIndex = m_lookupNames.Find(lookup);
        if (entry->LookupIndex < 0)
        {
            entry->LookupIndex = m_lookupNames.Add(lookup);
        }
    }
    entry->ClassId = classId;
    entry->Name.Set(name);
    entry->Instant = instant;
    entry->ScriptDefined = true;
    // A base is accepted only if it already has an entry. A script base therefore always stands
    // before its derived classes in m_entries, which BeginLuaActionsSync relies on.
    entry->BaseName.Set(
        baseName != nullptr && FindEntry(baseName) != nullptr ? baseName : SequenceAction::kRTTIClassName);
    if (!entry->BuildClassRecord() || m_entries.Add(entry) < 0)
    {
        // Deleting the entry also unregisters and deletes the record if it was built. The id stays
        // in m_scriptClassIds, so a later attempt under this name reuses it.
        delete entry;
        return -1;
    }
    return classId;
}

i32 SequenceActionFactory::ScriptClassIdFor(const char* name, const char* baseName)
{
    for (const ScriptClassId& known : m_scriptClassIds)
    {
        if (known.Name.Equals(name))
        {
            return known.ClassId;
        }
    }
    // A second registration of the name would never be created: the class
    // factory creates a name by its first id.
    ScriptClassId added;
    added.ClassId = ClassFactory::Register(name, baseName, &LuaSequenceAction::Create);
    if (added.ClassId < 0)
    {
        return -1;
    }
    added.Name.Set(name);
    if (m_scriptClassIds.Add(added) < 0)
    {
        return -1;
    }
    return added.ClassId;
}

// Records the parameter twice: its name in the list for its type, and a property on the class
// record. An unrecognised type name leaves the property null, and nothing is added.
void SequenceActionFactory::AddLuaSequenceActionParam(i32 classId, const char* paramName,
                                                      const char* typeName)
{
    SequenceActionClassEntry* entry = FindEntry(classId);
    if (entry == nullptr || entry->ClassRecord == nullptr || typeName == nullptr || paramName == nullptr)
    {
        return;
    }
    const NameString name(paramName);
    RTTIProperty* property = nullptr;
    if (std::strcmp(typeName, "bool") == 0)
    {
        entry->BoolParams.Add(name);
        property = NewSlotProperty<bool>(paramName);
    }
    else if (std::strcmp(typeName, "int") == 0)
    {
        entry->IntParams.Add(name);
        property = NewSlotProperty<i32>(paramName);
    }
    else if (std::strcmp(typeName, "float") == 0)
    {
        entry->FloatParams.Add(name);
        property = NewSlotProperty<float>(paramName);
    }
    else if (std::strcmp(typeName, "string") == 0)
    {
        entry->StringParams.Add(name);
        property = NewSlotProperty<RTTIText>(paramName);
    }
    if (property != nullptr)
    {
        entry->ClassRecord->AddProperty(property);
    }
}

void SequenceActionFactory::AddSequenceActionLookupParamName(i32 classId, const char* name)
{
    SequenceActionClassEntry* entry = FindEntry(classId);
    if (entry == nullptr)
    {
        return;
    }
    const NameString lookup(name);
    // Reloads do not empty this list, so the check keeps a name from being added again each time
    // the scripts run.
    if (entry->LookupParamNames.Find(lookup) < 0)
    {
        entry->LookupParamNames.Add(lookup);
    }
}

// Marks each script class as unconfirmed until it is registered again, and replaces its record
// with an empty one. The entry, its class id and its live objects stay. The typed parameter lists
// are emptied with the record, so that parameters added again do not appear twice.
void SequenceActionFactory::BeginLuaActionsSync()
{
    // Derived records go before their bases.
    for (i32 i = m_entries.Size() - 1; i >= 0; --i)
    {
        SequenceActionClassEntry* entry = m_entries[i];
        entry->Unconfirmed = entry->ScriptDefined;
        if (entry->ScriptDefined)
        {
            entry->DropClassRecord();
        }
    }
    // Bases are rebuilt before the classes that derive from them.
    for (SequenceActionClassEntry* entry : m_entries)
    {
        if (entry->ScriptDefined && entry->ClassRecord == nullptr)
        {
            entry->BuildClassRecord();
            entry->BoolParams.Clear();
            entry->IntParams.Clear();
            entry->FloatParams.Clear();
            entry->StringParams.Clear();
        }
    }
}

// Compares by name the slots the live objects still have with the properties the scripts have just
// declared. For slots x, y and new parameters x, z, y is removed and z is added, giving x, z with
// the value of x untouched.
void SequenceActionFactory::EndLuaActionsSync()
{
    for (SequenceActionClassEntry* entry : m_entries)
    {
        if (!entry->ScriptDefined || entry->LiveObjects.IsEmpty() || entry->ClassRecord == nullptr)
        {
            continue;
        }
        // The first object stands for all objects of the class, which share one layout. This is a
        // reference to its own slot list, so both differences must be complete before the loop
        // below starts changing objects.
        const RTTIScriptValueList& oldLayout = entry->LiveObjects[0]->GetValueSlots();
        DynarraySafe<NameString> removed;
        for (const RTTIScriptValue& slot : oldLayout)
        {
            if (!HasScriptProperty(entry->ClassRecord, slot.m_name.c_str()))
            {
                removed.Add(slot.m_name);
            }
        }
        Dynarray<const RTTIProperty*> added;
        // Goes through the script bases as well, so a parameter added to a base class also reaches
        // the objects of classes derived from it.
        for (const RTTIClass* record = entry->ClassRecord;
             record != nullptr && !IsSequenceActionRecord(record); record = record->GetBaseClass())
        {
            for (const RTTIProperty* property : record->GetProperties())
            {
                if (!HasSlotNamed(oldLayout, property->GetName()))
                {
                    added.Add(property);
                }
            }
        }
        for (LuaSequenceAction* action : entry->LiveObjects)
        {
            RTTIScriptValueList& slots = action->GetValueSlots();
            // Runs backwards so that removing a slot does not shift the ones still to be checked.
            for (i32 i = slots.Size() - 1; i >= 0; --i)
            {
                if (removed.Find(slots[i].m_name) >= 0)
                {
                    action->RemoveValueSlot(i);
                }
            }
            for (const RTTIProperty* property : added)
            {
                if (const char* type = SlotTypeForCode(property->GetTypeCode()))
                {
                    action->AddValueSlot(NameString(property->GetName()), type);
                }
            }
        }
    }
}

// Objects are detached while their entries still exist, because freeing m_entries destroys the
// entries and their records. The lookup names go at the same time, since the LookupIndex of an
// entry means nothing without them.
void SequenceActionFactory::Clear()
{
    for (SequenceActionClassEntry* entry : m_entries)
    {
        // Objects still alive read as plain actions from now on.
        for (LuaSequenceAction* action : entry->LiveObjects)
        {
            action->DetachFromClass();
        }
        entry->LiveObjects.Free();
    }
    m_entries.Free();
    m_lookupNames.Free();
}
