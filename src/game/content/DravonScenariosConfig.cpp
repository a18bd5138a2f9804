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
