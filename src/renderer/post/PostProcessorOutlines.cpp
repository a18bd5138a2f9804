// The outline passes: the outlined groups' stencil bits into one channel of
// the light target each, their dilation into the normal target, and the
// composite added over the tone-mapped image. Every draw covers only the
// outline grid's quads. Render thread.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/DepthStencilKey.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/RendererDelegate.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/PipelineStateSets.h"
#include "renderer/passes/RendererCullKinds.h"
#include "renderer/post/OutlineGate.h"
#include "renderer/post/OutlinePassConstants.h"
#include "renderer/post/PostPassHelpers.h"
#include "renderer/post/PostProcessor.h"

#include <algorithm>

namespace
{
// Render phases: the light target over the main depth-stencil surface, and
// the normal target (stage 0 reads the light target).
constexpr u32 kPhaseOutlineMask = 12;
constexpr u32 kPhaseOutlineDilation = 13;
constexpr float kZeroColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr u8 kOutlineStateFlag = 1;
// Groups are numbered from 1 to 4, and the same number indexes the state arrays, the grid classes
// and the stencil bit.
constexpr u32 kOutlineGroups = 4;
// Class 0 covers the quads of any group; dilation and composite draw it once instead of going
// group by group.
constexpr u32 kGridClassAny = 0;

// Vertex constants shared in layout by the dilation and the composite: the position-to-UV mapping
// first, then the sample offsets.
struct TwoRegisters
{
    Vector registers[2];
};
// The uploads send sizeof bytes, so padding would shift or add registers: two registers of 16
// bytes make 32.
static_assert(sizeof(TwoRegisters) == 32);
} // namespace

// ---- Decisions and constants ------------------------------------------------

u32 outlinepass::DilateEntry(u32 postFlags)
{
    // The reduced chain sets this flag, so it can choose the mobile entry on a device that also
    // runs the full pipeline.
    return (postFlags & kPostFlagSimplifiedOutlines) != 0 ? kPostEntryDilateMobile : kPostEntryDilate;
}

// The tests run in order of precedence: low end beats low quality, and low quality beats FXAA. For
// example, (false, true, true) gives the first outline entry plus 3, while (false, true, false)
// gives the first plus 1.
u32 outlinepass::CompositeEntry(bool lowEnd, bool fxaaFollows, bool lowQuality)
{
    if (lowEnd)
        return kPostEntryMobileOutlines;
    if (lowQuality)
        return kPostEntryOutlinesFirst + 3;
    return kPostEntryOutlinesFirst + (fxaaFollows ? 1 : 0);
}

// Scale in x and y, bias in z and w. A clip x of -1 maps to -0.5 + 0.5 = 0 and +1 maps to 1; y is
// negated because clip space points up and texture space down. Width and height must not be zero.
Vector outlinepass::PositionToUV(float texelOffset, float width, float height)
{
    return Vector(0.5f, -0.5f, 0.5f + texelOffset / width, 0.5f + texelOffset / height);
}

// Two diagonal offsets in UV units, right and left, with the same vertical part. A kernel size of
// 4 on a 1280 by 720 viewport gives k = 2, so the offsets are 2/1280 and 2/720.
Vector outlinepass::DilateSampleOffsets(float kernelSize, float width, float height)
{
    const float k = 0.5f * kernelSize;
    return Vector(k / width, k / height, -k / width, k / height);
}

// The order hostile, friendly, neutral, hero is the register order the dilation shader receives.
// The scale is taken from the linear alpha: 1 gives 0.2, and 0.5 gives 0.1.
void outlinepass::DilateColours(const PostOutlineParameters& parameters, Vector out[4])
{
    const HDRColor* colours[4] = {&parameters.hostile, &parameters.friendly, &parameters.neutral,
                                  &parameters.hero};
    for (u32 i = 0; i < 4; ++i)
    {
        colours[i]->ToLinearVector(out[i]);
        out[i] = out[i] * (0.2f * out[i].w);
    }
}

// Three colours, without hero, and scaled by the full alpha instead of a fifth of it. They go to
// the composite, since the mobile dilation is given no colours.
void outlinepass::MobileCompositeColours(const PostOutlineParameters& parameters, Vector out[3])
{
    const HDRColor* colours[3] = {&parameters.hostile, &parameters.friendly, &parameters.neutral};
    for (u32 i = 0; i < 3; ++i)
    {
        colours[i]->ToLinearVector(out[i]);
        out[i] = out[i] * out[i].w;
    }
}

Vector outlinepass::CompositeTapOffsets(float width, float height)
{
    // Half a texel right in both taps, once with a positive and once with a negative vertical
    // step: at width 1280 the horizontal part is 0.5/1280.
    return Vector(0.5f / width, 0.5f / height, 0.5f / width, -0.5f / height);
}

