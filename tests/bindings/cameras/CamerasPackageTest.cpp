#include "app/camera/FakeCameraContext.h"
#include "bindings/support/BoundHostTest.h"

#include "app/camera/GameCameraController.h"

#include <gtest/gtest.h>

#include <cmath>

// The cameras package through the real host: the game's camera controller
// runs on hand-set clocks, scripts steer it through gGame, and the results
// are read from the controller and its subcontrollers.

namespace
{
// A base listed before the host fixture: built before the game and gone
// after it, so the clocks outlive the controller that reads them.
struct CameraClocks
{
    FakeCameraContext clocks;
};

class CamerasPackageTest : protected CameraClocks, public BoundHostTest
{
protected:
    void SetUp() override
    {
        BoundHostTest::SetUp();
        m_controller = m_game.CreateCameraController(1280, 720, &clocks);
        ASSERT_NE(m_controller, nullptr);
        Run("cc = gGame:GetCameraController()\n"
            "function V(x, y, z, w) return Vector:Instance(x, y, z, w) end");
    }

    // The subcontroller the script made current, as the RTS kind.
    const VCRTSCameraSubcontroller& CurrentRTS() const
    {
        return *static_cast<const VCRTSCameraSubcontroller*>(m_controller->GetCurrentSubcontroller());
    }

    GameCameraController* m_controller = nullptr;
};

constexpr float kHalf = 0.70710678f;

void ExpectRotation(const Quaternion& q, const float (&expected)[4], const char* script)
{
    EXPECT_NEAR(q.x, expected[0], 1e-5f) << script;
    EXPECT_NEAR(q.y, expected[1], 1e-5f) << script;
    EXPECT_NEAR(q.z, expected[2], 1e-5f) << script;
    EXPECT_NEAR(q.w, expected[3], 1e-5f) << script;
}
} // namespace

TEST_F(CamerasPackageTest, ScriptCases)
{
    RunCases("cameras/CameraCases.lua");
}

TEST_F(CamerasPackageTest, SetRotationPicksItsFormByTheArguments)
{
    struct Case
    {
        const char* script;
        float expected[4];
    };
    const Case cases[] = {
        // A Quaternion is copied as it is (no normalising).
        {"sub:SetRotation(Quaternion:Instance(1, 2, 3, 4))", {1, 2, 3, 4}},
        // A read-only view is a Quaternion too.
        {"other:SetRotation(Quaternion:Instance(0, 0, 1, 0)); sub:SetRotation(other:GetRotation())",
         {0, 0, 1, 0}},
        // Three numbers: X, then Z, then Y degrees; Z acts first, then X.
        {"sub:SetRotation(90, 0, 0)", {kHalf, 0, 0, kHalf}},
        {"sub:SetRotation(0, 90, 0)", {0, 0, kHalf, kHalf}},
        {"sub:SetRotation(0, 0, 90)", {0, kHalf, 0, kHalf}},
        {"sub:SetRotation(90, 90, 0)", {0.5f, -0.5f, 0.5f, 0.5f}},
        // A Quaternion with more after it takes the number form, reading the
        // Quaternion as 0: only the Z rotation is left.
        {"sub:SetRotation(Quaternion:Instance(1, 2, 3, 4), 90)", {0, 0, kHalf, kHalf}},
    };
    Run("sub = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_BASE)\n"
        "other = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_BASE)\n"
        "cc:SetCurrentSubcontroller(sub, 0, 0)");
    for (const Case& c : cases)
    {
        Run("sub:SetRotation(Quaternion:Instance(9, 9, 9, 9))");
        Run(c.script);
        ExpectRotation(m_controller->GetCurrentSubcontroller()->GetRotation(), c.expected, c.script);
    }
}

