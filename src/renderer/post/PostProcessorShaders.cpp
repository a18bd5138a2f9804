// The post-processor's shaders, pipeline states and lookup textures, and
// what every pass shares.
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/PipelineStateSets.h"
#include "renderer/passes/RendererCullKinds.h"
#include "renderer/post/PostPassHelpers.h"
#include "renderer/post/PostProcessor.h"
#include "resources/ResourceManager.h"

namespace
{
// As the renderer's pass states: the device keeps the flag, every colour
// channel is written.
constexpr u8 kPostStateFlag = 1;
// 15 = 1 + 2 + 4 + 8, one bit for each of the four colour channels.
constexpr u32 kPostAllColourWrites = 15;
constexpr u32 kPostBlendNone = 0;
constexpr u32 kColourLookupWidth = 64;
constexpr u32 kToneCurveWidth = 1024;

// The project's settings of the table, as configured now.
PostShaderTableSettings ConfiguredTableSettings(bool simplifiedPipeline)
{
    PostShaderTableSettings settings;
    settings.glowClamping = g_projectConfig.m_glowClamping;
    // The settings borrow the configuration's string storage through c_str, so they must be used
    // up before those strings change; callers keep them in a local variable.
    settings.glowSourceShader = g_projectConfig.m_glowSourceShader.c_str();
    settings.glowSourceShaderOptions = g_projectConfig.m_glowSourceShaderOptions.c_str();
    settings.postprocessShader = g_projectConfig.m_postprocessShader.c_str();
    settings.simplifiedPipeline = simplifiedPipeline;
    return settings;
}

// Both stages compiled: a family without a source still gives its
// resources their objects, but no device shaders.
bool HasDeviceShaders(const ShaderPair& pair)
{
    // IsReady comes first because the two object pointers are dereferenced after it.
    return pair.IsReady() && pair.vertexObject->HasDeviceShader() && pair.pixelObject->HasDeviceShader();
}

RenderingPipelineStateBase* MakePostState(RenderingDeviceBase& device, const ShaderPair& pair,
                                          const VertexDeclarationDesc& declaration, u32 blendMode,
                                          const char* name)
{
    // A null state is how a missing shader shows up later: IsEntryReady then says no and the pass
    // is skipped, with no error raised.
    if (!HasDeviceShaders(pair))
        return nullptr;
    PipelineStateKey key;
    key.vertexShader = pair.vertexObject;
    key.pixelShader = pair.pixelObject;
    key.blendMode = blendMode;
    key.stateFlag = kPostStateFlag;
    key.SetColorWriteMask(kPostAllColourWrites);
    return device.GetPipelineState(key, declaration, name);
}

VertexDeclarationDesc PostDeclarationDescription(u32 declaration)
{
    // Any value other than the position declaration falls back to position with texture
    // coordinates.
    return PipelineStateSets::DeclarationDescription(declaration == kPostDeclarationPosition
                                                         ? PipelineStateSets::kDeclarationPosition
                                                         : PipelineStateSets::kDeclarationPositionTexture);
}
} // namespace

// ---- Shaders ------------------------------------------------------------------

void PostProcessor::LoadShaders()
{
    // Drops the earlier loads first, so a reload starts from empty slots.
    ReleaseShaders();
    // The simplified pipeline is a handheld device's: this one loads both
    // sets under their standard names.
    const PostShaderTableSettings settings = ConfiguredTableSettings(false);
    for (u32 entry = 0; entry < kPostShaderEntryCount; ++entry)
    {
        const PostShaderEntryDescription description = DescribePostShaderEntry(entry, settings);
        m_entries[entry].shaders.Load(description.family.c_str(), description.options.c_str(), 0);
    }
    // The loads are queued on the resource worker, whose shader creation
    // runs as render jobs: both threads must have carried them out before
    // the objects exist.
    GetVornexRenderer().FlushTasks(false);
    ResourceManager::Get().Flush();
    // Picks up the shader objects, which exist only after both flushes above; doing it earlier
    // would leave the slots not ready, and no pipeline state would be made from them.
    for (Entry& slot : m_entries)
        slot.shaders.RefreshObjects();
    m_shadersLoaded = true;
}

void PostProcessor::ReleaseShaders()
{
    for (Entry& slot : m_entries)
        slot.shaders.Release();
    m_shadersLoaded = false;
}

// ---- Pipeline states -----------------------------------------------------------

void PostProcessor::CreatePipelineStates()
{
    // Making them twice must not leave two sets.
    ReleasePipelineStates();
    // Needs LoadShaders to have run: an entry whose shaders are not there gets a null state.
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (!device.HasDevice())
        return;
    const VertexDeclarationDesc positionTexture = PostDeclarationDescription(kPostDeclarationPositionTexture);
    const VertexDeclarationDesc position = PostDeclarationDescription(kPostDeclarationPosition);
    // Made before the early return below, so a simplified device has both declarations even though
    // it gets no states.
    m_positionTextureDeclaration = device.GetVertexDeclaration(positionTexture);
    m_positionDeclaration = device.GetVertexDeclaration(position);
    // From here on a simplified device has no entry states, so IsEntryReady answers false for
    // every entry.
    if (device.UsesSimplifiedPipeline())
        return;

    const ShaderManager& shaders = GetShaderManager();
    // The glow clamping setting also chooses the textured shader that clamps its output.
    const bool clamp = g_projectConfig.m_glowClamping;
    m_simpleState =
        MakePostState(device, shaders.GetBuiltInShader(kShaderSimple), position, kPostBlendNone, "Simple");
    m_simpleTexturedState = MakePostState(
        device, shaders.GetBuiltInShader(clamp ? kShaderSimpleTextureClampOutput : kShaderSimpleTexture),
        positionTexture, kPostBlendNone, "SimpleTexture");

    // The same settings as in LoadShaders, so that an entry's blend mode and declaration describe
    // the shaders in its slot. A configuration changed between the two calls would break that
    // match.
    const PostShaderTableSettings settings = ConfiguredTableSettings(false);
    for (u32 entry = 0; entry < kPostShaderEntryCount; ++entry)
    {
        const PostShaderEntryDescription description = DescribePostShaderEntry(entry, settings);
        Entry& slot = m_entries[entry];
        slot.state =
            MakePostState(device, slot.shaders,
                          description.declaration == kPostDeclarationPosition ? position : positionTexture,
                          description.blendMode, description.debugName);
    }
    // Comes after the declarations, because the outline states take their layout from the position
    // declaration.
    _CreateOutlineStates();
}

