#pragma once
// The deferred lighting on the program's renderer with its shaders: a 320 x
// 180 device at quality 4 with a 1024 shadow map, a camera at (0, 8, -10)
// looking at the origin (near 1, far 100), the scene's look as an override
// set the test shapes, and light records the test adds to the scene's light
// list before it runs the pass inside render phase 16.
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererLightData.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/thread/RendererTestKit.h"
#include "support/RunningRenderer.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace lightpasstest
{
constexpr i32 kWidth = 320;
constexpr i32 kHeight = 180;
constexpr u32 kApplyOverride = 1;
constexpr u32 kLightPhase = 16;

class LightPassFixture : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        m_config.m_rendererConfig.m_gfxQualityLevel = 4;
        m_config.m_rendererConfig.m_enableShadowMap = true;
        m_config.m_rendererConfig.m_enableShadowMapFiltering = true;
        m_config.m_rendererConfig.m_shadowMapSize = 1024;
        m_attached = std::make_unique<AttachedConfig>(&m_config);
        if (!StartRenderer("vx-light-pass", kWidth, kHeight))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        m_scene = std::make_unique<SceneParametersWrapper>();
        ApplyScene();
        OnRenderThread(
            [&]
            {
                m_view.LoadLookAtLH(Vector(0, 8, -10, 1), Vector(0, 0, 0, 1), Vector(0, 1, 0, 0));
                m_projection.LoadPerspectiveFovLH(60.0f, float(kWidth) / float(kHeight), 1.0f, 100.0f);
                Renderer()._SetCameraMatrices(m_view, m_projection, Matrix::ONE);
                RenderSideFrameState& frame = Renderer().MutableFrameState();
                frame.nearZ = 1.0f;
                frame.farZ = 100.0f;
                frame.visualisationMode = 0;
            });
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().SetDrawObserver(nullptr);
                    Renderer().GetSceneLists().BeginGathering();
                    Renderer().GetSceneLists().EndGathering();
                    m_lights.clear();
                });
        }
        m_lights.clear();
        StopRenderer();
        m_scene.reset();
        m_attached.reset();
        for (RenderingTexture* texture : m_textures)
            texture->Release();
        m_textures.clear();
    }

    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // The override set takes the scene set's current values.
    void ApplyScene()
    {
        GetRendererSceneData().ApplySceneParameters(m_scene.get(), kApplyOverride, 0.0f);
        Renderer().FlushTasks(true);
    }

    // A light's placement at `position` whose third axis runs along `axis`
    // (world up as its second axis unless the axis is vertical, then world
    // +z); `mirror` turns its first axis over.
    static Matrix LightTransform(const Vector& position, const Vector& axis, bool mirror = false)
    {
        const Vector forward = Vector::Normalized3(axis);
        const Vector up =
            std::fabs(forward.y) > 0.9f ? Vector(0.0f, 0.0f, 1.0f, 0.0f) : Vector(0.0f, 1.0f, 0.0f, 0.0f);
        const Vector side = Vector::Normalized3(Vector::Cross3(up, forward));
        Matrix transform;
        transform.Set(mirror ? -side : side, Vector::Cross3(forward, side), forward,
                      Vector(position.x, position.y, position.z, 1.0f));
        return transform;
    }

    // A light of `kind` placed by LightTransform, reaching `range` with its
    // falloff from half of it.
    RendererLightData& AddLight(u32 kind, const Vector& position, const Vector& axis, float range,
                                bool mirror = false)
    {
        m_lights.push_back(std::make_unique<RendererLightData>(kind));
        RendererLightData& light = *m_lights.back();
        const Matrix transform = LightTransform(position, axis, mirror);
        light.colour = Vector(1.0f, 1.0f, 1.0f, 1.0f);
        light.startFalloff = range * 0.5f;
        light.endFalloff = range;
        light.spotWidth = 30.0f;
        light.spotSoftness = 0.5f;
        light.SetTransform(transform);
        return light;
    }

    // A mask texture without pixels (the recorded passes only bind it); the
    // fixture releases it after the lights.
    RenderingTexture* MakeMask()
    {
        m_textures.push_back(new RenderingTexture);
        return m_textures.back();
    }

    // The light volumes alone, or the sun pass followed by them, inside
    // phase 16 with every added light in the scene's light list.
    void RunLightPass(bool sunPass, bool allowShadow = true)
    {
        OnRenderThread(
            [&]
            {
                SceneLists& lists = Renderer().GetSceneLists();
                lists.BeginGathering();
                for (const auto& light : m_lights)
                    lists.AddLight(light.get());
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.BeginRenderPhase(kLightPhase, nullptr, 0);
                if (sunPass)
                    Renderer()._RenderLightFinal(allowShadow);
                else
                    Renderer()._RenderLights();
                device.EndRenderPhase(kLightPhase);
                lists.EndGathering();
            });
    }

    // Where a world point lands in the picture: pixel column, row (top row
    // 0) and view depth.
    Vector PixelOf(const Vector& world) const
    {
        Vector clip;
        Matrix viewProjection;
        viewProjection.Mul(m_projection, m_view); // the view acts first
        Vector::Transform(clip, viewProjection, Vector(world.x, world.y, world.z, 1.0f));
        return Vector((clip.x / clip.w + 1.0f) * 0.5f * kWidth, (1.0f - clip.y / clip.w) * 0.5f * kHeight,
                      clip.w, 1.0f);
    }

    StandaloneSwitchConfig m_config;
    std::unique_ptr<AttachedConfig> m_attached;
    std::unique_ptr<SceneParametersWrapper> m_scene;
    std::vector<std::unique_ptr<RendererLightData>> m_lights;
    std::vector<RenderingTexture*> m_textures;
    Matrix m_view = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
};
} // namespace lightpasstest
