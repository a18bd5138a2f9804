// Ambient occlusion on the real renderer at 320 x 180: a grey floor and two
// grey walls meeting it in an inner corner, lit from every side so that
// each surface has light to lose, drawn through the scene pass with the
// occlusion on and off. The corner and the foot of each wall darken; open
// floor away from the walls keeps its light. The passes' entries, phases
// and states are checked on the same frames.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/DeviceDrawObserver.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "renderer/passes/LightPassFixture.h"
#include "renderer/passes/SceneLists.h"
#include "renderer/passes/ScenePassPictureKit.h"
#include "renderer/post/PostProcessor.h"
#include "support/image/Goldens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace aogolden
{
using namespace lightpasstest;
using namespace meshdrawtest;
using namespace scenepicturekit;

const Vector kClearColour(0.10f, 0.12f, 0.16f, 1.0f);

// The floor, a back wall and a wall on the right; their inner faces meet
// the floor at z = 3 and x = 2.
const BoundingBox4 kFloor{Vector(-12.0f, -0.2f, -12.0f, 1.0f), Vector(12.0f, 0.0f, 12.0f, 1.0f)};
const BoundingBox4 kBackWall{Vector(-8.0f, 0.0f, 3.0f, 1.0f), Vector(2.4f, 3.0f, 3.4f, 1.0f)};
const BoundingBox4 kSideWall{Vector(2.0f, 0.0f, -6.0f, 1.0f), Vector(2.4f, 3.0f, 3.4f, 1.0f)};

const Vector kEye(-3.0f, 4.0f, -4.0f, 1.0f);
const Vector kLookAt(1.0f, 0.5f, 2.0f, 1.0f);

// Floor points: in the corner, at the foot of the back wall, and open floor
// far from both walls.
const Vector kCorner(1.9f, 0.0f, 2.9f, 1.0f);
const Vector kFootOfBackWall(-1.5f, 0.0f, 2.9f, 1.0f);
const Vector kOpenFloor[2] = {Vector(-1.0f, 0.0f, 0.0f, 1.0f), Vector(-2.0f, 0.0f, 1.0f, 1.0f)};

// Radius 100 at 1080 lines: about 17 pixels on this 180-line screen.
constexpr float kRadius = 100.0f;
constexpr float kIntensity = 1.0f;

// The render phases opened and the draws made in them, with their states.
class PhaseRecorder final : public DeviceDrawObserver
{
public:
    struct Draw
    {
        u32 phase = 0;
        DeviceDrawRecord record;
    };
    struct Upload
    {
        u32 phase = 0;
        bool pixelStage = false;
        std::vector<float> floats;
    };

    void OnDraw(const DeviceDrawRecord& draw) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        draws.push_back({m_phase, draw});
        draws.back().record.ClientVertices = nullptr;
        draws.back().record.ClientIndices = nullptr;
    }
    void OnRenderPhase(u32 phase, bool begin) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (begin)
            phases.push_back(phase);
        m_phase = begin ? phase : 0;
    }
    void OnShaderConstants(bool pixelStage, u32 blockClass, const void* data, u32 sizeInBytes) override
    {
        if (blockClass != kShaderBlockPerDrawCall || data == nullptr)
            return;
        std::lock_guard<std::mutex> lock(m_lock);
        const float* floats = static_cast<const float*>(data);
        uploads.push_back({m_phase, pixelStage, std::vector<float>(floats, floats + sizeInBytes / 4)});
    }
    // The draws of `phase`.
    std::vector<Draw> DrawsIn(u32 phase) const
    {
        std::vector<Draw> found;
        for (const Draw& draw : draws)
            if (draw.phase == phase)
                found.push_back(draw);
        return found;
    }
    const Upload* PixelUploadIn(u32 phase) const
    {
        for (const Upload& upload : uploads)
            if (upload.phase == phase && upload.pixelStage)
                return &upload;
        return nullptr;
    }

    std::vector<u32> phases;
    std::vector<Draw> draws;
    std::vector<Upload> uploads;

private:
    std::mutex m_lock;
    u32 m_phase = 0;
};