void PostProcessor::ReleasePipelineStates()
{
    // Collects whether anything was really released, so that a call with nothing to free does not
    // purge the device's state objects.
    bool any = false;
    for (Entry& slot : m_entries)
        any |= postpass::ReleaseObject(slot.state);
    any |= postpass::ReleaseObject(m_simpleState);
    any |= postpass::ReleaseObject(m_simpleTexturedState);
    any |= postpass::ReleaseObject(m_positionTextureDeclaration);
    any |= postpass::ReleaseObject(m_positionDeclaration);
    _ReleaseOutlineStates();
    // The states go now: the "Simple" ones hold the engine shaders, which the
    // shader manager deletes after the close's release.
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (any && device.HasDevice())
        device.PurgeUnusedStateObjects();
}

// ---- Lookup textures -----------------------------------------------------------

void PostProcessor::CreateLookupTextures()
{
    ReleaseLookupTextures();
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    // Without textures here the lookups stay null and dirty.
    if (!device.HasDevice() || device.UsesSimplifiedPipeline())
        return;
    const auto make = [&device](LookupTexture& lookup, u32 width)
    {
        lookup.texture = device.CreateBufferObject(width, d3d::kFormatA8R8G8B8, false);
        lookup.width = width;
        lookup.index = 0;
        // A new texture holds no table yet; the flag makes the full chain upload one before tone
        // mapping reads it.
        lookup.dirty = true;
    };
    make(m_colourLookup, kColourLookupWidth);
    make(m_toneCurve, kToneCurveWidth);
    // A single texel with all four channels 0, which tone mapping binds as the overlay when nobody
    // supplies another.
    m_emptyOverlay = device.CreateBufferObject(1, d3d::kFormatA8R8G8B8, false);
    const u32 transparentBlack = 0;
    device.UpdateBufferObject(m_emptyOverlay, 1, &transparentBlack);
}

// Also called at the start of creation, so it has to cope with textures that were never made.
void PostProcessor::ReleaseLookupTextures()
{
    for (LookupTexture* lookup : {&m_colourLookup, &m_toneCurve})
    {
        postpass::ReleaseObject(lookup->texture);
        // Whatever comes next must be written before it is read.
        lookup->dirty = true;
    }
    postpass::ReleaseObject(m_emptyOverlay);
}

// ---- Shared by the passes ------------------------------------------------------

void PostProcessor::DrawTexturedScreenQuad()
{
    // Returns without drawing until CreatePipelineStates has made both objects, and on a
    // simplified device, where the state is not made.
    if (m_simpleTexturedState == nullptr || m_positionTextureDeclaration == nullptr)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    // No texture is bound here: the quad shows whatever the caller has bound for the shader.
    device.ApplyPipelineState(m_simpleTexturedState);
    renderer.SetCullMode(kRendererCullNone);
    device.SelectDepthStencilState(0, 0);
    postpass::SimpleVertexConstants constants;
    constants.mapping = postpass::ViewportUVOffsets(device);
    postpass::UploadVertexBlock(device, &constants, sizeof(constants));
    _DrawScreenQuad();
}

RenderingTarget* const* PostProcessor::GetReducedTargets() const
{
    return GetVornexRenderer().GetDevice().GetReducedTargets();
}

bool PostProcessor::IsEntryReady(u32 entry) const
{
    // The range test comes first, so an entry number past the table answers false instead of
    // reading beyond it. State and device shaders must both be present.
    return entry < kPostShaderEntryCount && m_entries[entry].state != nullptr &&
           HasDeviceShaders(m_entries[entry].shaders);
}

// Binds the entry's pipeline state and turns culling and depth off. It returns false before
// touching the device when the entry is not ready, and the caller must then draw nothing.
bool PostProcessor::_ApplyEntry(u32 entry)
{
    if (!IsEntryReady(entry))
        return false;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    device.ApplyPipelineState(m_entries[entry].state);
    renderer.SetCullMode(kRendererCullNone);
    device.SelectDepthStencilState(0, 0);
    return true;
}

// Relies on the shader, constants and textures already being bound; it adds only the geometry.
void PostProcessor::_DrawScreenQuad()
{
    if (m_positionTextureDeclaration == nullptr)
        return;
    // Corners clockwise from the top left, as x, y, z, u, v. Clip y = 1 pairs with v = 0, because
    // texture rows run downwards: (-1, 1) reads (0, 0) and (1, -1) reads (1, 1).
    static const float kQuad[4][5] = {
        {-1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
        {1.0f, -1.0f, 0.0f, 1.0f, 1.0f},
        {-1.0f, -1.0f, 0.0f, 0.0f, 1.0f},
    };
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    device.SetClientQuadGeometry(m_positionTextureDeclaration, kQuad);
    // Four vertices and two triangles, from index 0.
    device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
}
