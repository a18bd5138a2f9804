#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonVisitEntry;

// One visit of a run's pool: the entry and the conditions under which the
// daily scheduling may offer it. In a running game the record owns its
// entry (`m_visit`); the visits system's other lists point at the entries
// of these records. The record is a plain value: copying it copies the
// pointer, and the visits system deletes the entry when it drops the
// record.
class DravonVisit : public RTTIReflected<DravonVisit, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisit";
    // 2 added the enter trigger, the character who must live, the fixed
    // days; 3 the event; 4 its group, the disabling event, "Priority" and
    // "IsUsed".
    static constexpr u32 kClassVersion = 4;
    static void RegisterRTTI(RTTIClassBuilder<DravonVisit>& builder);

    // Whether the visit's conditions hold on the campaign's current day:
    // the day window (a negative bound is none), the trigger a dweller must
    // have entered, the event that must have been logged, the event that
    // must not, and the character who must not have been killed (the
    // diary answers the last four).
    bool CheckRequirements() const;

    i32 m_validFromDay = -1;
    i32 m_validToDay = -1;
    // Stored as a 32-bit integer whose lowest byte is the flag.
    bool m_exactDay = false;
    NameString m_validFromEnterTrigger;
    NameString m_validFromEventName;
    NameString m_validFromEventGroup;
    NameString m_disabledFromEventName;
    NameString m_disabledFromEventGroup;
    NameString m_requiredNPCAlive;
    // 0 or more: once the conditions hold the visit is fixed to that many
    // days later instead of waiting for its type's bucket.
    i32 m_fixedDaysAfterPassRequirments = -1;
    // Owned; any kind of visit entry.
    DravonVisitEntry* m_visit = nullptr;
    i32 m_priority = -1;
    // Taken: scheduled, active, postponed or finished; the scheduling skips
    // it.
    bool m_isUsed = false;
};

// A visit bound to a day. Due once the current day reaches `m_day`, the two
// compared as unsigned numbers, so -1 never falls due. `m_visit` points at
// an entry a pool record owns (after a load, until relinked, its own copy).
class DravonFixedTimeVisit : public RTTIReflected<DravonFixedTimeVisit, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonFixedTimeVisit";
    // 2 added "Priority".
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonFixedTimeVisit>& builder);

    // `day` plus `days` (a negative count is none), held at the largest day
    // a record stores, which never falls due: data may hold any count.
    static i32 DayAfter(i64 day, i64 days);

    i32 m_day = -1;
    i32 m_priority = -1;
    DravonVisitEntry* m_visit = nullptr;
};
