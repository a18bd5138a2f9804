#include "game/config/DravonDLCConfig.h"

static const RTTIRegistration<DravonDLCConfig> s_dlcConfigRegistration;

namespace
{
DravonDLCConfig g_dlcConfig;
} // namespace

DravonDLCConfig& GetDravonDLCConfig()
{
    return g_dlcConfig;
}
