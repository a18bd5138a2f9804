#include "core/math/MathConstants.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParameterClocks.h"
#include "renderer/lighting/SceneParametersWrapper.h"

#include <cmath>

// The scene-parameter half of RendererSceneData: the two producers that post
// a set, their render-side handlers and the per-frame update. The payload of
// each producer is what ExecuteRenderCommand reads for its selector.

namespace
{
// Apply: blend start (8), set pointer (8), flags (4), blend time (4).
constexpr u32 kApplyPayloadBytes = 8 + RenderTaskWriter::kPointerBytes + 4 + 4;

constexpr u32 kApplyOverride = 0x1;
constexpr u32 kApplyKillOverride = 0x2;
constexpr u32 kApplyEasingMask = 0x30;
constexpr u32 kApplyEasingHalfSine = 0x10;
constexpr u32 kApplyEasingInverseHalfSine = 0x20;
constexpr u32 kApplyEasingLinear = 0x30;

// Blends no longer than this end on their first frame.
constexpr float kShortestBlend = 0.001f;
// A fog range narrower than this has no usable slope.
constexpr float kNarrowestFog = 0.001f;

// The blend factor at `f` in [0, 1] for the easing in `flags`.
float EaseSceneBlend(float f, u32 flags)
{
    switch (flags & kApplyEasingMask)
    {
    case kApplyEasingHalfSine:
        return std::sin(f * kPi * 0.5f);
    case kApplyEasingInverseHalfSine:
        return 1.0f - std::sin((1.0f - f) * kPi * 0.5f);
    case kApplyEasingLinear:
        return f;
    default:
        return (std::sin((f - 0.5f) * kPi) + 1.0f) * 0.5f;
    }
}

// The frame's time on the clock a blend's flags choose.
Time SceneBlendClock(const RenderFrameTiming& timing, u32 flags)
{
    switch (flags & SceneParameterClocks::kClockMask)
    {
    case SceneParameterClocks::kGameplayClock:
        return timing.gameplayClock;
    case SceneParameterClocks::kSystemClock:
        return timing.systemClock;
    default:
        return timing.gameClock;
    }
}

// offset + step x drift, each component wrapped into (-1, 1) keeping its sign.
Vector DriftCloudOffset(const Vector& offset, const Vector& drift, float step)
{
    const Vector moved = offset + drift * step;
    return Vector(std::fmod(moved.x, 1.0f), std::fmod(moved.y, 1.0f), std::fmod(moved.z, 1.0f),
                  std::fmod(moved.w, 1.0f));
}

// A colour with its alpha folded in over white: (rgb x a + (1 - a), 1).
Vector PremultipliedSkyColor(const Vector& color)
{
    const float a = color.w;
    return Vector(color.x * a + (1.0f - a), color.y * a + (1.0f - a), color.z * a + (1.0f - a), 1.0f);
}
} // namespace

// ---- Main thread ----------------------------------------------------------------

void RendererSceneData::ApplySceneParameters(const SceneParametersWrapper* set, u32 flags, float blendTime)
{
    RenderTaskWriter writer = BeginCommand(kApplySceneParameters, kApplyPayloadBytes);
    writer.Write(SceneParameterClocks::Read(flags).Ticks());
    writer.WritePointer(set);
    writer.Write(flags);
    writer.Write(blendTime);
}

void RendererSceneData::SetUISceneParameters(const SceneParametersWrapper* set)
{
    BeginCommand(kSetUISceneParameters, RenderTaskWriter::kPointerBytes).WritePointer(set);
}

// ---- Render thread --------------------------------------------------------------

