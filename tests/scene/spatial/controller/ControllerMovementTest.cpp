#include "ControllerSceneKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace controllertest;

namespace
{
class ControllerMovement : public ControllerScene
{
protected:
    // The controller's walker starts at the origin; a wall facing -X has its
    // near face at x = 1.5 (far beyond reach on Y and Z).
    void SetUp() override
    {
        ControllerScene::SetUp();
        Walker = PlaceWalker(Point(0, 0, 0));
        Controller = std::make_unique<VerySimpleCharacterController>(Walker, kRadius);
    }

    void PlaceWall() { PlaceBox(Point(1.5f, -2, -20), Point(2.5f, 2, 20)); }

    void MoveFrames(const Vector& velocity, int frames)
    {
        for (int i = 0; i < frames; ++i)
            Controller->Move(velocity);
    }

    // Where the sphere stops in front of the wall.
    static constexpr float kStopX = 1.5f - kRadius - 0.001f;

    MeshEntity* Walker = nullptr;
    std::unique_ptr<VerySimpleCharacterController> Controller;
};
} // namespace

TEST_F(ControllerMovement, StartsAboveItsEntityAndWritesItsEntityBack)
{
    EXPECT_EQ(Controller->GetPosition(), Point(0, kRadius, 0));
    Controller->SetPosition(Point(3, 1, -2));
    EXPECT_EQ(Controller->GetPosition(), Point(3, 1 + kRadius, -2));
    EXPECT_EQ(Walker->GetGlobalPosition(), Point(3, 1, -2));

    MoveFrames(Direction(10, 0, 0), 2);
    EXPECT_NEAR(Controller->GetPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Walker->GetGlobalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Walker->GetGlobalPosition().y, 1.0f, 1e-4f);

    VerySimpleCharacterController loose(nullptr, 0.5f);
    EXPECT_EQ(loose.GetPosition(), Point(0, 0, 0));
    EXPECT_EQ(loose.GetOffset(), Direction(0, 0.5f, 0));
}

TEST_F(ControllerMovement, AWallMetHeadOnStopsTheSweep)
{
    PlaceWall();
    MoveFrames(Direction(10, 0, 0), 4);
    EXPECT_NEAR(Controller->GetPosition().x, kStopX, 1e-3f);
    EXPECT_NEAR(Controller->GetPosition().z, 0.0f, 1e-4f);
    EXPECT_NEAR(Walker->GetGlobalPosition().x, kStopX, 1e-3f);
}

TEST_F(ControllerMovement, AWallMetAtAnAngleIsSlidAlong)
{
    PlaceWall();
    const float speed = 10.0f / std::sqrt(2.0f);
    MoveFrames(Direction(speed, 0, speed), 3);
    // Three units along the diagonal: unhindered the walker would be at
    // (2.12, 2.12); the wall holds X and the blocked share goes along Z.
    EXPECT_NEAR(Controller->GetPosition().x, kStopX, 1e-3f);
    EXPECT_GT(Controller->GetPosition().z, 2.2f);
    EXPECT_LT(Controller->GetPosition().z, 3.0f);
    EXPECT_NEAR(Controller->GetPosition().y, kRadius, 1e-4f);
}

TEST_F(ControllerMovement, GhostModePassesThroughWalls)
{
    PlaceWall();
    Walker->RaiseFlag(ENTITYFLAG_GHOSTMODE, false);
    MoveFrames(Direction(10, 0, 0), 4);
    EXPECT_NEAR(Controller->GetPosition().x, 4.0f, 1e-4f);
}

TEST_F(ControllerMovement, GhostModeStillSettlesOntoTheFloor)
{
    // A floor whose top lies 0.05 below the sphere: the ghost's settle of one
    // step height (no raise first) comes to rest on it instead of falling.
    PlaceBox(Point(-10, -1, -10), Point(10, -0.05f, 10));
    Walker->RaiseFlag(ENTITYFLAG_GHOSTMODE, false);
    Controller->SetAutoStepHeight(0.2f);
    Controller->Move(Direction(1, 0, 0));
    EXPECT_NEAR(Controller->GetPosition().y, -0.05f + kRadius + 0.001f, 1e-3f);
}

