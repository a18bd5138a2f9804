#include "game/config/DravonArchetypesConfig.h"

static const RTTIRegistration<DravonArchetypesConfig> s_archetypesConfigRegistration;

namespace
{
DravonArchetypesConfig g_archetypesConfig;
} // namespace

DravonArchetypesConfig& GetDravonArchetypesConfig()
{
    return g_archetypesConfig;
}
