#include "game/content/DravonTimelineDef.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonTimelineDef> s_timelineDefRegistration;

void DravonTimelineDef::RegisterRTTI(RTTIClassBuilder<DravonTimelineDef>& builder)
{
    using T = DravonTimelineDef;
    builder.SetVersion(kClassVersion);
    builder.Add("WarDurationInDays", &T::m_warDurationInDays);
    builder.Add("Name", &T::m_name);
    builder.Add("WinterConfigEntryName", &T::m_winterConfigEntryName);
    builder.Add("MajorEventConfig", &T::m_majorEventConfig, kPropertyHintList);
    builder.Add("VanishItems", &T::m_vanishItems, kPropertyHintList);
    builder.Add("ItemPriceDefs", &T::m_itemPriceDefs, kPropertyHintList);
    builder.Add("BlockedLocations", &T::m_blockedLocations, kPropertyHintList);
    builder.Add("BannedItemsFromScavenge", &T::m_bannedItemsFromScavenge).SinceVersion(4);
    builder.Add("Date of day 0", &T::m_dateOfDayZero, kDateOfDayZeroFlags).SinceVersion(4);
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
