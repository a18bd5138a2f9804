#include "game/config/DravonScavengeReturnConfig.h"

static const RTTIRegistration<DravonScavengeReturnConfig> s_scavengeReturnConfigRegistration;

namespace
{
DravonScavengeReturnConfig g_scavengeReturnConfig;
} // namespace

DravonScavengeReturnConfig& GetDravonScavengeReturnConfig()
{
    return g_scavengeReturnConfig;
}
