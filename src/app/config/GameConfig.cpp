/*
 * Defines the one global configuration object, starts it with the external console off and
 * registers its window size and container switch by name.
 */
#include "app/config/GameConfig.h"

static const RTTIRegistration<GameConfig> s_gameConfigRegistration;

GameConfig g_gameConfig;

GameConfig::GameConfig()
{
    m_connectToExternalConsole = false;
}

void GameConfig::RegisterRTTI(RTTIClassBuilder<GameConfig>& builder)
{
    builder.Add("Window width", &GameConfig::m_windowWidth);
    builder.Add("Window height", &GameConfig::m_windowHeight);
    builder.Add("Use container files", &GameConfig::m_useContainerFiles);
}
