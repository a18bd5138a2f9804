/*
 * Checks the camera classes through numbers that can be worked out by hand: field of view, view
 * and projection matrices, sound listener placement, orbit movement and reflection. Most cases
 * build a fresh camera, set its viewport and pose, then read back matrices or angles. Activate
 * also writes to the renderer and the sound engine, which are global, so values read from them
 * belong to the camera that posted last. Matrices keep translation in row 3 and the forward axis
 * in row 2.
 */
#include "app/camera/GameCameraControllerCamera.h"
#include "app/camera/TargetViewCamera.h"
#include "audio/SoundEngine.h"
#include "renderer/VornexRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(CameraTest, NarrowScreensKeepTheReferenceHorizontalFieldOfView)
{
    const float wide = 16.0f / 9.0f;
    EXPECT_FLOAT_EQ(GameCameraControllerCamera::EffectiveFov(50.0f, wide, wide), 50.0f);
    EXPECT_FLOAT_EQ(GameCameraControllerCamera::EffectiveFov(50.0f, 21.0f / 9.0f, wide), 50.0f);
    // 4:3 is narrower than the 16:9 reference, so the vertical angle must grow: tan(25) * 1.778 /
    // 1.333 = 0.622, which gives about 63.7 degrees. The wider 21:9 above keeps its 50.
    const float narrow = GameCameraControllerCamera::EffectiveFov(50.0f, 4.0f / 3.0f, wide);
    EXPECT_GT(narrow, 50.0f);
    // Same horizontal extent: tan(h/2) = tan(v/2) * aspect.
    const float toRadians = 3.14159265f / 360.0f;
    // The factor is pi / 360, not pi / 180, because it halves the full angle while converting it
    // to radians.
    EXPECT_NEAR(std::tan(narrow * toRadians) * 4.0f / 3.0f, std::tan(50.0f * toRadians) * wide, 1e-5f);
}

TEST(CameraTest, UpdateMatricesFailsForAnEmptyViewportButPostsAnyway)
{
    GameCameraControllerCamera camera;
    camera.SetPosition(Vector(0.0f, 5.0f, 0.0f, 1.0f));
    // No viewport has been set yet, so the result is false, but the view matrix still reaches the
    // renderer.
    EXPECT_FALSE(camera.Activate(true));
    EXPECT_EQ(GetVornexRenderer().GetViewMatrix(), camera.GetViewMatrix());
    camera.SetViewport(0, 0, 640, 480, 0.0f, 1.0f);
    EXPECT_TRUE(camera.Activate(false));
    EXPECT_NEAR(camera.GetInvViewMatrix()[3].y, 5.0f, 1e-5f);
    // The clip planes change after the last Activate, yet the renderer must report the new far
    // plane without another one.
    camera.SetClipPlanes(1.0f, 500.0f);
    EXPECT_FLOAT_EQ(GetVornexRenderer().GetAspect(), 640.0f / 480.0f);
    EXPECT_FLOAT_EQ(GetVornexRenderer().GetFarZ(), 500.0f);
}

TEST(CameraTest, AnEmptyViewportKeepsTheMatricesFinite)
{
    // Unguarded, these sizes would give aspects of infinity, zero and NaN; a zero aspect then
    // fails where the projection divides by it.
    const u32 sizes[][2] = {{640, 0}, {0, 480}, {0, 0}};
    for (const auto& size : sizes)
    {
        GameCameraControllerCamera camera;
        camera.SetViewport(0, 0, size[0], size[1], 0.0f, 1.0f);
        EXPECT_FALSE(camera.UpdateMatrices(true));
        // The inverse is checked too, since inverting a degenerate projection could bring in
        // infinities even when the projection itself is finite.
        for (const Matrix* m : {&camera.GetProjectionMatrix(), &camera.GetInvViewProjectionMatrix()})
            for (i32 row = 0; row < 4; ++row)
                for (float value : {(*m)[row].x, (*m)[row].y, (*m)[row].z, (*m)[row].w})
                    EXPECT_TRUE(std::isfinite(value)) << size[0] << " x " << size[1];
    }
}

