#include "game/config/DravonTradingItemWinterEntry.h"

static const RTTIRegistration<DravonTradingItemWinterEntry> s_tradingItemWinterEntryRegistration;

void DravonTradingItemWinterEntry::RegisterRTTI(RTTIClassBuilder<DravonTradingItemWinterEntry>& builder)
{
    builder.Add("Name", &DravonTradingItemWinterEntry::m_name);
}
