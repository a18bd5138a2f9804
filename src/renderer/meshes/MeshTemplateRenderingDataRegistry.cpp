// The registry of live mesh rendering data: every instance is linked in from
// construction to destruction, so that a change of the shader quality can
// reselect the shaders of all meshes at once.
#include "core/sync/CriticalSection.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

namespace
{
struct MeshDataRegistryState
{
    CriticalSection lock;
    MeshTemplateRenderingData* first = nullptr;
    MeshTemplateRenderingData* last = nullptr;
    // ReselectAllShaders calls so far.
    u32 reselections = 0;
};

// Never destroyed: instances may outlive the statics of this file.
MeshDataRegistryState& MeshDataRegistry()
{
    static MeshDataRegistryState* registry = new MeshDataRegistryState;
    return *registry;
}
} // namespace

void MeshTemplateRenderingData::_Register()
{
    MeshDataRegistryState& registry = MeshDataRegistry();
    ScopedLock lock(&registry.lock);
    m_registryPrevious = registry.last;
    m_registryNext = nullptr;
    if (registry.last != nullptr)
        registry.last->m_registryNext = this;
    else
        registry.first = this;
    registry.last = this;
    m_registered = true;
    m_seenReselections = registry.reselections;
}

void MeshTemplateRenderingData::_Unregister()
{
    if (!m_registered)
        return;
    MeshDataRegistryState& registry = MeshDataRegistry();
    ScopedLock lock(&registry.lock);
    m_registered = false;
    if (m_registryPrevious != nullptr)
        m_registryPrevious->m_registryNext = m_registryNext;
    else if (registry.first == this)
        registry.first = m_registryNext;
    if (m_registryNext != nullptr)
        m_registryNext->m_registryPrevious = m_registryPrevious;
    else if (registry.last == this)
        registry.last = m_registryPrevious;
    m_registryPrevious = nullptr;
    m_registryNext = nullptr;
}

namespace
{
// Loaded on the calling thread rather than by the resource worker while this
// thread waits: the worker may itself be waiting for the registry lock to
// register a mesh it loads.
void ReselectMaterials(MeshTemplateRenderingData& data)
{
    for (MeshShaderPreset& preset : data.m_shaderPresets)
    {
        for (MeshMaterial& material : preset.m_materials)
            material.SelectShaders(false);
    }
}
} // namespace

void MeshTemplateRenderingData::ReselectAllShaders()
{
    MeshDataRegistryState& registry = MeshDataRegistry();
    ScopedLock lock(&registry.lock);
    ++registry.reselections;
    for (MeshTemplateRenderingData* data = registry.first; data != nullptr; data = data->m_registryNext)
    {
        // One still being read grows its presets on the reading thread; it
        // catches up in OnDataLoaded.
        if (!data->IsReady())
            continue;
        ReselectMaterials(*data);
    }
}

void MeshTemplateRenderingData::_MarkReadyListed()
{
    MeshDataRegistryState& registry = MeshDataRegistry();
    for (;;)
    {
        {
            ScopedLock lock(&registry.lock);
            if (m_seenReselections == registry.reselections)
            {
                MarkReady();
                return;
            }
            m_seenReselections = registry.reselections;
        }
        // Not ready yet, so no reselection touches the materials meanwhile.
        ReselectMaterials(*this);
    }
}

void MeshTemplateRenderingData::ForEachLiveInstance(void (*visit)(MeshTemplateRenderingData& data,
                                                                  void* user),
                                                    void* user)
{
    MeshDataRegistryState& registry = MeshDataRegistry();
    ScopedLock lock(&registry.lock);
    for (MeshTemplateRenderingData* data = registry.first; data != nullptr; data = data->m_registryNext)
        visit(*data, user);
}

void MeshTemplateRenderingData::RecreateAllPipelineStates()
{
    ForEachLiveInstance(
        [](MeshTemplateRenderingData& data, void*)
        {
            if (data.IsReady())
                data.CreatePipelineStates();
        },
        nullptr);
}
