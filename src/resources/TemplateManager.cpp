#include "resources/TemplateManager.h"

#include "core/log/GameConsole.h"

bool TemplateManager::Init()
{
    GameConsole::PrintMessage(kLogDefault, kChannelResources, "TemplateManager::Init");
    m_initialised = true;
    return true;
}

void TemplateManager::Shutdown()
{
    m_initialised = false;
}

void TemplateManager::ApplyGlobalSceneParameters()
{
    // No template is loaded yet, so there is no scene-parameters template.
}

TemplateManager& GetTemplateManager()
{
    static TemplateManager manager;
    return manager;
}
