// The deferred lighting drawn for real and read back from the light target:
// a floor and a box drawn into the G-buffer with the mesh material shader,
// then the sun pass and the light volumes with their shaders. A point
// light over the floor lights it brightest beneath it and not at all past
// its range, also seen from inside its sphere; a spot lights its cone,
// mirrored or not; the sun's shadow map darkens the floor behind the box and
// nowhere else.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/states/DepthStencilState.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "renderer/passes/LightPassFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lightpassimagetest
{
using namespace lightpasstest;

constexpr u32 kGBufferPhase = 15;

// The box over the floor's middle, and the floor: a flat box whose top is
// the plane y = 0.
const BoundingBox4 kBox{Vector(-1.0f, 0.0f, -1.0f, 1.0f), Vector(1.0f, 2.0f, 1.0f, 1.0f)};
const BoundingBox4 kFloor{Vector(-12.0f, -0.2f, -12.0f, 1.0f), Vector(12.0f, 0.0f, 12.0f, 1.0f)};

// A caster of the sun's shadow map: the renderer's unit box placed over a
// box, drawn with the shadow-map shader.
class ShadowBox final : public RenderingContextBase
{
public:
    ShadowBox(const BoundingBox4& box, RenderingPipelineStateBase*& state)
        : RenderingContextBase(kRenderFlagCastsShadows), m_state(state)
    {
        m_world.LoadZeroOneToBox(box.min, box.max);
        m_worldBounds = box;
    }
    void Destroy() override {}
    void DrawWithMirror(bool, u32, const Matrix&) override
    {
        RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
        if (m_state == nullptr)
            return;
        device.SetCullMode(0);
        device.ApplyPipelineState(m_state);
        const PipelineStateSets::MeshBuffers& box =
            GetVornexRenderer().GetPipelineStateSets().GetMesh(PipelineStateSets::kMeshUnitBox);
        device.SetMeshGeometry(box.declaration, box.vertices, nullptr, box.triangleIndices);
        Matrix constants[2] = {};
        constants[0].Mul(device.GetCameraMatrix(5), m_world); // the world acts first
        device.SetVertexShaderConstants(kShaderBlockPerObject, constants, 96, nullptr, Matrix::ONE);
        device.DrawIndexed(d3d::kTriangleList, box.vertexCount, 0, box.triangleIndexCount / 3);
    }

private:
    RenderingPipelineStateBase*& m_state;
};

class LightPassImageTest : public LightPassFixture
{
protected:
    void SetUp() override
    {
        // A small shadow bias: the light's depth range spans the whole view
        // (far 100), so the project's usual bias would push the box's top
        // behind the floor it shades.
        m_projectBiases[0] = g_projectConfig.m_depthBias;
        m_projectBiases[1] = g_projectConfig.m_slopeDepthBias;
        g_projectConfig.m_depthBias = 0.0005f;
        g_projectConfig.m_slopeDepthBias = 0.0f;
        LightPassFixture::SetUp();
        if (IsSkipped() || HasFatalFailure() || !Renderer().IsRunning())
            return;
        m_material = meshdrawtest::LoadShaders("MeshSolid", "");
        ASSERT_NE(m_material.PixelObject(), nullptr) << m_log.All();
        m_cube = meshdrawtest::CubeGeometry();
        OnRenderThread(
            [&]
            {
                m_gbufferState =
                    meshdrawtest::MakeState(meshdrawtest::MeshDeclaration(), m_material.VertexObject(),
                                            m_material.PixelObject(), 0, 1);
                const ShaderPair& shadow = GetShaderManager().GetBuiltInShader(kShaderMeshShadowMapFirst);
                if (shadow.IsReady())
                    m_shadowState = meshdrawtest::MakeState(
                        PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPosition),
                        shadow.vertexObject, shadow.pixelObject, 0, 2);
                // The ambient cube empty: only the test's lights show.
                Renderer().RefreshAmbientCube(0);
            });
        ASSERT_NE(m_gbufferState, nullptr);
        ASSERT_NE(m_shadowState, nullptr);
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            OnRenderThread(
                [&]
                {
                    Renderer().GetShadowCasterGrid().Clear();
                    m_casters.clear();
                    // The lights' references on the mask go first.
                    m_lights.clear();
                    if (m_mask != nullptr)
                        m_mask->Release();
                    m_mask = nullptr;
                    for (RenderingPipelineStateBase** state : {&m_gbufferState, &m_shadowState})
                    {
                        if (*state != nullptr)
                            (*state)->Release();
                        *state = nullptr;
                    }
                    Renderer().GetDevice().PurgeUnusedStateObjects();
                });
        }
        m_material.Release();
        m_casters.clear();
        LightPassFixture::TearDown();
        g_projectConfig.m_depthBias = m_projectBiases[0];
        g_projectConfig.m_slopeDepthBias = m_projectBiases[1];
    }

    // Draws the cube placed over `box` into the G-buffer, marking stencil
    // bit 0 where it lands, as the G-buffer pass does.
    void DrawIntoGBuffer(const BoundingBox4& box)
    {
        RenderingDeviceDirectXPC& device = Renderer().GetDevice();
        Matrix model;
        model.LoadZeroOneToBox(box.min, box.max);
        Matrix centre;
        centre.LoadTranslation(0.5f, 0.5f, 0.5f);
        model.Mul(model, centre); // the cube (-0.5..0.5) moved to 0..1 first

        device.ApplyPipelineState(m_gbufferState);
        device.SetDepthStencilState(Renderer().GetPipelineStateSets().GetStencilMarkingState(
            PipelineStateSets::StencilMarkingIndex(0, true, true)));
        device.SetStencilRef(255);
        device.SetCullMode(0);
        device.SetClientGeometry(m_gbufferState->GetVertexDeclaration(), m_cube.vertices.data(),
                                 m_cube.triangles.data());
        Matrix perObject[2];
        perObject[0] = model;
        Matrix inverse;
        inverse.Inverse(model);
        perObject[1].Transpose(inverse);
        Vector objectBlock[9] = {};
        std::memcpy(static_cast<void*>(objectBlock), perObject, sizeof(perObject));
        device.SetVertexShaderConstants(kShaderBlockPerObject, objectBlock, sizeof(objectBlock), nullptr,
                                        Matrix::ONE);
        Vector drawBlock[3] = {Vector(0, 0, 0, 0), Vector(1, 1, 0, 0), Vector(1, 1, 1, 1)};
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, drawBlock, sizeof(drawBlock), nullptr,
                                        Matrix::ONE);
        Vector pixelBlock[11] = {};
        device.SetPixelShaderConstants(kShaderBlockPerDrawCall, pixelBlock, sizeof(pixelBlock), nullptr,
                                       Matrix::ONE);
        device.DrawIndexed(d3d::kTriangleList, static_cast<u32>(m_cube.vertices.size()), 0,
                           static_cast<u32>(m_cube.triangles.size() / 3));
    }

    // The floor (and the box when asked) into the G-buffer, then the sun
    // pass and the lights; the light target read back, rows from the top.
    std::vector<u8> DrawLitFrame(bool withBox)
    {
        std::vector<u8> pixels;
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.BeginRenderPhase(kGBufferPhase, nullptr, 0);
                DrawIntoGBuffer(kFloor);
                if (withBox)
                    DrawIntoGBuffer(kBox);
                device.EndRenderPhase(kGBufferPhase);
            });
        RunLightPass(true);
        OnRenderThread(
            [&]
            {
                const RenderingTexture* target =
                    Renderer().GetDevice().GetTargetTexture(RenderingDeviceDirectXPC::kTargetLight);
                if (target == nullptr)
                    return;
                pixels.resize(size_t(kWidth) * kHeight * 4);
                glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
                glBindTexture(GL_TEXTURE_2D, target->GetGlTexture());
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                glBindTexture(GL_TEXTURE_2D, 0);
            });
        return pixels;
    }

    // The stored red, green and blue at a world point's pixel, summed.
    int Brightness(const std::vector<u8>& pixels, const Vector& world) const
    {
        const Vector at = PixelOf(world);
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << world.x << ", " << world.z;
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight || pixels.empty())
            return -1;
        const u8* p = &pixels[(size_t(y) * kWidth + x) * 4];
        return p[0] + p[1] + p[2];
    }

    // A caster listed in the grid cells it covers.
    void AddCaster(u32 id, const BoundingBox4& box)
    {
        m_casters.push_back(std::make_unique<ShadowBox>(box, m_shadowState));
        ShadowBox* caster = m_casters.back().get();
        OnRenderThread(
            [&]
            {
                ShadowCasterGrid& grid = Renderer().GetShadowCasterGrid();
                const ShadowCasterCellRange range = grid.GetCellRange(box);
                for (u32 x = range.x0; x < range.x1; ++x)
                    for (u32 z = range.z0; z < range.z1; ++z)
                        ShadowCasterGridCell::Insert(grid.GetCell(x, z).Casters, {id, caster});
            });
    }

    void ExpectAPointLightPool();
    void ExpectTheBoxsShadow();

    // A 2 x 2 mask, white in its left column and black in its right (render
    // thread).
    RenderingTexture* MakeHalfMask()
    {
        RenderingDeviceDirectXPC& device = Renderer().GetDevice();
        device.CreateTexture(m_mask, 2, 2, 1, d3d::kFormatA8R8G8B8, false, 0);
        const u8 texels[2][2][4] = {{{255, 255, 255, 255}, {0, 0, 0, 255}},
                                    {{255, 255, 255, 255}, {0, 0, 0, 255}}};
        if (m_mask != nullptr)
            device.UploadTextureLevel(m_mask, 0, 0, 2, 2, 8, texels);
        return m_mask;
    }

    meshdrawtest::LoadedShaders m_material;
    meshdrawtest::MeshGeometry m_cube;
    RenderingPipelineStateBase* m_gbufferState = nullptr;
    RenderingPipelineStateBase* m_shadowState = nullptr;
    std::vector<std::unique_ptr<ShadowBox>> m_casters;
    RenderingTexture* m_mask = nullptr;
    float m_projectBiases[2] = {};
};

