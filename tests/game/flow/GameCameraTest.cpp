/*
 * Checks a DravonGameCamera on the game's own camera controller, from its set-up through zoom,
 * pushes, drags and follows to the mapping from screen to ground. The fixture first fixes the
 * camera parameters, then builds the controller at 1280 x 720 and sets a camera up on it; a test
 * that needs a camera box starts the scene itself. Parameters, clocks, pause flag and window size
 * are shared game state, so the helpers restore or reset them. Time passes in Stage.Frame, and
 * Camera.Update then acts on it. ScreenToWorld answers from the controller's matrices, so a moved
 * camera needs Stage.Refresh first, except where that lag is itself under test.
 */
#include "GameCameraStage.h"

#include "app/camera/GameCameraControllerCamera.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "support/LogCapture.h"
#include "ui/UIReferenceSize.h"

#include <cmath>

// The game camera on the game's real camera controller: its set-up, the
// widescreen rule, zoom, animations, edge push, drag, panning and follow.
namespace gamecameratest
{
constexpr float kPi = 3.14159265358979f;
// The fixed start of the notice; the ratio that follows varies with the window, so the tests
// search for this part and check the number separately.
constexpr const char* kWidescreenLine = "Limiting max FOV (max zoom out) for widescreen - ratio is";

// The camera's main-parameter keys at the values the tests count with
// (whatever configuration an earlier test loaded), put back afterwards.
struct CameraKeys
{
    // The initialiser copies the present values before the body overwrites them; the other way
    // round the destructor would put the test values back.
    CameraKeys() : saved(Copy(Params()))
    {
        Keys defaults;
        Apply(defaults);
    }
    ~CameraKeys() { Apply(saved); }
    CameraKeys(const CameraKeys&) = delete;
    CameraKeys& operator=(const CameraKeys&) = delete;

    static DravonMainParams& Params() { return GetDravonMainParams(); }

    // The initialisers are the test values. They give easy numbers: zoom 0 is 50 degrees and zoom
    // 1 is 30, so a whole zoom spans 20 degrees and the default 40 lies at zoom 0.5. wideFov
    // equals maxFov, so a wide window changes nothing until a test lowers it.
    struct Keys
    {
        float fov = 40.0f;
        float minFov = 30.0f;
        float maxFov = 50.0f;
        float wideFov = 50.0f;
        float height = 25.0f;
        float nearPlane = 10.0f;
        float farPlane = 2000.0f;
        float lerpSpeed = 200.0f;
        float damping = 1.0f;
        float horizontalSpeed = 10.0f;
        float verticalSpeed = 10.0f;
        Vector gamepadOffset{0.0f, 0.0f, 4.0f, 0.0f};
        float gamepadRange = 5.0f;
    };
    // Copy and Apply must name the same fields as Keys. A parameter that is set but not copied
    // would not get its earlier value back and would leak into later tests.
    static Keys Copy(const DravonMainParams& p)
    {
        Keys keys;
        keys.fov = p.m_cameraFOV;
        keys.minFov = p.m_cameraMinFOV;
        keys.maxFov = p.m_cameraMaxFOV;
        keys.wideFov = p.m_cameraMaxWidescreenFOV;
        keys.height = p.m_cameraHeight;
        keys.nearPlane = p.m_cameraNearPlane;
        keys.farPlane = p.m_cameraFarPlane;
        keys.lerpSpeed = p.m_cameraZoomLerpSpeed;
        keys.damping = p.m_cameraDamping;
        keys.horizontalSpeed = p.m_horizontalCameraMoveSpeed;
        keys.verticalSpeed = p.m_verticalCameraMoveSpeed;
        keys.gamepadOffset = p.m_gamepadCameraOffset;
        keys.gamepadRange = p.m_gamepadCameraLookRange;
        return keys;
    }
    static void Apply(const Keys& keys)
    {
        DravonMainParams& p = Params();
        p.m_cameraFOV = keys.fov;
        p.m_cameraMinFOV = keys.minFov;
        p.m_cameraMaxFOV = keys.maxFov;
        p.m_cameraMaxWidescreenFOV = keys.wideFov;
        p.m_cameraHeight = keys.height;
        p.m_cameraNearPlane = keys.nearPlane;
        p.m_cameraFarPlane = keys.farPlane;
        p.m_cameraZoomLerpSpeed = keys.lerpSpeed;
        p.m_cameraDamping = keys.damping;
        p.m_horizontalCameraMoveSpeed = keys.horizontalSpeed;
        p.m_verticalCameraMoveSpeed = keys.verticalSpeed;
        p.m_gamepadCameraOffset = keys.gamepadOffset;
        p.m_gamepadCameraLookRange = keys.gamepadRange;
    }

