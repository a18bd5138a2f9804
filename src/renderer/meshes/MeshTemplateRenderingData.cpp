#include "renderer/meshes/MeshTemplateRenderingData.h"

#include "core/thread/CommandBuffer.h"
#include "reflection/NameCompare.h"
#include "rendercore/device/RenderJobs.h"

#include <new>

// What a queued pipeline-state call points at instead of the object: the
// object may be retired by a render task before the resource queue reaches
// the call, and then its destructor clears `data`. Only the thread that runs
// the queue (the render thread, or the poster without one) touches it once
// posted, and the call frees it.
struct MeshPipelineStatesTicket
{
    MeshTemplateRenderingData* data;
};

namespace
{
const RTTIRegistration<MeshTemplateRenderingData> s_meshTemplateRenderingDataRegistration;
} // namespace

MeshTemplateRenderingData::MeshTemplateRenderingData()
{
    m_vertexDeclarationDesc.Init();
    m_instancingDeclarationDesc.Init();
    _Register();
}

MeshTemplateRenderingData::~MeshTemplateRenderingData()
{
    _Unregister();
    if (m_queuedPipelineStates != nullptr)
        m_queuedPipelineStates->data = nullptr;
    delete[] m_collisionVertices;
    delete[] m_collisionIndices;
}

void MeshTemplateRenderingData::OnDataLoaded()
{
    _MarkReadyListed();
    if (m_queuedPipelineStates != nullptr)
        return;
    auto* ticket = new (std::nothrow) MeshPipelineStatesTicket{this};
    if (ticket == nullptr)
        return;
    m_queuedPipelineStates = ticket;
    if (RenderJobs::BeginQueuedCall(&MeshTemplateRenderingData::_RunQueuedPipelineStates, ticket, 0, 0) ==
        nullptr)
    {
        m_queuedPipelineStates = nullptr;
        delete ticket;
        return;
    }
    // Without a render thread the call runs here, inside EndQueuedCall.
    RenderJobs::EndQueuedCall();
}

void MeshTemplateRenderingData::_RunQueuedPipelineStates(RenderThread* thread, u32 value,
                                                         CommandBuffer& queue)
{
    (void)thread;
    (void)value;
    u64 address = 0;
    if (!queue.ReadValue(address))
        return;
    auto* ticket = reinterpret_cast<MeshPipelineStatesTicket*>(static_cast<uintptr_t>(address));
    if (ticket == nullptr)
        return;
    if (MeshTemplateRenderingData* data = ticket->data)
    {
        data->m_queuedPipelineStates = nullptr;
        data->CreatePipelineStates();
    }
    delete ticket;
}

void MeshTemplateRenderingData::PrepareForDeletion(bool renderTask, bool wait)
{
    (void)renderTask;
    (void)wait;
    _Unregister();
    for (MeshShaderPreset& preset : m_shaderPresets)
    {
        for (MeshMaterial& material : preset.m_materials)
            material.ReleaseResources();
    }
}

void MeshTemplateRenderingData::AddResourceFlags(u32 flags)
{
    for (MeshShaderPreset& preset : m_shaderPresets)
    {
        for (MeshMaterial& material : preset.m_materials)
            material.AddResourceFlags(flags);
    }
}

u32 MeshTemplateRenderingData::GetOutlineMask(i32 presetIndex) const
{
    const MeshShaderPreset* preset = GetShaderPreset(presetIndex);
    return preset != nullptr ? preset->m_outlineMask : 0;
}

const MeshShaderPreset* MeshTemplateRenderingData::GetShaderPreset(i32 presetIndex) const
{
    return presetIndex >= 0 && presetIndex < m_shaderPresets.Size() ? &m_shaderPresets[presetIndex] : nullptr;
}

i32 MeshTemplateRenderingData::FindShaderPresetNoCase(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (i32 i = 0; i < m_shaderPresets.Size(); ++i)
    {
        if (CompareNamesNoCase(m_shaderPresets[i].m_name.c_str(), name) == 0)
            return i;
    }
    return -1;
}
