// The game's camera as the running program drives it: the frame update moves
// it, the render activates it and the renderer holds its matrices, so the
// game's screen/world conversions work on the live view.
#include "app/GameFakes.h"
#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "app/game/GameInputFrameServices.h"
#include "app/program/ShellFakes.h"
#include "audio/SoundEngine.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "renderer/VornexRenderer.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "support/RecordingSceneObserver.h"

#include <gtest/gtest.h>

#include <span>

using shellfakes::CallLog;
using shellfakes::Count;

namespace
{
void ExpectMatricesNear(const Matrix& actual, const Matrix& expected)
{
    for (i32 row = 0; row < 4; ++row)
    {
        EXPECT_NEAR(actual[row].x, expected[row].x, 1e-5f) << "row " << row;
        EXPECT_NEAR(actual[row].y, expected[row].y, 1e-5f) << "row " << row;
        EXPECT_NEAR(actual[row].z, expected[row].z, 1e-5f) << "row " << row;
        EXPECT_NEAR(actual[row].w, expected[row].w, 1e-5f) << "row " << row;
    }
}

// Notes what the renderer holds while the scene hooks run with the camera.
class CameraWatchingDelegate : public shellfakes::RecordingDelegate
{
public:
    using RecordingDelegate::RecordingDelegate;
    void RenderBeforeScene(BaseCamera* camera, u32 flags) override
    {
        RecordingDelegate::RenderBeforeScene(camera, flags);
        SceneCamera = camera;
        ViewAtScene = GetVornexRenderer().GetViewMatrix();
    }

    BaseCamera* SceneCamera = nullptr;
    Matrix ViewAtScene;
};

// A game object started as the program starts it (1280 x 720), with the frame
// services that update its own camera controller.
class GameCameraFrameTest : public ::testing::Test
{
protected:
    GameCameraFrameTest() : game(Collaborators())
    {
        fakes::SteppedClock::Ticks = 0;
        game.SetShellServices(&shell);
        game.SetFrameServices(&frameServices);
        game.Init(nullptr, 1280, 720, &delegate, nullptr, 0);
        controller = game.GetCameraController();
    }
    ~GameCameraFrameTest() override
    {
        game.Close();
        game.SetFrameServices(nullptr);
    }

    Game::Collaborators Collaborators()
    {
        return fakes::SteppedGameCollaborators(engine, network, profiler, triggers);
    }

    // A fixed view 40 up and 30 back, pitched down 50 degrees and turned 20.
    void LookDownAtTheGround()
    {
        VCBaseCameraSubcontroller* view = controller->AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
        view->SetPosition(Vector(5.0f, 40.0f, -30.0f, 1.0f));
        view->SetRotation(50.0f, 0.0f, 20.0f);
        controller->SetCurrentSubcontroller(view, 0.0f, 0);
    }

    void RunFrame()
    {
        fakes::SteppedClock::AdvanceSeconds(1.0 / 60.0);
        game.Update(true);
        EXPECT_TRUE(game.Render(false));
    }