    Keys saved;
};

// Each test gets a new controller and a new camera, but no running scene. Zoom changes are refused
// without one, so the zoom tests begin with Stage.StartScene.
class GameCamera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pause flag belongs to the shared delegate, not to the fixture, and would freeze the
        // zoom animations if it were still up; it is lowered here and again in TearDown.
        GetDravonGameDelegate().SetPauseFlag(false);
        Camera.Setup();
        // Setup makes the camera's subcontroller current; the refresh then computes the matrices
        // from it, so a test may call ScreenToWorld straight away.
        Stage.Refresh();
    }
    void TearDown() override { GetDravonGameDelegate().SetPauseFlag(false); }

    // Asks the camera on every call instead of keeping a pointer, so the answer still fits after a
    // test has called Setup again.
    VCRTSCameraSubcontroller& Rts()
    {
        VCRTSCameraSubcontroller* rts = Camera.GetSubcontroller();
        EXPECT_NE(rts, nullptr);
        return *rts;
    }
    // Half the width and half the depth of the ground the view sees.
    Vector HalfView()
    {
        // The screen runs from (0, 0) to (1, 1), so the two opposite corners on the plane y 0 span
        // the whole view. Taking their difference removes the camera's position; what remains
        // depends on height, field of view and aspect.
        const Vector corner = DravonGameCamera::ScreenToWorld(Vector(1.0f, 1.0f, 0.0f, 0.0f), 0.0f);
        const Vector origin = DravonGameCamera::ScreenToWorld(Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
        return Vector(0.5f * (corner.x - origin.x), 0.0f, 0.5f * (corner.z - origin.z), 0.0f);
    }

    // Members are built in this order and destroyed in reverse. The parameters are therefore fixed
    // before the controller and the camera exist, and the camera goes before the stage destroys
    // the controller.
    CameraKeys Keys;
    GameCameraStage Stage{1280, 720};
    // A camera of the test's own: its widescreen notice not yet written.
    DravonGameCamera Camera;
};

