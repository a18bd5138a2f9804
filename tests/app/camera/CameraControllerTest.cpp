/*
 * Tests the camera in two layers. The controller owns a list of subcontrollers, follows the
 * current one, blends when the current one changes, adds shake and feeds the result to the camera
 * used for frustum tests and screen rays. The RTS subcontrollers are then driven alone, through
 * velocity, limits and the different ways of travelling to a target. Time, pause state and
 * sub-step number come from a fake context that stands still until a test moves it, so positions
 * can be computed by hand.
 */
#include "FakeCameraContext.h"
#include "app/camera/GameCameraController.h"
#include "app/camera/ScreenProjection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Wide enough for the rounding of float sines and blends, far below the differences between the
// expected values.
constexpr float kTolerance = 1e-4f;

class CameraControllerTest : public ::testing::Test
{
protected:
    FakeCameraContext context;
    GameCameraController controller{&context, 1920, 1080};
};

TEST_F(CameraControllerTest, SubcontrollerKindsAndDeletion)
{
    VCBaseCameraSubcontroller* base = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
    VCBaseCameraSubcontroller* rts = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_RTS);
    VCBaseCameraSubcontroller* target = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_RTSTARGET);
    // 3 lies past the known kinds, so nothing is created and the list does not grow.
    EXPECT_EQ(controller.AddNewSubcontroller(3), nullptr);
    ASSERT_TRUE(base && rts && target);
    EXPECT_EQ(rts->GetType(), CAMERASUBCONTROLLER_RTS);
    EXPECT_STREQ(target->GetLuaClassName(), "VCRTSTargetCameraSubcontroller");

    controller.SetCurrentSubcontroller(base, 0.0f, 0);
    // The controller still reads its output from the current subcontroller, so deleting it is
    // refused and the caller has to switch first.
    EXPECT_FALSE(controller.DeleteSubcontroller(base)); // current
    EXPECT_FALSE(controller.DeleteSubcontroller(nullptr));
    EXPECT_TRUE(controller.DeleteSubcontroller(rts));
    EXPECT_FALSE(controller.DeleteSubcontroller(rts)); // no longer listed
    // Three were added and one was deleted; the refused calls changed nothing.
    EXPECT_EQ(controller.GetSubcontrollerCount(), 2);
}

TEST(CameraSubcontrollerReflectionTest, SubcontrollersAreCreatedByName)
{
    for (const char* name :
         {"VCBaseCameraSubcontroller", "VCRTSCameraSubcontroller", "VCRTSTargetCameraSubcontroller"})
    {
        // The factory knows the classes by the same names that GetLuaClassName returns. The result
        // comes back as the reflection base type, so it is checked for null before the cast.
        RTTIPolyBaseClass* created = ClassFactory::Create(name);
        ASSERT_NE(created, nullptr) << name;
        auto* subcontroller = static_cast<VCBaseCameraSubcontroller*>(created);
        EXPECT_STREQ(subcontroller->GetLuaClassName(), name);
        subcontroller->Update(); // no context: stands still
        // These objects belong to no controller, so the loop has to end them itself.
        subcontroller->DestroyFromScript();
    }
}

