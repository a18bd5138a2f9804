// The states of the deferred lighting and composition passes and of
// post-processing: made once the device and the shader manager's built-in
// shaders exist (render task 3), kept across device resets, released at
// close (task 4).
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/DepthStencilKey.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/PostProcessor.h"

#include <cstring>

namespace
{
// The depth-stencil keys of the passes, in creation order: two before the
// lighting table, three after it.
constexpr u8 kPassDepthStencilKeys[VornexRenderer::kPassDepthStencilStates][8] = {
    {0, 1, 0, 1, 0, 0, 0, 0}, {2, 1, 0, 1, 0, 0, 0, 0},   {0, 1, 0, 1, 0, 0, 0, 0},
    {2, 0, 0, 0, 0, 0, 0, 0}, {0, 4, 0, 16, 16, 0, 0, 2},
};
constexpr u32 kPassStatesBeforeLighting = 2;
// Lights add up; the final-components group writes over what is there.
constexpr u32 kPassStatesBlendAdd = 2;
constexpr u32 kPassStatesBlendOpaque = 0;
constexpr u8 kPassStateFlag = 1;
constexpr u32 kPassStatesAllColourWrites = 15;

// The index is also the slot in m_passDepthStencilStates, and the lighting and scene passes pick
// states by that number: 0 and 1 for lights with the camera inside or outside the volume, 2 for
// the composition, 3 for the G-buffer, 4 for forward category 0. Reordering the table rows
// therefore changes which state each pass gets. The row is copied byte for byte, so its bytes must
// follow the key's memory layout.
DepthStencilKey PassDepthStencilKey(u32 index)
{
    DepthStencilKey key;
    std::memcpy(&key, kPassDepthStencilKeys[index], sizeof(key));
    return key;
}

// Returns null when the pair has no pixel shader, and the table then keeps that null. The light
// loop skips such a light, and the composition returns before drawing its quad.
RenderingPipelineStateBase* PassPipelineState(RenderingDeviceBase& device, const ShaderPair& pair,
                                              const VertexDeclarationDesc& declaration, u32 blendMode,
                                              const char* name)
{
    if (pair.pixelObject == nullptr)
        return nullptr;
    PipelineStateKey key;
    key.vertexShader = pair.vertexObject;
    key.pixelShader = pair.pixelObject;
    key.blendMode = blendMode;
    key.stateFlag = kPassStateFlag;
    key.SetColorWriteMask(kPassStatesAllColourWrites);
    return device.GetPipelineState(key, declaration, name);
}

// Takes the pointer by reference so that the member itself becomes null. A second release then
// does nothing, and the null tests in _CreatePassStates see that the object has to be made again.
template <typename T> void ReleasePassStateObject(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}
} // namespace

// Can be called repeatedly: what already exists is kept. Depth-stencil states are tested slot by
// slot, while each vertex declaration stands for all the pipeline states built with it, so a null
// entry in the lighting table is not tried again until _ReleasePassStates has cleared the
// declaration.
void VornexRenderer::_CreatePassStates()
{
    RenderingDeviceDirectXPC& device = *m_device;
    if (!device.HasDevice())
        return;
    const ShaderManager& shaders = GetShaderManager();
    for (u32 i = 0; i < kPassStatesBeforeLighting; ++i)
    {
        if (m_passDepthStencilStates[i] == nullptr)
            m_passDepthStencilStates[i] = device.GetDepthStencilState(PassDepthStencilKey(i));
    }
    if (m_lightingDeclaration == nullptr)
    {
        const VertexDeclarationDesc declaration =
            PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPosition);
        m_lightingDeclaration = device.GetVertexDeclaration(declaration);
        for (u32 group = 0; group < kLightingGroups; ++group)
        {
            const bool final = group == kLightShaderFinalComponents;
            for (u32 entry = 0; entry < kLightingEntries; ++entry)
            {
                // Groups lie 16 shaders apart in the built-in table: group 1, entry 3 is
                // kShaderLightFirst + 19. kLightingEntries must not exceed 16, or one group would
                // read into the next.
                const ShaderPair& pair = shaders.GetBuiltInShader(kShaderLightFirst + 16 * group + entry);
                m_lightingStates[group][entry] = PassPipelineState(
                    device, pair, declaration, final ? kPassStatesBlendOpaque : kPassStatesBlendAdd,
                    final ? "LightFinal" : "Light");
            }
        }
    }
    for (u32 i = kPassStatesBeforeLighting; i < kPassDepthStencilStates; ++i)
    {
        if (m_passDepthStencilStates[i] == nullptr)
            m_passDepthStencilStates[i] = device.GetDepthStencilState(PassDepthStencilKey(i));
    }
    if (m_compositionDeclaration == nullptr)
    {
        const VertexDeclarationDesc declaration =
            PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPositionTexture);
        m_compositionDeclaration = device.GetVertexDeclaration(declaration);
        m_compositionState = PassPipelineState(device, shaders.GetBuiltInShader(kShaderDeferredComposition),
                                               declaration, kPassStatesBlendOpaque, "DeferredComposition");
    }
    // Unlike the blocks above, these calls have no null test here and run each time a device is
    // present.
    CreateAmbientLightStates();
    _CreateUIStates();
    _CreateTextStates();
    _CreateProfilerOverlayStates();
    GetPostProcessor().CreatePipelineStates();
}

void VornexRenderer::_ReleasePassStates()
{
    // Post-processing's states hold pass shaders and engine shaders alike;
    // it purges what it let go of itself.
    GetPostProcessor().ReleasePipelineStates();
    // Read before the releases below, which set these pointers to null. Slots 0 and 2 stand for
    // the two creation loops, before and after the lighting table.
    const bool any = m_lightingDeclaration != nullptr || m_compositionDeclaration != nullptr ||
                     m_passDepthStencilStates[0] != nullptr || m_passDepthStencilStates[2] != nullptr;
    for (auto& group : m_lightingStates)
        for (RenderingPipelineStateBase*& state : group)
            ReleasePassStateObject(state);
    ReleasePassStateObject(m_compositionState);
    ReleasePassStateObject(m_lightingDeclaration);
    ReleasePassStateObject(m_compositionDeclaration);
    for (DepthStencilStateBase*& state : m_passDepthStencilStates)
        ReleasePassStateObject(state);
    ReleaseAmbientLightStates();
    // The purge comes last so that it covers everything let go above, and is skipped when nothing
    // was held or the device is gone.
    if (any && m_device->HasDevice())
        m_device->PurgeUnusedStateObjects();
}

// Uploads and draws the quad only: the caller sets pipeline state, constants, textures and culling
// first. Without the composition declaration, before creation or after release, nothing is drawn.
void VornexRenderer::DrawScreenRect(float x0, float y0, float x1, float y1, float tu0, float tv0, float tu1,
                                    float tv1)
{
    if (m_compositionDeclaration == nullptr)
        return;
    // Corners run around the rectangle, five floats each: position, then texture coordinates, as
    // the position-texture declaration expects. The composition passes (-1, 1) to (1, -1) with
    // coordinates 0 to 1, so the first vertex is the top-left of the screen at (0, 0) and the
    // third the bottom-right at (1, 1).
    const float vertices[4][5] = {
        {x0, y0, 0.0f, tu0, tv0},
        {x1, y0, 0.0f, tu1, tv0},
        {x1, y1, 0.0f, tu1, tv1},
        {x0, y1, 0.0f, tu0, tv1},
    };
    m_device->SetClientQuadGeometry(m_compositionDeclaration, vertices);
    m_device->DrawIndexed(d3d::kTriangleList, 4, 0, 2);
}
