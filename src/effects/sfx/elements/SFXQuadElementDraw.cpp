// The textured quad's draw (render thread): refraction choice, lens-flare
// placement, device states, both constant blocks and the one draw call.
#include "effects/sfx/elements/SFXQuadElement.h"

#include "effects/EffectSoftness.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/PipelineStateSets.h"
#include "renderer/passes/RendererCullKinds.h"
#include "resources/texture/ResourceTexture.h"

#include <algorithm>
#include <cmath>

namespace sfxquaddraw
{
// Depth test less-or-equal ("Depth read") or always; never a depth write.
constexpr u32 kDepthStencilRead = 2;
constexpr u32 kDepthStencilAlways = 0;
// Stage 0, clamped in U and V, bilinear.
constexpr u32 kQuadSamplerMode = 7;
// The lens flare's size unit: a scale of 1024 spans the screen's width.
constexpr float kFlareScaleUnit = 1024.0f;

// "SFXQuadVertexPerObject": the quad matrix with the view-projection (the
// device fills it: auto-constant kind 1, or 3 for the lens flare's own
// screen matrix), the softness row, the frames' UV scale and offsets, the
// colour.
struct SFXQuadVertexConstants
{
    Matrix ModelViewProjMatrix;
    Vector SoftnessVector;
    Vector MappingScale;
    Vector MappingOffset;
    Vector ConstantColor;
};
static_assert(sizeof(SFXQuadVertexConstants) == 128);
constexpr u32 kQuadVertexAuto[] = {1, 0, 0};
constexpr u32 kFlareVertexAuto[] = {3, 0, 0};

// "SFXQuadPixelPerObject": (frame blend, 0, 0, 0), the refraction's power
// and granularity, how much of the quad's own colour covers what it refracts,
// and the alpha test's sign and term.
struct SFXQuadPixelConstants
{
    Vector AnimationFrameFactor;
    Vector RefractionParams;
    Vector RefractionBlendParams;
    Vector AlphaTest;
};
static_assert(sizeof(SFXQuadPixelConstants) == 64);

float RowLength(const Vector& row)
{
    return std::sqrt(row.x * row.x + row.y * row.y + row.z * row.z);
}

// The quad matrix of a lens flare in clip space, and its fade. False for a
// source at or behind the eye: its projection would mirror it onto the screen.
bool FlareMatrix(const Matrix& world, const Matrix& viewProjection, float flareDistance, float aspect,
                 Matrix& result, float& fade)
{
    const Vector origin(world[3][0], world[3][1], world[3][2], 1.0f);
    Vector clip;
    Vector::Transform(clip, viewProjection, origin);
    if (!(clip.w > 0.0f))
        return false;
    const SFXLensFlarePlacement placement =
        SFXPlaceLensFlare(clip.x / clip.w, clip.y / clip.w, flareDistance);
    fade = placement.fade;
    Matrix centre;
    centre.LoadTranslation(-0.5f, -0.5f, -0.5f);
    Matrix scale = Matrix::ONE;
    scale.rows[0].x = RowLength(world.rows[0]) / kFlareScaleUnit;
    scale.rows[1].y = RowLength(world.rows[1]) / (aspect * kFlareScaleUnit);
    scale.rows[2].z = 0.0f;
    Matrix place;
    place.LoadTranslation(placement.x, placement.y, 0.0f);
    result.Mul(scale, centre); // centred first, then scaled
    result.Mul(place, result); // then moved to the flare
    return true;
}
} // namespace sfxquaddraw
using namespace sfxquaddraw;

