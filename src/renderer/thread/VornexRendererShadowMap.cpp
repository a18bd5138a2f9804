// The sun's shadow map (render task 24) and the grid of shadow casters it is
// drawn from (tasks 7 and 8): the light's camera is fitted around the part
// of the view the sun can cast shadows into, and every caster listed in the
// grid cells under it is drawn once.
#include "core/log/GameConsole.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/thread/ShadowCasterWalk.h"

namespace
{
constexpr u32 kShadowMapPhase = 17;
constexpr float kShadowMapClearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
// The depth bias values are tuned for a map of this size and scaled to the
// one in use.
constexpr float kShadowBiasReferenceSize = 2048.0f;
// Flag of task 24 that lets casters of the highest quality level in.
constexpr u32 kShadowFlagAllQualityLevels = 8;
constexpr u32 kShadowQualityLevelAll = 5;
// Depth-stencil table entry of the shadow pass and of what follows it:
// less-or-equal, writing depth.
constexpr u32 kShadowDepthMode = 2;
constexpr u32 kShadowDepthVariant = 1;
} // namespace

void VornexRenderer::RegisterShadowTasks(bool on)
{
    RenderTaskTable::Register(kRenderTaskResetShadowCasterGrid,
                              on ? &VornexRenderer::ResetShadowCasterGridTask : nullptr, on ? this : nullptr);
    RenderTaskTable::Register(kRenderTaskSetShadowCasterGridHeight,
                              on ? &VornexRenderer::SetShadowCasterGridHeightTask : nullptr,
                              on ? this : nullptr);
    RenderTaskTable::Register(kRenderTaskRenderShadowMap, on ? &VornexRenderer::RenderShadowMapTask : nullptr,
                              on ? this : nullptr);
}

void VornexRenderer::_CreateShadowCasterGrid()
{
    m_shadowCasterGrid.Clear();
}

void VornexRenderer::_DeleteShadowCasterGrid()
{
    m_shadowCasterGrid.Clear();
}

void VornexRenderer::ResetShadowCasterGrid(const BoundingBox4& box, float cellSize)
{
    if (!m_running)
    {
        ApplyShadowCasterGridReset(box, cellSize);
        return;
    }
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskResetShadowCasterGrid, sizeof(box) + 4));
    writer.Write(&box, sizeof(box));
    writer.Write(cellSize);
}

void VornexRenderer::ResetShadowCasterGridTask(void* owner, RenderTaskReader& payload)
{
    BoundingBox4 box;
    payload.Read(&box, sizeof(box));
    const float cellSize = payload.Read<float>();
    static_cast<VornexRenderer*>(owner)->ApplyShadowCasterGridReset(box, cellSize);
}

void VornexRenderer::ApplyShadowCasterGridReset(const BoundingBox4& box, float cellSize)
{
    // Freeing a large scene's lists takes a while: the loading screen keeps
    // moving in between.
    m_shadowCasterGrid.FreeAllEntries(
        [](void* self) { static_cast<VornexRenderer*>(self)->_LoadingScreenTick(); }, this);
    m_shadowCasterGrid.Rebuild(box, cellSize);
    m_shadowCasterIdOverflowLogged = false;
}

void VornexRenderer::SetShadowCasterGridHeight(float minimum, float maximum)
{
    if (!m_running)
    {
        m_shadowCasterGrid.SetHeight(minimum, maximum);
        return;
    }
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskSetShadowCasterGridHeight, 8));
    writer.Write(minimum);
    writer.Write(maximum);
}

void VornexRenderer::SetShadowCasterGridHeightTask(void* owner, RenderTaskReader& payload)
{
    const float minimum = payload.Read<float>();
    const float maximum = payload.Read<float>();
    static_cast<VornexRenderer*>(owner)->m_shadowCasterGrid.SetHeight(minimum, maximum);
}

void VornexRenderer::RenderShadowMap(u32 flags)
{
    if (!m_running)
        return;
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskRenderShadowMap, 5));
    writer.Write(flags);
    writer.Write(static_cast<u8>(m_shadowDebugDisplay ? 1 : 0));
}

void VornexRenderer::RenderShadowMapTask(void* owner, RenderTaskReader& payload)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    const u32 flags = payload.Read<u32>();
    const bool debug = payload.Read<u8>() != 0;
    RenderingDeviceDirectXPC& device = *self->m_device;
    if (!device.HasDevice() || device.GetFrameConfiguration().shadowMapSize == 0)
        return;
    self->_UpdateShadowMap(flags, nullptr);
    if (debug)
        self->_DrawShadowDebugBox();
}

