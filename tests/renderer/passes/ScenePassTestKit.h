#pragma once
// What the scene-pass tests share: one log of what the render thread does
// in a scene pass (render phases, the composition's draw, the delegate's
// hooks, the pass hooks and the test contexts' draws, in order), contexts
// that record how they are drawn, and a flat rectangle drawn with the
// "Simple" state for tests that read pixels back.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/DeviceDrawObserver.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/RendererDelegate.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/FakeShadowBatch.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace scenepasstest
{
// One context draw as the context saw it.
struct ContextDraw
{
    std::string name;
    u32 pass = 0;
    u32 flags = 0;
    Vector colour;
    DepthStencilStateBase* depthStencil = nullptr;
    u32 stencilReference = 0;
};

// The log. The render thread writes it; the test reads it after a waiting
// flush.
class ScenePassLog final : public DeviceDrawObserver, public RendererDelegate
{
public:
    // Draws made with this state are logged as "composition".
    void SetCompositionState(const RenderingPipelineStateBase* state) { m_composition = state; }

    void Add(std::string event)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back(std::move(event));
    }
    void AddDraw(const ContextDraw& draw)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back("draw " + draw.name + " pass " + std::to_string(draw.pass));
        m_draws.push_back(draw);
    }
    std::vector<std::string> Events() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_events;
    }
    std::vector<ContextDraw> Draws() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_draws;
    }
    std::vector<DeviceDrawRecord> DeviceDraws() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_deviceDraws;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.clear();
        m_draws.clear();
        m_deviceDraws.clear();
    }

    // DeviceDrawObserver.
    void OnDraw(const DeviceDrawRecord& draw) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_deviceDraws.push_back(draw);
            m_deviceDraws.back().ClientVertices = nullptr;
        }
        if (m_composition != nullptr && draw.PipelineState == m_composition)
            Add("composition");
    }
    void OnRenderPhase(u32 phase, bool begin) override
    {
        Add((begin ? "begin " : "end ") + std::to_string(phase));
    }

    // RendererDelegate.
    void OnSceneRenderBegin(bool deferred) override
    {
        Add(deferred ? "scene begin deferred" : "scene begin forward only");
    }
    void OnSceneRenderOpaqueDone() override { Add("opaque done"); }
    void OnSceneRenderEnd() override { Add("scene end"); }
    void OnGBufferDone() override { Add("g-buffer done"); }
    void OnCompositionDone() override { Add("composition done"); }
    bool WantsOutlines() override { return wantsOutlines; }

    // What WantsOutlines answers (render thread reads it).
    std::atomic<bool> wantsOutlines{false};

private:
    mutable std::mutex m_lock;
    const RenderingPipelineStateBase* m_composition = nullptr;
    std::vector<std::string> m_events;
    std::vector<ContextDraw> m_draws;
    std::vector<DeviceDrawRecord> m_deviceDraws;
};

// What a test context does when it is drawn, on top of logging it.
using ContextDrawing = void (*)(VornexRenderer& renderer, u32 pass);

// A context that logs its draws (`quiet`: counts them only) and its
// fake-shadow calls (adding one quad to each batch). Its forward category,
// sort offset and sort scale and its outline groups are set at
// construction.
class LoggingContext final : public RenderingContextBase
{
public:
    LoggingContext(ScenePassLog& log, std::string name, u32 category = 1, float sortOffset = 0.0f,
                   float sortScale = 1.0f, u32 outlineGroups = 1)
        : RenderingContextBase(0), m_log(log), m_name(std::move(name)), m_outlineGroups(outlineGroups)
    {
        m_renderingPass = category;
        m_sortOffset = sortOffset;
        m_cameraDistanceSortMultiplier = sortScale;
    }

    void Destroy() override {}
    u32 GetDrawMask() const override { return m_outlineGroups; }
    void Draw(const Matrix& world, void* out, u32 flags, u32 value) override
    {
        (void)world;
        ++draws;
        if (quiet)
            return;
        RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
        ContextDraw draw;
        draw.name = m_name;
        draw.pass = value;
        draw.flags = flags;
        draw.colour = out != nullptr ? *static_cast<const Vector*>(out) : Vector(1.0f, 1.0f, 1.0f, 1.0f);
        draw.depthStencil = device.GetCurrentDepthStencilState();
        draw.stencilReference = device.GetStencilRef();
        m_log.AddDraw(draw);
        if (drawing != nullptr)
            drawing(GetVornexRenderer(), value);
    }
    void DrawFakeShadow(const Matrix& world, u32 argument) override
    {
        m_log.Add("fake shadow " + m_name + " flags " + std::to_string(argument));
        FakeShadowBatch::SceneLight light;
        light.strengthFactor = 1.0f;
        FakeShadowShape shape;
        const Matrix inverse = Matrix::ONE;
        for (u32 batch = 0; batch < FakeShadowBatch::kBatches; ++batch)
        {
            shape.batch = batch;
            GetFakeShadowBatch().AddQuadUnder(light, world, inverse, nullptr, 0, shape, 1.0f);
        }
    }

    bool quiet = false;
    ContextDrawing drawing = nullptr;
    int draws = 0;

private:
    ScenePassLog& m_log;
    std::string m_name;
    u32 m_outlineGroups;
};

// Render thread: a screen rectangle (clip-space corners) in one colour with
// the opaque "Simple" state, into whatever phase is open, with the depth
// and stencil state the caller set.
inline void DrawFlatRect(VornexRenderer& renderer, float x0, float y0, float x1, float y1,
                         const Vector& colour)
{
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    const PipelineStateSets& sets = renderer.GetPipelineStateSets();
    RenderingPipelineStateBase* state = sets.GetSimpleState(PipelineStateSets::kSimplePositionOpaque);
    if (state == nullptr)
        return;
    const float vertices[4][3] = {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}, {x0, y1, 0.0f}};
    // "SimpleVertexPerDrawCall": the identity as model-view-projection, the
    // identity mapping, the colour.
    struct
    {
        Matrix modelViewProjection = Matrix::ONE;
        Vector mapping{1.0f, 1.0f, 0.0f, 0.0f};
        Vector colour;
    } constants;
    constants.colour = colour;
    device.ApplyPipelineState(state);
    device.SetCullMode(0);
    device.SetClientQuadGeometry(sets.GetDeclaration(PipelineStateSets::kDeclarationPosition), vertices);
    device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants), nullptr,
                                    Matrix::ONE);
    device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
}

// Render thread: marks stencil bit 0 where the next draws land (as the
// G-buffer's meshes do), without depth test.
inline void MarkGBufferPixels(VornexRenderer& renderer)
{
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    device.SetStencilRef(255);
    device.SetDepthStencilState(renderer.GetPipelineStateSets().GetStencilMarkingState(
        PipelineStateSets::StencilMarkingIndex(0, false, false)));
}
} // namespace scenepasstest