// Without sun or ambient light, a point light 1 over the floor with a range
// of 5: full light beneath it (inside the inner radius), less towards the
// range, none past it.
void LightPassImageTest::ExpectAPointLightPool()
{
    AddLight(kLightKindPoint, Vector(0, 1, 0, 1), Vector(0, 0, 1, 0), 5.0f);
    const std::vector<u8> pixels = DrawLitFrame(false);
    ASSERT_FALSE(pixels.empty());
    const int beneath = Brightness(pixels, Vector(0, 0, 0, 1));
    const int aside = Brightness(pixels, Vector(3.5f, 0, 0, 1));
    const int beyond = Brightness(pixels, Vector(6.5f, 0, 0, 1));
    EXPECT_GT(beneath, 150) << m_log.All();
    EXPECT_GT(aside, 0);
    EXPECT_LT(aside, beneath);
    EXPECT_EQ(beyond, 0);
    EXPECT_FALSE(m_log.Contains("Shader program")) << m_log.All();
}

// The sun shines down and along +x with full shadow strength: the floor
// just past the box (x 1 to 3) lies in its shadow, the floor before and
// beyond it is lit, and so is the box's sunny top.
void LightPassImageTest::ExpectTheBoxsShadow()
{
    m_scene->Sun.SunColor = Vector(1, 1, 1, 1);
    m_scene->Sun.SunDirection = Vector::Normalized3(Vector(1, -1, 0, 0));
    m_scene->Sun.ShadowStrength = 1.0f;
    ApplyScene();
    Renderer().ResetShadowCasterGrid(
        BoundingBox4{Vector(-20.0f, -1.0f, -20.0f, 1.0f), Vector(20.0f, 6.0f, 20.0f, 1.0f)}, 5.0f);
    Renderer().FlushTasks(true);
    AddCaster(1, kBox);
    Renderer().RenderShadowMap(0);
    Renderer().FlushTasks(true);

    const std::vector<u8> pixels = DrawLitFrame(true);
    ASSERT_FALSE(pixels.empty());
    const int shadowed = Brightness(pixels, Vector(2.0f, 0, 0, 1));
    const int lit = Brightness(pixels, Vector(-3.0f, 0, 0, 1));
    const int litFarSide = Brightness(pixels, Vector(4.5f, 0, 0, 1));
    const int top = Brightness(pixels, Vector(0, 2, -0.5f, 1));
    EXPECT_GT(lit, 150) << m_log.All();
    EXPECT_EQ(shadowed, 0);
    EXPECT_GT(litFarSide, 150);
    EXPECT_GT(top, 150);
}

