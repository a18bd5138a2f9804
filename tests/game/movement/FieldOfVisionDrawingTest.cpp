// The field of vision on the real renderer: one frame's commands as the
// device sees them (the mask phase opened once and closed, each dweller's
// fan, the remover boxes, the hidden-area quads in the dark colour, the
// full-screen composition), the floor areas the dwellers stand in marked
// seen and left out of the next frame's quads, the releases, and the mask
// itself read back and compared with a small golden.
#include "app/game/Game.h"
#include "core/math/Matrix.h"
#include "game/characters/DravonSensorComponent.h"
#include "game/characters/DravonSensorConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/movement/DravonFieldOfVisionRenderSide.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "scene/EntityManager.h"
#include "support/RunningRenderer.h"
#include "support/image/Goldens.h"
#include "support/image/RgbaImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace visiondrawingtest
{
constexpr i32 kWidth = 160;
constexpr i32 kHeight = 90;
constexpr u32 kMaskPhase = 26;

class FieldOfVisionDrawing : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-field-of-vision", kWidth, kHeight))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        // Looking at the x/z plane from its far side, as the game's camera
        // is set up: x 0 to 16 from left to right, z 0 to 9 upwards.
        Matrix view;
        view.LoadLookAtLH(Vector(8.0f, 20.0f, 4.5f, 1.0f), Vector(8.0f, 0.0f, 4.5f, 1.0f),
                          Vector(0.0f, 0.0f, 1.0f, 0.0f));
        Matrix projection;
        projection.LoadOrthoOffCenterLH(-8.0f, 8.0f, -4.5f, 4.5f, 1.0f, 100.0f);
        Renderer().SetCameraMatrices(view, projection, Matrix::ONE);
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f), Vector(100.0f, 20.0f, 100.0f, 1.0f), 10.0f));
        DravonMainParams& params = GetDravonMainParams();
        m_savedSwitch = params.m_drawFieldOfVisionInShelter;
        params.m_drawFieldOfVisionInShelter = true;
        Scene = &DravonScene::StartNew();
        Vision().InitRenderResources();
        Renderer().FlushTasks(true);
        Call([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
    }
    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            Vision().ClearRemoverBoxes();
            Vision().Enable(false, false);
            Vision().ReleaseAreaMesh();
            Vision().ReleaseRenderResources();
            Renderer().FlushTasks(true);
            Call([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
        }
        if (Scene != nullptr)
        {
            DravonScene::DestroyRunning();
            Manager.Close();
        }
        GetDravonMainParams().m_drawFieldOfVisionInShelter = m_savedSwitch;
        StopRenderer();
    }

    static DravonFieldOfVision& Vision() { return GetDravonFieldOfVision(); }
    static void Call(std::function<void()> work) { testsupport::RenderThreadCall call(std::move(work)); }

    // A dweller at (x, 0, z) that sees `range` far.
    DravonGameEntity* AddDweller(float x, float z, float range)
    {
        auto* dweller = new DravonGameEntity();
        dweller->SetParent(Manager.GetRootEntity());
        dweller->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        m_configs.push_back(std::make_unique<DravonSensorConfig>());
        m_configs.back()->m_sightRange = range;
        dweller->AddComponent(new DravonSensorComponent(m_configs.back().get()));
        Scene->AddDweller(dweller);
        return dweller;
    }
    // A room of x 0 to 8 below and a room of x 8 to 16 above it, each
    // unseen and unlit; a floor between the storeys from x 0 to 12 and a
    // wall between the lower room and the outside at x 12.
    void BuildTwoRooms()
    {
        Scene->AddFloorArea(FloorArea(BoundingBox4{Vector(0, -2, 0, 1), Vector(8, 2, 4, 1)}, 0));
        Scene->AddFloorArea(FloorArea(BoundingBox4{Vector(8, -2, 4, 1), Vector(16, 2, 8, 1)}, 1));
        OccluderRect floor;
        floor.MinX = 0.0f;
        floor.MaxX = 12.0f;
        floor.MinZ = 3.9f;
        floor.MaxZ = 4.0f;
        Scene->GetDynamicOccluders().Add(floor);
        OccluderRect wall;
        wall.MinX = 11.9f;
        wall.MaxX = 12.1f;
        wall.MinZ = 0.0f;
        wall.MaxZ = 3.9f;
        Scene->GetDynamicOccluders().Add(wall);
    }

    // One frame: the vision's update, run on the render thread.
    void Frame()
    {
        m_recorder.Clear();
        Vision().Update();
        Renderer().FlushTasks(true);
    }

    u32 HiddenQuads()
    {
        u32 count = 0;
        Call([&] { count = Vision()._GetRenderSide().GetHiddenQuadCount(); });
        return count;
    }

    EntityManager& Manager = GetEntityManager();
    DravonScene* Scene = nullptr;
    screentest::RecordingDrawObserver m_recorder;
    std::vector<std::unique_ptr<DravonSensorConfig>> m_configs;
    bool m_savedSwitch = false;
};

