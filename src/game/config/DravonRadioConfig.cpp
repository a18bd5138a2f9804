#include "game/config/DravonRadioConfig.h"

static const RTTIRegistration<DravonRadioConfig> s_radioConfigRegistration;

namespace
{
DravonRadioConfig g_radioConfig;
} // namespace

DravonRadioConfig& GetDravonRadioConfig()
{
    return g_radioConfig;
}
