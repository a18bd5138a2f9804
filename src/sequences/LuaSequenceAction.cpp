#include "sequences/LuaSequenceAction.h"

#include "core/memory/Memory.h"
#include "reflection/RTTIRegistration.h"
#include "sequences/SequenceActionFactory.h"

#include <cstring>

namespace
{
constexpr const char* kStringType = "string";

void FreeSlotText(RTTIScriptValue& slot)
{
    if (slot.m_typeName.Equals(kStringType))
    {
        char* text = nullptr;
        std::memcpy(&text, slot.m_value, sizeof(text));
        MemFree(text);
        std::memset(slot.m_value, 0, sizeof(slot.m_value));
    }
}
} // namespace

RTTIPolyBaseClass* LuaSequenceAction::Create(i32 classId)
{
    SequenceActionClassEntry* entry = classId >= 0 ? GetSequenceActionFactory().FindEntry(classId) : nullptr;
    if (entry == nullptr)
    {
        return nullptr;
    }
    auto* action = new LuaSequenceAction(entry);
    if (action == nullptr)
    {
        return nullptr;
    }
    action->SetDuration(entry->Instant ? 0.0f : 1.0f);
    action->BuildValueSlots();
    entry->LiveObjects.Add(action);
    return action;
}

u32 LuaSequenceAction::GetValueSlotsOffset()
{
    return rtti_detail::MemberOffset(&LuaSequenceAction::m_valueSlots);
}

LuaSequenceAction::LuaSequenceAction(SequenceActionClassEntry* entry) : m_classEntry(entry) {}

LuaSequenceAction::~LuaSequenceAction()
{
    if (m_classEntry != nullptr)
    {
        m_classEntry->LiveObjects.RemoveAll(this);
    }
    for (RTTIScriptValue& slot : m_valueSlots)
    {
        FreeSlotText(slot);
    }
    m_valueSlots.Free();
}

const RTTIClass* LuaSequenceAction::GetRTTIClass() const
{
    // Between the two halves of a script resync the record is being rebuilt;
    // the base record keeps the object readable meanwhile.
    return m_classEntry != nullptr && m_classEntry->ClassRecord != nullptr ? m_classEntry->ClassRecord
                                                                           : SequenceAction::GetRTTIClass();
}

const char* LuaSequenceAction::GetClassName() const
{
    return m_classEntry != nullptr ? m_classEntry->Name.c_str() : SequenceAction::GetClassName();
}

bool LuaSequenceAction::AddValueSlot(const NameString& name, const char* typeName)
{
    const i32 index = m_valueSlots.Grow(1, true);
    if (index < 0)
    {
        return false;
    }
    RTTIScriptValue& slot = m_valueSlots[index];
    std::memset(slot.m_value, 0, sizeof(slot.m_value));
    slot.m_name = name;
    slot.m_typeName.Set(typeName);
    return true;
}

void LuaSequenceAction::RemoveValueSlot(i32 index)
{
    if (index < 0 || index >= m_valueSlots.Size())
    {
        return;
    }
    FreeSlotText(m_valueSlots[index]);
    m_valueSlots.RemoveAt(index);
}

void LuaSequenceAction::BuildValueSlots()
{
    const SequenceActionFactory& factory = GetSequenceActionFactory();
    const SequenceActionClassEntry* entry = m_classEntry;
    // Bounded by the entry count, in case script bases ever form a circle.
    for (i32 depth = 0; entry != nullptr && depth < factory.GetEntryCount(); ++depth)
    {
        for (const NameString& name : entry->BoolParams)
            AddValueSlot(name, "bool");
        for (const NameString& name : entry->IntParams)
            AddValueSlot(name, "int");
        for (const NameString& name : entry->FloatParams)
            AddValueSlot(name, "float");
        for (const NameString& name : entry->StringParams)
            AddValueSlot(name, kStringType);
        if (entry->BaseName.IsEmpty() || entry->BaseName.Equals(SequenceAction::kRTTIClassName))
        {
            break;
        }
        entry = factory.FindEntry(entry->BaseName.GetText());
    }
}