// A spot 3 over the floor shining down, 30 degrees wide: it lights the floor
// inside its cone and nothing outside it; with a mask whose right half is
// black, the floor on its right (world +x: the spot's up is world +z) stays
// dark.
TEST_F(LightPassImageTest, ASpotLightsItsConeAndItsMaskDarkensOneHalf)
{
    RendererLightData& spot = AddLight(kLightKindSpot, Vector(0, 3, 0, 1), Vector(0, -1, 0, 0), 6.0f);
    std::vector<u8> pixels = DrawLitFrame(false);
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(Brightness(pixels, Vector(-0.8f, 0, 0, 1)), 150) << m_log.All();
    EXPECT_GT(Brightness(pixels, Vector(0.8f, 0, 0, 1)), 150);
    EXPECT_EQ(Brightness(pixels, Vector(-2.5f, 0, 0, 1)), 0);
    EXPECT_EQ(Brightness(pixels, Vector(0, 0, 2.5f, 1)), 0);

    OnRenderThread([&] { spot.SetMaskTexture(MakeHalfMask()); });
    ASSERT_NE(m_mask, nullptr);
    pixels = DrawLitFrame(false);
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(Brightness(pixels, Vector(-0.8f, 0, 0, 1)), 150);
    EXPECT_GT(Brightness(pixels, Vector(-0.8f, 0, 0.8f, 1)), 150);
    EXPECT_EQ(Brightness(pixels, Vector(0.8f, 0, 0, 1)), 0);
    EXPECT_EQ(Brightness(pixels, Vector(0.8f, 0, -0.8f, 1)), 0);
}

