#include "game/content/DravonScenariosConfig.h"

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
    builder.Add("ShelterSpawnPoints", &DravonScenariosConfig::m_shelterSpawnPoints);
    builder.Add("ShelterChildrenSpawnPoints", &DravonScenariosConfig::m_shelterChildrenSpawnPoints);
}

void DravonScenariosConfig::Reset()
{
    Remember(ConfigRequest::Reset);
    m_shelterSpawnPoints.Free();
    m_shelterChildrenSpawnPoints.Free();
}
