/*
 * Holds the campaign's single list of location items in a file-local object.
 */
#include "game/shelter/DravonScavengeLocationItems.h"

namespace
{
DravonCampaignLocationItems g_campaignLocationItems;
} // namespace

DravonScavengeLocationItems* DravonCampaignLocationItems::AddLocation(const NameString& location)
{
    const i32 index = m_locations.Grow(1, true);
    if (index < 0)
    {
        return nullptr;
    }
    m_locations[index].location = location;
    // Points into the list, so another AddLocation may invalidate it.
    return &m_locations[index];
}

DravonCampaignLocationItems& GetDravonCampaignLocationItems()
{
    return g_campaignLocationItems;
}
