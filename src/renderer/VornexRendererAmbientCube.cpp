// The ambient cube: the directional ambient lights of the ambient light list
// drawn into the six faces of the device's ambient cube, which the lighting
// passes sample. The cube is redrawn only when the list, a member or the
// render flags change (or after a device reset, or when task 16 forgets it),
// one full-screen quad per light and face. Render thread.
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererLightData.h"

#include <cmath>

namespace
{
constexpr u32 kAmbientCubePhase = 22;
constexpr u32 kAmbientCubeFaces = 6;
// Wrap and bilinear: the mask texture repeats over the directions.
constexpr u32 kAmbientMaskSamplerMode = 4;
// Additive blending: the lights of a face sum over its cleared colour.
constexpr u32 kAmbientLightBlendMode = 2;
constexpr u8 kAmbientLightStateFlag = 1;
// Colours go into the cube at a quarter, so that the 8-bit faces keep
// lights up to four times white; the passes that sample it scale back.
constexpr float kAmbientCubeColourScale = 0.25f;
constexpr float kAmbientCubeClearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};

// Forward and up axis of each face, in the device's face order +x, -x, +y,
// -y, +z, -z; the side axis is forward x up.
struct AmbientCubeFaceAxes
{
    Vector forward;
    Vector up;
};
constexpr AmbientCubeFaceAxes kAmbientCubeFaceAxes[kAmbientCubeFaces] = {
    {Vector(1.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f)},
    {Vector(-1.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f)},
    {Vector(0.0f, 1.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, -1.0f, 0.0f)},
    {Vector(0.0f, -1.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 1.0f, 0.0f)},
    {Vector(0.0f, 0.0f, 1.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f)},
    {Vector(0.0f, 0.0f, -1.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f)},
};

// "LightCubeVertexPerDrawCall": Dir, Up, Side.
struct AmbientCubeVertexConstants
{
    Vector forward;
    Vector up;
    Vector side;
};
static_assert(sizeof(AmbientCubeVertexConstants) == 48);

// "LightCubePixelPerDrawCall": LightDirection, LightColor,
// LightSecondaryColor, LightMiddleColor, LightParams, MaskProjectionMatrix.
struct AmbientCubePixelConstants
{
    Vector direction;
    Vector colour;
    Vector secondaryColour;
    Vector middleColour;
    Vector params;
    Matrix maskProjection;
};
static_assert(sizeof(AmbientCubePixelConstants) == 144);

Vector AmbientCubeLerp(const Vector& from, const Vector& to, float t)
{
    return from + (to - from) * t;
}

// The light's values as the shader takes them (see LightCubeGeneration).
AmbientCubePixelConstants AmbientCubeLightConstants(const RendererLightData& light)
{
    AmbientCubePixelConstants constants{};
    // A light without an axis (scale 0) lights every direction alike.
    const Vector axis = light.transform[2].XYZ0();
    if (axis.LengthSquared3() > 0.0f)
        constants.direction = Vector::Normalized3(axis);
    constants.colour = light.colour * kAmbientCubeColourScale;
    if (light.twoSidedMode != kLightTwoSidedSingle)
        constants.secondaryColour = light.secondaryColour * kAmbientCubeColourScale;
    Vector middle(0.0f, 0.0f, 0.0f, 0.0f);
    if (light.twoSidedMode == kLightTwoSidedGooch)
        middle = constants.colour * 0.5f + constants.secondaryColour * 0.5f;
    constants.middleColour =
        AmbientCubeLerp(middle, light.sideColour * kAmbientCubeColourScale, light.sideColour.w);
    constants.params = Vector(light.wrapAroundFactor, light.specularMultiplier, 0.0f, 0.0f);
    if (light.maskTexture != nullptr)
    {
        Matrix rotation;
        rotation.LoadComplexTransformation(Vector(0.0f, 0.0f, 0.0f, 1.0f), light.maskRotation,
                                           Vector(1.0f, 1.0f, 1.0f, 1.0f));
        Matrix flip;
        flip.LoadScale(Vector(1.0f, -1.0f, 1.0f, 1.0f));
        constants.maskProjection.Mul(flip, rotation); // the rotation acts first
    }
    return constants;
}
} // namespace