TEST(CameraTest, ListenerHoversAboveTheGroundPointWhenLookingDown)
{
    GameCameraControllerCamera camera;
    camera.SetViewport(0, 0, 640, 480, 0.0f, 1.0f);
    camera.SetPosition(Vector(2.0f, 10.0f, 3.0f, 1.0f));
    Quaternion down;
    down.LoadXRotation(90.0f);
    camera.SetRotation(down);
    // The altitude counts from the ground, not from the eye: the camera is at y = 10 and the
    // listener ends at y = 100, above the same x and z.
    camera.SetSoundListenerAltitude(100.0f);
    ASSERT_TRUE(camera.Activate(true));
    const Matrix& listener = GetSoundEngine().GetListener();
    EXPECT_NEAR(listener[3].x, 2.0f, 1e-4f);
    EXPECT_NEAR(listener[3].y, 100.0f, 1e-4f);
    EXPECT_NEAR(listener[3].z, 3.0f, 1e-4f);
    // The listener moves but keeps the camera's orientation, so its forward axis still points
    // straight down.
    EXPECT_NEAR(listener[2].y, -1.0f, 1e-6f);

    // From height 10 a level view ray never meets the ground, so there is no ground point to hover
    // over.
    camera.SetRotation(Quaternion()); // level: the camera's own world matrix
    ASSERT_TRUE(camera.Activate(true));
    EXPECT_EQ(GetSoundEngine().GetListener(), camera.GetInvViewMatrix());
}

TEST(CameraTest, YawPitchWrapAndClamp)
{
    TargetViewCamera camera;
    camera.SetYawPitch(350.0f, 0.0f);
    // 350 + 20 = 370 wraps to 10. Below zero the sign is kept: -10 - 5 stays -15 and does not
    // become 345.
    camera.RotateLocal(20.0f, 0.0f);
    EXPECT_FLOAT_EQ(camera.GetYaw(), 10.0f);
    camera.SetYawPitch(-10.0f, 0.0f);
    camera.RotateLocal(-5.0f, 0.0f);
    EXPECT_FLOAT_EQ(camera.GetYaw(), -15.0f);
    camera.SetYawPitch(0.0f, 100.0f);
    EXPECT_FLOAT_EQ(camera.GetPitch(), 90.0f);
    camera.SetUseGlobalZUp(true);
    // The pitch has to be set again because the earlier call already stored the clamped 90. With
    // global Z up, 100 passes unclamped.
    camera.SetYawPitch(0.0f, 100.0f);
    EXPECT_FLOAT_EQ(camera.GetPitch(), 100.0f);
}

