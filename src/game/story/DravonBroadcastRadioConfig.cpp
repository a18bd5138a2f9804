#include "game/story/DravonBroadcastRadioConfig.h"

static const RTTIRegistration<DravonBroadcastRadioConfig> s_broadcastRadioConfigRegistration;

namespace
{
DravonBroadcastRadioConfig g_broadcastRadioConfig;
} // namespace

DravonBroadcastRadioConfig& GetDravonBroadcastRadioConfig()
{
    return g_broadcastRadioConfig;
}
