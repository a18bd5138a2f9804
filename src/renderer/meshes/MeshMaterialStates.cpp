// A material's pipeline states: made on the render thread from its shaders,
// blend mode and flags once the mesh is ready, dropped when the mesh goes.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshMaterial.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/shaders/ResourceShader.h"

namespace
{
// Fills the material's array of pipeline states, one slot per way of drawing it: plain, refraction
// and shadow, each with a skinned counterpart. The public method fetches the device and shader
// manager and passes them to _CreatePipelineStates, which releases the old states and builds the
// new ones through one lambda. Colour states use the material's own shaders, so SelectShaders has
// to come first; shadow states use built-in pairs picked by the material's flags. A slot whose
// shader objects are missing is skipped.
constexpr u8 kMaterialStateFlag = 1;
// Shadow pairs: the table's index gains 2 for an alpha-tested material and 8
// for a distorted one; the skinned variant is the pair that follows.
constexpr u32 kShadowPairAlphaTestStep = 2;
constexpr u32 kShadowPairDistortionStep = 8;
constexpr u32 kShadowPairSkinnedStep = 1;

// With colour and alpha both false, as for the shadow states, the key turns off all four channel
// writes.
PipelineStateKey MaterialStateKey(ShaderObject* vertex, ShaderObject* pixel, u32 blendMode, bool colour,
                                  bool alpha)
{
    PipelineStateKey key;
    key.vertexShader = vertex;
    key.pixelShader = pixel;
    key.blendMode = blendMode;
    key.stateFlag = kMaterialStateFlag;
    key.writeRed = colour ? 1 : 0;
    key.writeGreen = colour ? 1 : 0;
    key.writeBlue = colour ? 1 : 0;
    key.writeAlpha = alpha ? 1 : 0;
    return key;
}

// A null shader gives a null object, which the state builder takes as a reason to skip the slot.
ShaderObject* MaterialVertexObject(const ResourceShader* shader)
{
    return shader != nullptr ? shader->GetVertexShaderObject() : nullptr;
}

ShaderObject* MaterialPixelObject(const ResourceShader* shader)
{
    return shader != nullptr ? shader->GetPixelShaderObject() : nullptr;
}

void ReleaseMaterialStates(RenderingPipelineStateBase* (&states)[kMeshStateCount])
{
    for (RenderingPipelineStateBase*& state : states)
        ReleaseStateObject(state);
}
} // namespace

void MeshMaterial::CreatePipelineStates(const VertexDeclarationDesc& declaration, bool meshHasBones)
{
    _CreatePipelineStates(GetVornexRenderer().GetDevice(), GetShaderManager(), declaration, meshHasBones);
}

void MeshMaterial::_CreatePipelineStates(RenderingDeviceBase& device, const ShaderManager& shaders,
                                         const VertexDeclarationDesc& declaration, bool meshHasBones)
{
    // Made again (a reselection, a device reset): the old references go.
    ReleaseMaterialStates(m_states);

    const auto make = [&](u32 index, ShaderObject* vertex, ShaderObject* pixel, u32 blendMode, bool colour,
                          bool alpha, const char* name)
    {
        // A skipped slot is not written, so it keeps what the release above left in it.
        if (vertex != nullptr && pixel != nullptr)
            m_states[index] = device.GetPipelineState(
                MaterialStateKey(vertex, pixel, blendMode, colour, alpha), declaration, name);
    };

    ShaderObject* vertex = MaterialVertexObject(m_vertexShader);
    ShaderObject* skinningVertex = MaterialVertexObject(m_skinningVertexShader);
    ShaderObject* pixel = MaterialPixelObject(m_pixelShader);
    ShaderObject* refractionPixel = MaterialPixelObject(m_refractionPixelShader);
    // The G-buffer category keeps the material's alpha in the target.
    const bool writesAlpha = (m_flags & 0x1) != 0;

    make(kMeshStatePlain, vertex, pixel, m_blendMode, true, writesAlpha, "Mesh");
    // The skinned state also requires the plain vertex object, although its key does not use it.
    if (vertex != nullptr)
        make(kMeshStateSkinned, skinningVertex, pixel, m_blendMode, true, writesAlpha, "Mesh");
    // Refraction ignores the material's blend mode and never writes alpha, whatever the flags say.
    make(kMeshStateRefraction, vertex, refractionPixel, 0, true, false, "Mesh");
    if (vertex != nullptr)
        make(kMeshStateRefractionSkinned, skinningVertex, refractionPixel, 0, true, false, "Mesh");

    // The steps add up: with both flags set the pair is first + 10, and its skinned variant first
    // + 11.
    u32 shadowPair = kShaderMeshShadowMapFirst;
    if ((m_flags & kMeshMaterialShadowPairFirst) != 0)
        shadowPair += kShadowPairAlphaTestStep;
    if ((m_flags & kMeshMaterialShadowPairSecond) != 0)
        shadowPair += kShadowPairDistortionStep;
    const ShaderPair& shadow = shaders.GetBuiltInShader(shadowPair);
    make(kMeshStateShadow, shadow.vertexObject, shadow.pixelObject, 0, false, false, "Shadow");
    // Here the mesh's bones decide, not the material's skinned flag; a material with a bone index
    // gets no skinned shadow state.
    if (meshHasBones && m_boneIndex == kMeshMaterialNoBone)
    {
        const ShaderPair& skinned = shaders.GetBuiltInShader(shadowPair + kShadowPairSkinnedStep);
        // Only the vertex stage comes from the skinned pair; the pixel object is the unskinned
        // pair's, so both shadow states share it.
        make(kMeshStateShadowSkinned, skinned.vertexObject, shadow.pixelObject, 0, false, false, "Shadow");
    }
}

void MeshMaterial::ReleasePipelineStates()
{
    ReleaseMaterialStates(m_states);
    // The textures' render buffers go here as well, but not when states are merely made again,
    // since that path releases the states alone.
    for (MeshMaterialTexture& texture : m_textures)
        ReleaseRenderBuffer(texture.renderTexture);
}