void RendererSceneData::_ApplySceneParameters(Time blendStart, SceneParametersWrapper* set, u32 flags,
                                              float blendTime)
{
    // Before Init's sets exist or after Close there is nothing to change.
    if (m_current == nullptr || m_blendSource == nullptr || m_blendTarget == nullptr || m_override == nullptr)
        return;

    if ((flags & kApplyOverride) != 0)
    {
        if (set != nullptr)
        {
            m_override->CopyValuesFrom(*set);
            m_overrideActive = true;
        }
        else
        {
            m_overrideActive = false;
        }
        m_changed = true;
        return;
    }

    if ((flags & kApplyKillOverride) != 0)
        m_overrideActive = false;
    // A new blend starts from wherever the current one has got to.
    m_blendSource->CopyValuesFrom(*m_current);

    SceneParametersWrapper& target = *m_blendTarget;
    if (set != nullptr)
    {
        // Groups the set does not affect keep what the target had; the post
        // values always come from the set. Textures cannot blend: they
        // switch on the current set at once.
        const SceneParameterAffects& affects = set->Affects;
        if (affects.Sun)
            target.Sun = set->Sun;
        target.Post = set->Post;
        if (affects.TextureAndColor)
        {
            target.CloudColor = set->CloudColor;
            m_current->SetCloudTexture(set->CloudTexture);
        }
        if (affects.Projection)
            target.Clouds = set->Clouds;
        if (affects.LayerTexture)
        {
            target.LayerCloudColor = set->LayerCloudColor;
            m_current->SetLayerCloudTexture(set->LayerCloudTexture);
        }
        if (affects.LayerProjection)
            target.LayerClouds = set->LayerClouds;
        if (affects.EnvironmentMap)
            m_current->SetEnvironmentMap(set->EnvironmentMap);
    }
    else
    {
        target.Reset();
    }

    if (blendTime != 0.0f)
    {
        m_blendActive = true;
        m_blendFlags = flags;
        m_blendStart = blendStart;
        m_blendDuration = blendTime;
    }
    else
    {
        m_blendActive = false;
        SceneParametersWrapper::Blend(*m_current, *m_blendSource, target, 1.0f);
    }
    m_changed = true;
}

void RendererSceneData::_SetUISceneParameters(const SceneParametersWrapper* set)
{
    if (m_uiSet == nullptr || set == nullptr || set == m_uiSet)
        return;
    m_uiSet->CopyValuesFrom(*set);
    m_uiSet->Affects = set->Affects;
    m_uiSet->SetCloudTexture(set->CloudTexture);
    m_uiSet->SetLayerCloudTexture(set->LayerCloudTexture);
    m_uiSet->SetEnvironmentMap(set->EnvironmentMap);
    m_changed = true;
}

void RendererSceneData::Update(const RenderFrameTiming& timing)
{
    if (m_current == nullptr)
        return;

    if (m_blendActive && m_blendSource != nullptr && m_blendTarget != nullptr)
    {
        const Time now = SceneBlendClock(timing, m_blendFlags);
        float f = Time::ToSeconds(now - m_blendStart) / m_blendDuration;
        // Written so that a duration that is not a number ends the blend too.
        if (!(m_blendDuration > kShortestBlend) || !(f < 1.0f))
        {
            f = 1.0f;
            m_blendActive = false;
        }
        // A clock behind the blend's start (a timer reset since) holds the
        // blend at its source instead of running it backwards past it.
        if (f < 0.0f)
            f = 0.0f;
        SceneParametersWrapper::Blend(*m_current, *m_blendSource, *m_blendTarget,
                                      EaseSceneBlend(f, m_blendFlags));
        m_changed = true;
    }

    const float step = timing.gameStep;
    m_frame.CloudOffset = DriftCloudOffset(m_frame.CloudOffset, m_current->Clouds.Drift, step);
    Matrix translation;
    translation.LoadTranslation(m_frame.CloudOffset);
    m_frame.CloudProjection.Mul(translation, m_current->Clouds.Projection);
    m_frame.LayerCloudOffset = DriftCloudOffset(m_frame.LayerCloudOffset, m_current->LayerClouds.Drift, step);

    if (const SceneParametersWrapper* active = GetActiveSceneParameters())
    {
        const float fogStart = active->Post.FogAndGlow.x;
        const float range = active->Post.FogAndGlow.y - fogStart;
        if (std::fabs(range) > kNarrowestFog)
            m_frame.FogScaleOffset = Vector(1.0f / range, -fogStart / range, 0.0f, 0.0f);
        else
            m_frame.FogScaleOffset = Vector(0.0f, 1.0f, 0.0f, 0.0f);
        m_frame.SkyTopColor = PremultipliedSkyColor(active->Post.TopColor);
        m_frame.SkyBottomColor = PremultipliedSkyColor(active->Post.BottomColor);
    }
}

void RendererSceneData::FrameTimingListener(void* owner, const RenderFrameTiming& timing)
{
    if (owner != nullptr)
        static_cast<RendererSceneData*>(owner)->Update(timing);
}

const Matrix& RendererSceneData::GetLayerCloudMatrix() const
{
    return m_current != nullptr ? m_current->LayerClouds.Projection : Matrix::ONE;
}
