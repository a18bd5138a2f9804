/*
 * Decides from the current day and two timeline events whether a blockade holds, for one location
 * or in general. The location check narrows the question by name and then defers to the calendar
 * check. Neither stores anything, so answers change as soon as the day or the events do.
 */
#include "game/content/SelectiveLocationsBlockingEntryDef.h"

#include "game/content/DravonTimelineFlags.h"
#include "game/flow/DravonCurrentDateTime.h"

#include <algorithm>

static const RTTIRegistration<SelectiveLocationsBlockingEntryDef> s_selectiveLocationsBlockingEntryDefRegistration;

void SelectiveLocationsBlockingEntryDef::RegisterRTTI(RTTIClassBuilder<SelectiveLocationsBlockingEntryDef>& builder)
{
    using E = SelectiveLocationsBlockingEntryDef;
    builder.Add("LocationList (empty=all locations)", &E::m_locationList);
    builder.Add("ReasonStr", &E::m_reasonStr);
    builder.Add("MaxDurationDays", &E::m_maxDurationDays);
    builder.Add("BlockingVisits", &E::m_blockingVisits);
    builder.Add("Hide Locations On Map", &E::m_hideLocationsOnMap);
    builder.Add("EndDayUICustomPressetName", &E::m_endDayUICustomPressetName);
    builder.AddGroup("Requirements", 5);
    builder.Add("StartDay", &E::m_startDay);
    builder.Add("StartEvent", &E::m_startEvent, kTimelineEventReferenceFlags);
    builder.Add("RequiredDaysAfterStartEvent", &E::m_requiredDaysAfterStartEvent);
    builder.Add("EndEvent", &E::m_endEvent, kTimelineEventReferenceFlags);
    builder.Add("RequiredDaysAfterEndEvent", &E::m_requiredDaysAfterEndEvent);
}

bool SelectiveLocationsBlockingEntryDef::IsActive() const
{
    // Day arithmetic in 64 bits: data may hold any i32 and the calendar any
    // u32.
    const i64 day = static_cast<i64>(GetDravonCurrentDateTime().m_dayOfWar);
    const bool startEventSet = m_startEvent.IsSet();
    const bool hasStartCondition = m_startDay > 0 || startEventSet;
    if (m_startDay >= 1 && day < m_startDay)
        return false;
    // An event that never happened counts as -1 days, so even a required delay of 0 keeps the
    // entry inactive.
    const i64 daysSinceStart = startEventSet ? m_startEvent.GetDaysSince() : -1;
    if (startEventSet && daysSinceStart < m_requiredDaysAfterStartEvent)
        return false;
    // By the same -1, an end event that has not happened does not end a blockade whose required
    // delay is 0 or more.
    if (m_endEvent.IsSet() && m_endEvent.GetDaysSince() >= m_requiredDaysAfterEndEvent)
        return false;
    i64 startDay = std::max<i64>(m_startDay, 0);
    // The day the delay elapsed is worked back from today. On day 20, with the event 4 days ago
    // and a delay of 3, it is 20 + 3 - 4 = 19; with a limit of 5 days the entry is active through
    // day 23.
    if (startEventSet)
        startDay = std::max<i64>(startDay, day + m_requiredDaysAfterStartEvent - daysSinceStart);
    // The limit is exclusive, so a limit of 0 gives no active day.
    if (m_maxDurationDays < 0 || day - startDay < m_maxDurationDays)
        return hasStartCondition;
    return false;
}

bool SelectiveLocationsBlockingEntryDef::IsActiveForLocation(const NameString& locationName) const
{
    if (!m_locationList.IsEmpty())
    {
        bool listed = false;
        for (const NameString& location : m_locationList)
        {
            if (location == locationName)
            {
                listed = true;
                break;
            }
        }
        if (!listed)
            return false;
    }
    return IsActive();
}
