#include "game/shelter/DravonScavengeLocationsConfig.h"

static const RTTIRegistration<DravonScavengeLocationsConfig> s_scavengeLocationsConfigRegistration;

namespace
{
DravonScavengeLocationsConfig g_scavengeLocationsConfig;
} // namespace

DravonScavengeLocationsConfig& GetDravonScavengeLocationsConfig()
{
    return g_scavengeLocationsConfig;
}
