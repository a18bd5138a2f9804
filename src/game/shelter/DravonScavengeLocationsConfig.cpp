#include "game/shelter/DravonScavengeLocationsConfig.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonScavengeLocationsConfig> s_scavengeLocationsConfigRegistration;

void DravonScavengeLocationsConfig::RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationsConfig>& builder)
{
    builder.Add("DescriptionConfig", &DravonScavengeLocationsConfig::m_descriptionConfig);
    builder.AddGroup("Locations", 2);
    builder.Add("AllUnlocked", &DravonScavengeLocationsConfig::m_allUnlocked);
    builder.Add("LocationPacks", &DravonScavengeLocationsConfig::m_locationPacks, kPropertyHintList);
}

void DravonScavengeLocationsConfig::Reset()
{
    DravonConfigStandIn::Reset();
    m_descriptionConfig.Clear();
    m_allUnlocked = false;
    m_locationPacks.Free();
}

const DravonLocationPackConfig* DravonScavengeLocationsConfig::FindLocationPack(const NameString& name) const
{
    for (const DravonLocationPackConfig& pack : m_locationPacks)
    {
        if (pack.m_name == name)
            return &pack;
    }
    return nullptr;
}

namespace
{
DravonScavengeLocationsConfig g_scavengeLocationsConfig;
} // namespace

DravonScavengeLocationsConfig& GetDravonScavengeLocationsConfig()
{
    return g_scavengeLocationsConfig;
}
