#include "game/story/visits/DravonVisitItemSetEntry.h"

static const RTTIRegistration<DravonVisitItemSetEntry> s_visitItemSetEntryRegistration;

void DravonVisitItemSetEntry::RegisterRTTI(RTTIClassBuilder<DravonVisitItemSetEntry>& builder)
{
    builder.Add("Items", &DravonVisitItemSetEntry::m_items, kItemsFlags);
}
