#include "renderer/ShaderManager.h"

#include "core/log/GameConsole.h"

bool ShaderManager::Init(bool standalone)
{
    m_standalone = standalone;
    m_initialised = true;
    return true;
}

void ShaderManager::Close()
{
    if (!m_initialised)
        return;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "ShaderManager closing...");
    m_initialised = false;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "ShaderManager closed");
}

ShaderManager& GetShaderManager()
{
    static ShaderManager manager;
    return manager;
}
