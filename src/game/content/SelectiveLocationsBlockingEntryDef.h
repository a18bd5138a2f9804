#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A blockade of scavenge locations: it starts on a day or some days after
// an event, ends some days after an event or after a number of days, and
// while it lasts blocks the listed locations (every location for an empty
// list), may keep visitors away, take the locations off the scavenge map and
// restyle the end-of-day panel. Configuration data without run-time state:
// activity is computed from the calendar and the diary on every question.
class SelectiveLocationsBlockingEntryDef
    : public RTTIReflected<SelectiveLocationsBlockingEntryDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "SelectiveLocationsBlockingEntryDef";
    static void RegisterRTTI(RTTIClassBuilder<SelectiveLocationsBlockingEntryDef>& builder);

    // With D the calendar's day of the war and days since events the
    // diary's (-1 for an event that never happened):
    // not before `StartDay` (when at least 1); not while the days since
    // `StartEvent` (when set) are below `RequiredDaysAfterStartEvent`; not
    // once the days since `EndEvent` (when set) reach
    // `RequiredDaysAfterEndEvent`; not from `MaxDurationDays` (when not
    // negative) days after the start day, which is the larger of `StartDay`
    // (0 when negative) and the day the delay after the start event elapsed.
    // An entry with neither a positive `StartDay` nor a `StartEvent` is never
    // active.
    bool IsActive() const;
    // False when the location list is not empty and lacks `locationName`
    // (interned names); otherwise IsActive.
    bool IsActiveForLocation(const NameString& locationName) const;

    DynarraySafe<NameString> m_locationList;
    NameString m_reasonStr;
    // Negative: no limit.
    i32 m_maxDurationDays = -1;
    bool m_blockingVisits = false;
    bool m_hideLocationsOnMap = false;
    NameString m_endDayUICustomPressetName;
    // 0 or less: no day requirement.
    i32 m_startDay = -1;
    DravonEventDef m_startEvent;
    i32 m_requiredDaysAfterStartEvent = 0;
    DravonEventDef m_endEvent;
    i32 m_requiredDaysAfterEndEvent = 0;
};
