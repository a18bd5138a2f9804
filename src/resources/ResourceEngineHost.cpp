/*
 * Forwards the engine's start, eviction and close calls to the process-wide resource manager,
 * template manager and texture descriptor container. Its own state is the serving flag and one
 * held resource, whose reference it owns until ReleaseHeldResource.
 */
#include "resources/ResourceEngineHost.h"

#include "resources/ResourceManager.h"
#include "resources/templates/TemplateManager.h"
#include "resources/texture/ResourceTextureDescriptor.h"

bool ResourceEngineHost::Init(bool packedData)
{
    return ResourceManager::Get().Init(packedData);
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
    // Enabling with -1 casts to 0xFFFFFFFF and so selects every pool. Disabling only clears
    // m_poolsServing; flags already given to resources stay.
    if (enable)
        ResourceManager::Get().AddResourceFlagsByType(static_cast<u32>(poolMask), kResourceFlagStartup);
    m_poolsServing = enable && poolMask != 0;
}

void ResourceEngineHost::ApplyGlobalSceneParameters()
{
    GetTemplateManager().ApplyGlobalSceneParameters();
}

void ResourceEngineHost::ShutdownTemplates()
{
    GetTemplateManager().UnloadAll();
}

void ResourceEngineHost::RequestEviction(i32 typeMask, u32 flags, u32 first, u32 second)
{
    ResourceManager::Get().RequestEviction(static_cast<u32>(typeMask), static_cast<u8>(flags), first, second);
}

void ResourceEngineHost::LogTextureMemory()
{
    ResourceManager::Get().RequestDumpResources(1u << kResourceTexture, true);
}

void ResourceEngineHost::HoldResource(Resource* resource)
{
    // The previous resource's reference is dropped first, or it would leak when the pointer is
    // overwritten. Passing null just releases.
    ReleaseHeldResource();
    m_heldResource = resource;
}

void ResourceEngineHost::ReleaseHeldResource()
{
    if (m_heldResource != nullptr)
        m_heldResource->Release();
    m_heldResource = nullptr;
}

void ResourceEngineHost::EvictAndWait(i32 typeMask)
{
    ResourceManager& manager = ResourceManager::Get();
    manager.RequestEviction(static_cast<u32>(typeMask), 0, 0, 0);
    // The eviction is only posted above; the flush is what makes this call wait for the worker to
    // finish it.
    manager.Flush();
}

void ResourceEngineHost::Stop()
{
    m_poolsServing = false;
    ResourceManager::Get().Close();
}

void ResourceEngineHost::ClearTextureDescriptors()
{
    ResourceTextureDescriptorContainer::Get().Clear();
}