TEST_F(FieldOfVisionDrawing, OneFrameDrawsEachEyeTheRemoversTheHiddenAreasAndTheComposition)
{
    BuildTwoRooms();
    AddDweller(2.0f, 0.0f, 3.0f);
    AddDweller(5.0f, 0.0f, 3.0f);
    Vision().AddRemoverBox(BoundingBox4{Vector(13, -1, 5, 1), Vector(15, 1, 7, 1)}, Matrix::ONE);
    Vision().Enable(true, true);
    Renderer().FlushTasks(true);
    EXPECT_TRUE(Vision().IsEnabled());
    EXPECT_TRUE(Vision().GetSecondFlag());
    EXPECT_EQ(HiddenQuads(), 2u);

    Frame();
    // Both stand in the lower room, which is marked seen; the next frame's
    // quads leave it out.
    EXPECT_TRUE(Scene->GetFloorAreas()[0].Seen);
    EXPECT_FALSE(Scene->GetFloorAreas()[1].Seen);
    EXPECT_EQ(HiddenQuads(), 1u);

    const std::vector<std::pair<u32, bool>> phases = {{kMaskPhase, true}, {kMaskPhase, false}};
    EXPECT_EQ(m_recorder.Phases, phases);
    const DravonFieldOfVisionRenderSide& side = Vision()._GetRenderSide();
    // Per eye its fan then the remover box; then the hidden area and the
    // composition.
    ASSERT_EQ(m_recorder.Draws.size(), 6u);
    for (size_t eye : {size_t(0), size_t(2)})
    {
        const DeviceDrawRecord& fan = m_recorder.Draws[eye].State;
        EXPECT_TRUE(fan.Indexed);
        EXPECT_EQ(fan.PrimitiveType, static_cast<u32>(d3d::kTriangleList));
        EXPECT_EQ(fan.VertexCount, 2 * fan.PrimitiveCount + 1);
        EXPECT_EQ(fan.PipelineState, side.GetFanState());
        const DeviceDrawRecord& remover = m_recorder.Draws[eye + 1].State;
        EXPECT_EQ(remover.PrimitiveCount, 12u);
        EXPECT_EQ(remover.VertexCount, 8u);
    }
    // The second eye's fan starts at its eye, at the fans' depth.
    float eye[3] = {};
    std::memcpy(eye, m_recorder.Draws[2].Vertices.data(), sizeof(eye));
    EXPECT_FLOAT_EQ(eye[0], 5.0f);
    EXPECT_FLOAT_EQ(eye[1], DravonFieldOfVisionRenderSide::kFanDepth);
    EXPECT_NEAR(eye[2], 0.0f + DravonFieldOfVision::kEyeHeight, 1e-5f);
    // The areas were sent again once the lower room was seen, before the
    // composition: only the upper room's two triangles are drawn.
    const DeviceDrawRecord& hidden = m_recorder.Draws[4].State;
    EXPECT_FALSE(hidden.Indexed);
    EXPECT_EQ(hidden.PrimitiveCount, 2u);
    // The configured dark colour is opaque: no blending.
    EXPECT_EQ(hidden.PipelineState, side.GetAreaState(GetDravonMainParams().m_darkColor.a < 255));
    const DeviceDrawRecord& composition = m_recorder.Draws[5].State;
    EXPECT_EQ(composition.PipelineState, side.GetCompositionState());
    EXPECT_EQ(composition.PrimitiveCount, 2u);
    ASSERT_FALSE(m_recorder.Constants.empty());
    const screentest::RecordedConstants& pixel = m_recorder.Constants.back();
    ASSERT_TRUE(pixel.PixelStage);
    float mapping[4] = {};
    std::memcpy(mapping, pixel.Bytes.data(), sizeof(mapping));
    EXPECT_FLOAT_EQ(mapping[0], 1.0f / float(Renderer().GetRenderSettings().renderWidth));
    EXPECT_FLOAT_EQ(mapping[1], 1.0f / float(Renderer().GetRenderSettings().renderHeight));

    // The next frame sends no areas and draws the one left.
    Frame();
    ASSERT_EQ(m_recorder.Draws.size(), 6u);
    EXPECT_EQ(m_recorder.Draws[4].State.PrimitiveCount, 2u);

    // A door someone peeps through: its timer runs by the frame's time
    // once a frame, however many dwellers look through it.
    OccluderRect door;
    door.MinX = 20.0f;
    door.MaxX = 20.2f;
    door.MaxZ = 2.5f;
    door.StateKey = 1;
    Scene->GetDynamicOccluders().Add(door);
    GameTimer& timer = GetGame().GetGameplayTimer();
    timer.Tick(0.25f);
    Frame();
    timer.Reset();
    EXPECT_FLOAT_EQ(Scene->GetDynamicOccluders().Last().Counter, 0.25f);
}

