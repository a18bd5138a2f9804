#pragma once
#include "reflection/properties/ScriptValueProperty.h"
#include "sequences/SequenceAction.h"

struct SequenceActionClassEntry;

// An action of a script-defined class: it takes its duration on its track
// and does nothing else. Its parameters live in value slots (one per
// parameter of its class and of each script-defined ancestor, in that order)
// that its class record's properties read and write by name and type.
// Objects are listed in their class entry while they live. Main thread.
class LuaSequenceAction : public SequenceAction
{
public:
    // The class factory's create function for every script-defined class:
    // null for an unknown id.
    static RTTIPolyBaseClass* Create(i32 classId);
    // Offset of the value slots from an object's reflected address, for the
    // class records' properties.
    static u32 GetValueSlotsOffset();

    explicit LuaSequenceAction(SequenceActionClassEntry* entry);
    ~LuaSequenceAction() override;

    const RTTIClass* GetRTTIClass() const override;
    const char* GetClassName() const override;

    RTTIScriptValueList& GetValueSlots() { return m_valueSlots; }
    const RTTIScriptValueList& GetValueSlots() const { return m_valueSlots; }
    // The class is going away (factory clear): the object reads as a plain
    // action from now on.
    void DetachFromClass() { m_classEntry = nullptr; }
    // Appends one zero slot.
    bool AddValueSlot(const NameString& name, const char* typeName);
    // Removes the slot at `index` (freeing a text), keeping the order.
    void RemoveValueSlot(i32 index);

private:
    void BuildValueSlots();

    RTTIScriptValueList m_valueSlots;
    SequenceActionClassEntry* m_classEntry;
};
