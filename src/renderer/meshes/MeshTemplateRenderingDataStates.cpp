// The render-thread side of a mesh's life: its pipeline states, made once
// its data is loaded, and the release of every device object it holds when
// it is retired.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/passes/DeviceObjectRelease.h"

namespace
{
// Builds a mesh's pipeline states against its vertex declaration and frees what the mesh holds at
// the end of its life. CreatePipelineStates checks for a device and hands over to
// _CreatePipelineStates, which fills the debug members through MeshDebugState and then has the
// materials make their own states. _ReleaseDebugStates serves both the rebuild and
// RenderThreadHook, so the two drop the same set. RenderThreadHook must be the last call on an
// instance, since it ends by deleting it.
constexpr u8 kMeshDebugStateFlag = 1;
constexpr u32 kMeshDebugColourWrites = 0xF;

// A debug state of built-in shaders: the vertex shader of `vertexPair` with
// the pixel shader of `pixelPair`; null when either is missing.
RenderingPipelineStateBase* MeshDebugState(RenderingDeviceBase& device, const ShaderManager& shaders,
                                           u32 vertexPair, u32 pixelPair, u32 colourWriteMask,
                                           const VertexDeclarationDesc& declaration, const char* name)
{
    ShaderObject* vertex = shaders.GetBuiltInShader(vertexPair).vertexObject;
    ShaderObject* pixel = shaders.GetBuiltInShader(pixelPair).pixelObject;
    // A missing shader gives null instead of an error, so a debug member can still be null after
    // the build has run.
    if (vertex == nullptr || pixel == nullptr)
        return nullptr;
    PipelineStateKey key;
    key.vertexShader = vertex;
    key.pixelShader = pixel;
    key.blendMode = 0;
    key.stateFlag = kMeshDebugStateFlag;
    key.SetColorWriteMask(colourWriteMask);
    return device.GetPipelineState(key, declaration, name);
}
} // namespace

// RecreateAllPipelineStates also calls this, for ready instances and with the registry lock held.
// Without a device it returns with nothing changed, so it has to be called again once there is
// one.
void MeshTemplateRenderingData::CreatePipelineStates()
{
    VornexRenderer& renderer = GetVornexRenderer();
    if (!renderer.GetDevice().HasDevice())
        return;
    _CreatePipelineStates(renderer.GetDevice(), GetShaderManager(),
                          !renderer.GetRenderSettings().standaloneBuild);
}

void MeshTemplateRenderingData::_CreatePipelineStates(RenderingDeviceBase& device,
                                                      const ShaderManager& shaders, bool withDebugStates)
{
    // This test comes before the release below, so a mesh without a usable vertex layout returns
    // with its earlier debug states untouched.
    if (m_vertexDeclaration == nullptr || m_vertexDeclarationDesc.stride0 == 0)
        return;
    // Made again (a device reset): the old references go first.
    _ReleaseDebugStates();
    const VertexDeclarationDesc& declaration = m_vertexDeclarationDesc;
    if (withDebugStates)
    {
        m_wireframeState = MeshDebugState(device, shaders, kShaderMeshWireframe, kShaderMeshWireframe,
                                          kMeshDebugColourWrites, declaration, "MeshWireframe");
        // Skinning matters only to the vertex stage here, so the skinned vertex shader is paired
        // with the plain wireframe pixel shader.
        m_skinnedWireframeState =
            MeshDebugState(device, shaders, kShaderMeshWireframeSkinning, kShaderMeshWireframe,
                           kMeshDebugColourWrites, declaration, "MeshWireframe");
        m_collisionVisState = MeshDebugState(device, shaders, kShaderCollisionVis, kShaderCollisionVis,
                                             kMeshDebugColourWrites, declaration, "CollisionVis");
        // Entry i takes both of its shaders from pair kShaderLightmapView + i, so those ids must
        // stay consecutive and in the order of m_mobileStates.
        for (u32 i = 0; i < kMobileStates; ++i)
            m_mobileStates[i] =
                MeshDebugState(device, shaders, kShaderLightmapView + i, kShaderLightmapView + i,
                               kMeshDebugColourWrites, declaration, "MobileMesh");
        // Channel c (1 to 4) writes only red, green, blue or alpha.
        for (u32 channel = 0; channel < kOutlineChannels; ++channel)
        {
            // One bit per state: index 0 gives mask 1, index 3 gives mask 8.
            const u32 mask = 1u << channel;
            m_outlineStates[channel] = MeshDebugState(device, shaders, kShaderMeshOutlines,
                                                      kShaderMeshOutlines, mask, declaration, "MeshOutlines");
            m_skinnedOutlineStates[channel] =
                MeshDebugState(device, shaders, kShaderMeshOutlinesSkinning, kShaderMeshOutlinesSkinning,
                               mask, declaration, "MeshOutlines");
        }
    }
    // The material states are made whether or not debug states were asked for.
    const bool hasBones = m_boneCount > 0;
    for (MeshShaderPreset& preset : m_shaderPresets)
    {
        for (MeshMaterial& material : preset.m_materials)
            material._CreatePipelineStates(device, shaders, declaration, hasBones);
    }
}

// Has to cover each debug member that _CreatePipelineStates assigns. One left out would have its
// pointer overwritten on a rebuild, and its old reference would be lost.
void MeshTemplateRenderingData::_ReleaseDebugStates()
{
    ReleaseStateObject(m_wireframeState);
    ReleaseStateObject(m_skinnedWireframeState);
    ReleaseStateObject(m_collisionVisState);
    for (RenderingPipelineStateBase*& state : m_mobileStates)
        ReleaseStateObject(state);
    for (u32 channel = 0; channel < kOutlineChannels; ++channel)
    {
        ReleaseStateObject(m_outlineStates[channel]);
        ReleaseStateObject(m_skinnedOutlineStates[channel]);
    }
}

void MeshTemplateRenderingData::RenderThreadHook()
{
    _ReleaseDebugStates();
    ReleaseStateObject(m_vertexDeclaration);
    ReleaseStateObject(m_instancingDeclaration);
    ReleaseDeviceBuffer(m_vertexBuffer);
    ReleaseDeviceBuffer(m_triangleIndexBuffer);
    ReleaseDeviceBuffer(m_lineIndexBuffer);
    delete[] m_collisionVertices;
    m_collisionVertices = nullptr;
    m_collisionVertexCount = 0;
    m_collisionVertexStride = 0;
    delete[] m_collisionIndices;
    m_collisionIndices = nullptr;
    m_collisionIndexCount = 0;
    for (MeshShaderPreset& preset : m_shaderPresets)
    {
        for (MeshMaterial& material : preset.m_materials)
            material.ReleasePipelineStates();
    }
    // The instance must come from new, and neither this method nor its caller may touch a member
    // after this line.
    delete this;
}
