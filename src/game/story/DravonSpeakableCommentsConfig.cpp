#include "game/story/DravonSpeakableCommentsConfig.h"

static const RTTIRegistration<DravonSpeakableCommentsConfig> s_speakableCommentsConfigRegistration;

namespace
{
DravonSpeakableCommentsConfig g_speakableCommentsConfig;
} // namespace

DravonSpeakableCommentsConfig& GetDravonSpeakableCommentsConfig()
{
    return g_speakableCommentsConfig;
}
