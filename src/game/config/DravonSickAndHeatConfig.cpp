#include "game/config/DravonSickAndHeatConfig.h"

static const RTTIRegistration<DravonSickAndHeatConfig> s_sickAndHeatConfigRegistration;

namespace
{
DravonSickAndHeatConfig g_sickAndHeatConfig;
} // namespace

DravonSickAndHeatConfig& GetDravonSickAndHeatConfig()
{
    return g_sickAndHeatConfig;
}