Vector outlinepass::CompositeParameters(float softness)
{
    // Negative softness counts as 0, which keeps the divisor below at 1 or more.
    const float s = softness > 0.0f ? softness : 0.0f;
    const float t = 1.0f / (4.0f * s + 1.0f);
    // The first value plus four times the second always makes 5, so softness shifts weight without
    // changing the sum. Softness 0 gives (5, 0); softness 1 gives t = 0.2 and (1, 1).
    return Vector(5.0f * t, 5.0f * s * t, 0.0f, 0.0f);
}

// The setting wins, and the delegate is asked only when it is off. The chain and the scene pass
// must get the same answer, or the grid and the passes that draw it disagree.
bool AreOutlinesEnabled(VornexRenderer& renderer)
{
    if (renderer.GetRenderSettings().outlinesEnabled)
        return true;
    RendererDelegate* rendererDelegate = renderer.GetRendererDelegate();
    return rendererDelegate != nullptr && rendererDelegate->WantsOutlines();
}

// ---- Device objects ---------------------------------------------------------

void PostProcessor::_CreateOutlineStates()
{
    // Releasing first keeps a second call from leaving two sets behind.
    _ReleaseOutlineStates();
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (!device.HasDevice())
        return;
    // The grid's declaration is used when it exists; otherwise the same position layout is
    // described afresh.
    const VertexDeclarationDesc declaration =
        m_positionDeclaration != nullptr
            ? m_positionDeclaration->GetDescription()
            : PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPosition);
    const ShaderPair& simple = GetShaderManager().GetBuiltInShader(kShaderSimple);
    for (u32 group = 1; group <= kOutlineGroups; ++group)
    {
        // If the shader is not ready the group's state stays null, and GenerateOutlinesFromStencil
        // skips that group.
        if (simple.IsReady())
        {
            PipelineStateKey key;
            key.vertexShader = simple.vertexObject;
            key.pixelShader = simple.pixelObject;
            key.blendMode = 0;
            key.stateFlag = kOutlineStateFlag;
            // This mask keeps the groups apart: all of them draw white, and each reaches just its
            // own channel.
            key.SetColorWriteMask(outlinepass::kGroupChannel[group]);
            m_outlineGroupStates[group] = device.GetPipelineState(key, declaration, "Simple");
        }
        DepthStencilKey stencil;
        stencil.depthFunction = 0;
        // Equality is tested under the read mask below, so a pixel passes when the group's one bit
        // matches the reference. Group 1 reads mask 2 and group 4 reads mask 16. Depth and stencil
        // writes are off, so the marks survive for the next group.
        stencil.stencilFunction = 1; // equal
        stencil.depthWrite = 0;
        stencil.stencilReadMask = static_cast<u8>(1u << group);
        stencil.stencilWriteMask = 0;
        m_outlineGroupDepthStencil[group] = device.GetDepthStencilState(stencil);
    }
    m_outlineGrid.CreateDeviceObjects(device);
}

void PostProcessor::_ReleaseOutlineStates()
{
    for (u32 group = 1; group <= kOutlineGroups; ++group)
    {
        postpass::ReleaseObject(m_outlineGroupStates[group]);
        postpass::ReleaseObject(m_outlineGroupDepthStencil[group]);
    }
    m_outlineGrid.ReleaseDeviceObjects();
}

// ---- Passes -------------------------------------------------------------------

namespace
{
// Binds the grid points and the index buffer written last; false when the
// grid has no device objects.
bool SetGridGeometry(RenderingDeviceDirectXPC& device, VertexDeclarationBase* declaration,
                     const OutlineCoverageGrid& grid)
{
    if (declaration == nullptr || grid.GetVertexBuffer() == nullptr || grid.GetDrawIndexBuffer() == nullptr)
        return false;
    device.SetMeshGeometry(declaration, grid.GetVertexBuffer(), nullptr, grid.GetDrawIndexBuffer());
    return true;
}

// A quad is two triangles, so 3 quads draw 6 triangles, starting at the class's own place in the
// index buffer. An empty class makes no draw call.
void DrawGridClass(RenderingDeviceDirectXPC& device, const OutlineCoverageGrid& grid, u32 outlineClass)
{
    const u32 quads = grid.GetQuadCount(outlineClass);
    if (quads != 0)
        device.DrawIndexed(d3d::kTriangleList, OutlineCoverageGrid::kGridVertices,
                           grid.GetClassStart(outlineClass), 2 * quads);
}
} // namespace

