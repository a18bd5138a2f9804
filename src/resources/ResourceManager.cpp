#include "resources/ResourceManager.h"

#include "core/log/GameConsole.h"

namespace
{
// The worker's own commands.
enum ResourceManagerCommand : u32
{
    kCommandEvict = 12,
    kCommandLogTextureMemory = 17,
};

struct EvictionRequest
{
    i32 typeMask;
    u32 flags;
    u32 first;
    u32 second;
};
} // namespace

ResourceManager::ResourceManager() : BaseThread(kResourceManagerWorker) {}

ResourceManager::~ResourceManager()
{
    // Stops here, before the derived part goes: the exit handlers destroy
    // the process-wide worker without anyone having closed it.
    StopWithin(kDestructorStopMilliseconds);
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
    return true;
}

void ResourceManager::Close()
{
    GameConsole::PrintMessage(kLogDefault, kChannelResources, "ResourceManager closing...");
    Stop();
    GameConsole::PrintMessage(kLogDefault, kChannelResources, "ResourceManager closed");
}

void ResourceManager::RequestEviction(i32 typeMask, u32 flags, u32 first, u32 second)
{
    // A stopped worker never drains its ring: posting would only fill it.
    if (!IsRunning())
        return;
    const EvictionRequest request{typeMask, flags, first, second};
    if (BeginCommand(kCommandEvict, sizeof(request)))
    {
        Ring().WriteValue(request);
        EndCommand();
    }
}

void ResourceManager::LogTextureMemory()
{
    if (IsRunning() && PostCommand(kCommandLogTextureMemory))
        Flush();
}

void ResourceManager::ProcessCommand(CommandBuffer& ring, u32 id)
{
    switch (id)
    {
    case kCommandEvict:
    {
        EvictionRequest request{};
        // No pool holds a resource yet: the request has nothing to release.
        ring.ReadValue(request);
        break;
    }
    case kCommandLogTextureMemory:
        GameConsole::PrintMessage(kLogDefault, kChannelResources, "Texture memory: %u textures, %u KB", 0u,
                                  0u);
        break;
    default:
        break;
    }
}
