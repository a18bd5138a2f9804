#include "game/characters/DravonMoraleConfig.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonMoraleConfig> s_moraleConfigRegistration;

void DravonMoraleConfig::RegisterRTTI(RTTIClassBuilder<DravonMoraleConfig>& builder)
{
    AddEnumeratedValue(builder, "Morale level", &DravonMoraleConfig::m_moraleLevel, kMoraleLevelNames);
    builder.Add("Depressed value", &DravonMoraleConfig::m_depressedValue);
}
