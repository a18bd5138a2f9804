// The deferred lighting inside render phase 16: the sun pass (sun, ambient
// cube and sky clouds in one full-screen quad that writes the light target)
// and then one closed volume per gathered light, added to it. Only pixels
// the G-buffer marked in stencil bit 0 are lit. Render thread.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererLightData.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/passes/LightVolume.h"
#include "renderer/passes/RendererCullKinds.h"
#include "renderer/passes/SunLightConstants.h"
#include "renderer/passes/VisualisationModes.h"

namespace
{
// The pass depth-stencil states (see _CreatePassStates): depth off, and
// less-or-equal without writes; both pass only where stencil bit 0 is set.
constexpr u32 kLightInsideDepthStencil = 0;
constexpr u32 kLightOutsideDepthStencil = 1;
constexpr u32 kLightStencilReference = 255;
// Wrap and bilinear for the clouds, which repeat over the scene; wrap and
// point for light masks.
constexpr u32 kCloudRepeatingSamplerMode = 4;
constexpr u32 kLightMaskSamplerMode = 0;
constexpr u32 kLightMaskStage = 0;
// LightVertexPerDrawCall: ModelViewProjMatrix from the volume's world matrix
// (the device's auto-constant 1 at byte 0).
constexpr u32 kLightVertexAutoConstants[] = {1, 0, 0};
constexpr u32 kLightVertexBytes = 64;
} // namespace

void VornexRenderer::_RenderLightFinal(bool allowShadow)
{
    // The phone and tablet looks draw no deferred lighting.
    if (IsMobileVisualisation(m_frame.visualisationMode))
        return;
    RenderingDeviceDirectXPC& device = *m_device;
    SetDepthBias(0.0f);
    SetCullMode(kRendererCullNone);
    device.SetStencilRef(kLightStencilReference);
    device.SetDepthStencilState(GetPassDepthStencilState(kLightInsideDepthStencil));

    const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
    const u32 mapSize = device.GetFrameConfiguration().shadowMapSize;
    SunPassSwitches switches;
    switches.hasCloudTexture = scene != nullptr && scene->CloudTexture != nullptr;
    switches.qualityLevel = m_renderSettings.graphicsQualityLevel;
    switches.shadowed = IsSunPassShadowed(allowShadow, m_renderSettings.shadowMapEnabled, mapSize,
                                          scene != nullptr ? scene->Sun.ShadowStrength : 0.0f);
    switches.shadowFiltering = m_renderSettings.shadowMapFiltering;
    RenderingPipelineStateBase* state =
        GetLightingState(kLightShaderFinalComponents, SunPassVariantBits(switches));
    if (state != nullptr)
    {
        SunPassInputs inputs;
        inputs.sun = scene != nullptr ? &scene->Sun : nullptr;
        inputs.view = m_renderCamera.GetView();
        inputs.cameraToWorld = m_renderCamera.GetInverseView();
        inputs.inverseProjection = m_renderCamera.GetInverseProjection();
        inputs.filterKernelSize = m_renderSettings.shadowFilterKernelSize;
        inputs.shadowMapSize = mapSize;
        inputs.shadowed = switches.shadowed;
        inputs.worldToShadowMap = m_shadowCamera.WorldToShadowMap;
        inputs.hasCloudTexture = switches.hasCloudTexture;
        // The sky clouds' projection with its drift: the one that belongs to
        // the cloud texture (the layer clouds have their own texture, and
        // their matrix has no drift).
        inputs.cloudProjection = GetRendererSceneData().GetCloudProjectionMatrix();
        if (scene != nullptr)
            inputs.cloudColour = scene->CloudColor;
        SunPassPixelConstants constants = BuildSunPassConstants(inputs);
        m_sceneShadowVector = constants.shadow;

        device.SetGeometryBuffers(
            m_pipelineStateSets.GetDeclaration(PipelineStateSets::kDeclarationPositionTexture),
            device.GetQuadVertexBuffer(), nullptr, 0, 0);
        device.ApplyPipelineState(state);
        device.SetPixelShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants), nullptr,
                                       Matrix::ONE);
        if (switches.hasCloudTexture)
            device.SetTexture(0, scene->CloudTexture, kCloudRepeatingSamplerMode);
        device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
    }
    _RenderLights();
}

void VornexRenderer::_RenderLights()
{
    RenderingDeviceDirectXPC& device = *m_device;
    const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
    const float desaturation = scene != nullptr ? scene->Post.BattleModeDesaturation : 0.0f;
    const u32 quality = m_renderSettings.graphicsQualityLevel;
    const Matrix& view = m_renderCamera.GetView();
    const Matrix& cameraToWorld = m_renderCamera.GetInverseView();
    Vector corners[2];
    ComputeReconstructionCorners(m_renderCamera.GetInverseProjection(), corners);
    VertexDeclarationBase* declaration = GetLightingDeclaration();

    for (u32 i = 0; i < m_sceneLists.GetLightCount(); ++i)
    {
        const RendererLightData* light = m_sceneLists.GetLight(i);
        if (light == nullptr)
            continue;
        LightVolume volume;
        if (!ComputeLightVolume(*light, view, m_frame.nearZ, volume))
            continue;
        const LightVariantChoice variant = ChooseLightVariant(light->maskTexture != nullptr, quality);
        RenderingPipelineStateBase* state = GetLightingState(light->kind, variant.bits);
        if (state == nullptr)
            continue;
        const PipelineStateSets::MeshBuffers& mesh = m_pipelineStateSets.GetMesh(volume.mesh);
        if (mesh.vertices == nullptr || mesh.triangleIndices == nullptr)
            continue;
        device.SetTexture(kLightMaskStage, variant.masked ? light->maskTexture : nullptr,
                          kLightMaskSamplerMode);

        device.SetStencilRef(kLightStencilReference);
        device.SetDepthStencilState(
            GetPassDepthStencilState(volume.inside ? kLightInsideDepthStencil : kLightOutsideDepthStencil));
        SetCullMode(volume.cullKind);
        device.ApplyPipelineState(state);
        device.SetMeshGeometry(declaration != nullptr ? declaration : mesh.declaration, mesh.vertices,
                               nullptr, mesh.triangleIndices);

        alignas(16) Matrix vertexConstants = Matrix::ZERO;
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &vertexConstants, kLightVertexBytes,
                                        kLightVertexAutoConstants, volume.world);
        // The two reconstruction corners go first: the shaders rebuild each
        // pixel's view position from them.
        LightPixelConstants constants =
            BuildLightPixelConstants(*light, volume, variant, view, cameraToWorld, desaturation);
        constants.reconstructionCorners[0] = corners[0];
        constants.reconstructionCorners[1] = corners[1];
        device.SetPixelShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants), nullptr,
                                       Matrix::ONE);
        device.DrawIndexed(d3d::kTriangleList, mesh.vertexCount, 0, mesh.triangleIndexCount / 3);
    }
    // No stage keeps a mask whose record may go before the next binding.
    device.SetTexture(kLightMaskStage, nullptr, kLightMaskSamplerMode);
}
