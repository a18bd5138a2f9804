#include "game/config/DravonSpeechesConfig.h"

static const RTTIRegistration<DravonSpeechesConfig> s_speechesConfigRegistration;

namespace
{
DravonSpeechesConfig g_speechesConfig;
} // namespace

DravonSpeechesConfig& GetDravonSpeechesConfig()
{
    return g_speechesConfig;
}
