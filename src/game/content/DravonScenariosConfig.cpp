#include "game/content/DravonScenariosConfig.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonScenariosConfig> s_scenariosConfigRegistration;

namespace
{
DravonScenariosConfig g_scenariosConfig;
} // namespace

DravonScenariosConfig& GetDravonScenariosConfig()
{
    return g_scenariosConfig;
}

void DravonScenariosConfig::RegisterRTTI(RTTIClassBuilder<DravonScenariosConfig>& builder)
{
    builder.Add("Scenarios", &DravonScenariosConfig::m_scenarios, kPropertyHintList);
    builder.Add("ShelterSpawnPoints", &DravonScenariosConfig::m_shelterSpawnPoints);
    builder.Add("ShelterChildrenSpawnPoints", &DravonScenariosConfig::m_shelterChildrenSpawnPoints);
    builder.Add("Timelines", &DravonScenariosConfig::m_timelines, kPropertyHintList);
}

void DravonScenariosConfig::Reset()
{
    Remember(ConfigRequest::Reset);
    m_scenarios.Free();
    m_shelterSpawnPoints.Free();
    m_shelterChildrenSpawnPoints.Free();
    m_timelines.Free();
}

const DravonTimelineDef* DravonScenariosConfig::FindTimeline(const NameString& name) const
{
    for (const DravonTimelineDef& timeline : m_timelines)
    {
        if (timeline.m_name == name)
            return &timeline;
    }
    return nullptr;
}