    CallLog log;
    shellfakes::RecordingShell shell{log};
    CameraWatchingDelegate delegate{log};
    EngineClock engine;
    SimulationClock network;
    Profiler profiler;
    TriggerCheckQueue triggers;
    Game game;
    GameInputFrameServices frameServices{game};
    GameCameraController* controller = nullptr;
};

TEST_F(GameCameraFrameTest, AfterTheFirstFrameTheRendererHoldsTheLiveCamera)
{
    ASSERT_NE(controller, nullptr);
    LookDownAtTheGround();
    VornexRenderer& renderer = GetVornexRenderer();
    renderer.SetCameraValue(7.0f);

    RunFrame();

    const GameCameraControllerCamera& camera = controller->GetCamera();
    EXPECT_EQ(camera.GetViewportWidth(), 1280u);
    EXPECT_EQ(camera.GetViewportHeight(), 720u);
    ExpectMatricesNear(renderer.GetViewMatrix(), camera.GetViewMatrix());
    ExpectMatricesNear(renderer.GetProjectionMatrix(), camera.GetProjectionMatrix());
    EXPECT_NE(camera.GetViewMatrix(), Matrix::ONE);
    // The eye is where the update put it.
    EXPECT_NEAR(camera.GetInvViewMatrix()[3].x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera.GetInvViewMatrix()[3].y, 40.0f, 1e-3f);
    EXPECT_NEAR(camera.GetInvViewMatrix()[3].z, -30.0f, 1e-3f);
    EXPECT_EQ(renderer.GetCameraValue(), 0.0f); // shake factor 1 x no shake
    // The scene hooks receive the camera while the renderer holds its view.
    EXPECT_EQ(delegate.SceneCamera, &controller->GetCamera());
    ExpectMatricesNear(delegate.ViewAtScene, camera.GetViewMatrix());

    // Screen -> ground -> screen.
    const Vector ground(0.0f, 1.0f, 0.0f, 0.0f);
    for (const Vector& point :
         {Vector(0.5f, 0.5f, 0.0f, 0.0f), Vector(0.2f, 0.8f, 0.0f, 0.0f), Vector(0.9f, 0.35f, 0.0f, 0.0f)})
    {
        Vector world;
        ASSERT_TRUE(game.LoadScreenPointProjectedOnWorldPlane(point, ground, world));
        EXPECT_NEAR(world.y, 0.0f, 1e-3f);
        Vector back;
        game.WorldPositionToScreenPoint(world, back);
        EXPECT_NEAR(back.x, point.x, 1e-4f);
        EXPECT_NEAR(back.y, point.y, 1e-4f);
    }

    // The listener hovers at the controller's altitude over the ground point
    // in the middle of the screen.
    Vector centre;
    ASSERT_TRUE(game.LoadScreenPointProjectedOnWorldPlane(Vector(0.5f, 0.5f, 0.0f, 0.0f), ground, centre));
    const Matrix& listener = GetSoundEngine().GetListener();
    EXPECT_NEAR(listener[3].x, centre.x, 1e-3f);
    EXPECT_NEAR(listener[3].y, controller->GetSoundListenerAltitude(), 1e-3f);
    EXPECT_NEAR(listener[3].z, centre.z, 1e-3f);
}

TEST_F(GameCameraFrameTest, TheFrameHandsTheSceneItsCamerasFrustumAndGroundRectangle)
{
    // Whatever was there before (a test, the last frame) is replaced.
    GetVornexRenderer().SetMainCamera(MainSideCamera());
    LookDownAtTheGround();
    RunFrame();

    const MainSideCamera& seen = GetVornexRenderer().GetMainCamera();
    const std::span<const Vector, 6> frustum(seen.FrustumPlanes);
    const Vector ground(0.0f, 1.0f, 0.0f, 0.0f);
    const auto boxAround = [](const Vector& point)
    {
        BoundingBox4 box;
        box.min = Vector(point.x - 0.5f, point.y, point.z - 0.5f, 1.0f);
        box.max = Vector(point.x + 0.5f, point.y + 1.8f, point.z + 0.5f, 1.0f);
        return box;
    };
    // Where the screen's middle and corners meet the ground lies in the
    // frustum and in the ground rectangle.
    for (const Vector& screen :
         {Vector(0.5f, 0.5f, 0.0f, 0.0f), Vector(0.02f, 0.02f, 0.0f, 0.0f), Vector(0.98f, 0.02f, 0.0f, 0.0f),
          Vector(0.02f, 0.98f, 0.0f, 0.0f), Vector(0.98f, 0.98f, 0.0f, 0.0f)})
    {
        Vector world;
        ASSERT_TRUE(game.LoadScreenPointProjectedOnWorldPlane(screen, ground, world));
        EXPECT_TRUE(boxAround(world).IsInFrustum(frustum)) << screen.x << ", " << screen.y;
        EXPECT_GE(world.x, seen.FrustumBox.min.x) << screen.x << ", " << screen.y;
        EXPECT_LE(world.x, seen.FrustumBox.max.x) << screen.x << ", " << screen.y;
        EXPECT_GE(world.z, seen.FrustumBox.min.z) << screen.x << ", " << screen.y;
        EXPECT_LE(world.z, seen.FrustumBox.max.z) << screen.x << ", " << screen.y;
    }
    // Behind the eye, and beside the view, nothing is seen.
    EXPECT_FALSE(boxAround(Vector(5.0f, 0.0f, -60.0f, 1.0f)).IsInFrustum(frustum));
    Vector middle;
    ASSERT_TRUE(game.LoadScreenPointProjectedOnWorldPlane(Vector(0.5f, 0.5f, 0.0f, 0.0f), ground, middle));
    EXPECT_FALSE(boxAround(middle + Vector(300.0f, 0.0f, 0.0f, 0.0f)).IsInFrustum(frustum));
    // Camera-facing drawing turns towards the eye.
    EXPECT_NEAR(seen.InverseView[3].x, 5.0f, 1e-3f);
    EXPECT_NEAR(seen.InverseView[3].y, 40.0f, 1e-3f);
    EXPECT_NEAR(seen.InverseView[3].z, -30.0f, 1e-3f);
}

TEST_F(GameCameraFrameTest, TheViewportFollowsTheClientArea)
{
    LookDownAtTheGround();
    RunFrame();
    game.Resize(false, 800, 600, true);
    RunFrame();

    const GameCameraControllerCamera& camera = controller->GetCamera();
    EXPECT_EQ(camera.GetViewportWidth(), 800u);
    EXPECT_EQ(camera.GetViewportHeight(), 600u);
    const Matrix& projection = GetVornexRenderer().GetProjectionMatrix();
    EXPECT_NEAR(projection[1].y / projection[0].x, 800.0f / 600.0f, 1e-4f);
}

TEST_F(GameCameraFrameTest, WithoutAViewOnlyThePresentRuns)
{
    struct Case
    {
        const char* name;
        bool withoutCamera;
    };
    for (const Case& c : {Case{"no client area", false}, Case{"no camera", true}})
    {
        game.Resize(false, c.withoutCamera ? 1280 : 0, c.withoutCamera ? 720 : 0, true);
        if (c.withoutCamera)
        {
            game.Close();
            ASSERT_EQ(game.GetCameraController(), nullptr) << c.name;
        }
        log.clear();
        testsupport::RecordingSceneObserver scene;
        EXPECT_TRUE(game.Render(false)) << c.name;
        EXPECT_EQ(scene.OpenedPasses, 0u) << c.name << ": no scene pass";
        EXPECT_EQ(Count(log, "UI"), 0) << c.name;
        EXPECT_EQ(Count(log, "Present"), 1) << c.name;
    }
}
} // namespace
