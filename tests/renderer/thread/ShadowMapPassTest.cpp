// The shadow pass on the real renderer: an OpenGL device on a hidden 640 x
// 360 window, the shader manager on the shipped shaders, a sun from the
// scene parameters and test casters listed in the renderer's caster grid
// that draw a box with the "MeshShadowMap" shader. The shadow map's depth
// is read back and compared with the depths the shadow camera predicts (a
// box over a plane), and pinned as a picture.
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "support/RunningRenderer.h"
#include "support/image/Goldens.h"
#include "support/image/RgbaImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr u32 kMapSize = 256;
// The project's shadow depth bias for these tests (no slope bias): the pass
// scales it by 2048 / map size, so every depth lies this much deeper.
constexpr float kDepthBias = 0.001f;
constexpr float kDepthOffset = kDepthBias * 2048.0f / kMapSize;
constexpr u32 kApplyOverride = 1;

// The state the test casters draw with: the plain shadow-map shader on a
// position-only layout.
struct CasterDrawing
{
    RenderingPipelineStateBase* state = nullptr;
};

// A caster that draws a box (the renderer's built-in unit box placed by its
// world matrix) into the shadow map, counting its draws.
class BoxCaster final : public RenderingContextBase
{
public:
    BoxCaster(const BoundingBox4& box, const CasterDrawing& drawing)
        : RenderingContextBase(kRenderFlagCastsShadows), m_drawing(drawing)
    {
        m_world.LoadZeroOneToBox(box.min, box.max);
        m_worldBounds = box;
    }
    void Destroy() override {}
    void DrawWithMirror(bool mirrored, u32 flags, const Matrix& inverseLightView) override
    {
        (void)mirrored;
        (void)flags;
        (void)inverseLightView;
        ++Draws;
        RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
        if (m_drawing.state == nullptr)
            return;
        device.SetCullMode(0);
        device.ApplyPipelineState(m_drawing.state);
        const PipelineStateSets::MeshBuffers& box =
            GetVornexRenderer().GetPipelineStateSets().GetMesh(PipelineStateSets::kMeshUnitBox);
        device.SetMeshGeometry(box.declaration, box.vertices, nullptr, box.triangleIndices);
        // ShadowVertexPerObject: the model-view-projection matrix first.
        Matrix constants[2] = {};
        constants[0].Mul(device.GetCameraMatrix(5), m_world); // the world acts first
        device.SetVertexShaderConstants(kShaderBlockPerObject, constants, 96, nullptr, Matrix::ONE);
        device.DrawIndexed(d3d::kTriangleList, box.vertexCount, 0, box.triangleIndexCount / 3);
    }

    int Draws = 0;

private:
    const CasterDrawing& m_drawing;
};

class ShadowMapPassTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        m_projectBiases[0] = g_projectConfig.m_depthBias;
        m_projectBiases[1] = g_projectConfig.m_slopeDepthBias;
        g_projectConfig.m_depthBias = kDepthBias;
        g_projectConfig.m_slopeDepthBias = 0.0f;
        if (!StartRenderer("vx-shadow-map", 640, 360))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }

        // A shadow map of its own size: the device makes its targets again.
        testsupport::RenderThreadCall(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                RenderingDeviceBase::FrameConfiguration frame = device.GetFrameConfiguration();
                frame.shadowMapSize = kMapSize;
                device.ReleaseRenderTargets();
                device.SetFrameConfiguration(frame);
                device.CreateRenderTargets();
                const ShaderPair& pair = GetShaderManager().GetBuiltInShader(kShaderMeshShadowMapFirst);
                if (!pair.IsReady())
                    return;
                VertexDeclarationDesc declaration;
                declaration.Init();
                declaration.elements[0].stream = 0;
                declaration.elements[0].type = d3d::kDeclFloat3;
                declaration.elements[0].usage = d3d::kUsagePosition;
                declaration.stride0 = 12;
                PipelineStateKey key;
                key.vertexShader = pair.vertexObject;
                key.pixelShader = pair.pixelObject;
                m_drawing.state = device.GetPipelineState(key, declaration, "ShadowTest");
            });
        ASSERT_NE(m_drawing.state, nullptr) << m_log.All();

        // The sun straight overhead, full shadow strength.
        m_sun = std::make_unique<SceneParametersWrapper>();
        m_sun->Sun.ShadowStrength = 1.0f;
        m_sun->Sun.SunDirection = Vector(0.0f, -1.0f, 0.0f, 0.0f);
        GetRendererSceneData().ApplySceneParameters(m_sun.get(), kApplyOverride, 0.0f);

        // The grid over the scene, and a camera looking down at its middle.
        Renderer().ResetShadowCasterGrid(
            BoundingBox4{Vector(-20.0f, -1.0f, -20.0f, 1.0f), Vector(20.0f, 6.0f, 20.0f, 1.0f)}, 5.0f);
        Renderer().FlushTasks(true);
        testsupport::RenderThreadCall(
            [&]
            {
                Matrix view;
                view.LoadLookAtLH(Vector(0, 25, -10, 1), Vector(0, 0, 0, 1), Vector(0, 1, 0, 0));
                Matrix projection;
                projection.LoadPerspectiveFovLH(60.0f, 16.0f / 9.0f, 1.0f, 60.0f);
                Renderer()._SetCameraMatrices(view, projection, Matrix::ONE);
            });
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            testsupport::RenderThreadCall(
                [&]
                {
                    Renderer().GetShadowCasterGrid().Clear();
                    if (m_drawing.state != nullptr)
                        m_drawing.state->Release();
                    m_drawing.state = nullptr;
                });
        }
        m_casters.clear();
        StopRenderer();
        m_sun.reset();
        g_projectConfig.m_depthBias = m_projectBiases[0];
        g_projectConfig.m_slopeDepthBias = m_projectBiases[1];
    }

    // A caster over `box`, listed in the grid cells it covers as the scene
    // lists its contexts.
    BoxCaster& AddCaster(u32 id, const BoundingBox4& box)
    {
        m_casters.push_back(std::make_unique<BoxCaster>(box, m_drawing));
        BoxCaster* caster = m_casters.back().get();
        testsupport::RenderThreadCall(
            [&]
            {
                ShadowCasterGrid& grid = Renderer().GetShadowCasterGrid();
                const ShadowCasterCellRange range = grid.GetCellRange(box);
                for (u32 x = range.x0; x < range.x1; ++x)
                    for (u32 z = range.z0; z < range.z1; ++z)
                        ShadowCasterGridCell::Insert(grid.GetCell(x, z).Casters, {id, caster});
            });
        return *caster;
    }

    // One frame's shadow map (task 24), waited for.
    static void DrawShadowMap()
    {
        Renderer().RenderShadowMap(0);
        Renderer().FlushTasks(true);
    }

    // The shadow map's depths, rows from v = 0.
    static std::vector<float> ReadDepths()
    {
        std::vector<float> depths;
        testsupport::RenderThreadCall(
            [&]
            {
                const RenderingTexture* map =
                    Renderer().GetDevice().GetTargetTexture(RenderingDeviceDirectXPC::kTargetShadowMap);
                if (map == nullptr)
                    return;
                depths.resize(static_cast<size_t>(kMapSize) * kMapSize);
                glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
                glBindTexture(GL_TEXTURE_2D, map->GetGlTexture());
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
                glBindTexture(GL_TEXTURE_2D, 0);
            });
        return depths;
    }

    // Where the shadow camera puts a world point: texel column, row, depth.
    static Vector InMap(const Vector& world)
    {
        Vector texture;
        Vector::Transform(texture, Renderer().GetShadowCamera().WorldToShadowMap, world);
        return Vector(texture.x * kMapSize, texture.y * kMapSize, texture.z, 1.0f);
    }

    static float DepthAt(const std::vector<float>& depths, const Vector& texel)
    {
        const u32 column = static_cast<u32>(texel.x);
        const u32 row = static_cast<u32>(texel.y);
        return depths[static_cast<size_t>(row) * kMapSize + column];
    }

    CasterDrawing m_drawing;
    std::unique_ptr<SceneParametersWrapper> m_sun;
    std::vector<std::unique_ptr<BoxCaster>> m_casters;
    float m_projectBiases[2] = {};
};

const BoundingBox4 kPlane{Vector(-12.0f, -0.5f, -12.0f, 1.0f), Vector(12.0f, 0.0f, 12.0f, 1.0f)};
const BoundingBox4 kBox{Vector(-2.0f, 0.0f, -2.0f, 1.0f), Vector(2.0f, 4.0f, 2.0f, 1.0f)};

