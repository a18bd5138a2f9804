#include "resources/ResourceEngineHost.h"

#include "resources/ResourceManager.h"
#include "resources/TemplateManager.h"

bool ResourceEngineHost::Init(bool standalone)
{
    (void)standalone;
    return ResourceManager::Get().Init();
}

bool ResourceEngineHost::IsRunning() const
{
    return ResourceManager::Get().IsRunning();
}

BaseThread& ResourceEngineHost::GetWorker()
{
    return ResourceManager::Get();
}

bool ResourceEngineHost::InitTemplates()
{
    return GetTemplateManager().Init();
}

void ResourceEngineHost::EnablePools(i32 poolMask, bool enable)
{
    // The typed pools arrive with the resource types; until then the mask
    // selects all of them or none.
    if (poolMask != 0)
        m_poolsServing = enable;
}

void ResourceEngineHost::ApplyGlobalSceneParameters()
{
    GetTemplateManager().ApplyGlobalSceneParameters();
}

void ResourceEngineHost::ShutdownTemplates()
{
    GetTemplateManager().Shutdown();
}

void ResourceEngineHost::RequestEviction(i32 typeMask, u32 flags, u32 first, u32 second)
{
    ResourceManager::Get().RequestEviction(typeMask, flags, first, second);
}

void ResourceEngineHost::LogTextureMemory()
{
    ResourceManager::Get().LogTextureMemory();
}

void ResourceEngineHost::EvictAndWait(i32 typeMask)
{
    ResourceManager::Get().RequestEviction(typeMask, 0, 0, 0);
    ResourceManager::Get().Flush();
}

void ResourceEngineHost::Stop()
{
    m_poolsServing = false;
    ResourceManager::Get().Close();
}

void ResourceEngineHost::ClearTextureDescriptors()
{
    // No texture descriptors exist before the texture resources do.
}
