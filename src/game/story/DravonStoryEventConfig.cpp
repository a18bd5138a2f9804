#include "game/story/DravonStoryEventConfig.h"

static const RTTIRegistration<DravonStoryEventConfig> s_storyEventConfigRegistration;

namespace
{
DravonStoryEventConfig g_storyEventConfig;
} // namespace

DravonStoryEventConfig& GetDravonStoryEventConfig()
{
    return g_storyEventConfig;
}
