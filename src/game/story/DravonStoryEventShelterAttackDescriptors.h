#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The pieces from which a shelter attack's day-log text is composed. Plain
// records held by value in the shelter-attacked story event.

// A module's text for one range of its value: "Text container" when the
// value lies in [Min Value, Max Value], both ends included.
class DravonStoryEventShelterAttackValueDescriptorEntry
    : public RTTIReflected<DravonStoryEventShelterAttackValueDescriptorEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventShelterAttackValueDescriptorEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventShelterAttackValueDescriptorEntry>& builder);

    bool Covers(i32 value) const { return value >= m_minValue && value <= m_maxValue; }

    NameString m_textContainer;
    i32 m_minValue = 0;
    i32 m_maxValue = 0;
};

// The joining text between two modules: used when the value descriptor
// chosen before it has the index "Connect from" and the one chosen after it
// the index "Connect To".
class DravonStoryEventShelterAttackConjunctionDescriptorEntry
    : public RTTIReflected<DravonStoryEventShelterAttackConjunctionDescriptorEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventShelterAttackConjunctionDescriptorEntry";
    static void
    RegisterRTTI(RTTIClassBuilder<DravonStoryEventShelterAttackConjunctionDescriptorEntry>& builder);

    bool Joins(i32 fromIndex, i32 toIndex) const
    {
        return m_connectFrom == fromIndex && m_connectTo == toIndex;
    }

    NameString m_conjunctionText;
    i32 m_connectFrom = 0;
    i32 m_connectTo = 0;
};

// One part of the attack's text: its name, its texts by value and the
// joining texts that may follow it.
class DravonStoryEventShelterAttackModuleDescriptorEntry
    : public RTTIReflected<DravonStoryEventShelterAttackModuleDescriptorEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventShelterAttackModuleDescriptorEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventShelterAttackModuleDescriptorEntry>& builder);

    // The index of the first value descriptor covering `value`, or -1.
    i32 FindValueDescriptor(i32 value) const;
    // The first conjunction joining the descriptor indices, or null.
    const DravonStoryEventShelterAttackConjunctionDescriptorEntry* FindConjunction(i32 fromIndex,
                                                                                   i32 toIndex) const;

    NameString m_moduleName;
    DynarraySafe<DravonStoryEventShelterAttackValueDescriptorEntry> m_valueDescriptors;
    DynarraySafe<DravonStoryEventShelterAttackConjunctionDescriptorEntry> m_conjunctionDescriptors;
};