TEST_F(GameCamera, SetupMakesItsSubcontrollerCurrentAndTakesTheMainParameters)
{
    const DravonMainParams& params = GetDravonMainParams();
    // The zoom of 0.5 expected below rests on these three values: (50 - 40) / (50 - 30) = 0.5. If
    // they differ, the test stops here instead of failing on the derived numbers.
    ASSERT_EQ(params.m_cameraFOV, 40.0f);
    ASSERT_EQ(params.m_cameraMinFOV, 30.0f);
    ASSERT_EQ(params.m_cameraMaxFOV, 50.0f);
    GameCameraController& controller = Stage.Controller();
    const Vector background = controller.GetCamera().GetBackgroundColor();

    // Moves the state away from its defaults first, so that the checks after the second Setup show
    // a real reset and not values that were untouched since the fixture's own Setup.
    Camera.SetBlocked(true);
    Camera.SetGamepadCameraUnlocked(true);
    Camera.SetVerticalFocusOffset(3.0f);
    Camera.StartZoomAnimation(0.2f, kDravonZoomCurveSquare, 4.0f);
    Camera.Setup();

    EXPECT_FLOAT_EQ(Camera.GetZoom(), 0.5f);
    EXPECT_EQ(Camera.GetTargetFieldOfView(), 40.0f);
    EXPECT_EQ(Camera.GetZoomLerpSpeed(), params.m_cameraZoomLerpSpeed);
    EXPECT_FALSE(Camera.IsBlocked());
    EXPECT_FALSE(Camera.IsMoving());
    EXPECT_FALSE(Camera.IsGamepadCameraUnlocked());
    EXPECT_EQ(Camera.GetVerticalFocusOffset(), 0.0f);
    EXPECT_EQ(Camera.GetZoomCurve(), kDravonZoomCurveNone);
    EXPECT_EQ(Camera.GetZoomDuration(), 0.0f);
    EXPECT_EQ(Camera.GetZoomElapsed(), 0.0f);
    EXPECT_EQ(Camera.GetZoomTarget(), 1.0f);

    VCRTSCameraSubcontroller& rts = Rts();
    EXPECT_EQ(controller.GetCurrentSubcontroller(), &rts);
    EXPECT_EQ(rts.GetGlobalOffset(), Vector(0.0f, params.m_cameraHeight, 0.0f, 0.0f));
    EXPECT_EQ(rts.GetFOV(), 40.0f);
    EXPECT_EQ(rts.GetDamping(), params.m_cameraDamping);
    EXPECT_EQ(controller.GetCamera().GetZNear(), params.m_cameraNearPlane);
    EXPECT_EQ(controller.GetCamera().GetZFar(), params.m_cameraFarPlane);
    EXPECT_EQ(controller.GetSoundListenerAltitude(), 10.0f);
    // Setup clears the fourth component of the background colour and leaves the other three as
    // they were.
    const Vector cleared = controller.GetCamera().GetBackgroundColor();
    EXPECT_EQ(cleared, Vector(background.x, background.y, background.z, 0.0f));
    // Turned 90 degrees about x: the camera looks straight down, z up the
    // screen, and its matrices are up to date: the screen's centre is the
    // ground below it.
    EXPECT_EQ(controller.GetCameraPosition(), Vector(0.0f, params.m_cameraHeight, 0.0f, 1.0f));
    const Vector centre = DravonGameCamera::ScreenToWorld(Vector(0.5f, 0.5f, 0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-3f);
    // Screen y grows upwards: the middle of the top border is y 1 and must meet the ground at a
    // larger z than the centre does.
    const Vector top = DravonGameCamera::ScreenToWorld(Vector(0.5f, 1.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_GT(top.z, 1.0f);
}

TEST_F(GameCamera, TheWidestViewNarrowsFromTheWidescreenRatioOnAndSaysSoOnce)
{
    // Set without another Setup, because the limit is read from the parameters at each call. 45
    // differs from the usual 50, which makes the narrowing visible.
    CameraKeys::Params().m_cameraMaxWidescreenFOV = 45.0f;
    struct Case
    {
        u32 width;
        u32 height;
        float widest;
    };
    // The order counts. 2560 / 1080 = 2.370370 is the first wide ratio and so the one the notice
    // must carry; 2090 x 900 and 3440 x 1440 come later and must add no second notice. On either
    // side of the limit, 2089 / 900 = 2.3211 keeps 50 degrees while 2090 / 900 = 2.3222 already
    // gets 45. The ordinary sizes in between show that the limit goes back to 50.
    const Case cases[] = {
        {1920, 1080, 50.0f},
        {2560, 1080, 45.0f},
        {2089, 900, 50.0f},
        // 2.3222222... exactly as the window can have it.
        {2090, 900, 45.0f},
        {1280, 720, 50.0f},
        {3440, 1440, 45.0f},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        GetGame().SetClientSize(c.width, c.height);
        EXPECT_EQ(Camera.GetMaxFieldOfView(), c.widest);
        // Read again on every call.
        EXPECT_FLOAT_EQ(Camera.FieldOfViewForZoom(0.0f), c.widest);
        EXPECT_FLOAT_EQ(Camera.FieldOfViewForZoom(1.0f), 30.0f);
        EXPECT_FLOAT_EQ(Camera.ZoomForFieldOfView(c.widest), 0.0f);
    }
    ASSERT_EQ(log.Count(kWidescreenLine), 1) << log.All();
    for (const LogCapture::Line& line : log.Snapshot())
    {
        // Other messages may have been captured as well; the checks below apply to the notice
        // alone.
        if (line.text.find(kWidescreenLine) == std::string::npos)
            continue;
        EXPECT_EQ(line.severity, 0);
        EXPECT_EQ(line.channel, 0);
        EXPECT_NE(line.text.find("ratio is 2.370370"), std::string::npos) << line.text;
    }

    // A camera that never saw a wide window says nothing.
    LogCapture quiet;
    DravonGameCamera narrow;
    GetGame().SetClientSize(1920, 1080);
    narrow.Setup();
    EXPECT_EQ(narrow.GetMaxFieldOfView(), 50.0f);
    EXPECT_FALSE(quiet.Contains(kWidescreenLine));
}

TEST_F(GameCamera, ARangeOfNoWidthMapsToZoomZero)
{
    // With the maximum at 50 too, the range is 50 - 50 = 0 and a plain division by it would have
    // no usable result. Zoom 0 is the agreed answer, even for 35 degrees, which lies outside the
    // range. The way back is harmless: any share of a zero range is still 50.
    CameraKeys::Params().m_cameraMinFOV = 50.0f;
    CameraKeys::Params().m_cameraFOV = 50.0f;
    Camera.Setup();
    EXPECT_EQ(Camera.GetZoom(), 0.0f);
    EXPECT_EQ(Camera.ZoomForFieldOfView(35.0f), 0.0f);
    EXPECT_EQ(Camera.FieldOfViewForZoom(0.7f), 50.0f);
    Stage.StartScene(-100.0f, 100.0f, -100.0f, 100.0f);
    Camera.ResetZoom();
    EXPECT_EQ(Camera.GetZoom(), 0.0f);
    EXPECT_EQ(Camera.GetTargetFieldOfView(), 50.0f);
}

TEST_F(GameCamera, ZoomByStaysWithinItsLimitsAndTheTargetTrailsOneStep)
{
    Stage.StartScene(-100.0f, 100.0f, -100.0f, 100.0f);
    struct Case
    {
        float from;
        float step;
        float zoom;
    };
    // ZoomBy keeps to 0.1..1: 0.9 + 0.2 = 1.1 becomes 1, and 0.2 - 0.5 = -0.3 becomes 0.1. SetZoom
    // does reach 0, as the last case shows; from there even a step of 0.05 lands on 0.1, because
    // the sum is below the lower limit.
    const Case cases[] = {
        {0.9f, 0.2f, 1.0f}, {1.0f, 0.2f, 1.0f}, {0.5f, -0.3f, 0.2f}, {0.2f, -0.5f, 0.1f}, {0.0f, 0.05f, 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.step);
        Camera.SetZoom(c.from, false);
        ASSERT_FLOAT_EQ(Camera.GetZoom(), c.from);
        Camera.ZoomBy(c.step);
        EXPECT_FLOAT_EQ(Camera.GetZoom(), c.zoom);
        // The target belongs to the zoom before the step. From 0.9 by 0.2 the zoom is 1, yet the
        // target is 50 - 0.9 * 20 = 32 degrees and not 30.
        EXPECT_FLOAT_EQ(Camera.GetTargetFieldOfView(), Camera.FieldOfViewForZoom(c.from));
    }
    // Two steps in a row: the second's target is the first's zoom.
    Camera.SetZoom(0.9f, false);
    Camera.ZoomBy(0.2f);
    Camera.ZoomBy(0.2f);
    EXPECT_FLOAT_EQ(Camera.GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(Camera.GetTargetFieldOfView(), 30.0f);
}

TEST_F(GameCamera, TheFieldOfViewApproachesItsTargetEveryUpdate)
{
    Stage.StartScene(-100.0f, 100.0f, -100.0f, 100.0f);
    Camera.SetZoom(1.0f, false);
    EXPECT_EQ(Rts().GetFOV(), 40.0f) << "not at once";
    // The frame comes before the update, since the update takes the elapsed time from the game's
    // clocks.
    Stage.Frame(0.01f);
    Camera.Update();
    // The share of the old value that is left after the frame: 0.98 to the power 0.01 * 200 = 2 is
    // 0.9604, so the field of view becomes 0.9604 * 40 + 0.0396 * 30 = 39.604. With the time in
    // the exponent, two short frames end where one long frame of the same total would.
    const float k = std::pow(0.98f, 0.01f * Camera.GetZoomLerpSpeed());
    EXPECT_NEAR(Rts().GetFOV(), k * 40.0f + (1.0f - k) * 30.0f, 1e-4f);
    Camera.SetZoom(0.5f, true);
    EXPECT_EQ(Rts().GetFOV(), 40.0f) << "at once";
}

TEST_F(GameCamera, ChangesAreRefusedWithoutASceneWhileBlockedOrWhileMoving)
{
    // No scene: no field of view can be applied; panning skips the edge test.
    Camera.SetZoom(0.9f, true);
    EXPECT_FLOAT_EQ(Camera.GetZoom(), 0.5f);
    EXPECT_FALSE(Camera.CanApplyFieldOfView(40.0f));
    Camera.PanRight();
    EXPECT_EQ(Rts().GetVelocity(),
              Vector(GetDravonMainParams().m_horizontalCameraMoveSpeed, 0.0f, 0.0f, 1.0f));

    Stage.StartScene(-100.0f, 100.0f, -100.0f, 100.0f);
    // The pan above left a velocity behind; it must go, or the check that blocked pans set none
    // would fail.
    Rts().SetVelocity(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    const Vector look(0.0f, 0.0f, 0.0f, 0.0f);
    Entity* target = Stage.AddMarker();

    // Blocked: zoom, pans, drag and an unforced follow do nothing.
    Camera.SetBlocked(true);
    // Unblocked, these two would take the zoom to 0.7 and then to 0.9.
    Camera.ZoomBy(0.2f);
    Camera.SetZoom(0.9f, true);
    EXPECT_FLOAT_EQ(Camera.GetZoom(), 0.5f);
    Camera.PanUp();
    Camera.PanDown();
    Camera.PanLeft();
    Camera.PanRight();
    EXPECT_EQ(Rts().GetVelocity(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Camera.Drag(Vector(1.0f, 0.0f, 1.0f, 0.0f));
    Camera.FollowEntity(target, look, 0.0f, false);
    EXPECT_EQ(Rts().GetDriveState(), kDriveNone);
    // A forced follow, MoveTo and SetPosition act.
    Camera.FollowEntity(target, look, 0.0f, true);
    EXPECT_EQ(Rts().GetDriveState(), kDriveTimed);
    Camera.SetPosition(Vector(4.0f, 0.0f, 2.0f, 1.0f));
    EXPECT_EQ(Camera.GetPosition(), Vector(4.0f, 0.0f, 2.0f, 1.0f));
    // A duration of 0 jumps at once, so no move is left running afterwards. Only x and z are taken
    // from the argument: its y of 9 is replaced by the present 0, and its w of 0 comes out as 1.
    Camera.MoveTo(Vector(7.0f, 9.0f, -3.0f, 0.0f), 0.0f, 0);
    EXPECT_EQ(Camera.GetPosition(), Vector(7.0f, 0.0f, -3.0f, 1.0f)) << "its height kept";
    EXPECT_FALSE(Camera.IsMoving());

    // Moving: a timed MoveTo runs until the drive is over.
    Camera.SetBlocked(false);
    Camera.MoveTo(Vector(10.0f, 0.0f, 0.0f, 1.0f), 1.0f, 1);
    EXPECT_TRUE(Camera.IsMoving());
    Camera.SetZoom(0.9f, true);
    EXPECT_FLOAT_EQ(Camera.GetZoom(), 0.5f);
    Camera.PanUp();
    EXPECT_EQ(Rts().GetDriveState(), kDriveTimed);
    Camera.Drag(Vector(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Rts().GetDriveState(), kDriveTimed);
    // Half of the one-second move. The next frame brings the total to 1.1 seconds, past its end,
    // and the update after it is where IsMoving is seen to turn false.
    Stage.Frame(0.5f);
    Camera.Update();
    EXPECT_TRUE(Camera.IsMoving());
    Stage.Frame(0.6f);
    Camera.Update();
    EXPECT_FALSE(Camera.IsMoving());
    EXPECT_NEAR(Camera.GetPosition().x, 10.0f, 1e-4f);
    Camera.SetZoom(0.9f, true);
    EXPECT_FLOAT_EQ(Camera.GetZoom(), 0.9f);
}

TEST_F(GameCamera, EachCurveAnimatesTheZoomToItsEndAndThePauseFlagFreezesIt)
{
    Stage.StartScene(-100.0f, 100.0f, -100.0f, 100.0f);
    EXPECT_EQ(DravonGameCamera::ApplyCurve(kDravonZoomCurveLinear, 0.25f), 0.25f);
    EXPECT_EQ(DravonGameCamera::ApplyCurve(kDravonZoomCurveSquare, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(DravonGameCamera::ApplyCurve(kDravonZoomCurveInvertedSquare, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(DravonGameCamera::ApplyCurve(kDravonZoomCurveHalfSine, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(DravonGameCamera::ApplyCurve(kDravonZoomCurveHalfSine, 0.25f),
                    0.5f - 0.5f * std::cos(0.25f * kPi));
    EXPECT_EQ(DravonGameCamera::ApplyCurve(kDravonZoomCurveFollowTarget, 0.3f), 0.3f);
    EXPECT_EQ(DravonGameCamera::ApplyCurve(kDravonZoomCurveNone, 0.3f), 0.3f);

    // Relies on the curves from linear to follow-target having consecutive values.
    // kDravonZoomCurveNone stands for no animation and is checked above through ApplyCurve alone.
    for (i32 curve = kDravonZoomCurveLinear; curve <= kDravonZoomCurveFollowTarget; ++curve)
    {
        SCOPED_TRACE(testing::Message() << "curve " << curve);
        // Every round must start from zoom 0.5, the start value that the expected zooms below are
        // counted from.
        Camera.ResetZoom();
        Camera.SetBlocked(true);
        Camera.StartZoomAnimation(1.0f, curve, 2.0f);
        EXPECT_EQ(Camera.GetZoomStart(), 0.5f);
        // The pause flag holds it.
        GetDravonGameDelegate().SetPauseFlag(true);
        // The clocks do move on here, but a paused update must not add the time. Otherwise the
        // steps below would begin at 0.5 seconds instead of 0.
        Stage.Frame(0.5f);
        Camera.Update();
        EXPECT_EQ(Camera.GetZoomElapsed(), 0.0f);
        EXPECT_FLOAT_EQ(Camera.GetZoom(), 0.5f);
        GetDravonGameDelegate().SetPauseFlag(false);

        // Steps at 0, 0.5, 1 and 1.5 seconds of it, blocked or not.
        float last = 0.5f;
        for (int step = 0; step < 4; ++step)
        {
            // An update applies the curve at the time already elapsed and then adds the frame, so
            // the first one still shows t 0. The four updates give t = 0, 0.25, 0.5 and 0.75 of
            // the 2 seconds; on the linear curve the zoom reads 0.5, 0.625, 0.75 and 0.875.
            const float t = 0.25f * static_cast<float>(step);
            Stage.Frame(0.5f);
            Camera.Update();
            EXPECT_FLOAT_EQ(Camera.GetZoom(), 0.5f + 0.5f * DravonGameCamera::ApplyCurve(curve, t)) << step;
            EXPECT_FLOAT_EQ(Camera.GetTargetFieldOfView(), Camera.FieldOfViewForZoom(Camera.GetZoom()));
            EXPECT_GE(Camera.GetZoom(), last);
            last = Camera.GetZoom();
        }
        // The fourth frame brings the elapsed time to 4 * 0.5 = 2 seconds, the whole duration, and
        // the same update ends the animation.
        EXPECT_EQ(Camera.GetZoomCurve(), kDravonZoomCurveNone) << "done at 2 seconds";
        EXPECT_TRUE(Camera.IsBlocked());
        Camera.SetBlocked(false);
    }
}

TEST_F(GameCamera, ZoomingOutOverASceneSmallerThanTheViewPushesFromEveryEdgeAndHoldsTheDrag)
{
    // The view at the default height sees about 32 by 18: far more than
    // the box of 10 by 6.
    Stage.StartScene(-5.0f, 5.0f, -3.0f, 3.0f);
    const DravonMainParams& params = GetDravonMainParams();
    // The target goes from 40 to 50 degrees, a change large enough for the edge test. All four
    // edges are in view, and each push replaces the one before on its axis instead of adding to
    // it; a sum would cancel to 0. The top and the right edge come last, so both components end up
    // negative.
    Camera.SetZoom(0.0f, false);
    EXPECT_TRUE(Camera.IsEdgePushed());
    EXPECT_FLOAT_EQ(Camera.GetZoom(), 0.0f);
    // The bottom, then the top edge; the left, then the right one.
    EXPECT_EQ(Rts().GetVelocity(),
              Vector(-params.m_horizontalCameraMoveSpeed, 0.0f, -params.m_verticalCameraMoveSpeed, 1.0f));

    Camera.Drag(Vector(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Rts().GetDriveState(), kDriveNone) << "no drag while pushed";

    // A change of less than 5 degrees pushes nothing and lets the drag go.
    Rts().SetVelocity(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // Zoom 0.1 means 50 - 0.1 * 20 = 48 degrees, which is 2 away from the previous target. The
    // velocity was cleared just before, so a new push would show.
    Camera.SetZoom(0.1f, false);
    EXPECT_FALSE(Camera.IsEdgePushed());
    EXPECT_EQ(Rts().GetVelocity(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Camera.Drag(Vector(1.0f, 0.0f, 0.5f, 0.0f));
    // The drag is accepted and a drive starts, even though its target is the place where the
    // camera already stands.
    EXPECT_EQ(Rts().GetDriveState(), kDriveExponential);
    // Both edges it moves towards are in view: it stays.
    EXPECT_EQ(Rts().GetDriveTarget(), Vector(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(GameCamera, DragAndPansStopAtTheEdgesInView)
{
    // The view at (0, 0) sees about 16 either side and 9 up and down; the
    // box reaches 20 right and 5 up, 100 left and down.
    Stage.StartScene(-100.0f, 20.0f, -100.0f, 5.0f);
    Stage.Refresh();
    const DravonMainParams& params = GetDravonMainParams();

    // Too long a step in one call is dropped whole, not shortened: no drive starts at all.
    Camera.Drag(Vector(10.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Rts().GetDriveState(), kDriveNone) << "a jump of the pointer";
    // Up: the top edge is seen from the dragged place, so only x moves;
    // right: the right edge is not seen yet from x 2.
    Camera.Drag(Vector(2.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Rts().GetDriveState(), kDriveExponential);
    // The axes are judged separately. Up, 0 + 1 + 9 = 10 is beyond the top edge at 5, so z stays
    // 0; right, 0 + 2 + 16 = 18 is still short of 20, so x moves to 2.
    EXPECT_EQ(Rts().GetDriveTarget(), Vector(2.0f, 0.0f, 0.0f, 1.0f));
    Camera.Drag(Vector(-2.0f, 0.0f, -1.0f, 0.0f));
    // Counted from the camera's position, still (0, 0) because no frame has passed, and not from
    // the previous drag's target; from there x would come to 0.
    EXPECT_EQ(Rts().GetDriveTarget(), Vector(-2.0f, 0.0f, -1.0f, 1.0f));

    // The pan is a pointer to a member function, so one loop can run the four directions through
    // the same check.
    struct Case
    {
        const char* what;
        void (DravonGameCamera::*pan)();
        Vector velocity;
    };
    const Case cases[] = {
        {"up: the top edge is in view", &DravonGameCamera::PanUp, Vector(0.0f, 0.0f, 0.0f, 0.0f)},
        {"down", &DravonGameCamera::PanDown, Vector(0.0f, 0.0f, -params.m_verticalCameraMoveSpeed, 1.0f)},
        {"left", &DravonGameCamera::PanLeft, Vector(-params.m_horizontalCameraMoveSpeed, 0.0f, 0.0f, 1.0f)},
        {"right", &DravonGameCamera::PanRight, Vector(params.m_horizontalCameraMoveSpeed, 0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared before each pan, because a pan that is refused leaves the velocity alone and
        // would otherwise show the previous case's value.
        Rts().SetVelocity(Vector(0.0f, 0.0f, 0.0f, 0.0f));
        (Camera.*c.pan)();
        EXPECT_EQ(Rts().GetVelocity(), c.velocity);
    }
    // From x 10 the right edge is in view too.
    Camera.SetPosition(Vector(10.0f, 0.0f, -50.0f, 1.0f));
    // Brings the matrices to the new place before the pan looks for the edge: 10 + 16 = 26 is now
    // beyond the right edge at 20. At z -50 the top and bottom edges stay out of view.
    Stage.Refresh();
    Camera.PanRight();
    EXPECT_EQ(Rts().GetVelocity(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(GameCamera, FollowKeepsTheViewInsideTheSceneAndTheLowerEdgeWinsOnANarrowOne)
{
    const DravonMainParams& params = GetDravonMainParams();
    Stage.StartScene(-100.0f, 100.0f, -50.0f, 50.0f);
    // Measured once, before any follow. No frame runs in this test, so camera and field of view
    // stay put and the size holds for all cases.
    const Vector half = HalfView();
    ASSERT_GT(half.x, 10.0f);
    ASSERT_GT(half.z, 5.0f);
    Entity* dweller = Stage.AddMarker();

    struct Case
    {
        const char* what;
        Vector at;
        Vector look;
        float offset;
        float x;
        float z;
    };
    const float range = params.m_gamepadCameraLookRange;
    const Vector lift = params.m_gamepadCameraOffset;
    // The target is the entity's place plus the fixed offset plus look times range, then held half
    // a view inside the box. Inside: x = 10 + 0 + 1 * 5 = 15 and z = -5 + 4 = -1. With the focus
    // offset: z = 4 + (0.5 + 1) * 5 = 11.5. Past the top: 49 + 4 = 53 is cut to 50 less half the
    // view's depth.
    const Case cases[] = {
        {"inside", Vector(10.0f, 3.0f, -5.0f, 1.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f), 0.0f,
         10.0f + lift.x + range, -5.0f + lift.z},
        {"the focus offset adds to the look's z", Vector(0.0f, 0.0f, 0.0f, 1.0f),
         Vector(0.0f, 0.0f, 0.5f, 0.0f), 1.0f, lift.x, lift.z + 1.5f * range},
        {"past the right and the top", Vector(99.0f, 0.0f, 49.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f,
         100.0f - half.x, 50.0f - half.z},
        {"past the left and the bottom", Vector(-99.0f, 0.0f, -60.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 0.0f),
         0.0f, -100.0f + half.x, -50.0f + half.z},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dweller->SetGlobalPosition(c.at);
        Camera.SetVerticalFocusOffset(c.offset);
        Camera.FollowEntity(dweller, c.look, 0.0f, false);
        EXPECT_EQ(Rts().GetDriveState(), kDriveTimed);
        EXPECT_NEAR(Rts().GetDriveTarget().x, c.x, 1e-3f);
        // The entity's own height does not count: the first case stands at y 3 and still gives the
        // offset's y.
        EXPECT_NEAR(Rts().GetDriveTarget().y, lift.y, 1e-3f) << "on the ground";
        EXPECT_NEAR(Rts().GetDriveTarget().z, c.z, 1e-3f);
    }
    Camera.SetGamepadCameraUnlocked(true);
    // The loop left a timed drive running. It has to be stopped first, or an ignored follow could
    // not be told from one that acted.
    Rts().StopPositionDrive();
    Camera.FollowEntity(dweller, Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f, false);
    EXPECT_EQ(Rts().GetDriveState(), kDriveNone) << "unlocked";
}

TEST_F(GameCamera, FollowOnASceneNarrowerThanTheViewStandsHalfAViewFromItsLowerEdge)
{
    // The box is 8 by 4 and the view about 32 by 18, so both limits cannot hold. In x the upper
    // one asks for 4 - 16 = -12 and the lower one for -4 + 16 = 12; the lower decides, and the
    // entity's own place no longer matters.
    Stage.StartScene(-4.0f, 4.0f, -2.0f, 2.0f);
    const Vector half = HalfView();
    Entity* dweller = Stage.AddMarker();
    dweller->SetGlobalPosition(Vector(3.0f, 0.0f, 1.0f, 1.0f));
    Camera.FollowEntity(dweller, Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f, false);
    EXPECT_NEAR(Rts().GetDriveTarget().x, -4.0f + half.x, 1e-3f);
    EXPECT_NEAR(Rts().GetDriveTarget().z, -2.0f + half.z, 1e-3f);
}

TEST_F(GameCamera, ScreenToWorldMeetsThePlaneAlongTheViewRay)
{
    Camera.SetPosition(Vector(3.0f, 0.0f, -2.0f, 1.0f));
    Stage.Refresh();
    const float height = GetDravonMainParams().m_cameraHeight;
    const float aspect = 1280.0f / 720.0f;
    // The controller's camera does not use the 40 degrees as they stand but adapts them to the
    // window's aspect. The expected sizes must take the same step to match the matrices.
    const float fov = GameCameraControllerCamera::EffectiveFov(
        40.0f, aspect, UIReferenceSize::Width / UIReferenceSize::Height);
    // Looking straight down, half the visible depth is the height times the tangent of half the
    // vertical angle; the width follows from the aspect.
    const float halfDepth = height * std::tan(0.5f * fov * kPi / 180.0f);
    const float halfWidth = halfDepth * aspect;
    struct Case
    {
        const char* what;
        Vector screen;
        float plane;
        Vector expected;
    };
    // The first case also puts 7 and 3 in the screen point's z and w, which must not matter. The
    // raised plane lies at 0.4 * 25 = 10, leaving 15 of the 25 units of distance, so the view
    // there is 0.6 as wide. The plane above the camera is at 30, a distance of 5; the ray still
    // runs forwards, down to 25 - 5 = 20.
    const Case cases[] = {
        {"the centre", Vector(0.5f, 0.5f, 7.0f, 3.0f), 0.0f, Vector(3.0f, 0.0f, -2.0f, 1.0f)},
        {"the top right: x and z grow with the screen's", Vector(1.0f, 1.0f, 0.0f, 0.0f), 0.0f,
         Vector(3.0f + halfWidth, 0.0f, -2.0f + halfDepth, 1.0f)},
        {"the bottom left", Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f,
         Vector(3.0f - halfWidth, 0.0f, -2.0f - halfDepth, 1.0f)},
        {"a raised plane: nearer", Vector(1.0f, 0.5f, 0.0f, 0.0f), 0.4f * height,
         Vector(3.0f + 0.6f * halfWidth, 0.4f * height, -2.0f, 1.0f)},
        // Above the camera: as far along the forward ray as the distance.
        {"a plane above the camera", Vector(0.5f, 0.5f, 0.0f, 0.0f), height + 5.0f,
         Vector(3.0f, height - 5.0f, -2.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Vector hit = DravonGameCamera::ScreenToWorld(c.screen, c.plane);
        EXPECT_NEAR(hit.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(hit.y, c.expected.y, 1e-2f);
        EXPECT_NEAR(hit.z, c.expected.z, 1e-2f);
        EXPECT_EQ(hit.w, 1.0f);
    }

    // The controller moved on since the last matrix update (the matrices
    // follow at the next render): the ray is still the one of the view the
    // matrices show, not a mix of the new eye and the old near plane.
    Camera.SetPosition(Vector(8.0f, 0.0f, 4.0f, 1.0f));
    Stage.Controller().Update();
    // Makes sure that the controller has really moved on; without that, the unchanged ground point
    // below would prove nothing.
    ASSERT_NEAR(Stage.Controller().GetCameraPosition().z, 4.0f, 1e-3f);
    const Vector shown = DravonGameCamera::ScreenToWorld(Vector(0.5f, 0.5f, 0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(shown.x, 3.0f, 1e-2f);
    EXPECT_NEAR(shown.z, -2.0f, 1e-2f);
    // Back to the first place, which the last check expects as the camera's own position.
    Camera.SetPosition(Vector(3.0f, 0.0f, -2.0f, 1.0f));

    // Looking level (no turn: along +z), the centre's ray never meets the
    // plane: the answer is the camera's own position.
    Rts().SetRotation(0.0f, 0.0f, 0.0f);
    Stage.Refresh();
    const Vector level = DravonGameCamera::ScreenToWorld(Vector(0.5f, 0.5f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(level, Vector(3.0f, height, -2.0f, 1.0f));
}
} // namespace gamecameratest

namespace gamecameratest
{
TEST_F(GameCamera, TheSceneStartUpMovesTheGamesCameraToTheSceneCentreAtOnce)
{
    // The game's shared camera, not the fixture's: starting a scene acts on this one. Its Setup
    // makes its own subcontroller current on the stage's controller.
    DravonGameCamera& game = GetDravonGameCamera();
    game.Setup();
    ASSERT_NE(game.GetSubcontroller(), nullptr);
    game.SetPosition(Vector(500.0f, 0.0f, 500.0f, 1.0f));
    // The block outlives the test on the shared camera until the stage's destructor calls Setup,
    // which lifts it.
    game.SetBlocked(true);
    const DravonScene& scene = Stage.StartScene(-10.0f, 30.0f, -4.0f, 12.0f);
    const Vector centre = scene.GetCameraCenter();
    // The box's middle is at x (-10 + 30) / 2 = 10. The bound only has to keep the centre well
    // apart from the 500 set above, so that the position check cannot pass for a camera that
    // stayed where it was.
    ASSERT_LT(centre.x, 100.0f);
    EXPECT_EQ(game.GetPosition(), Vector(centre.x, 0.0f, centre.z, 1.0f)) << "also while blocked";
    EXPECT_FALSE(game.IsMoving());
    EXPECT_EQ(game.GetSubcontroller()->GetDriveState(), kDriveNone);
}
} // namespace gamecameratest
