/*
 * Answers which selective blocking entries apply now and carries out their hiding of locations.
 * The three queries stop at the first fitting entry, while RemoveBlockedLocationsFromMap visits
 * all of them and changes the global campaign state, though it is const. No answer is kept:
 * activity is asked of the entries on each call.
 */
#include "game/content/DravonTimelineDef.h"
#include "game/shelter/DravonGlobalState.h"

const SelectiveLocationsBlockingEntryDef*
DravonTimelineDef::FindActiveBlockingEntryForLocation(const NameString& locationName) const
{
    for (const SelectiveLocationsBlockingEntryDef& entry : m_selectiveLocationsBlockingEntries)
    {
        if (entry.IsActiveForLocation(locationName))
            return &entry;
    }
    return nullptr;
}

NameString DravonTimelineDef::GetBlockingEndDayUIPreset() const
{
    for (const SelectiveLocationsBlockingEntryDef& entry : m_selectiveLocationsBlockingEntries)
    {
        // An active entry without a preset does not end the search; a later active one may still
        // supply the name.
        if (!entry.m_endDayUICustomPressetName.IsEmpty() && entry.IsActive())
            return entry.m_endDayUICustomPressetName;
    }
    return NameString();
}

bool DravonTimelineDef::IsAnyBlockingOfVisitsActive() const
{
    for (const SelectiveLocationsBlockingEntryDef& entry : m_selectiveLocationsBlockingEntries)
    {
        if (entry.m_blockingVisits && entry.IsActive())
            return true;
    }
    return false;
}

void DravonTimelineDef::RemoveBlockedLocationsFromMap() const
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    for (const SelectiveLocationsBlockingEntryDef& entry : m_selectiveLocationsBlockingEntries)
    {
        if (!entry.m_hideLocationsOnMap || !entry.IsActive())
            continue;
        if (entry.m_locationList.IsEmpty())
        {
            campaign.ResetUnlockedLocations(false);
            // Later entries are still handled.
            continue;
        }
        for (const NameString& location : entry.m_locationList)
        {
            campaign.LockLocation(location);
        }
    }
}