class AmbientOcclusionGoldenTest : public LightPassFixture
{
protected:
    void SetUp() override
    {
        LightPassFixture::SetUp();
        if (IsSkipped() || HasFatalFailure() || !Renderer().IsRunning())
            return;
        // The fixture's start loaded the post-processor's shaders and made
        // its states.
        for (u32 entry = kPostEntrySSAOPrepare; entry <= kPostEntrySSAOBlurFinal; ++entry)
            ASSERT_TRUE(GetPostProcessor().IsEntryReady(entry)) << entry << "\n" << m_log.All();

        m_material = LoadShaders("MeshSolid", "");
        ASSERT_NE(m_material.PixelObject(), nullptr) << m_log.All();
        OnRenderThread(
            [&]
            {
                m_opaque =
                    MakeState(MeshDeclaration(), m_material.VertexObject(), m_material.PixelObject(), 0, 1);
                m_white = MakeTexture(Renderer().GetDevice(), kWhiteTexels);
                Renderer().RefreshAmbientCube(0);
            });
        ASSERT_TRUE(m_opaque != nullptr && m_white != nullptr);
        // Looking into the corner from the open floor.
        OnRenderThread(
            [&]
            {
                m_view.LoadLookAtLH(kEye, kLookAt, Vector(0, 1, 0, 0));
                Renderer()._SetCameraMatrices(m_view, m_projection, Matrix::ONE);
            });

        const Vector grey(0.7f, 0.7f, 0.7f, 1.0f);
        for (const BoundingBox4* box : {&kFloor, &kBackWall, &kSideWall})
            AddContext(NewMesh(grey), *box);

        // Light on every side and no shadow: what darkens is the occlusion
        // alone.
        m_scene->Reset();
        m_scene->Sun.SunColor = Vector(0.5f, 0.5f, 0.5f, 1.0f);
        m_scene->Sun.SecondaryColor = Vector(0.35f, 0.35f, 0.35f, 1.0f);
        m_scene->Sun.WrapAroundFactor = 1.0f;
        m_scene->Sun.SideColor = Vector(0.4f, 0.4f, 0.4f, 1.0f);
        m_scene->Sun.SunDirection = Vector::Normalized3(Vector(0.3f, -1.0f, 0.4f, 0.0f));
        m_scene->Sun.ShadowStrength = 0.0f;
        m_scene->Post.SSAORadius = kRadius;
        m_scene->Post.SSAOColor = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        ApplyScene();
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            OnRenderThread(
                [&]
                {
                    m_contexts.clear();
                    if (m_white != nullptr)
                        m_white->Release();
                    m_white = nullptr;
                });
            for (MeshTemplateRenderingData* mesh : m_meshes)
                RetireMesh(mesh);
            Renderer().FlushTasks(true);
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().UnbindAllTextures();
                    if (m_opaque != nullptr)
                        m_opaque->Release();
                    m_opaque = nullptr;
                    Renderer().GetDevice().PurgeUnusedStateObjects();
                });
        }
        m_contexts.clear();
        m_material.Release();
        LightPassFixture::TearDown();
    }

    MeshTemplateRenderingData* NewMesh(const Vector& colour)
    {
        MeshTemplateRenderingData* mesh = BuildColouredMesh(CubeGeometry(), kMeshMaterialCategoryGBuffer,
                                                            colour, m_opaque, nullptr, m_white);
        m_meshes.push_back(mesh);
        RenderingTexture* texture = m_white;
        OnRenderThread([texture] { texture->AddRef(); }); // the retired mesh releases it
        return mesh;
    }

    void AddContext(MeshTemplateRenderingData* mesh, const BoundingBox4& box)
    {
        m_contexts.push_back(std::make_unique<BoxMeshContext>(mesh, box, 0));
    }

    // One frame with the occlusion at `intensity` (normals from the normal
    // target or rebuilt from depth), the scene colour read back, rows from
    // the top, encoded as the back buffer stores colour. `recorder` hears
    // the scene pass.
    testsupport::RgbaImage DrawFrame(float intensity, bool useNormalMaps, PhaseRecorder* recorder = nullptr)
    {
        m_scene->Post.SSAOIntensity = intensity;
        m_scene->Post.SSAOUseNormalMaps = useNormalMaps;
        ApplyScene();
        VornexRenderer& renderer = Renderer();
        renderer.BeginFrame(nullptr, false);
        renderer.BeginSceneGathering();
        for (const auto& context : m_contexts)
            renderer.GatherRenderingContext(context.get(), kSceneFlagGBuffer);
        renderer.FlushTasks(true);
        if (recorder != nullptr)
            OnRenderThread([&] { renderer.GetDevice().SetDrawObserver(recorder); });
        renderer.RenderScenePass(kScenePassAmbientOcclusion, &kClearColour);
        renderer.FlushTasks(true);

        testsupport::RgbaImage picture(kWidth, kHeight);
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = renderer.GetDevice();
                device.SetDrawObserver(nullptr);
                ReadSceneColour(device, picture);
            });
        renderer.RunPostProcessing(0);
        renderer.EndFrame();
        renderer.Present(0);
        renderer.FlushTasks(true);
        return picture;
    }

    // Red, green and blue summed at a world point's pixel.
    int Brightness(const testsupport::RgbaImage& picture, const Vector& world) const
    {
        const u8* p = PixelNear(picture, PixelOf(world), 0, 0, world);
        return p != nullptr ? p[0] + p[1] + p[2] : 0;
    }

    LoadedShaders m_material;
    RenderingPipelineStateBase* m_opaque = nullptr;
    RenderingTexture* m_white = nullptr;
    std::vector<MeshTemplateRenderingData*> m_meshes;
    std::vector<std::unique_ptr<BoxMeshContext>> m_contexts;
};

