// The shadow pass over 2,000 casters listed in a 64 x 64 caster grid against
// a plain loop drawing the same boxes, in the same run, headless (SDL
// offscreen, Mesa's software rasteriser) into a 1,024-texel shadow map.
//
// Ours is the renderer's own pass (VornexRenderer::_RenderShadowMap): the
// shadow phase, the light camera installed and restored, the walk over the
// grid cells under the light with the visited set and the caster filter,
// and each caster's shadow draw. The baseline opens the same phase, sets the
// same camera once and draws the 2,000 boxes from a plain array. Both draw a
// box with the same state, geometry and constants and end with glFinish, so
// "speedup" = baseline time / ours shows what the grid walk costs on top of
// the draws (most boxes are listed in two to four cells). The renderer runs
// no render thread here: the bench thread holds the device's context.
#include "BenchDevice.h"
#include "BenchRatio.h"
#include "BenchShaders.h"
#include "core/memory/Memory.h"
#include "platform/window/Window.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/VornexRenderer.h"
#include "renderer/thread/ShadowCasterGrid.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr u32 kCasters = 2000;
constexpr u32 kCells = 64;
constexpr float kCellSize = 10.0f;
constexpr u32 kMapSize = 1024;
constexpr u32 kShadowPhase = 17;

const char* const kVertexSource =
    "#version 330 core\n"
    "layout(std140) uniform VertexRegisters { vec4 c[258]; } vr;\n"
    "layout(location = 0) in vec4 position;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = mat4(vr.c[46], vr.c[47], vr.c[48], vr.c[49]) * position;\n"
    "}\n";
const char* const kPixelSource = "#version 330 core\nvoid main() {}\n";