// Writes the group masks, then dilates them. The mask phase opens and closes even when the grid
// has no geometry, and the delegate is told at the end in either case.
void PostProcessor::GenerateOutlinesFromStencil(u32 flags, const PostOutlineParameters& parameters)
{
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    renderer.SetDepthBias(0.0f);
    device.BeginRenderPhase(kPhaseOutlineMask, kZeroColour, 0);
    renderer.SetCullMode(kRendererCullNone);
    const bool geometry = SetGridGeometry(device, m_positionDeclaration, m_outlineGrid);

    // The identity placement and white: the group state's write mask picks
    // the channel.
    postpass::SimpleVertexConstants constants;
    constants.mapping = postpass::ViewportUVOffsets(device);
    postpass::UploadVertexBlock(device, &constants, sizeof(constants));
    device.SetStencilRef(outlinepass::kStencilReference);

    for (u32 group = 1; group <= kOutlineGroups && geometry; ++group)
    {
        if (m_outlineGrid.GetQuadCount(group) == 0 || m_outlineGroupStates[group] == nullptr)
            continue;
        device.ApplyPipelineState(m_outlineGroupStates[group]);
        // Constants and stencil reference are sent again after each state change, so no group
        // depends on what the previous one left bound.
        postpass::UploadVertexBlock(device, &constants, sizeof(constants));
        device.SetStencilRef(outlinepass::kStencilReference);
        device.SetDepthStencilState(m_outlineGroupDepthStencil[group]);
        DrawGridClass(device, m_outlineGrid, group);
    }
    device.EndRenderPhase(kPhaseOutlineMask);

    // This asks about the device, not the flag: a reduced chain on a full device still dilates,
    // with the mobile entry.
    if (!device.UsesSimplifiedPipeline())
        _DilateOutlines(parameters, flags);
    if (RendererDelegate* rendererDelegate = renderer.GetRendererDelegate())
        rendererDelegate->OnOutlinesGenerated();
}

void PostProcessor::_DilateOutlines(const PostOutlineParameters& parameters, u32 flags)
{
    const u32 entry = outlinepass::DilateEntry(flags);
    // Tested before the phase opens, so without the shader the normal target is left untouched.
    if (!IsEntryReady(entry))
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    device.BeginRenderPhase(kPhaseOutlineDilation, kZeroColour, 0);
    renderer.SetDepthBias(0.0f);
    _ApplyEntry(entry);
    if (SetGridGeometry(device, m_positionDeclaration, m_outlineGrid))
    {
        const float w = postpass::ViewportWidth(device);
        const float h = postpass::ViewportHeight(device);
        TwoRegisters vertex{{outlinepass::PositionToUV(device.GetTexelCenterOffset(), w, h),
                             outlinepass::DilateSampleOffsets(parameters.dilationKernelSize, w, h)}};
        postpass::UploadVertexBlock(device, &vertex, sizeof(vertex));
        // The standard entry colours the outlines here; with the simplified flag the colours wait
        // for the composite.
        if ((flags & kPostFlagSimplifiedOutlines) == 0)
        {
            Vector colours[4];
            outlinepass::DilateColours(parameters, colours);
            postpass::UploadPixelBlock(device, colours, sizeof(colours));
        }
        DrawGridClass(device, m_outlineGrid, kGridClassAny);
    }
    device.EndRenderPhase(kPhaseOutlineDilation);
}

// Adds the outlines over the image of the phase the caller has open; it neither begins nor ends
// one. Both chains generated the outlines with m_outlineParameters, and the composite reads the
// same member, so colours and softness belong together.
void PostProcessor::RenderOutlines(bool lowEnd, bool fxaaFollows, bool lowQuality)
{
    const u32 entry = outlinepass::CompositeEntry(lowEnd, fxaaFollows, lowQuality);
    // With no group present there is nothing to add, and the states left by tone mapping stay as
    // they are.
    if (!IsEntryReady(entry) || m_outlineGrid.GetPresentBits() == 0)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    renderer.SetDepthBias(0.0f);
    // Inside the open tone-mapping phase: stage 2 holds the dilated outlines.
    _ApplyEntry(entry);
    if (!SetGridGeometry(device, m_positionDeclaration, m_outlineGrid))
        return;
    const float w = postpass::ViewportWidth(device);
    const float h = postpass::ViewportHeight(device);
    TwoRegisters vertex{{outlinepass::PositionToUV(device.GetTexelCenterOffset(), w, h),
                         outlinepass::CompositeTapOffsets(w, h)}};
    postpass::UploadVertexBlock(device, &vertex, sizeof(vertex));
    // The low-end composite still has to colour the outlines; the other entries receive them
    // coloured by the dilation and need only the softness weights.
    if (lowEnd)
    {
        Vector colours[3];
        outlinepass::MobileCompositeColours(m_outlineParameters, colours);
        postpass::UploadPixelBlock(device, colours, sizeof(colours));
    }
    else
    {
        Vector softness = outlinepass::CompositeParameters(m_outlineParameters.softness);
        postpass::UploadPixelBlock(device, &softness, sizeof(softness));
    }
    DrawGridClass(device, m_outlineGrid, kGridClassAny);
}
