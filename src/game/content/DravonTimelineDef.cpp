#include "game/content/DravonTimelineDef.h"

static const RTTIRegistration<DravonTimelineDef> s_timelineDefRegistration;

void DravonTimelineDef::RegisterRTTI(RTTIClassBuilder<DravonTimelineDef>& builder)
{
    builder.Add("Name", &DravonTimelineDef::m_name);
    builder.Add("BannedItemsFromScavenge", &DravonTimelineDef::m_bannedItemsFromScavenge);
}

bool DravonTimelineDef::IsBannedFromScavenge(const NameString& itemName) const
{
    for (const NameString& banned : m_bannedItemsFromScavenge)
    {
        if (banned == itemName)
            return true;
    }
    return false;
}