constexpr float kCubeCorners[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
constexpr u16 kCubeTriangles[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

// One box drawn with the render camera the device holds: what both sides
// do per caster.
void DrawShadowBox(RenderingDeviceDirectXPC& device, RenderingPipelineStateBase* state, const Matrix& world)
{
    device.ApplyPipelineState(state);
    device.SetClientGeometry(state->GetVertexDeclaration(), kCubeCorners, kCubeTriangles);
    Matrix constants[2] = {};
    constants[0].Mul(device.GetCameraMatrix(5), world); // the world acts first
    device.SetVertexShaderConstants(kShaderBlockPerObject, constants, sizeof(constants), nullptr,
                                    Matrix::ONE);
    device.DrawIndexed(d3d::kTriangleList, 8, 0, 12);
}

class BenchCaster final : public RenderingContextBase
{
public:
    BenchCaster(const BoundingBox4& box, RenderingPipelineStateBase* const& state)
        : RenderingContextBase(kRenderFlagCastsShadows), m_state(state)
    {
        m_world.LoadZeroOneToBox(box.min, box.max);
        m_worldBounds = box;
    }
    void Destroy() override {}
    void DrawWithMirror(bool, u32, const Matrix&) override
    {
        DrawShadowBox(GetVornexRenderer().GetDevice(), m_state, m_world);
    }

private:
    RenderingPipelineStateBase* const& m_state;
};

class ShadowPassScene
{
public:
    bool Open()
    {
        if (!OpenBenchDevice(m_window, Device(), "vx-shadow-bench", 64, kMapSize, m_error))
            return false;
        MakeState();
        if (!m_error.empty())
            return false;

        // The casters: boxes of 2 to 8 units (deterministic), spread over
        // the grid, listed in every cell they reach as the scene lists them.
        const float extent = kCellSize * kCells;
        m_sceneBox = BoundingBox4{Vector(0, 0, 0, 1), Vector(extent, 20, extent, 1)};
        ShadowCasterGrid& grid = Renderer().GetShadowCasterGrid();
        grid.Rebuild(m_sceneBox, kCellSize);
        u32 seed = 12345;
        auto next = [&seed]
        {
            seed = seed * 214013u + 2531011u;
            return static_cast<float>((seed >> 16) & 0x7FFF) / 32768.0f;
        };
        for (u32 i = 0; i < kCasters; ++i)
        {
            const float size = 2.0f + 6.0f * next();
            const float x = next() * (extent - size);
            const float z = next() * (extent - size);
            const BoundingBox4 box{Vector(x, 0, z, 1), Vector(x + size, size, z + size, 1)};
            m_casters.push_back(std::make_unique<BenchCaster>(box, m_state));
            m_worlds.push_back(m_casters.back()->GetWorldMatrix());
            const ShadowCasterCellRange range = grid.GetCellRange(box);
            for (u32 cx = range.x0; cx < range.x1; ++cx)
                for (u32 cz = range.z0; cz < range.z1; ++cz)
                {
                    ShadowCasterGridCell::Insert(grid.GetCell(cx, cz).Casters, {i, m_casters.back().get()});
                    ++m_listings;
                }
        }
        // The light covers the whole scene from straight above.
        Renderer()._ComputeShadowCamera(&m_sceneBox);
        return true;
    }

    void Close()
    {
        Renderer().GetShadowCasterGrid().Clear();
        m_casters.clear();
        if (m_state != nullptr)
            m_state->Release();
        m_state = nullptr;
        Device().PurgeUnusedStateObjects();
        for (ShaderObject* shader : m_shaders)
            shader->Destroy(false, true);
        m_shaders.clear();
        Device().Shutdown();
        m_window.Destroy();
    }

    void OurPass()
    {
        Device().BeginFrame(nullptr);
        Renderer()._RenderShadowMap(0);
        Device().EndFrame();
        glFinish();
    }

    void BaselinePass()
    {
        RenderingDeviceDirectXPC& device = Device();
        device.BeginFrame(nullptr);
        const float black[4] = {0, 0, 0, 0};
        device.BeginRenderPhase(kShadowPhase, black, 0);
        device.SelectDepthStencilState(2, 1);
        const ShadowCamera& camera = Renderer().GetShadowCamera();
        Renderer()._SetCameraMatrices(camera.LightView, camera.LightProjection, Matrix::ONE);
        for (const Matrix& world : m_worlds)
            DrawShadowBox(device, m_state, world);
        device.EndRenderPhase(kShadowPhase);
        device.EndFrame();
        glFinish();
    }

    u32 Draws() const { return Renderer().GetShadowPassDraws(); }
    u32 Listings() const { return m_listings; }
    const std::string& Error() const { return m_error; }

private:
    static VornexRenderer& Renderer() { return GetVornexRenderer(); }
    static RenderingDeviceDirectXPC& Device() { return GetVornexRenderer().GetDevice(); }

    void MakeState()
    {
        RenderJobDevice::SetDevice(&Device());
        m_shaders.push_back(MakeBenchShaderObject<VertexShaderObject>(kVertexSource, m_error));
        m_shaders.push_back(MakeBenchShaderObject<PixelShaderObject>(kPixelSource, m_error));
        RenderJobDevice::SetDevice(nullptr);
        VertexDeclarationDesc description;
        description.Init();
        description.elements[0].stream = 0;
        description.elements[0].type = d3d::kDeclFloat3;
        description.elements[0].usage = d3d::kUsagePosition;
        description.stride0 = 12;
        PipelineStateKey key;
        key.vertexShader = m_shaders[0];
        key.pixelShader = m_shaders[1];
        m_state = Device().GetPipelineState(key, description, "bench");
    }

    platform::Window m_window;
    BoundingBox4 m_sceneBox;
    std::vector<ShaderObject*> m_shaders;
    RenderingPipelineStateBase* m_state = nullptr;
    std::vector<std::unique_ptr<BenchCaster>> m_casters;
    std::vector<Matrix> m_worlds;
    u32 m_listings = 0;
    std::string m_error;
};

void BM_ShadowPassOverCasterGrid(benchmark::State& state)
{
    ShadowPassScene scene;
    if (!scene.Open())
    {
        state.SkipWithError(scene.Error().c_str());
        scene.Close();
        return;
    }
    AlternatingRatio ratio;
    ratio.Run(
        state, [&] { scene.OurPass(); }, [&] { scene.BaselinePass(); });
    state.counters["casters_drawn"] = scene.Draws();
    state.counters["grid_listings"] = scene.Listings();
    if (scene.Draws() != kCasters)
        state.SkipWithError("the pass did not draw every caster once");
    scene.Close();
}
BENCHMARK(BM_ShadowPassOverCasterGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