void VornexRenderer::CreateAmbientLightStates()
{
    ReleaseAmbientLightStates();
    if (!m_device->HasDevice())
        return;
    // The device's full-screen quad: position and texture coordinates.
    const VertexDeclarationDesc declaration =
        PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPositionTexture);
    for (u32 masked = 0; masked < 2; ++masked)
    {
        const u32 variant = masked != 0 ? static_cast<u32>(kLightVariantMask) : 0u;
        const u32 index = kShaderLightFirst + 16 * kLightShaderCubeGeneration + variant;
        const ShaderPair& pair = GetShaderManager().GetBuiltInShader(index);
        if (!pair.IsReady())
            continue;
        PipelineStateKey key;
        key.vertexShader = pair.vertexObject;
        key.pixelShader = pair.pixelObject;
        key.blendMode = kAmbientLightBlendMode;
        key.stateFlag = kAmbientLightStateFlag;
        key.SetColorWriteMask(15);
        m_ambientLightStates[masked] = m_device->GetPipelineState(key, declaration, "Light");
    }
}

void VornexRenderer::ReleaseAmbientLightStates()
{
    bool released = false;
    for (RenderingPipelineStateBase*& state : m_ambientLightStates)
    {
        if (state == nullptr)
            continue;
        state->Release();
        state = nullptr;
        released = true;
    }
    if (released && m_device->HasDevice())
        m_device->PurgeUnusedStateObjects();
}

void VornexRenderer::RefreshAmbientCubeWhenChanged()
{
    // Without the cube nothing can be drawn; the first frame that has one
    // draws it.
    if (m_device->GetTargetTexture(RenderingDeviceDirectXPC::kTargetAmbientCube) == nullptr)
        return;
    const u32 version = GetAmbientLightList().changeCounter;
    if (m_ambientCubeStampValid && version == m_ambientCubeLightVersion &&
        m_renderFlags == m_ambientCubeRenderFlags)
        return;
    m_ambientCubeStampValid = true;
    m_ambientCubeLightVersion = version;
    m_ambientCubeRenderFlags = m_renderFlags;
    RefreshAmbientCube(m_renderFlags);
}

void VornexRenderer::RefreshAmbientCube(u32 mask)
{
    RenderingDeviceDirectXPC& device = *m_device;
    if (!device.HasDevice())
        return;
    ++m_ambientCubeRefreshCount;
    device.BeginFrame(nullptr);
    device.SetCullMode(0);
    device.SelectDepthStencilState(0, 0);
    for (u32 face = 0; face < kAmbientCubeFaces; ++face)
    {
        device.BeginRenderPhase(kAmbientCubePhase, kAmbientCubeClearColour, face);
        const AmbientCubeFaceAxes& axes = kAmbientCubeFaceAxes[face];
        AmbientCubeVertexConstants faceConstants{axes.forward, axes.up,
                                                 Vector::Cross3(axes.forward, axes.up)};
        for (const RendererLightData* light = GetAmbientLightList().head; light != nullptr;
             light = light->next)
        {
            if ((light->exclusionMask & mask) != 0)
                continue;
            RenderingPipelineStateBase* state = GetAmbientLightState(light->maskTexture != nullptr);
            if (state == nullptr)
                continue;
            device.ApplyPipelineState(state);
            device.SetTexture(0, light->maskTexture, kAmbientMaskSamplerMode);
            device.SetGeometryBuffers(state->GetVertexDeclaration(), device.GetQuadVertexBuffer(), nullptr, 0,
                                      0);
            AmbientCubePixelConstants lightConstants = AmbientCubeLightConstants(*light);
            device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &faceConstants, sizeof(faceConstants),
                                            nullptr, Matrix::ONE);
            device.SetPixelShaderConstants(kShaderBlockPerDrawCall, &lightConstants, sizeof(lightConstants),
                                           nullptr, Matrix::ONE);
            device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
        }
        device.EndRenderPhase(kAmbientCubePhase);
    }
    // No stage keeps a mask that may be released before the next binding.
    device.UnbindAllTextures();
    device.EndFrame();
}
