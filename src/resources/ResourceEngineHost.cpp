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

void ResourceEngineHost::EvictAndWait(i32 typeMask)
{
    // No resource is held yet: the eviction has nothing to release, and the
    // wait lets every queued call finish.
    (void)typeMask;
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
