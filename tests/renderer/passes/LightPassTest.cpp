// The deferred lighting's draws on the real device, as a draw recorder on
// the device sees them: the sun pass's variant and constants, one volume per
// light with the states its inside test chooses, the lights that are skipped,
// the mask binding and projection, the quality levels' treatment of masks,
// the scene's desaturation, and the looks that draw no lighting at all.
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/ShaderManager.h"
#include "renderer/passes/LightPassFixture.h"
#include "renderer/passes/LightVolume.h"
#include "renderer/screen/RecordingDrawObserver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lightpasstest
{
constexpr u32 kLightInsideState = 0;
constexpr u32 kLightOutsideState = 1;

class LightPassTest : public LightPassFixture
{
protected:
    void SetUp() override
    {
        LightPassFixture::SetUp();
        if (IsSkipped() || HasFatalFailure() || !Renderer().IsRunning())
            return;
        OnRenderThread([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
    }

    // The last upload to the per-draw block of a stage before draw `index`.
    const screentest::RecordedConstants* BlockBefore(size_t index, bool pixelStage) const
    {
        const screentest::RecordedConstants* found = nullptr;
        size_t draws = 0;
        size_t constants = 0;
        for (screentest::RecordingDrawObserver::Event event : m_recorder.Events)
        {
            if (event == screentest::RecordingDrawObserver::Event::Draw && draws++ == index)
                return found;
            if (event != screentest::RecordingDrawObserver::Event::Constants)
                continue;
            const screentest::RecordedConstants& upload = m_recorder.Constants[constants++];
            if (upload.PixelStage == pixelStage && upload.BlockClass == kShaderBlockPerDrawCall)
                found = &upload;
        }
        return nullptr;
    }
    template <typename T> static T Read(const screentest::RecordedConstants* block)
    {
        T value{};
        if (block != nullptr && block->Bytes.size() >= sizeof(T))
            std::memcpy(static_cast<void*>(&value), block->Bytes.data(), sizeof(T));
        return value;
    }

    static void ExpectNear(const Vector& actual, const Vector& expected, const char* what,
                           float tolerance = 1e-3f)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " component " << i;
    }

    screentest::RecordingDrawObserver m_recorder;
};

// One light per row: which mesh and states its volume is drawn with, and
// that the uploaded matrix puts the volume where the light is.
TEST_F(LightPassTest, EachLightIsDrawnAsItsVolumeWithTheStatesOfItsInsideTest)
{
    struct Case
    {
        const char* name;
        u32 kind;
        Vector position;
        Vector axis;
        float range;
        bool mirror;
        PipelineStateSets::Mesh mesh;
        bool inside;
        u32 cullKind;
    };
    // The camera stands at (0, 8, -10); its near plane is 1 away.
    const Case cases[] = {
        {"point away",
         kLightKindPoint,
         {0, 0, 0, 1},
         {0, 0, 1, 0},
         2.0f,
         false,
         PipelineStateSets::kMeshSphere,
         false,
         kRendererCullClockwise},
        {"point at the camera",
         kLightKindPoint,
         {0, 7.5f, -9, 1},
         {0, 0, 1, 0},
         2.0f,
         false,
         PipelineStateSets::kMeshSphere,
         true,
         kRendererCullCounterClockwise},
        {"spot",
         kLightKindSpot,
         {2, 0.5f, 0, 1},
         {0, 1, 0, 0},
         3.0f,
         false,
         PipelineStateSets::kMeshCone,
         false,
         kRendererCullClockwise},
        {"mirrored spot",
         kLightKindSpot,
         {2, 0.5f, 0, 1},
         {0, 1, 0, 0},
         3.0f,
         true,
         PipelineStateSets::kMeshCone,
         false,
         kRendererCullCounterClockwise},
        {"tube",
         kLightKindTube,
         {0, 1, 0, 1},
         {1, 0, 0, 0},
         1.0f,
         false,
         PipelineStateSets::kMeshTube,
         false,
         kRendererCullClockwise},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_lights.clear();
        RendererLightData& light = AddLight(c.kind, c.position, c.axis, c.range, c.mirror);
        light.tubeLength = 4.0f;
        m_recorder.Clear();
        RunLightPass(false);
        ASSERT_EQ(m_recorder.Draws.size(), 1u) << m_log.All();
        const DeviceDrawRecord& draw = m_recorder.Draws[0].State;
        const PipelineStateSets::MeshBuffers& mesh = Renderer().GetPipelineStateSets().GetMesh(c.mesh);
        EXPECT_EQ(draw.PipelineState, Renderer().GetLightingState(c.kind, 0));
        EXPECT_EQ(draw.DepthStencilState,
                  Renderer().GetPassDepthStencilState(c.inside ? kLightInsideState : kLightOutsideState));
        // The device's cull table is the renderer's kinds less one.
        EXPECT_EQ(draw.CullMode, c.cullKind - 1);
        EXPECT_EQ(draw.StencilReference, 255u);
        EXPECT_EQ(draw.Declaration, Renderer().GetLightingDeclaration());
        EXPECT_EQ(draw.PrimitiveType, d3d::kTriangleList);
        EXPECT_EQ(draw.VertexCount, mesh.vertexCount);
        EXPECT_EQ(draw.PrimitiveCount, mesh.triangleIndexCount / 3);

        // The volume's origin (the light's place for every kind) lands where
        // the camera sees the light.
        const Matrix modelViewProjection = Read<Matrix>(BlockBefore(0, false));
        Vector origin;
        Vector::Transform(origin, modelViewProjection, Vector(0, 0, 0, 1));
        const Vector expected = PixelOf(c.position);
        EXPECT_NEAR((origin.x / origin.w + 1.0f) * 0.5f * kWidth, expected.x, 0.01f);
        EXPECT_NEAR((1.0f - origin.y / origin.w) * 0.5f * kHeight, expected.y, 0.01f);

        const LightPixelConstants constants = Read<LightPixelConstants>(BlockBefore(0, true));
        Vector inView;
        Vector::Transform(inView, m_view, c.position);
        ExpectNear(constants.position, inView, "position");
        // Registers 0 and 1: the far plane's top-left and bottom-right
        // corners (x = z tan(30) x aspect, y = z tan(30)).
        const float halfHeight = 100.0f * std::tan(30.0f * 0.017453292f);
        const float halfWidth = halfHeight * float(kWidth) / float(kHeight);
        ExpectNear(constants.reconstructionCorners[0], Vector(-halfWidth, halfHeight, 100, 1), "top left",
                   0.05f);
        ExpectNear(constants.reconstructionCorners[1], Vector(halfWidth, -halfHeight, 100, 1), "bottom right",
                   0.05f);
    }
}

// Lights without a volume and lights whose variant has no state are left
// out, without a message; the others are drawn in list order.
TEST_F(LightPassTest, LightsWithoutAVolumeOrAStateAreSkipped)
{
    AddLight(kLightKindDirectionalAmbient, Vector(0, 1, 0, 1), Vector(0, -1, 0, 0), 3.0f);
    // Tubes take no mask variant: a masked tube at full quality has no state.
    RendererLightData& tube = AddLight(kLightKindTube, Vector(0, 1, 0, 1), Vector(1, 0, 0, 0), 1.0f);
    tube.SetMaskTexture(MakeMask());
    AddLight(kLightKindSpot, Vector(2, 0.5f, 0, 1), Vector(0, 1, 0, 0), 3.0f);
    AddLight(kLightKindPoint, Vector(0, 0, 0, 1), Vector(0, 0, 1, 0), 2.0f);
    RunLightPass(false);
    ASSERT_EQ(m_recorder.Draws.size(), 2u);
    EXPECT_EQ(m_recorder.Draws[0].State.PipelineState, Renderer().GetLightingState(kLightShaderSpot, 0));
    EXPECT_EQ(m_recorder.Draws[1].State.PipelineState, Renderer().GetLightingState(kLightShaderPoint, 0));
    EXPECT_FALSE(m_log.Contains("error")) << m_log.All();
}

// A masked spot binds its mask on stage 0 (wrap, point sampling) and maps a
// pixel on its axis to the middle of the mask.
TEST_F(LightPassTest, AMaskedSpotBindsItsMaskAndProjectsItFromTheLight)
{
    RendererLightData& spot = AddLight(kLightKindSpot, Vector(0, 3, 0, 1), Vector(0, -1, 0, 0), 4.0f);
    RenderingTexture* mask = MakeMask();
    spot.SetMaskTexture(mask);
    RunLightPass(false);
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    const DeviceDrawRecord& draw = m_recorder.Draws[0].State;
    EXPECT_EQ(draw.PipelineState, Renderer().GetLightingState(kLightShaderSpot, kLightVariantMask));
    EXPECT_EQ(draw.Textures[0], mask);
    EXPECT_EQ(draw.SamplerModes[0], 0u);

    const LightPixelConstants constants = Read<LightPixelConstants>(BlockBefore(0, true));
    struct Probe
    {
        Vector world;
        float u;
        float v;
    };
    // The spot looks down from (0, 3, 0) with world +z as its up and +x as
    // its right; 30 degrees wide, so 2 below it the cone reaches 2 tan(30)
    // either way.
    const float edge = 2.0f * std::tan(30.0f * 0.017453292f);
    const Probe probes[] = {
        {{0, 1, 0, 1}, 0.5f, 0.5f},
        {{0, 1, edge * 0.5f, 1}, 0.5f, 0.25f},
        {{edge * 0.5f, 1, 0, 1}, 0.75f, 0.5f},
    };
    for (const Probe& probe : probes)
    {
        Vector inView;
        Vector::Transform(inView, m_view, probe.world);
        Vector texture;
        Vector::Transform(texture, constants.maskProjection, inView);
        ASSERT_GT(texture.w, 0.0f);
        EXPECT_NEAR(texture.x / texture.w, probe.u, 1e-3f) << probe.world.x << " " << probe.world.z;
        EXPECT_NEAR(texture.y / texture.w, probe.v, 1e-3f) << probe.world.x << " " << probe.world.z;
    }

    // After the pass no stage keeps the mask.
    m_lights.clear();
    m_recorder.Clear();
    AddLight(kLightKindPoint, Vector(0, 0, 0, 1), Vector(0, 0, 1, 0), 2.0f);
    RunLightPass(false);
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    EXPECT_EQ(m_recorder.Draws[0].State.Textures[0], nullptr);
}

// Below quality 2 the simpler shaders draw, and a light's mask is not bound
// but dims it to 0.3.
TEST_F(LightPassTest, LowQualityDimsAMaskedLightInsteadOfMaskingIt)
{
    m_config.m_rendererConfig.m_gfxQualityLevel = 1;
    Renderer().ChangeDeviceSettings(&GetWindow(), kWidth, kHeight, true, false);
    ASSERT_EQ(Renderer().GetRenderSettings().graphicsQualityLevel, 1u);
    RendererLightData& point = AddLight(kLightKindPoint, Vector(0, 0, 0, 1), Vector(0, 0, 1, 0), 2.0f);
    point.SetMaskTexture(MakeMask());
    point.colour = Vector(2, 1, 1, 1);
    RunLightPass(false);
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    const DeviceDrawRecord& draw = m_recorder.Draws[0].State;
    EXPECT_EQ(draw.PipelineState, Renderer().GetLightingState(kLightShaderPoint, kLightVariantLowSpec));
    EXPECT_EQ(draw.Textures[0], nullptr);
    const LightPixelConstants constants = Read<LightPixelConstants>(BlockBefore(0, true));
    ExpectNear(constants.colour, Vector(0.15f, 0.075f, 0.075f, 0.25f), "colour");
}

// The scene's battle-mode desaturation turns the light's colour grey.
TEST_F(LightPassTest, TheScenesDesaturationTurnsLightsGrey)
{
    m_scene->Post.BattleModeDesaturation = 1.0f;
    ApplyScene();
    RendererLightData& point = AddLight(kLightKindPoint, Vector(0, 0, 0, 1), Vector(0, 0, 1, 0), 2.0f);
    point.colour = Vector(1, 0, 0, 1);
    point.specularMultiplier = 2.0f;
    RunLightPass(false);
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    const LightPixelConstants constants = Read<LightPixelConstants>(BlockBefore(0, true));
    const float grey = 0.2126f * 0.25f;
    ExpectNear(constants.colour, Vector(grey, grey, grey, 0.25f), "colour");
    ExpectNear(constants.specularColour, Vector(2 * grey, 2 * grey, 2 * grey, 2 * grey), "specular");
}

// The sun pass draws first, over the whole screen without culling, its
// shadow variant chosen by the pass flags and the scene's shadow strength;
// the light volumes follow.
TEST_F(LightPassTest, TheSunPassChoosesItsShadowVariantAndUploadsTheShadowVector)
{
    AddLight(kLightKindPoint, Vector(0, 0, 0, 1), Vector(0, 0, 1, 0), 2.0f);
    struct Case
    {
        bool allowShadow;
        float strength;
        u32 bits;
    };
    const Case cases[] = {
        {true, 0.75f, kLightVariantShadowMap | kLightVariantShadowMapFiltering},
        {false, 0.75f, 0},
        {true, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.allowShadow << " " << c.strength);
        m_scene->Sun.ShadowStrength = c.strength;
        ApplyScene();
        m_recorder.Clear();
        RunLightPass(true, c.allowShadow);
        ASSERT_EQ(m_recorder.Draws.size(), 2u);
        const DeviceDrawRecord& sun = m_recorder.Draws[0].State;
        ASSERT_NE(Renderer().GetLightingState(kLightShaderFinalComponents, c.bits), nullptr);
        EXPECT_EQ(sun.PipelineState, Renderer().GetLightingState(kLightShaderFinalComponents, c.bits));
        EXPECT_EQ(sun.DepthStencilState, Renderer().GetPassDepthStencilState(kLightInsideState));
        EXPECT_EQ(sun.CullMode, 0u);
        EXPECT_EQ(sun.StencilReference, 255u);
        EXPECT_EQ(sun.PrimitiveCount, 2u);
        EXPECT_EQ(m_recorder.Draws[1].State.PipelineState, Renderer().GetLightingState(kLightShaderPoint, 0));

        const screentest::RecordedConstants* block = BlockBefore(0, true);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->Bytes.size(), 320u);
        // (1 - strength, kernel / map size, map size, 0), and the renderer
        // keeps it.
        const Vector shadow(1.0f - c.strength, g_projectConfig.m_filterKernelSize / 1024.0f, 1024.0f, 0.0f);
        Vector uploaded;
        std::memcpy(static_cast<void*>(&uploaded), block->Bytes.data() + 6 * 16, sizeof(uploaded));
        ExpectNear(uploaded, shadow, "uploaded", 1e-6f);
        ExpectNear(Renderer().GetSceneShadowVector(), shadow, "kept", 1e-6f);
    }
}

// The phone and tablet looks draw neither the sun pass nor the volumes.
TEST_F(LightPassTest, ThePhoneAndTabletLooksDrawNoLighting)
{
    AddLight(kLightKindPoint, Vector(0, 0, 0, 1), Vector(0, 0, 1, 0), 2.0f);
    for (u32 mode : {1u, 2u})
    {
        OnRenderThread([&] { Renderer().MutableFrameState().visualisationMode = mode; });
        m_recorder.Clear();
        RunLightPass(true);
        EXPECT_TRUE(m_recorder.Draws.empty()) << mode;
    }
    OnRenderThread([&] { Renderer().MutableFrameState().visualisationMode = 0; });
    m_recorder.Clear();
    RunLightPass(true);
    EXPECT_EQ(m_recorder.Draws.size(), 2u);
}
} // namespace lightpasstest