TEST_F(CameraControllerTest, ShortOrFirstSwitchesAreImmediate)
{
    VCBaseCameraSubcontroller* a = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
    VCBaseCameraSubcontroller* b = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
    a->SetPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f));
    a->SetGlobalOffset(Vector(0.0f, 10.0f, 0.0f, 0.0f));
    // There is nothing to blend from, so the length of one second is ignored. The position is
    // available without an Update and includes the global offset: 2 + 10 = 12 on y.
    controller.SetCurrentSubcontroller(a, 1.0f, 0); // none current yet: at once
    EXPECT_FALSE(controller.IsBlending());
    EXPECT_EQ(controller.GetCameraPosition(), Vector(1.0f, 12.0f, 3.0f, 1.0f));
    b->SetPosition(Vector(5.0f, 0.0f, 0.0f, 1.0f));
    // Half a millisecond is too short to blend, so b takes over within the call, again without an
    // Update.
    controller.SetCurrentSubcontroller(b, 0.0005f, 0);
    EXPECT_FALSE(controller.IsBlending());
    EXPECT_EQ(controller.GetCurrentSubcontroller(), b);
    EXPECT_EQ(controller.GetCameraPosition(), Vector(5.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(CameraControllerTest, BlendShapesHalfway)
{
    // h is the share of the way covered at half the blend time. The half sine is ahead with 0.707,
    // its inverse lags with 0.293, and kind 4 gives (sin(-45 degrees) + 1) / 2 = 0.146.
    struct Case
    {
        i32 kind;
        float h;
    };
    const Case cases[] = {{GCCF_LINEAR, 0.5f},
                          {GCCF_HALFSINE, std::sin(3.14159265f / 4.0f)},
                          {GCCF_INVHALFSINE, 1.0f - std::sin(3.14159265f / 4.0f)},
                          {GCCF_SINE, 0.5f},
                          {4, (std::sin(-0.25f * 3.14159265f) + 1.0f) * 0.5f}};
    for (const Case& c : cases)
    {
        // A context and a controller for each case, so no clock value or running blend carries
        // over from the one before.
        FakeCameraContext clocks;
        GameCameraController blender(&clocks, 1920, 1080);
        VCBaseCameraSubcontroller* from = blender.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
        VCBaseCameraSubcontroller* to = blender.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
        from->SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
        from->SetFOV(40.0f);
        to->SetPosition(Vector(10.0f, 0.0f, 0.0f, 1.0f));
        to->SetFOV(60.0f);
        blender.SetCurrentSubcontroller(from, 0.0f, 0);
        blender.Update();
        // Shape and clock share one argument: the low value picks the curve and the
        // GCCF_SYSTEMTIME bit picks the clock that measures the blend.
        blender.SetCurrentSubcontroller(to, 2.0f, c.kind | GCCF_SYSTEMTIME);
        ASSERT_TRUE(blender.IsBlending());
        clocks.system += Time::FromSeconds(1.0); // only the chosen clock matters
        blender.Update();
        // Position and field of view use the same share. For the half sine, x is 7.07 and the
        // field of view is 40 + 14.14 = 54.14.
        EXPECT_NEAR(blender.GetCameraPosition().x, 10.0f * c.h, kTolerance) << c.kind;
        EXPECT_NEAR(blender.GetOutput().fov, 40.0f + 20.0f * c.h, kTolerance) << c.kind;
        EXPECT_FLOAT_EQ(blender.GetCameraPosition().w, 1.0f);
        // 2.5 s have passed in a blend of 2 s. It has to end on the target exactly, without
        // overshooting along the curve.
        clocks.system += Time::FromSeconds(1.5);
        blender.Update();
        EXPECT_FALSE(blender.IsBlending());
        EXPECT_FLOAT_EQ(blender.GetCameraPosition().x, 10.0f);
    }
}

TEST_F(CameraControllerTest, ShakeEnvelopeAndVibration)
{
    VCBaseCameraSubcontroller* still = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
    controller.SetCurrentSubcontroller(still, 0.0f, 0);
    // Amplitude 2 degrees about X at 0.25 Hz: the sine is at its peak after 1 s.
    ASSERT_TRUE(controller.StartCameraShakeEffect(2.0f, 2.0f, 0.0f, 0.25f, 0.0f, 1.0f, 0));
    // A second shake is refused while one is running, so the values below still belong to the
    // first.
    EXPECT_FALSE(controller.StartCameraShakeEffect(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0));
    controller.Update();
    EXPECT_NEAR(controller.GetShakeOutputX(), 0.0f, kTolerance); // the envelope starts at 0
    context.Advance(1.0);
    controller.Update();
    // The first argument is the duration of 2 s, so this is half time. The sine of 2 pi * 0.25 * 1
    // is 1 and so is the envelope, which leaves the full 2 degrees.
    EXPECT_NEAR(controller.GetShakeOutputX(), 2.0f, kTolerance); // envelope 1 at half time
    // Vibration is requested in pairs of values, so the first value of the latest pair is the
    // second from the end.
    ASSERT_GE(context.vibrations.size(), 2u);
    EXPECT_NEAR(context.vibrations[context.vibrations.size() - 2], 2.0f, kTolerance);
    context.Advance(1.0);
    controller.Update();
    EXPECT_NEAR(controller.GetShakeOutputX(), 0.0f, kTolerance); // and ends at 0
    context.Advance(0.1);
    // Cleared so that what follows shows the end of the shake alone: one pair of zeros to stop the
    // vibration, and no rotation left in the output.
    context.vibrations.clear();
    controller.Update();
    EXPECT_FALSE(controller.IsShaking());
    EXPECT_EQ(context.vibrations, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(controller.GetOutput().rotation, Quaternion());
}

TEST_F(CameraControllerTest, ShakeWithoutEnvelopeKeepsFullAmplitude)
{
    VCBaseCameraSubcontroller* still = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
    controller.SetCurrentSubcontroller(still, 0.0f, 0);
    ASSERT_TRUE(controller.StartCameraShakeEffect(4.0f, 0.0f, 3.0f, 0.0f, 0.25f, 0.0f, kShakeNoEnvelope));
    // A quarter of the duration has passed. An envelope peaking at half time would still be below
    // 1 here, so reading the full 3 shows that it is off.
    context.Advance(1.0);
    controller.Update();
    EXPECT_NEAR(controller.GetShakeOutputY(), 3.0f, kTolerance);
    context.Advance(2.0); // sin(2 pi 0.25 3) = -1, no envelope
    controller.Update();
    EXPECT_NEAR(controller.GetShakeOutputY(), -3.0f, kTolerance);

    // Paused gameplay: one stop request, not repeated.
    context.paused = true;
    context.vibrations.clear();
    // The first update requests the stop and the second must stay silent, or a paused game would
    // send zeros in every frame.
    controller.Update();
    controller.Update();
    EXPECT_EQ(context.vibrations, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(CameraControllerTest, CameraFollowsTheOutputAndTheFrustumTestUsesIt)
{
    VCBaseCameraSubcontroller* fixed = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
    fixed->SetPosition(Vector(0.0f, 0.0f, -50.0f, 1.0f));
    controller.SetCurrentSubcontroller(fixed, 0.0f, 0);
    controller.Update();
    // The tests below use the matrices of the activated camera, so a failure here ends the test.
    ASSERT_TRUE(controller.GetCamera().Activate(false));
    // The camera sits at z = -50 and looks along +z. This point is 150 ahead and visible; z = 2000
    // is 2050 ahead and past the far plane, z = -45 is just 5 ahead and in front of the near
    // plane, and x = 500 at depth 150 lies off to the side.
    EXPECT_TRUE(controller.IsPointInsideFrustum(Vector(0.0f, 0.0f, 100.0f, 1.0f)));
    EXPECT_FALSE(controller.IsPointInsideFrustum(Vector(0.0f, 0.0f, -100.0f, 1.0f))); // behind
    EXPECT_FALSE(controller.IsPointInsideFrustum(Vector(0.0f, 0.0f, 2000.0f, 1.0f))); // beyond far
    EXPECT_FALSE(controller.IsPointInsideFrustum(Vector(500.0f, 0.0f, 100.0f, 1.0f)));
    EXPECT_FALSE(controller.IsPointInsideFrustum(Vector(0.0f, 0.0f, -45.0f, 1.0f))); // before near
}

TEST_F(CameraControllerTest, ScreenCentreRayRunsAlongTheViewAxis)
{
    VCBaseCameraSubcontroller* fixed = controller.AddNewSubcontroller(CAMERASUBCONTROLLER_BASE);
    fixed->SetPosition(Vector(3.0f, 20.0f, -5.0f, 1.0f));
    fixed->SetRotation(30.0f, 0.0f, 45.0f); // pitched down 30, turned 45
    controller.SetCurrentSubcontroller(fixed, 0.0f, 0);
    controller.Update();
    ASSERT_TRUE(controller.GetCamera().Activate(false));

    Vector origin;
    Vector direction;
    // Screen points are fractions of the picture, so 0.5, 0.5 is its centre at any resolution. The
    // ray starts at the camera position.
    ScreenPointToWorldRay(&controller.GetCamera(), Vector(0.5f, 0.5f, 0.0f, 0.0f), origin, direction);
    EXPECT_NEAR(origin.x, 3.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 20.0f, 1e-3f);
    EXPECT_NEAR(origin.z, -5.0f, 1e-3f);
    // Row 2 of the inverse view matrix is the view axis in world space, an independent value to
    // compare the ray with.
    const Vector axis = controller.GetCamera().GetInvViewMatrix()[2];
    EXPECT_NEAR(direction.x, axis.x, 1e-4f);
    EXPECT_NEAR(direction.y, axis.y, 1e-4f);
    EXPECT_NEAR(direction.z, axis.z, 1e-4f);
    EXPECT_LT(direction.y, 0.0f);

    // Back again: a point on that ray lands on the screen centre.
    Vector screen;
    // 40 units is an arbitrary depth: points along one ray share one screen position, so the
    // projection must return to the centre.
    WorldPositionToScreenPoint(&controller.GetCamera(), origin + direction * 40.0f, screen);
    EXPECT_NEAR(screen.x, 0.5f, 1e-4f);
    EXPECT_NEAR(screen.y, 0.5f, 1e-4f);

    // Without a camera: the default ray.
    ScreenPointToWorldRay(nullptr, Vector(0.5f, 0.5f, 0.0f, 0.0f), origin, direction);
    EXPECT_EQ(origin, Vector(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(direction, Vector(0.0f, 0.0f, 1.0f, 0.0f));
}

// Runs the RTS subcontroller without a controller, so no blend or shake mixes into its position.
class RtsCameraTest : public ::testing::Test
{
protected:
    FakeCameraContext context;
    VCRTSCameraSubcontroller rts{&context};
};

TEST_F(RtsCameraTest, AccelerationStopsAtTheBoxOnlyTowardsTheOutside)
{
    const Vector boxMin(0.0f, 0.0f, 0.0f, 0.0f);
    const Vector boxMax(10.0f, 10.0f, 10.0f, 0.0f);
    rts.SetPosition(Vector(-1.0f, 5.0f, 5.0f, 1.0f)); // already past the minimum on x
    rts.SetMaxVelocity(100.0f);
    // x is already below the box and the acceleration points further out, so that axis gets none.
    // y lies inside and gains 6 * 1/60 = 0.1, so the limit works per axis.
    rts.ApplyAcceleration(Vector(-6.0f, 6.0f, 0.0f, 0.0f), &boxMin, &boxMax);
    EXPECT_FLOAT_EQ(rts.GetVelocity().x, 0.0f);
    EXPECT_NEAR(rts.GetVelocity().y, 0.1f, 1e-6f);
    // Towards the inside the same axis accelerates normally; otherwise a camera outside the box
    // could never come back.
    rts.ApplyAcceleration(Vector(6.0f, 0.0f, 0.0f, 0.0f), &boxMin, &boxMax);
    EXPECT_NEAR(rts.GetVelocity().x, 0.1f, 1e-6f);

    // Time multiplier correction: half speed doubles the step.
    context.multiplier = 0.5f;
    rts.SetCorrectForTimeMultiplier(true);
    rts.SetVelocity(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // Null bounds mean no limit. At multiplier 0.5 the step is 6 / 60 / 0.5 = 0.2, which keeps the
    // camera's real speed in slow motion.
    rts.ApplyAcceleration(Vector(6.0f, 0.0f, 0.0f, 0.0f), nullptr, nullptr);
    EXPECT_NEAR(rts.GetVelocity().x, 0.2f, 1e-6f);
}

TEST_F(RtsCameraTest, MaxVelocityNeverCapsBelowThePresentSpeed)
{
    rts.SetMaxVelocity(5.0f);
    rts.SetVelocity(Vector(4.0f, 0.0f, 0.0f, 0.0f));
    // The camera moves at 4 when the limit drops to 2. The cap stays at 4 so the camera does not
    // jerk, while the requested 2 is kept as the maximum.
    rts.SetMaxVelocity(2.0f);
    EXPECT_FLOAT_EQ(rts.GetSpeedCap(), 4.0f);
    EXPECT_FLOAT_EQ(rts.GetMaxVelocity(), 2.0f);
}

TEST_F(RtsCameraTest, GoToPositionWithinTheDistanceStopsTheDrive)
{
    rts.SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    rts.GoToPositionLerp(Vector(9.0f, 0.0f, 0.0f, 1.0f));
    // The target is 0.5 away and the accepted distance is 1, so it counts as reached. The drive in
    // progress is stopped as well, but its old target stays stored.
    rts.GoToPosition(Vector(0.5f, 0.0f, 0.0f, 1.0f), 1.0f, nullptr);
    EXPECT_EQ(rts.GetDriveState(), kDriveNone);
    EXPECT_EQ(rts.GetDriveTarget(), Vector(9.0f, 0.0f, 0.0f, 1.0f));

    const Vector east(1.0f, 0.0f, 0.0f, 0.0f);
    // With a direction given, a target on the other side of it does not start a drive.
    rts.GoToPosition(Vector(-20.0f, 0.0f, 0.0f, 1.0f), 1.0f, &east); // behind the direction
    EXPECT_EQ(rts.GetDriveState(), kDriveNone);
    rts.GoToPosition(Vector(20.0f, 0.0f, 0.0f, 1.0f), 1.0f, &east);
    EXPECT_EQ(rts.GetDriveState(), kDriveConstantSpeed);
    // 15 is nearer than the present target of 20 along the direction, so it is ignored; 30 lies
    // beyond and replaces it. Repeated requests can extend a drive but not pull it back.
    rts.GoToPosition(Vector(15.0f, 0.0f, 0.0f, 1.0f), 1.0f, &east); // running: only further on
    EXPECT_EQ(rts.GetDriveTarget().x, 20.0f);
    rts.GoToPosition(Vector(30.0f, 0.0f, 0.0f, 1.0f), 1.0f, &east);
    EXPECT_EQ(rts.GetDriveTarget().x, 30.0f);
}

TEST_F(RtsCameraTest, ConstantSpeedDriveArrives)
{
    rts.SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    rts.SetMaxVelocity(20.0f);
    // Braking acts in every step, so the drive gains speed only with an
    // acceleration above the braking.
    rts.SetAcceleration(80.0f);
    rts.SetBreaking(20.0f);
    rts.GoToPosition(Vector(50.0f, 0.0f, 0.0f, 1.0f), 1.0f, nullptr);
    // The frame limit keeps a drive that never arrives from hanging the test; it then fails the
    // check of the drive state instead.
    for (int frame = 0; frame < 600 && rts.GetDriveState() == kDriveConstantSpeed; ++frame)
        rts.Update();
    for (int frame = 0; frame < 120; ++frame)
        rts.Update(); // free movement brakes to a stop
    EXPECT_EQ(rts.GetDriveState(), kDriveNone);
    // The camera still coasts a little after the drive has ended, hence the wide tolerance.
    EXPECT_NEAR(rts.GetPosition().x, 50.0f, 2.0f);
    EXPECT_NEAR(rts.GetVelocity().x, 0.0f, 1e-3f);
}

TEST_F(RtsCameraTest, TimedDriveOfZeroLandsOnTheTarget)
{
    rts.SetPosition(Vector(1.0f, 1.0f, 1.0f, 1.0f));
    // A duration of 0 must not be used as a divisor: the next update puts the camera on the target
    // and ends the drive.
    rts.GoToPositionTimeLerp(Vector(4.0f, 5.0f, 6.0f, 1.0f), 0.0f);
    rts.Update();
    EXPECT_EQ(rts.GetPosition(), Vector(4.0f, 5.0f, 6.0f, 1.0f));
    EXPECT_EQ(rts.GetDriveState(), kDriveNone);

    rts.GoToPositionTimeLerp(Vector(14.0f, 5.0f, 6.0f, 1.0f), 2.0f, GCCF_LINEAR);
    // Half of the 2 s has passed on a linear curve from x = 4 to 14, so x is 9. The next 1.5 s run
    // past the end, and the camera stops at 14 exactly.
    context.Advance(1.0);
    rts.Update();
    EXPECT_NEAR(rts.GetPosition().x, 9.0f, kTolerance);
    context.Advance(1.5);
    rts.Update();
    EXPECT_FLOAT_EQ(rts.GetPosition().x, 14.0f);
    EXPECT_EQ(rts.GetDriveState(), kDriveNone);
}

TEST_F(RtsCameraTest, ExponentialDriveCoversAboutAThirdPerUpdateAndNeverEnds)
{
    rts.SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    rts.GoToPositionLerp(Vector(100.0f, 0.0f, 0.0f, 1.0f), 1000.0f);
    rts.Update();
    // The share is taken from the remaining distance: 100 leaves 71.4, and the next update leaves
    // about 51.
    EXPECT_NEAR(rts.GetPosition().x, 28.6f, 0.1f);
    for (int i = 0; i < 200; ++i)
        rts.Update();
    // The distance shrinks but the drive has no arrival check, so it stays active until something
    // else ends or replaces it.
    EXPECT_EQ(rts.GetDriveState(), kDriveExponential);
    EXPECT_NEAR(rts.GetPosition().x, 100.0f, 1e-3f);
}

TEST_F(RtsCameraTest, MovesOnlyInTheFirstStepOfAFrame)
{
    rts.SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    rts.SetMaxVelocity(10.0f);
    rts.SetVelocity(Vector(6.0f, 0.0f, 0.0f, 0.0f));
    // Without braking the speed stays at 6, so one update moves the camera 6 / 60 = 0.1.
    rts.SetBreaking(0.0f);
    rts.Update();
    const float afterFirst = rts.GetPosition().x;
    EXPECT_NEAR(afterFirst, 0.1f, 1e-5f);
    // A frame can hold several sub-steps, each of which updates the camera. Moving in the first
    // alone keeps the speed independent of their number.
    context.subStep = 1;
    rts.Update();
    rts.Update();
    EXPECT_EQ(rts.GetPosition().x, afterFirst);
}

TEST_F(RtsCameraTest, TargetKindHasItsOwnExponentialDrive)
{
    VCRTSTargetCameraSubcontroller target(&context);
    target.SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    target.GoToPositionLerp(Vector(100.0f, 0.0f, 0.0f, 1.0f), 1000.0f);
    // The drive has a state of its own, although its first update covers the same 28.6 as the
    // plain RTS kind.
    EXPECT_EQ(target.GetDriveState(), kDriveTargetExponential);
    target.Update();
    EXPECT_NEAR(target.GetPosition().x, 28.6f, 0.1f);
}
} // namespace
