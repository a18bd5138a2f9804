#include "game/config/DravonWinterConfig.h"

static const RTTIRegistration<DravonWinterConfig> s_winterConfigRegistration;

namespace
{
DravonWinterConfig g_winterConfig;
} // namespace

DravonWinterConfig& GetDravonWinterConfig()
{
    return g_winterConfig;
}