void VornexRenderer::_UpdateShadowMap(u32 flags, const BoundingBox4* box)
{
    if (m_device->GetFrameConfiguration().shadowMapSize == 0)
        return;
    const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
    if (scene == nullptr || !(scene->Sun.ShadowStrength > 0.0f))
        return;
    if (m_device->UsesSimplifiedPipeline())
        return;
    _ComputeShadowCamera(box);
    _RenderShadowMap(flags);
}

void VornexRenderer::_ComputeShadowCamera(const BoundingBox4* box)
{
    ShadowCameraInput input;
    const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
    if (scene != nullptr)
        input.SunDirection = scene->Sun.SunDirection;
    input.InverseViewProjection = m_renderCamera.GetClipToWorld();
    input.InverseView = m_renderCamera.GetInverseView();
    input.GridMinimumHeight = m_shadowCasterGrid.GetBox().min.y;
    input.GridMaximumHeight = m_shadowCasterGrid.GetBox().max.y;
    input.ShadowMapSize = m_device->GetFrameConfiguration().shadowMapSize;
    ComputeShadowCamera(input, box, m_shadowCamera);
    // The per-frame constants sample the map through this.
    m_frame.worldToShadowMap = m_shadowCamera.WorldToShadowMap;
}

void VornexRenderer::_RenderShadowMap(u32 flags)
{
    RenderingDeviceDirectXPC& device = *m_device;
    const u32 size = device.GetFrameConfiguration().shadowMapSize;
    if (size == 0)
        return;
    device.BeginRenderPhase(kShadowMapPhase, kShadowMapClearColour, 0);
    const float scale = kShadowBiasReferenceSize / static_cast<float>(size);
    SetDepthBiasStates(m_renderSettings.shadowDepthBias * scale,
                       m_renderSettings.shadowSlopeDepthBias * scale);
    SetDepthBias(0.0f);
    device.SelectDepthStencilState(kShadowDepthMode, kShadowDepthVariant);

    const Matrix keptView = m_renderCamera.GetView();
    const Matrix keptProjection = m_renderCamera.GetRawProjection();
    const Matrix keptThird = m_renderCamera.GetThird();
    _SetCameraMatrices(m_shadowCamera.LightView, m_shadowCamera.LightProjection, Matrix::ONE);

    ShadowCasterFilter filter;
    m_shadowCamera.LightBox.Transform3D(filter.LightWorldBox, m_shadowCamera.InverseLightView);
    filter.RenderFlags = m_renderFlags;
    filter.QualityLimit = (flags & kShadowFlagAllQualityLevels) != 0 ? kShadowQualityLevelAll
                                                                     : m_renderSettings.graphicsQualityLevel;
    filter.VisibleLayers = m_visibleLayers;
    if (m_shadowCasterVisited == nullptr)
        m_shadowCasterVisited = std::make_unique<ShadowCasterVisitedSet>();
    m_shadowCasterVisited->Clear();
    const Matrix& inverseLightView = m_shadowCamera.InverseLightView;
    const ShadowCasterWalkCounts counts =
        WalkShadowCasters(m_shadowCasterGrid, filter, *m_shadowCasterVisited,
                          [flags, &inverseLightView](RenderingContextBase& context)
                          { context.DrawWithMirror(context.IsMirrored(), flags, inverseLightView); });
    m_shadowPassDraws = counts.Drawn;
    m_shadowPassUnmarkedDraws = counts.Unmarked;
    if (counts.Unmarked != 0 && !m_shadowCasterIdOverflowLogged)
    {
        // The visited set holds ids below 32,768; a caster above that is
        // drawn for every cell that lists it rather than marked outside it.
        m_shadowCasterIdOverflowLogged = true;
        GameConsole::PrintMessage(kLogWarning, kChannelRenderer,
                                  "Shadow map: caster ids of %u and above are drawn once per grid cell",
                                  ShadowCasterVisitedSet::kIds);
    }

    SetDepthBiasStates(0.0f, 0.0f);
    SetDepthBias(0.0f);
    _SetCameraMatrices(keptView, keptProjection, keptThird);
    device.SelectDepthStencilState(kShadowDepthMode, kShadowDepthVariant);
    device.EndRenderPhase(kShadowMapPhase);
}

void VornexRenderer::_DrawShadowDebugBox()
{
    // The volume the shadow map covers: the light-space box of the last
    // shadow camera, placed back into the world. Nothing before a shadow
    // camera was computed.
    if (!m_shadowCamera.LightBox.IsValid())
        return;
    _DrawDebugBox(m_shadowCamera.LightBox, m_shadowCamera.InverseLightView, Vector(0.4f, 1.0f, 0.4f, 1.0f));
}