void SFXQuadElementDefinition::Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
                                    const SFXDrawArguments& arguments) const
{
    (void)arguments;
    const auto& quad = static_cast<const SFXQuadElementContext&>(context);
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();

    RenderingPipelineStateBase* state = m_pipelineState;
    bool refracting = false;
    if (m_refractionPipelineState != nullptr)
    {
        if (device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetExtra) != nullptr &&
            RenderFrontEnd::GetQualityLevel() >= m_refractionLevel)
        {
            renderer.UpdateRefraction(context.Bounds, world);
            state = m_refractionPipelineState;
            refracting = true;
        }
        else if (m_blendingMode == 0)
            return; // an opaque refractor shows nothing without its scene copy
    }
    const PipelineStateSets::MeshBuffers& unitQuad =
        renderer.GetPipelineStateSets().GetMesh(PipelineStateSets::kMeshUnitQuad);
    if (state == nullptr || unitQuad.vertices == nullptr)
        return;

    Vector drawColour = colour;
    Matrix quadMatrix;
    const u32* autoConstants = kQuadVertexAuto;
    if (m_renderAsLensFlare)
    {
        const float width = static_cast<float>(device.GetViewportWidth());
        const float height = static_cast<float>(device.GetViewportHeight());
        const float aspect = height > 0.0f ? width / height : 1.0f;
        float fade = 1.0f;
        if (!FlareMatrix(world, device.GetCameraMatrix(5), m_flareDistance, aspect, quadMatrix, fade))
            return;
        drawColour.w *= fade;
        autoConstants = kFlareVertexAuto;
    }
    else
    {
        Matrix centre;
        centre.LoadTranslation(-m_uvCenter.x, -m_uvCenter.y, -m_uvCenter.z);
        quadMatrix.Mul(world, centre); // the centre moves first
    }

    renderer.SetDepthBias(0.0f);
    renderer.SelectDepthStencilState(m_depthRead ? kDepthStencilRead : kDepthStencilAlways, 0);
    // The unit quad runs clockwise on screen seen from its front: a one-sided
    // quad drops the counter-clockwise side, its back.
    renderer.SetCullMode(m_twoSided ? kRendererCullNone : kRendererCullCounterClockwise);
    device.SetGeometryBuffers(unitQuad.declaration, unitQuad.vertices, nullptr, 0, 0);
    // A texture still loading when the quad was validated is read from its
    // resource once loaded; a missing one leaves the stage empty.
    RenderingTexture* texture = m_renderTexture;
    if (texture == nullptr && m_texture != nullptr && m_texture->GetLoadState() == kResourceLoaded)
        texture = static_cast<const ResourceTexture*>(m_texture)->GetRenderTexture();
    device.SetTexture(0, texture, kQuadSamplerMode);
    device.ApplyPipelineState(state);

    SFXQuadVertexConstants vertexConstants{};
    if (m_softness && !m_renderAsLensFlare)
        vertexConstants.SoftnessVector = EffectSoftnessRow(quadMatrix);
    vertexConstants.MappingScale = m_uvScale;
    if (m_frameCount > 1)
    {
        const u32 x = std::max(m_framesX, 1u);
        const SFXQuadFrames& frames = quad.Frames;
        vertexConstants.MappingOffset = Vector::Mul4(
            Vector(static_cast<float>(frames.current % x), static_cast<float>(frames.current / x),
                   static_cast<float>(frames.next % x), static_cast<float>(frames.next / x)),
            m_uvScale);
    }
    vertexConstants.ConstantColor = drawColour;
    device.SetVertexShaderConstants(kShaderBlockPerObject, &vertexConstants, sizeof(vertexConstants),
                                    autoConstants, quadMatrix);

    SFXQuadPixelConstants pixelConstants{};
    pixelConstants.AnimationFrameFactor = Vector(quad.Frames.blend, 0.0f, 0.0f, 0.0f);
    if (refracting)
    {
        pixelConstants.RefractionParams = Vector(m_refractionPower, m_refractionGranularity, 0.0f, 0.0f);
        // An additive quad adds its glow over the bent scene; the others
        // cover it by their alpha.
        const bool additive = m_blendingMode == 2 || m_blendingMode == 3;
        pixelConstants.RefractionBlendParams =
            Vector(additive ? 0.0f : 1.0f, additive ? 1.0f : 0.0f, 0.0f, 0.0f);
    }
    pixelConstants.AlphaTest = Vector(m_alphaTest.sign, m_alphaTest.term, 0.0f, 0.0f);
    device.SetPixelShaderConstants(kShaderBlockPerObject, &pixelConstants, sizeof(pixelConstants), nullptr,
                                   quadMatrix);
    device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
}