// The occlusion darkens the floor in the corner and at the foot of the
// back wall and leaves open floor as it was; with normals rebuilt from the
// depth it darkens the same places.
TEST_F(AmbientOcclusionGoldenTest, TheInnerCornerDarkensAndOpenFloorKeepsItsLight)
{
    const testsupport::RgbaImage off = DrawFrame(0.0f, true);
    const testsupport::RgbaImage on = DrawFrame(kIntensity, true);
    const testsupport::RgbaImage fromDepth = DrawFrame(kIntensity, false);
    EXPECT_FALSE(m_log.Contains("Shader program")) << m_log.All();

    const int cornerOff = Brightness(off, kCorner);
    const int footOff = Brightness(off, kFootOfBackWall);
    ASSERT_GT(cornerOff, 150) << "the corner is lit without the occlusion";
    for (const testsupport::RgbaImage* picture : {&on, &fromDepth})
    {
        SCOPED_TRACE(picture == &on ? "normals from the normal target" : "normals from the depth");
        EXPECT_LT(Brightness(*picture, kCorner), cornerOff * 4 / 5);
        EXPECT_LT(Brightness(*picture, kFootOfBackWall), footOff * 4 / 5);
        for (const Vector& open : kOpenFloor)
            EXPECT_NEAR(Brightness(*picture, open), Brightness(off, open), 6)
                << "open floor at " << open.x << ", " << open.z;
    }
    testsupport::ExpectMatchesGolden(on, "tests/renderer/goldens/ambient-occlusion-corner.png", 2, 40);
}

// The occlusion colour is what full occlusion leaves of the light: white
// leaves it all. Lit surfaces lose less with the decrease with lighting.
TEST_F(AmbientOcclusionGoldenTest, TheColourAndTheLightingLessenTheDarkening)
{
    const int cornerOff = Brightness(DrawFrame(0.0f, true), kCorner);
    const int cornerOn = Brightness(DrawFrame(kIntensity, true), kCorner);
    m_scene->Post.SSAODecreaseWithLighting = 0.5f;
    const int cornerLessened = Brightness(DrawFrame(kIntensity, true), kCorner);
    m_scene->Post.SSAODecreaseWithLighting = 0.0f;
    m_scene->Post.SSAOColor = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    const int cornerWhite = Brightness(DrawFrame(kIntensity, true), kCorner);
    EXPECT_GT(cornerLessened, cornerOn + 10);
    EXPECT_LT(cornerLessened, cornerOff - 10);
    EXPECT_NEAR(cornerWhite, cornerOff, 3);
}

// The estimate draws once in phase 19 with the entry "SSAO use normal maps"
// chooses, the blurs once each in phases 20 and 21 with the plain and the
// multiplying final entry, all without culling; the estimate's registers
// carry the radius scaled to this screen.
TEST_F(AmbientOcclusionGoldenTest, ThePassesDrawInTheirPhasesWithTheirEntries)
{
    PostProcessor& post = GetPostProcessor();
    for (const bool useNormalMaps : {false, true})
    {
        SCOPED_TRACE(useNormalMaps ? "normal maps" : "no normal maps");
        PhaseRecorder recorder;
        DrawFrame(kIntensity, useNormalMaps, &recorder);
        const std::vector<u32> expectedPhases = {15, 16, 19, 20, 21, 1};
        EXPECT_EQ(recorder.phases, expectedPhases);
        const u32 prepareEntry = useNormalMaps ? kPostEntrySSAOPrepareNormalMaps : kPostEntrySSAOPrepare;
        const struct
        {
            u32 phase;
            u32 entry;
        } passes[] = {{19, prepareEntry}, {20, kPostEntrySSAOBlur}, {21, kPostEntrySSAOBlurFinal}};
        for (const auto& pass : passes)
        {
            SCOPED_TRACE(pass.phase);
            const std::vector<PhaseRecorder::Draw> draws = recorder.DrawsIn(pass.phase);
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].record.PipelineState, post.GetEntryState(pass.entry));
            EXPECT_EQ(draws[0].record.PrimitiveCount, 2u);
            EXPECT_EQ(draws[0].record.Declaration, post.GetPositionTextureDeclaration());
            EXPECT_EQ(draws[0].record.CullMode, 0u) << "the device's first cull mode draws both windings";
        }
        const PhaseRecorder::Upload* prepare = recorder.PixelUploadIn(19);
        ASSERT_NE(prepare, nullptr);
        ASSERT_EQ(prepare->floats.size(), 36u);
        const float r = kRadius * float(kHeight) / 1080.0f;
        EXPECT_NEAR(prepare->floats[0], r, 1e-4f);
        EXPECT_NEAR(prepare->floats[2], r, 1e-4f); // within the spread's clamps
        const PhaseRecorder::Upload* blurX = recorder.PixelUploadIn(20);
        const PhaseRecorder::Upload* blurY = recorder.PixelUploadIn(21);
        ASSERT_TRUE(blurX != nullptr && blurY != nullptr);
        EXPECT_NEAR(blurX->floats[0], 1.0f / kWidth, 1e-7f);
        EXPECT_EQ(blurX->floats[1], 0.0f);
        EXPECT_EQ(blurY->floats[0], 0.0f);
        EXPECT_NEAR(blurY->floats[1], 1.0f / kHeight, 1e-7f);
    }
}
} // namespace aogolden