TEST_F(CamerasPackageTest, RTSRowsReachTheSubcontrollerWithTheirDefaults)
{
    // An exponential drive at the default speed 1000: one frame of 1/60 s
    // leaves 0.98^(1000/60) of the way.
    Run("sub = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_RTS)\n"
        "cc:SetCurrentSubcontroller(sub, 0, 0)\n"
        "sub:GoToPositionLerp(V(100, 0, 0, 1))");
    EXPECT_EQ(CurrentRTS().GetDriveState(), kDriveExponential);
    m_controller->Update();
    const float kept = std::pow(0.98f, clocks.systemStep * 1000.0f);
    EXPECT_NEAR(CurrentRTS().GetPosition().x, 100.0f * (1.0f - kept), 1e-3f);

    // A timed drive shapes its fraction with the sine kind unless told: a
    // quarter of the way through it has covered (sin(-pi/4) + 1) / 2.
    Run("sub:SetPosition(V(0, 0, 0, 1))\n"
        "sub:GoToPositionTimeLerp(V(0, 0, 100, 1), 4)");
    clocks.Advance(1.0);
    m_controller->Update();
    EXPECT_NEAR(CurrentRTS().GetPosition().z, 100.0f * (1.0f - kHalf) / 2.0f, 1e-3f);
    Run("sub:SetPosition(V(0, 0, 0, 1))\n"
        "sub:GoToPositionTimeLerp(V(0, 0, 100, 1), 4, GCCF_LINEAR)");
    clocks.Advance(1.0);
    m_controller->Update();
    EXPECT_NEAR(CurrentRTS().GetPosition().z, 25.0f, 1e-3f);

    Run("sub:SetMaxVelocity(7)\n"
        "sub:GoToPosition(V(50, 0, 0, 1), 1, V(1, 0, 0, 0))");
    EXPECT_EQ(CurrentRTS().GetDriveState(), kDriveConstantSpeed);
    EXPECT_FLOAT_EQ(CurrentRTS().GetMaxVelocity(), 7.0f);
    EXPECT_FLOAT_EQ(CurrentRTS().GetDriveTarget().x, 50.0f);
    Run("sub:StopPositionDrive()");
    EXPECT_EQ(CurrentRTS().GetDriveState(), kDriveNone);
}

TEST_F(CamerasPackageTest, TheTargetKindDrivesWithItsOwnState)
{
    Run("sub = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_RTSTARGET)\n"
        "cc:SetCurrentSubcontroller(sub, 0, 0)\n"
        "sub:GoToPositionLerp(V(0, 10, 0, 1), 5)");
    EXPECT_EQ(CurrentRTS().GetDriveState(), kDriveTargetExponential);
    EXPECT_FLOAT_EQ(CurrentRTS().GetDriveTarget().y, 10.0f);
}

TEST_F(CamerasPackageTest, ViewsFollowTheCameraWhenTheControllerMovesIt)
{
    Run("position = cc:GetCameraPosition()\n"
        "sub = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_BASE)\n"
        "sub:SetPosition(V(1, 2, 3, 1))\n"
        "cc:SetCurrentSubcontroller(sub, 0, 0)");
    EXPECT_DOUBLE_EQ(Number("return position.x"), 1.0);
    Run("sub:SetPosition(V(4, 5, 6, 1)); sub:SetGlobalOffset(V(0, 10, 0, 0))");
    m_controller->Update();
    EXPECT_DOUBLE_EQ(Number("return position.y"), 15.0);
    EXPECT_FLOAT_EQ(m_controller->GetCameraPosition().y, 15.0f);
}

TEST_F(CamerasPackageTest, DeletingASubcontrollerRemovesItFromTheController)
{
    Run("keep = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_BASE)\n"
        "gone = cc:AddNewSubcontroller(CAMERASUBCONTROLLER_RTS)\n"
        "cc:SetCurrentSubcontroller(keep, 0, 0)");
    ASSERT_EQ(m_controller->GetSubcontrollerCount(), 2);
    EXPECT_DOUBLE_EQ(Number("return cc:DeleteSubcontroller(gone) and 1 or 0"), 1.0);
    EXPECT_EQ(m_controller->GetSubcontrollerCount(), 1);
    // The deleted value is inert: using it fails without reaching the engine.
    EXPECT_FALSE(m_host.ExecuteString("gone:SetFOV(1)"));
    EXPECT_DOUBLE_EQ(Number("return cc:DeleteSubcontroller(keep) and 1 or 0"), 0.0);
    EXPECT_EQ(m_controller->GetSubcontrollerCount(), 1);
}
