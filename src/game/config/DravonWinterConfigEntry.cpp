#include "game/config/DravonWinterConfigEntry.h"

static const RTTIRegistration<DravonWinterConfigEntry> s_winterConfigEntryRegistration;

void DravonWinterConfigEntry::RegisterRTTI(RTTIClassBuilder<DravonWinterConfigEntry>& builder)
{
    builder.Add("Name", &DravonWinterConfigEntry::m_name);
    builder.Add("TemperatureSet", &DravonWinterConfigEntry::m_temperatureSet);
}
