/*
 * Publishes the headquarters notes and their groups to the reflection system and works out their
 * state on demand. Nothing is cached: visibility, day and "done" are derived from the event
 * references at each call, so they follow the diary without an update step. A group's visibility
 * comes from asking its entries.
 */
#include "game/content/DravonHeadquartersEntry.h"

#include "game/content/DravonTimelineFlags.h"
#include "game/shelter/DravonGlobalState.h"

#include <cstdio>

static const RTTIRegistration<DravonHeadquartersEntry> s_headquartersEntryRegistration;
static const RTTIRegistration<DravonHeadquartersEntryGroup> s_headquartersEntryGroupRegistration;

void DravonHeadquartersEntry::RegisterRTTI(RTTIClassBuilder<DravonHeadquartersEntry>& builder)
{
    using E = DravonHeadquartersEntry;
    builder.SetDisplayText<&E::BuildLabel>();
    builder.Add("Visible after", &E::m_visibleAfter, kTimelineFoldedRecordFlags);
    builder.Add("Visible as fixed day", &E::m_visibleAsFixedDay);
    builder.Add("Text", &E::m_text);
}

void DravonHeadquartersEntry::BuildLabel(const DravonHeadquartersEntry& entry, char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
        return;
    // The event reference wins over the fixed day here, as it does in GetDay, so the label shows
    // the value that really dates the entry.
    if (entry.m_visibleAfter.IsSet())
    {
        std::snprintf(buffer, size, "%s [%s]", kRTTIClassName, entry.m_visibleAfter.m_eventId.c_str());
    }
    else if (!entry.m_text.IsEmpty())
    {
        std::snprintf(buffer, size, "%s [Day %d - %s]", kRTTIClassName, entry.m_visibleAsFixedDay,
                      entry.m_text.c_str());
    }
    else
    {
        std::snprintf(buffer, size, "%s [Day %d]", kRTTIClassName, entry.m_visibleAsFixedDay);
    }
}

bool DravonHeadquartersEntry::IsVisible() const
{
    // An event that happened today gives 0 days and already shows the entry.
    return !m_visibleAfter.IsSet() || m_visibleAfter.GetDaysSince() >= 0;
}

i32 DravonHeadquartersEntry::GetDay() const
{
    if (!m_visibleAfter.IsSet())
        return m_visibleAsFixedDay;
    const i32 daysSince = m_visibleAfter.GetDaysSince();
    if (daysSince < 0)
        return -1;
    // On day 12, an event 3 days back dates the entry to day 9.
    return static_cast<i32>(GetDravonGlobalState().GetCurrentDay()) - daysSince;
}

void DravonHeadquartersEntryGroup::RegisterRTTI(RTTIClassBuilder<DravonHeadquartersEntryGroup>& builder)
{
    using G = DravonHeadquartersEntryGroup;
    builder.Add("Name", &G::m_name);
    builder.Add("Text", &G::m_text);
    builder.Add("Hidden after", &G::m_hiddenAfter, kTimelineFoldedRecordFlags);
    builder.Add("HeadquartersEntries", &G::m_headquartersEntries);
    builder.Add("PinId", &G::m_pinId);
}

bool DravonHeadquartersEntryGroup::HasVisibleEntry() const
{
    // One visible entry is enough; a group without entries gives false.
    for (const DravonHeadquartersEntry& entry : m_headquartersEntries)
    {
        if (entry.IsVisible())
            return true;
    }
    return false;
}

bool DravonHeadquartersEntryGroup::IsDone() const
{
    // The IsSet test keeps a group without a reference from ever counting as done.
    return m_hiddenAfter.IsSet() && m_hiddenAfter.GetDaysSince() >= 0;
}
