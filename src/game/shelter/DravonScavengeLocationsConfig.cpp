#include "game/shelter/DravonScavengeLocationsConfig.h"

static const RTTIRegistration<DravonScavengeLocationsConfig> s_scavengeLocationsConfigRegistration;

void DravonScavengeLocationsConfig::RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationsConfig>& builder)
{
    builder.Add("DescriptionConfig", &DravonScavengeLocationsConfig::m_descriptionConfig);
    builder.AddGroup("Locations", 1);
    builder.Add("AllUnlocked", &DravonScavengeLocationsConfig::m_allUnlocked);
}

void DravonScavengeLocationsConfig::Reset()
{
    DravonConfigStandIn::Reset();
    m_descriptionConfig.Clear();
    m_allUnlocked = false;
}

namespace
{
DravonScavengeLocationsConfig g_scavengeLocationsConfig;
} // namespace

DravonScavengeLocationsConfig& GetDravonScavengeLocationsConfig()
{
    return g_scavengeLocationsConfig;
}