TEST(CameraTest, OrbitCameraLooksAtItsTargetFromItsDistance)
{
    TargetViewCamera camera;
    camera.SetViewport(0, 0, 100, 100, 0.0f, 1.0f);
    camera.SetTargetPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f));
    camera.SetViewDistance(4.0f);
    camera.SetFOV(10.0f); // the inherited value: the orbit projection keeps 60
    Matrix view;
    Matrix projection;
    camera.ComputeMatrices(view, projection);
    Vector target(1.0f, 2.0f, 3.0f, 1.0f);
    target.Transform(view);
    EXPECT_NEAR(target.x, 0.0f, 1e-5f);
    // View space looks along +z, so the target sits at z = 4, the view distance.
    EXPECT_NEAR(target.z, 4.0f, 1e-5f);
    // 60 degrees gives 1 / tan(30) = 1.732; had the 10 set above been used, this would be about
    // 11.4.
    EXPECT_NEAR(projection[1].y, 1.0f / std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);

    // 4 - 5 would be -1, which would put the eye beyond the target, so the distance stops at 0.
    camera.AlterViewDistance(-5.0f);
    EXPECT_EQ(camera.GetViewDistance(), 0.0f);
    camera.SetViewDistance(4.0f);
    // With yaw and pitch at 0 the local x axis is the world's. The target moves from x = 1 to 2,
    // and the eye stays 4 behind it at z = 3 - 4 = -1.
    camera.MoveLocal(Vector(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(camera.GetTargetPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(camera.GetPosition().z, -1.0f, 1e-5f);
}

TEST(CameraTest, RotatingAroundTheEyeKeepsTheEye)
{
    TargetViewCamera camera;
    camera.SetTargetPosition(Vector(0.0f, 0.0f, 10.0f, 1.0f));
    camera.SetViewDistance(10.0f);
    // The eye is not set directly: target z = 10 minus distance 10 puts it at the origin. After a
    // quarter turn the target must lie 10 away with z = 0.
    camera.RotateAroundEye(90.0f, 0.0f);
    // The eye stays at the origin; the target swings around it.
    EXPECT_NEAR(Vector(camera.GetTargetPosition()).Length3(), 10.0f, 1e-4f);
    EXPECT_NEAR(camera.GetTargetPosition().z, 0.0f, 1e-4f);
}

TEST(CameraTest, FocusOnAPointGivesDistanceZero)
{
    TargetViewCamera camera;
    const Vector point(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(camera.Focus(point, point, Matrix::ONE), 0.0f);
    EXPECT_EQ(camera.GetViewDistance(), 0.0f);
    EXPECT_EQ(camera.GetTargetPosition(), point);
    // The radius is half the box's diagonal, sqrt(1 + 1 + 1) = 1.732, and the distance fits that
    // sphere into the 60 degree view: 1.732 / tan(30) = 3.
    const float radius = camera.Focus(Vector(-1.0f, -1.0f, -1.0f, 1.0f), point, Matrix::ONE);
    EXPECT_NEAR(radius, std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(camera.GetViewDistance(), std::sqrt(3.0f) / std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);
}
} // namespace

namespace
{
TEST(CameraReflectionTest, CameraClassesCarryTheirProperties)
{
    const RTTIClass* target = TargetViewCamera::GetStaticRTTIClass();
    ASSERT_NE(target, nullptr);
    EXPECT_STREQ(target->GetClassName(), "TargetViewCamera");
    ASSERT_NE(target->GetBaseClass(), nullptr);
    EXPECT_STREQ(target->GetBaseClass()->GetClassName(), "YawPitchCamera");
    for (const char* name : {"Position", "Rotation", "FOV", "zNear", "zFar", "Yaw", "Pitch", "UseGlobalZUp",
                             "Target position", "View distance"})
        EXPECT_NE(target->FindPropertyInHierarchy(name), nullptr) << name;
    EXPECT_NE(GameCameraControllerCamera::GetStaticRTTIClass()->FindProperty("Scale"), nullptr);

    TargetViewCamera camera;
    camera.SetYawPitch(12.0f, 0.0f);
    EXPECT_STREQ(target->GetPropertyValueAsString(RTTIObjectAddress(&camera), "Yaw"), "12.000000");
}

TEST(CameraReflectionTest, OnlyTheConcreteCamerasAreCreatedByName)
{
    RTTIPolyBaseClass* created = ClassFactory::Create("GameCameraControllerCamera");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetRTTIClass(), GameCameraControllerCamera::GetStaticRTTIClass());
    // The caller owns what the factory returns and deletes it through the base class pointer.
    delete created;
    created = ClassFactory::Create("TargetViewCamera");
    ASSERT_NE(created, nullptr);
    delete created;
    // Names of the intermediate classes yield null, so code that creates by name has to check the
    // result.
    EXPECT_EQ(ClassFactory::Create("BaseCamera"), nullptr);
    EXPECT_EQ(ClassFactory::Create("YawPitchCamera"), nullptr);
}
} // namespace
