#include "game/config/DravonStimulantsConfig.h"

static const RTTIRegistration<DravonStimulantsConfig> s_stimulantsConfigRegistration;

namespace
{
DravonStimulantsConfig g_stimulantsConfig;
} // namespace

DravonStimulantsConfig& GetDravonStimulantsConfig()
{
    return g_stimulantsConfig;
}
