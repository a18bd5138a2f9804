#include "game/story/DravonDilemmasConfig.h"

static const RTTIRegistration<DravonDilemmasConfig> s_dilemmasConfigRegistration;

namespace
{
DravonDilemmasConfig g_dilemmasConfig;
} // namespace

DravonDilemmasConfig& GetDravonDilemmasConfig()
{
    return g_dilemmasConfig;
}
