// The screen-quad declaration and the UI state table: made with the device
// and the pass states, kept over device resets, released with the device
// objects. Render thread only.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/screen/ScreenMaskStack.h"
#include "renderer/screen/ScreenQuadPipelineState.h"
#include "renderer/screen/ScreenQuadVertex.h"

namespace
{
// What each kind of the table draws with: the engine shader, the debug name
// and whether it writes colour.
struct UIStateRecipe
{
    u32 shader;
    const char* name;
    bool writesColour;
};
// A kind is the index into this table, so the rows must stay in the order of the kind values. A
// missing last row would still compile, as a zeroed recipe with shader 0, a null name and no
// colour writes.
constexpr UIStateRecipe kUIStateRecipes[VornexRenderer::kUIStateKinds] = {
    {kShaderUINoTexture, "UI", true},
    {kShaderUI, "UI", true},
    {kShaderVideo, "Video", true},
    {kShaderBlurComposition, "BlurComposition", true},
    {kShaderBlurCompositionSaturation, "BlurComposition", true},
    {kShaderUINoTexture, "UI", false},
    {kShaderUIBlurAsColor, "UI", true},
};
constexpr u8 kUIStateFlag = 1;
constexpr u32 kUIAllColourWrites = 15;
// The stencil-only kind marks masks; it exists in the opaque row only.
constexpr u32 kUIStencilOnlyBlendMode = 0;

} // namespace

// Joins the shader pair, the blend mode and the colour mask in one key and asks the device for the
// matching state. Null comes back when either stage has no shader object; _CreateUIStates then
// leaves its table entry null, so a later call tries it again.
RenderingPipelineStateBase* MakeScreenQuadPipelineState(RenderingDeviceBase& device, u32 builtInShader,
                                                        u32 blendMode, bool writesColour, const char* name)
{
    const ShaderPair& pair = GetShaderManager().GetBuiltInShader(builtInShader);
    if (pair.vertexObject == nullptr || pair.pixelObject == nullptr)
        return nullptr;
    PipelineStateKey key;
    key.vertexShader = pair.vertexObject;
    key.pixelShader = pair.pixelObject;
    key.blendMode = blendMode;
    key.stateFlag = kUIStateFlag;
    key.SetColorWriteMask(writesColour ? kUIAllColourWrites : 0);
    return device.GetPipelineState(key, ScreenQuadDeclarationDescription(), name);
}

VertexDeclarationDesc ScreenQuadDeclarationDescription()
{
    VertexDeclarationDesc description;
    description.Init();
    // The offsets follow the element sizes: four floats fill bytes 0 to 15, three floats 16 to 27
    // and two floats 28 to 35. They must change together with ScreenQuadVertex, whose size is the
    // stride.
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat4, d3d::kUsageColor);
    description.elements[1] = VertexElement::Make(0, 16, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[2] = VertexElement::Make(0, 28, d3d::kDeclFloat2, d3d::kUsageTexCoord);
    description.stride0 = sizeof(ScreenQuadVertex);
    return description;
}

// The null check keeps a repeated call from overwriting a held pointer, whose reference
// _ReleaseUIStates gives back.
void VornexRenderer::_CreateQuadDeclaration()
{
    if (m_quadDeclaration == nullptr && m_device->HasDevice())
        m_quadDeclaration = m_device->GetVertexDeclaration(ScreenQuadDeclarationDescription());
}

// May run again while states exist: make fills only null entries, so no held state is replaced and
// its reference lost.
void VornexRenderer::_CreateUIStates()
{
    RenderingDeviceDirectXPC& device = *m_device;
    if (!device.HasDevice())
        return;
    GetScreenMaskStack().CreateStates(device);
    // A release with the device objects took the declaration too.
    _CreateQuadDeclaration();
    const auto make = [&](u32 blendMode, u32 kind)
    {
        RenderingPipelineStateBase*& entry = m_uiStates[blendMode][kind];
        const UIStateRecipe& recipe = kUIStateRecipes[kind];
        if (entry == nullptr)
            entry = MakeScreenQuadPipelineState(device, recipe.shader, blendMode, recipe.writesColour,
                                                recipe.name);
    };
    for (u32 blendMode = 0; blendMode < kUIBlendModes; ++blendMode)
        for (u32 kind = 0; kind < kUIStateKinds; ++kind)
            if (kind != kUIKindStencilOnly)
                make(blendMode, kind);
    // The loops skip this kind, so its entries for blend modes other than 0 stay null.
    make(kUIStencilOnlyBlendMode, kUIKindStencilOnly);
}

// Nulling each pointer after its Release keeps a second call from releasing twice and lets
// _CreateUIStates build everything again.
void VornexRenderer::_ReleaseUIStates()
{
    GetScreenMaskStack().ReleaseStates();
    if (m_quadDeclaration != nullptr)
        m_quadDeclaration->Release();
    m_quadDeclaration = nullptr;
    for (auto& row : m_uiStates)
        for (RenderingPipelineStateBase*& state : row)
        {
            if (state != nullptr)
                state->Release();
            state = nullptr;
        }
}

// Null also stands for an entry that was not made, such as the stencil-only kind with a nonzero
// blend mode. No reference is added, so a caller that keeps the pointer past _ReleaseUIStates
// needs its own.
RenderingPipelineStateBase* VornexRenderer::_GetUIPipelineState(u32 blendMode, u32 kind) const
{
    if (blendMode >= kUIBlendModes || kind >= kUIStateKinds)
        return nullptr;
    return m_uiStates[blendMode][kind];
}
