#include "resources/ResourceManager.h"

#include "core/log/GameConsole.h"

ResourceManager::ResourceManager() : BaseThread(kResourceManagerWorker) {}

ResourceManager::~ResourceManager() = default;

ResourceManager& ResourceManager::Get()
{
    static ResourceManager s_manager;
    return s_manager;
}

bool ResourceManager::Init()
{
    if (!IsRunning() && !Start())
    {
        GameConsole::PrintErrorMessage(kChannelResources, "ResourceManager thread could not be started");
        return false;
    }
    return true;
}

void ResourceManager::Close()
{
    GameConsole::PrintMessage(kLogDefault, kChannelResources, "ResourceManager closing...");
    Stop();
    GameConsole::PrintMessage(kLogDefault, kChannelResources, "ResourceManager closed");
}
