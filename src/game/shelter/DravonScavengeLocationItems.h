#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// One stack of items lying at a scavenge location: the item configuration's
// index of the item (-1 when it is not defined) and how many lie there.
struct DravonLocationItemStack
{
    i32 itemIndex = -1;
    u32 count = 0;
};

// The items lying at one scavenge location of the campaign.
struct DravonScavengeLocationItems
{
    NameString location;
    Dynarray<DravonLocationItemStack> items;
};

// The campaign's scavenge location states, as far as the items lying at the
// locations go: what the game set-up values when it turns the vanishing
// rules' percentages into values at the start of a run.
//
// Least form until the campaign keeps its location states: the list is
// filled by whoever makes the states (tests so far) and emptied by Clear.
//
// Main thread only.
class DravonCampaignLocationItems
{
public:
    // Appends an empty location and answers it; null when memory runs out.
    DravonScavengeLocationItems* AddLocation(const NameString& location);
    const DynarraySafe<DravonScavengeLocationItems>& GetLocations() const { return m_locations; }
    void Clear() { m_locations.Free(); }

private:
    DynarraySafe<DravonScavengeLocationItems> m_locations;
};

// The campaign's one list, built before main and destroyed at exit.
DravonCampaignLocationItems& GetDravonCampaignLocationItems();
