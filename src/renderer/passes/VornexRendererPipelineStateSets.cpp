// The renderer's side of its built-in pipeline-state sets: building them
// from the engine shader table after the device is created or reset,
// releasing them before a reset and at close, and the buffer creation other
// render-side code goes through. Render thread unless a function says
// otherwise.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"

namespace
{
constexpr u32 kSetsUsageDynamic = 0x200;
constexpr u32 kSetsPoolManaged = 1;

PipelineStateSets::ShaderObjects SetsShaderObjects(const ShaderPair& pair)
{
    return PipelineStateSets::ShaderObjects{pair.vertexObject, pair.pixelObject};
}
} // namespace

void VornexRenderer::_CreatePipelineStateSets()
{
    if (!m_device->HasDevice())
    {
        _ReleasePipelineStateSets();
        return;
    }
    const ShaderManager& shaders = GetShaderManager();
    m_pipelineStateSets.Create(*m_device, SetsShaderObjects(shaders.GetBuiltInShader(kShaderSimple)),
                               SetsShaderObjects(shaders.GetBuiltInShader(kShaderSimpleVertexColor)));
}

void VornexRenderer::_ReleasePipelineStateSets()
{
    m_pipelineStateSets.Release(*m_device);
    // The released states go now, not at some later purge: the "Simple"
    // states reference the engine shaders, which the shader manager deletes
    // right after the close's release (and a state deleted after its shaders
    // would reach into them).
    if (m_device->HasDevice())
        m_device->PurgeUnusedStateObjects();
}

void VornexRenderer::SetDeviceLifetimeHook(DeviceLifetimeHookSlot slot, DeviceLifetimeHook* hook)
{
    m_pipelineStateSets.SetHook(slot, hook);
}

DeviceVertexBuffer* VornexRenderer::CreateVertexBuffer(u32 size, u32 usage, u32 pool, const void* data)
{
    return m_device->CreateVertexBuffer(data, size, (usage & kSetsUsageDynamic) != 0,
                                        pool == kSetsPoolManaged);
}

DeviceIndexBuffer* VornexRenderer::CreateIndexBuffer(u32 size, u32 usage, u32 pool, const void* data)
{
    return m_device->CreateIndexBuffer(data, size, (usage & kSetsUsageDynamic) != 0,
                                       pool == kSetsPoolManaged);
}
