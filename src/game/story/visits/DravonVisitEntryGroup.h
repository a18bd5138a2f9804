#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One visit of a group: the catalogue entry it names and the conditions the
// run's pool record of it gets.
class DravonVisitEntryInGroup : public RTTIReflected<DravonVisitEntryInGroup, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitEntryInGroup";
    // 2 added the trigger, the required character, the fixed days; 3 the
    // event name; 4 its group, the disabling event and the priority.
    static constexpr u32 kClassVersion = 4;
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitEntryInGroup>& builder);

    NameString m_name;
    NameString m_validFromEnterTrigger;
    NameString m_validFromEventName;
    NameString m_validFromEventGroup;
    NameString m_disabledFromEventName;
    NameString m_disabledFromEventGroup;
    NameString m_requiredNPCAlive;
    i32 m_fixedDaysAfterPassRequirments = -1;
    i32 m_validFromDay = -1;
    i32 m_validToDay = -1;
    bool m_exactDay = false;
    i32 m_priority = -1;
};

// A visit group: the visits a timeline picks for a run (its
// `VisitsGroupName`) and the buckets' starting values. The fifth bucket
// (ForceDwellerJoin) always starts at 0.
class DravonVisitEntryGroup : public RTTIReflected<DravonVisitEntryGroup, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitEntryGroup";
    // 2 added the buckets' starting values.
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitEntryGroup>& builder);

    static constexpr u32 kVisitsFlags = 0x110000;

    NameString m_name;
    DynarraySafe<DravonVisitEntryInGroup> m_visits;
    float m_initialBucketValueHelper = 0.0f;
    float m_initialBucketValueTrader = 0.0f;
    float m_initialBucketValueDweller = 0.0f;
    float m_initialBucketValueQuest = 0.0f;
};