// The same frames where the device cannot sample its depth buffer: the
// G-buffer's linear depth target is read instead (the variants without
// HARDWARE_DEPTH).
class LightPassLinearDepthImageTest : public LightPassImageTest
{
protected:
    void SetUp() override
    {
        RenderingDeviceDirectXPC::ForceNoDepthRead(true);
        LightPassImageTest::SetUp();
        if (Renderer().IsRunning())
        {
            ASSERT_EQ(Renderer().GetDevice().GetDepthReadMode(), RenderingDeviceDirectXPC::kDepthReadNone);
        }
    }
    void TearDown() override
    {
        LightPassImageTest::TearDown();
        RenderingDeviceDirectXPC::ForceNoDepthRead(false);
    }
};

TEST_F(LightPassImageTest, APointLightLightsTheFloorBeneathItAndNothingPastItsRange)
{
    ExpectAPointLightPool();
}

TEST_F(LightPassImageTest, TheSunsShadowDarkensTheFloorBehindTheBox)
{
    ExpectTheBoxsShadow();
}

// The camera stands inside a point light's sphere: its far side is drawn
// without depth test and still lights the floor within reach, and nothing
// past it.
TEST_F(LightPassImageTest, APointLightAroundTheCameraLightsTheFloorWithinItsRange)
{
    AddLight(kLightKindPoint, Vector(0, 6, -8, 1), Vector(0, 0, 1, 0), 15.0f);
    const std::vector<u8> pixels = DrawLitFrame(false);
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(Brightness(pixels, Vector(0, 0, 0, 1)), 30) << m_log.All();
    EXPECT_EQ(Brightness(pixels, Vector(0, 0, 11, 1)), 0);
}

// A spot whose transform mirrors turns its cone's winding over: the pass
// culls the other side, so the cone still lights the floor under it.
TEST_F(LightPassImageTest, AMirroredSpotStillLightsItsCone)
{
    AddLight(kLightKindSpot, Vector(0, 3, 0, 1), Vector(0, -1, 0, 0), 6.0f, true);
    const std::vector<u8> pixels = DrawLitFrame(false);
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(Brightness(pixels, Vector(-0.8f, 0, 0, 1)), 150) << m_log.All();
    EXPECT_GT(Brightness(pixels, Vector(0.8f, 0, 0, 1)), 150);
    EXPECT_EQ(Brightness(pixels, Vector(-2.5f, 0, 0, 1)), 0);
}

TEST_F(LightPassLinearDepthImageTest, APointLightLightsTheFloorBeneathItAndNothingPastItsRange)
{
    ExpectAPointLightPool();
}

TEST_F(LightPassLinearDepthImageTest, TheSunsShadowDarkensTheFloorBehindTheBox)
{
    ExpectTheBoxsShadow();
}
} // namespace lightpassimagetest