TEST_F(FieldOfVisionDrawing, ADarkColourSeenThroughBlendsAndOffTheVisionOnlyMarksWhereTheDwellersStand)
{
    BuildTwoRooms();
    AddDweller(10.0f, 4.0f, 3.0f);
    Vision().Enable(true, true);
    DravonMainParams& params = GetDravonMainParams();
    const HDRColor savedDark = params.m_darkColor;
    params.m_darkColor.a = 128;
    Frame();
    params.m_darkColor = savedDark;
    const DravonFieldOfVisionRenderSide& side = Vision()._GetRenderSide();
    ASSERT_EQ(m_recorder.Draws.size(), 3u) << "one fan, the lower room's quads, the composition";
    EXPECT_EQ(m_recorder.Draws[1].State.PipelineState, side.GetAreaState(true));
    EXPECT_NE(side.GetAreaState(true), side.GetAreaState(false));

    // Switched off: nothing is drawn, and a dweller that walks into the
    // lower room still marks it seen.
    Vision().Enable(false, false);
    Scene->GetDweller(0)->SetGlobalPosition(Vector(4.0f, 0.0f, 0.0f, 1.0f));
    Frame();
    EXPECT_TRUE(m_recorder.Draws.empty());
    EXPECT_TRUE(m_recorder.Phases.empty());
    EXPECT_TRUE(Scene->GetFloorAreas()[0].Seen);
    EXPECT_EQ(HiddenQuads(), 0u) << "switched off, no quads are kept";

    // Released resources draw nothing; made again they draw.
    Vision().Enable(true, true);
    Vision().ReleaseRenderResources();
    Renderer().FlushTasks(true);
    bool has = true;
    Call([&] { has = Vision()._GetRenderSide().HasResources(); });
    EXPECT_FALSE(has);
    Vision().InitRenderResources();
    Frame();
    EXPECT_FALSE(m_recorder.Draws.empty());
}

