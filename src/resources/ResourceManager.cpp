#include "resources/ResourceManager.h"

#include "app/online/GamerProfile.h"
#include "core/log/GameConsole.h"

ResourceManager::ResourceManager() : BaseThread(kResourceManagerWorker) {}

ResourceManager::~ResourceManager()
{
    if (GamerProfile::GetSaveWorker() == this)
    {
        GamerProfile::SetSaveWorker(nullptr);
    }
}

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
    GamerProfile::SetSaveWorker(this);
    return true;
}

void ResourceManager::Close()
{
    GameConsole::PrintMessage(kLogDefault, kChannelResources, "ResourceManager closing...");
    Stop();
    if (GamerProfile::GetSaveWorker() == this)
    {
        GamerProfile::SetSaveWorker(nullptr);
    }
    GameConsole::PrintMessage(kLogDefault, kChannelResources, "ResourceManager closed");
}
