#include "game/items/DravonItemPoolItemEntry.h"

static const RTTIRegistration<DravonItemPoolItemEntry> s_itemPoolItemEntryRegistration;

void DravonItemPoolItemEntry::RegisterRTTI(RTTIClassBuilder<DravonItemPoolItemEntry>& builder)
{
    using E = DravonItemPoolItemEntry;
    builder.Add("Name", &E::m_name);
    builder.Add("Tags", &E::m_tags);
    builder.Add("MinQuantity", &E::m_minQuantity);
    builder.Add("MaxQuantity", &E::m_maxQuantity);
    builder.Add("UseValueInsteadOfQuantity", &E::m_useValueInsteadOfQuantity);
}