TEST_F(ShadowMapPassTest, ABoxOverAPlaneLeavesItsTopInTheDepthMap)
{
    BoxCaster& plane = AddCaster(1, kPlane);
    BoxCaster& box = AddCaster(2, kBox);
    DrawShadowMap();
    // Each caster once, though both are listed in several cells.
    EXPECT_EQ(plane.Draws, 1);
    EXPECT_EQ(box.Draws, 1);
    EXPECT_EQ(Renderer().GetShadowPassDraws(), 2u);

    const std::vector<float> depths = ReadDepths();
    ASSERT_EQ(depths.size(), static_cast<size_t>(kMapSize) * kMapSize);
    // The box's top over its middle, the plane beside it: each at the depth
    // the shadow camera gives it, pushed back by the scaled bias.
    const Vector top = InMap(Vector(0.0f, 4.0f, 0.0f, 1.0f));
    const Vector ground = InMap(Vector(6.0f, 0.0f, 3.0f, 1.0f));
    for (const Vector& texel : {top, ground})
    {
        ASSERT_GE(texel.x, 0.0f);
        ASSERT_LT(texel.x, static_cast<float>(kMapSize));
        ASSERT_GE(texel.y, 0.0f);
        ASSERT_LT(texel.y, static_cast<float>(kMapSize));
        // GL leaves the size of a depth step to the driver (one or two
        // steps of the 16-bit map per unit): the push lies between the two.
        EXPECT_GE(DepthAt(depths, texel), texel.z + kDepthOffset - 2e-3f) << texel.x << ", " << texel.y;
        EXPECT_LE(DepthAt(depths, texel), texel.z + 2.0f * kDepthOffset + 2e-3f)
            << texel.x << ", " << texel.y;
    }
    EXPECT_LT(DepthAt(depths, top), DepthAt(depths, ground));

    // As a picture: depth as grey (near the sun dark).
    testsupport::RgbaImage picture(kMapSize, kMapSize);
    for (size_t i = 0; i < depths.size(); ++i)
    {
        const u8 grey = static_cast<u8>(std::lround(std::fmin(std::fmax(depths[i], 0.0f), 1.0f) * 255.0f));
        picture.pixels[i * 4] = picture.pixels[i * 4 + 1] = picture.pixels[i * 4 + 2] = grey;
    }
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/shadow-map-box-over-plane.png", 2, 64);
}

TEST_F(ShadowMapPassTest, NoShadowStrengthDrawsNothing)
{
    BoxCaster& box = AddCaster(2, kBox);
    m_sun->Sun.ShadowStrength = 0.0f;
    GetRendererSceneData().ApplySceneParameters(m_sun.get(), kApplyOverride, 0.0f);
    DrawShadowMap();
    EXPECT_EQ(box.Draws, 0);
}

// Caster ids beyond the visited set: drawn once per listing, logged once
// per scene.
TEST_F(ShadowMapPassTest, LargeCasterIdsAreDrawnPerCellAndLoggedOncePerScene)
{
    const char* const kLine = "caster ids of 32768 and above are drawn once per grid cell";
    BoxCaster& box = AddCaster(40000, kBox); // 2 x 2 cells of 5
    DrawShadowMap();
    DrawShadowMap();
    EXPECT_EQ(box.Draws, 8);
    EXPECT_EQ(Renderer().GetShadowPassUnmarkedDraws(), 4u);
    EXPECT_EQ(m_log.Count(kLine), 1) << m_log.All();

    // A new scene's grid: listed again, logged again.
    Renderer().ResetShadowCasterGrid(
        BoundingBox4{Vector(-20.0f, -1.0f, -20.0f, 1.0f), Vector(20.0f, 6.0f, 20.0f, 1.0f)}, 5.0f);
    Renderer().FlushTasks(true);
    AddCaster(40000, kBox);
    DrawShadowMap();
    EXPECT_EQ(m_log.Count(kLine), 2) << m_log.All();
}
} // namespace

namespace
{
// Tasks 7 and 8 on the render thread: a new grid drops the old listings and
// takes the new layout; the height reaches every cell.
TEST_F(ShadowMapPassTest, GridTasksRebuildTheGridAndSetItsHeightInTaskOrder)
{
    BoxCaster& box = AddCaster(2, kBox);
    Renderer().ResetShadowCasterGrid(BoundingBox4{Vector(0, 0, 0, 1), Vector(30, 1, 20, 1)}, 10.0f);
    Renderer().SetShadowCasterGridHeight(-3.0f, 9.0f);
    Renderer().FlushTasks(true);
    testsupport::RenderThreadCall(
        [&]
        {
            const ShadowCasterGrid& grid = Renderer().GetShadowCasterGrid();
            ASSERT_EQ(grid.GetCellsAlongX(), 3u);
            ASSERT_EQ(grid.GetCellsAlongZ(), 2u);
            EXPECT_EQ(grid.GetBox().min.y, -3.0f);
            EXPECT_EQ(grid.GetBox().max.y, 9.0f);
            for (u32 x = 0; x < 3; ++x)
                for (u32 z = 0; z < 2; ++z)
                {
                    EXPECT_TRUE(grid.GetCell(x, z).Casters.IsEmpty());
                    EXPECT_EQ(grid.GetCell(x, z).Box.min.y, -3.0f);
                    EXPECT_EQ(grid.GetCell(x, z).Box.max.y, 9.0f);
                }
        });
    DrawShadowMap();
    EXPECT_EQ(box.Draws, 0);
}
} // namespace