// Render thread: the mask target as 8-bit RGBA, rows from the top.
testsupport::RgbaImage ReadMask(RenderingDeviceDirectXPC& device)
{
    testsupport::RgbaImage image;
    const RenderingTexture* mask = device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetReduced0);
    if (mask == nullptr)
        return image;
    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, mask->GetGlTexture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<float> texels(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    image.width = static_cast<u32>(width);
    image.height = static_cast<u32>(height);
    image.pixels.resize(texels.size());
    for (size_t i = 0; i < texels.size(); ++i)
        image.pixels[i] = static_cast<u8>(std::lround(std::fmin(std::fmax(texels[i], 0.0f), 1.0f) * 255.0f));
    // Opaque, so that the picture shows the coverage in its colours.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

TEST_F(FieldOfVisionDrawing, TheMaskHoldsTheEyesRegionsTheRemoverAndTheHiddenAreas)
{
    BuildTwoRooms();
    Scene->AddFloorArea(FloorArea(BoundingBox4{Vector(12.5f, -2, 0, 1), Vector(15.5f, 2, 3, 1)}, 0));
    AddDweller(3.0f, 0.0f, 3.0f);
    Vision().AddRemoverBox(BoundingBox4{Vector(-1, -1, -1, 1), Vector(1, 1, 1, 1)},
                           []
                           {
                               Matrix placement;
                               placement.LoadTranslation(4.0f, 0.0f, 8.5f);
                               return placement;
                           }());
    Vision().Enable(true, true);
    DravonMainParams& params = GetDravonMainParams();
    const HDRColor savedDark = params.m_darkColor;
    params.m_darkColor = HDRColor(0, 0, 255, 255, 1.0f);
    Frame();
    params.m_darkColor = savedDark;
    testsupport::RgbaImage mask;
    Call([&] { mask = ReadMask(Renderer().GetDevice()); });
    ASSERT_GT(mask.width, 0u);
    // Seen (black) around the eye up to the floor and the wall, hidden
    // (white) beyond, the remover above the floor seen, and the unseen
    // areas (the upper room, the yard beyond the wall) in the dark colour
    // (blue).
    testsupport::ExpectMatchesGolden(mask, "tests/game/movement/goldens/vision-mask.png", 8, 12);
}
// Writing the game's vision with a switched-off one switches both of its
// sides off: the render side takes the new enabled copy and no hidden
// areas; its own remover boxes and resources stay. (A second vision that
// switched on would build drawing resources of its own on the render side,
// so the scratch vision here stays off.)
TEST_F(FieldOfVisionDrawing, ACopyOverTheGamesVisionSwitchesItsRenderSideToo)
{
    if (!Renderer().IsRunning())
        return;
    BuildTwoRooms();
    AddDweller(2.0f, 1.0f, 3.0f);
    Vision().Enable(true, true);
    Vision().AddRemoverBox(BoundingBox4{Vector(1, -1, 1, 1), Vector(2, 1, 2, 1)}, Matrix::ONE);
    Frame();
    ASSERT_EQ(HiddenQuads(), 1u);

    DravonFieldOfVision off;
    Vision() = off;
    Renderer().FlushTasks(true);
    bool enabled = true;
    size_t removers = 0;
    bool resources = false;
    Call(
        [&]
        {
            enabled = Vision()._GetRenderSide().IsEnabled();
            removers = Vision()._GetRenderSide().GetRemoverCount();
            resources = Vision()._GetRenderSide().HasResources();
        });
    EXPECT_FALSE(Vision().IsEnabled());
    EXPECT_FALSE(Vision().GetSecondFlag());
    EXPECT_FALSE(enabled);
    EXPECT_EQ(HiddenQuads(), 0u);
    EXPECT_EQ(removers, 1u);
    EXPECT_TRUE(resources);
}

} // namespace visiondrawingtest