TEST_F(ControllerMovement, FrozenHeightHoldsThroughEveryMovement)
{
    struct Case
    {
        bool frozen;
        float expectedY;
    };
    // MoveAwayFromMySphere falls by step x fall speed (0.1 s x 10) with
    // nothing below; Move's raise and settle cancel out.
    const Case cases[] = {{true, 0.75f}, {false, 0.75f - 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frozen ? "frozen" : "free");
        Controller->SetPosition(Point(0, 0.5f, 0));
        Controller->FreezeYPosition(c.frozen);
        Controller->SetAutoStepHeight(0.3f);
        Controller->Move(Direction(5, 0, 0));
        EXPECT_NEAR(Controller->GetPosition().y, 0.75f, 1e-4f);
        Controller->MoveAwayFromMySphere(Controller->GetPosition() + Direction(0.1f, 0, 0),
                                         Direction(1, 0, 0), 1.0f, nullptr);
        EXPECT_NEAR(Controller->GetPosition().y, c.expectedY, 1e-4f);
        EXPECT_NEAR(Walker->GetGlobalPosition().y, c.expectedY - kRadius, 1e-4f);
        Controller->FreezeYPosition(false);
    }
}

TEST_F(ControllerMovement, FrozenHeightIsTakenWhenSwitchedOnAndKeptBySetPosition)
{
    Controller->SetPosition(Point(0, 2, 0));
    Controller->FreezeYPosition(true);
    Controller->SetPosition(Point(1, 7, 1));
    EXPECT_EQ(Controller->GetPosition(), Point(1, 2 + kRadius, 1));
    // Switching on again while on keeps the first height.
    Controller->FreezeYPosition(true);
    Controller->SetPosition(Point(1, 0, 1));
    EXPECT_FLOAT_EQ(Controller->GetPosition().y, 2 + kRadius);
}

TEST_F(ControllerMovement, ConstraintsKeepTheControllerInside)
{
    Matrix box = Matrix::ONE;
    box.rows[0] = Direction(2, 0, 0);
    box.rows[1] = Direction(0, 2, 0);
    box.rows[2] = Direction(0, 0, 2);
    box.rows[3] = Point(0, kRadius, 0);
    Controller->SetMoveConstraints(box);
    ASSERT_EQ(Controller->GetMoveConstraints().Size(), 12);
    for (const CollisionTriangle& triangle : Controller->GetMoveConstraints())
        EXPECT_GT(Vector::Dot3(triangle.plane, box.rows[3]) + triangle.plane.w, 0.0f) << "faces inwards";

    MoveFrames(Direction(10, 0, 0), 4);
    EXPECT_NEAR(Controller->GetPosition().x, 2.0f - kRadius - 0.001f, 1e-3f);

    Controller->ResetMoveConstaints();
    EXPECT_EQ(Controller->GetMoveConstraints().Size(), 0);
    MoveFrames(Direction(10, 0, 0), 1);
    EXPECT_NEAR(Controller->GetPosition().x, 2.75f, 1e-2f);
}

TEST_F(ControllerMovement, ConstraintsEnteredFromOutsideLetItComeBackButNotGoFurther)
{
    Matrix box = Matrix::ONE;
    box.rows[0] = Direction(2, 0, 0);
    box.rows[1] = Direction(0, 2, 0);
    box.rows[2] = Direction(0, 0, 2);
    box.rows[3] = Point(0, kRadius, 0);
    Controller->SetMoveConstraints(box);
    // Off the line through the face's diagonal, which would otherwise cross
    // the sphere.
    Controller->SetPosition(Point(5, 0, 0.5f));

    // The crossed face now passes through the sphere's centre.
    const Vector centre = Controller->GetPosition();
    BoundingBox4 query{centre - Direction(1, 1, 1), centre + Direction(1, 1, 1)};
    ASSERT_NE(Controller->_GatherTriangles(query, nullptr), 0);
    int throughCentre = 0;
    for (const CollisionTriangle& triangle : Controller->GetWorkingTriangles())
    {
        const float distance = Vector::Dot3(triangle.plane, centre) + triangle.plane.w;
        EXPECT_GE(distance, -1e-4f);
        if (std::fabs(distance) < 1e-4f)
            ++throughCentre;
    }
    EXPECT_EQ(throughCentre, 2) << "both triangles of the +X face";

    MoveFrames(Direction(10, 0, 0), 2);
    EXPECT_NEAR(Controller->GetPosition().x, 5.0f, 1e-3f) << "no further out";
    MoveFrames(Direction(-10, 0, 0), 2);
    EXPECT_NEAR(Controller->GetPosition().x, 3.0f, 1e-3f) << "back towards the box";
    MoveFrames(Direction(10, 0, 0), 1);
    EXPECT_NEAR(Controller->GetPosition().x, 3.0f, 1e-3f) << "the face followed it in";
}

