#include "game/config/DravonTriggerConfig.h"

static const RTTIRegistration<DravonTriggerConfig> s_triggerConfigRegistration;

namespace
{
DravonTriggerConfig g_triggerConfig;
} // namespace

DravonTriggerConfig& GetDravonTriggerConfig()
{
    return g_triggerConfig;
}