TEST_F(ControllerMovement, MoveAwayFromMySpherePushesToTheCylinderEdge)
{
    struct Case
    {
        const char* what;
        Vector start;    // walker position
        float expectedX; // walker X after the push (NAN: not moved)
    };
    // The sphere: centre (0.5, 0.25, 0), radius 1, direction +X; the combined
    // radius is 1.25.
    const float sideX = 0.5f - std::sqrt(1.25f * 1.25f - 0.6f * 0.6f);
    const Case cases[] = {
        {"behind the centre, in line", Point(0, 0, 0), 0.5f - 1.25f},
        {"ahead of the centre", Point(1, 0, 0), 0.5f + 1.25f},
        {"behind, off to the side", Point(0, 0, 0.6f), sideX},
        {"outside the combined radius", Point(-0.8f, 0, 0), NAN},
        {"a push of less than 0.001", Point(0.5f - 1.2495f, 0, 0), NAN},
    };
    m_smoothGame.Tick(0.0f); // no fall, so the height shows no settling
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Controller->SetPosition(c.start);
        Controller->MoveAwayFromMySphere(Point(0.5f, kRadius, 0), Direction(3, 0, 0), 1.0f, nullptr);
        const Vector after = Walker->GetGlobalPosition();
        if (std::isnan(c.expectedX))
        {
            EXPECT_EQ(after, c.start);
            continue;
        }
        EXPECT_NEAR(after.x, c.expectedX, 1e-4f);
        EXPECT_NEAR(after.z, c.start.z, 1e-5f);
        const float dx = after.x - 0.5f;
        EXPECT_NEAR(std::sqrt(dx * dx + after.z * after.z), 1.25f, 1e-4f);
    }
}

TEST_F(ControllerMovement, MoveAwayFromMySphereIsStoppedByWalls)
{
    PlaceWall();
    Controller->SetPosition(Point(1.0f, 0, 0));
    m_smoothGame.Tick(0.0f);
    Controller->MoveAwayFromMySphere(Point(0.5f, kRadius, 0), Direction(1, 0, 0), 1.0f, nullptr);
    EXPECT_NEAR(Controller->GetPosition().x, kStopX, 1e-3f);
}

TEST_F(ControllerMovement, MovingAControllerWhoseEntityIsGoneDoesNothing)
{
    Controller->SetPosition(Point(1, 0, 1));
    Walker->DeleteMe();
    Sync();
    ASSERT_EQ(Controller->GetEntity(), nullptr);
    const Vector before = Controller->GetPosition();
    Controller->Move(Direction(10, 0, 0));
    EXPECT_EQ(Controller->GetPosition(), before);
    Controller->MoveAwayFromMySphere(before, Direction(1, 0, 0), 1.0f, nullptr);
    EXPECT_EQ(Controller->GetPosition(), before);
    // SetPosition still places the sphere.
    Controller->SetPosition(Point(4, 0, 4));
    EXPECT_EQ(Controller->GetPosition(), Point(4, kRadius, 4));
}

// A velocity that is not a number moves nothing; a tiny radius among walls
// still ends its frame, stopping at the wall.
TEST_F(ControllerMovement, UnusableVelocitiesAndTinyRadiiEndTheirFrame)
{
    PlaceWall();
    const Vector start = Controller->GetPosition();
    MoveFrames(Direction(std::nanf(""), 0, 0), 1);
    MoveFrames(Direction(INFINITY, 0, 0), 1);
    EXPECT_EQ(Controller->GetPosition(), start);

    VerySimpleCharacterController tiny(Walker, 1e-6f);
    tiny.Move(Direction(10, 0, 0));
    EXPECT_GT(tiny.GetPosition().x, 0.5f);
    EXPECT_LT(tiny.GetPosition().x, 1.5f);
}
