/*
 * Tests the angle arithmetic of aiming on its own, then the animation that uses it to turn a bone
 * towards a point or an entity. In the second part a fixture starts the animation on a two-bone
 * skeleton, and Frame steps the clocks and evaluates the instance, which updates the animation's
 * angles and the matrices in the workspace. Tests read both, since the angles can be right while
 * the pose is not. Angles are in degrees and stored wrapped, so -10 appears as 350. Many expected
 * values rely on the animation's default speed of 90 degrees per second and slow-down zone of 15
 * degrees.
 */
#include "scene/animation/ProceduralTargetingAnimation.h"

#include "core/math/MathConstants.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/HierarchyInstanceTestKit.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/animation/TargetingAimSolution.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/entities/EntityTransformMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Index of "Head", the first bone of the node "aim".
constexpr i32 kAimBone = 1;

// Distance between two angles round the circle.
float AngleGap(float a, float b)
{
    // For 359 and 1 the plain difference is 358, and 360 - 358 gives the true gap of 2. Settled
    // angles need this, as they may end on either side of 0.
    const float gap = std::fabs(TargetingAim::WrapDegrees(a) - TargetingAim::WrapDegrees(b));
    return std::fmin(gap, 360.0f - gap);
}

Vector Unit(const Vector& v)
{
    // Clears w so that the result is a pure direction.
    return Vector::Normalized3(v).XYZ0();
}

// Both sides are normalized first, so callers can give an expected direction of any length, such
// as (1, 0, 1).
void ExpectDirectionNear(const Vector& actual, const Vector& expected, const std::string& what)
{
    const Vector a = Unit(actual);
    const Vector e = Unit(expected);
    EXPECT_NEAR(a.x, e.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, e.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, e.z, 1e-3f) << what;
}

// ---- The aim solution on its own ----

TEST(TargetingAimSolution, ApproachTakesTheShorterWaySlowsDownAndNeverOvershoots)
{
    struct Case
    {
        const char* what;
        float current;
        float goal;
        float zone;
        float dt;
        float expectedAngle;
        float expectedStep;
    };
    // The speed is 90 degrees per second throughout. From 10 to 350 the short way is -20, outside
    // the zone, so 0.1 s moves a full 9 degrees, to 1. One degree from the goal in a zone of 15,
    // the speed falls to 90 x 1/15 = 6, so the step is 0.6. A zone of 0 turns the slowing off, and
    // the step of 90 is cut to the 5 that are left.
    const Case cases[] = {
        {"through 0 downwards", 10.0f, 350.0f, 15.0f, 0.1f, 1.0f, -9.0f},
        {"through 0 upwards", 350.0f, 10.0f, 15.0f, 0.1f, 359.0f, 9.0f},
        {"1 degree into a 15 degree zone: 6 degrees/s", 1.0f, 0.0f, 15.0f, 0.1f, 0.4f, -0.6f},
        {"a step past the goal stops on it", 0.0f, 5.0f, 0.0f, 1.0f, 5.0f, 5.0f},
        {"a half turn goes the reversed way", 0.0f, 180.0f, 15.0f, 0.1f, 351.0f, -9.0f},
        {"at the goal", 42.0f, 42.0f, 15.0f, 0.1f, 42.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        float angle = c.current;
        // The angle is changed in place and comes out wrapped, while the returned step keeps its
        // sign: 10 becomes 1 with step -9.
        const float step = TargetingAim::ApproachAngle(angle, c.goal, 90.0f, c.zone, c.dt);
        EXPECT_NEAR(angle, c.expectedAngle, 1e-4f) << c.what;
        EXPECT_NEAR(step, c.expectedStep, 1e-4f) << c.what;
    }
}

TEST(TargetingAimSolution, LimitsClampBeforeTheAnglesAreWrapped)
{
    const Vector minimum(-90.0f, -30.0f, 0.0f, 0.0f);
    const Vector maximum(90.0f, 30.0f, 0.0f, 0.0f);
    struct Case
    {
        float yaw;
        float expected;
    };
    // Yaw -60 clamps to -30 and then wraps to 330. Wrapping first would make it 300, which would
    // clamp to the opposite bound, 30.
    for (const Case& c : {Case{-60.0f, 330.0f}, Case{-10.0f, 350.0f}, Case{45.0f, 30.0f}, Case{0.0f, 0.0f}})
    {
        const Vector result =
            TargetingAim::ClampAndWrap(Vector(-120.0f, c.yaw, 0.0f, 0.0f), minimum, maximum);
        EXPECT_NEAR(result.y, c.expected, 1e-4f) << "yaw " << c.yaw;
        EXPECT_NEAR(result.x, 270.0f, 1e-4f) << "pitch -120 clamps to -90";
    }
    // In float, 360 - 0.000001 rounds to 360 itself, so adding a turn is not enough to keep the
    // result below 360.
    EXPECT_EQ(TargetingAim::WrapDegrees(-1e-6f), 0.0f) << "never 360";
}

// The bone sits at the origin with unit axes, so d is the target itself.
TEST(TargetingAimSolution, PitchAndYawAimTheBoneAtTheTarget)
{
    struct Case
    {
        const char* what;
        Vector target;
        bool pitchAxis;
        bool yawAxis;
        float expectedPitch;
        float expectedYaw;
    };
    // Positive pitch looks down. The target (0, -3, 4) is 5 away, so the angle is asin(3/5), about
    // 36.9 degrees.
    const float down = std::asin(0.6f) * kRadToDeg;                            // 3 down over 4 ahead
    // The target (3, -3, 4) is 5 away on the level and sqrt(34) in all, which gives about 31
    // degrees. Without a yaw axis the sideways part is ignored and the pitch is 36.9 again.
    const float downSideways = std::asin(3.0f / std::sqrt(34.0f)) * kRadToDeg; // 3 down over 5 ahead
    const Case cases[] = {
        {"below ahead looks down", Vector(0, -3, 4, 1), true, true, down, 0.0f},
        {"above ahead looks up", Vector(0, 3, 4, 1), true, true, -down, 0.0f},
        {"level to the right", Vector(4, 0, 0, 1), true, true, 0.0f, 90.0f},
        {"below and to the side", Vector(3, -3, 4, 1), true, true, downSideways,
         std::atan2(3.0f, 4.0f) * kRadToDeg},
        {"behind", Vector(0, 0, -4, 1), true, true, 0.0f, 180.0f},
        {"no yaw axis: pitch in the bone's own plane", Vector(3, -3, 4, 1), true, false, down, 0.0f},
        {"no pitch axis", Vector(3, -3, 4, 1), false, true, 0.0f, std::atan2(3.0f, 4.0f) * kRadToDeg},
        {"on the bone: nothing to aim at", Vector(0, 0, 0, 1), true, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        const Vector angles = TargetingAim::AimAngles(Matrix::ONE, c.target, c.pitchAxis, c.yawAxis, 0.0f);
        EXPECT_NEAR(angles.x, c.expectedPitch, 1e-3f) << c.what;
        EXPECT_NEAR(angles.y, c.expectedYaw, 1e-3f) << c.what;
    }
}

// With an aim offset the line parallel to the pitched Z axis, `offset` away
// along the pitched Y axis, passes through the target.
TEST(TargetingAimSolution, AimOffsetPitchesTheOffsetLineOntoTheTarget)
{
    for (float offset : {0.5f, 1.0f, 2.0f})
    {
        // The target is 5 from the bone, so offsets up to 5 can be met. An offset of 1 adds
        // asin(1/5), about 11.5 degrees, to the plain pitch of 36.9.
        const Vector target(0.0f, -3.0f, 4.0f, 1.0f);
        const float pitch = TargetingAim::AimAngles(Matrix::ONE, target, true, true, offset).x;
        const float radians = pitch * kDegToRad;
        // Distance of the target from the pitched Z axis line through the
        // bone: ahead x sin - below x cos.
        const float distance = 4.0f * std::sin(radians) - 3.0f * std::cos(radians);
        // This checks the geometry instead of repeating the formula: the turned axis must pass the
        // target at exactly the offset.
        EXPECT_NEAR(distance, offset, 1e-4f) << "offset " << offset;
        EXPECT_GT(pitch, std::asin(0.6f) * kRadToDeg) << "the offset line lies above the bone's";
    }
    // An offset the target cannot reach leaves the pitch alone.
    EXPECT_EQ(TargetingAim::AimAngles(Matrix::ONE, Vector(0, -3, 4, 1), true, true, 6.0f).x, 0.0f);
}

// ---- The running animation on a two-bone skeleton ----

class RecordingDelegate : public EntityGameplayDelegate
{
public:
    // Events are kept in order, so a test can tell a stop that follows a start from one that comes
    // first.
    void OnProcTargetingAnimRotStart() override { events.push_back("start"); }
    void OnProcTargetingAnimRotStop() override { events.push_back("stop"); }
    std::vector<std::string> events;
};

// "Root" at the origin carries "Head" one unit above it; the tree's node
// "aim" starts at the head, on which the targeting animation runs at full
// weight from the start.
class TargetingAnimationTest : public ::testing::Test
{
protected:
    // Also called by hand in the stabilizer test to get a fresh instance and animation, so it has
    // to set up everything that a run changes, apart from the world matrix and the clocks.
    void SetUp() override
    {
        MeshBone bones[2];
        bones[0].name.Set("Root");
        bones[1].name.Set("Head");
        bones[1].parent = 0;
        bones[0].paletteIndex = 0;
        bones[1].paletteIndex = 1;
        Matrix binds[2] = {Matrix::ONE, Matrix::ONE};
        // Bind matrices are relative to the parent; the root is at the origin, so the head ends up
        // at height 1.
        binds[1].LoadTranslation(0.0f, 1.0f, 0.0f);
        const Matrix palette[2] = {Matrix::ONE, Matrix::ONE};
        ASSERT_TRUE(hierarchy.SetSkeleton(bones, binds, 2, palette, 2));
        const AnimationTreeNode nodes[2] = {
            {NameString("root"), 0, 2, -1, 1, -1},
            {NameString("aim"), 1, 1, 0, -1, -1},
        };
        ASSERT_TRUE(hierarchy.SetTreeNodes(nodes, 2));
        instance = std::make_unique<MeshHierarchyInstance>(2, 2, nullptr);
        AnimationParams params;
        // Without an attack time there is no fade-in, and the first frame already shows the full
        // turn.
        params.AttackTime = 0.0f;
        params.Flags = 0;
        // The instance holds the running animation; the fixture keeps a bare pointer and does not
        // delete it.
        animation = new ProceduralTargetingAnimation(params);
        ASSERT_TRUE(instance->StartAnimation(hierarchy, NameString("aim"), animation, 1.0f, 1.0f));
    }

    void Frame(float seconds)
    {
        // The clocks must step first. Evaluate is not given the seconds, so the time passed has to
        // come from them.
        clocks.Step(seconds);
        instance->Evaluate(workspace, hierarchy, 1.0f, &world);
    }
    void Frames(int count, float seconds)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    Vector HeadPosition() const
    {
        // The bind matrix is enough here, because the root does not move and aiming turns the head
        // about its own origin. The bone's matrix goes on the left, as vectors are rows.
        Matrix head;
        MultiplyRows(head, hierarchy.GetBindMatrix(kAimBone), world);
        return head.rows[3];
    }
    // A point 5 units from the head in the world, turned `yaw` degrees from
    // the world's Z axis (the body unturned).
    Vector PointAtYaw(float yaw) const
    {
        // The point is level with the head, so aiming at it needs yaw but no pitch. Yaw 0 is along
        // +Z and 90 along +X.
        const Vector head = HeadPosition();
        return Vector(head.x + 5.0f * std::sin(yaw * kDegToRad), head.y,
                      head.z + 5.0f * std::cos(yaw * kDegToRad), 1.0f);
    }
    // The head's world Z axis after the last evaluation.
    Vector AimDirection() const
    {
        Matrix head;
        MultiplyRows(head, workspace.BoneMatrices[kAimBone], world);
        // Row 2 is the Z axis, the direction in which the bone aims.
        return head.rows[2];
    }
    float Pitch() const { return animation->GetRotationVector().x; }
    float Yaw() const { return animation->GetRotationVector().y; }

    hierarchy_instance_kit::InstanceTestClocks clocks;
    MeshHierarchy hierarchy;
    MeshEvaluationWorkspace workspace;
    // Passed to Evaluate by address, so a test that changes it moves the body from the next frame
    // on.
    Matrix world = Matrix::ONE;
    std::unique_ptr<MeshHierarchyInstance> instance;
    ProceduralTargetingAnimation* animation = nullptr;
};

TEST_F(TargetingAnimationTest, BindsTheNodesFirstBoneAloneAsAProceduralAnimation)
{
    EXPECT_TRUE(animation->IsProcedural());
    ASSERT_EQ(animation->GetPoseCount(), 1u);
    EXPECT_EQ(animation->GetBoneList()[0], kAimBone);
    EXPECT_EQ(animation->GetRotationState(), ProceduralTargetingAnimation::kRotationIdle);
    // Before a target is set there is no point to report, and the call says so with false.
    Vector point;
    EXPECT_FALSE(animation->GetTargetPoint(point));
}

TEST_F(TargetingAnimationTest, ApproachCrossesTheWrapAndTurnsTheBone)
{
    // The way from 10 to 350 is 20 degrees down through 0, not 340 up.
    animation->SetRotationVector(Vector(0.0f, 10.0f, 0.0f, 0.0f), false);
    animation->SetTargetPoint(PointAtYaw(-10.0f));
    Frame(0.1f);
    EXPECT_NEAR(Yaw(), 1.0f, 1e-3f) << "9 degrees towards 350 through 0";
    ExpectDirectionNear(AimDirection(), Vector(std::sin(kDegToRad), 0.0f, std::cos(kDegToRad), 0.0f), "pose");
    Frame(0.1f);
    EXPECT_NEAR(Yaw(), 360.0f - 5.6f, 1e-3f) << "11 degrees left: slowed to 11/15 of the speed";
    // Inside the zone a step of 0.1 s covers 0.6 of what is left (90 / 15 x 0.1), so the gap
    // shrinks to 0.4 of itself per frame and never quite closes. Thirty frames bring it far below
    // the tolerance.
    Frames(30, 0.1f);
    EXPECT_NEAR(AngleGap(Yaw(), 350.0f), 0.0f, 1e-3f);
    ExpectDirectionNear(AimDirection(), PointAtYaw(-10.0f) - HeadPosition(), "settled");
}

TEST_F(TargetingAnimationTest, YawLimitsHoldTheAimAtTheBoundStoredWrapped)
{
    // Pitch limits come first, then yaw. The goal of -60 is held at -30, stored as 330.
    animation->SetRotationLimits2(-90.0f, 90.0f, -30.0f, 30.0f);
    animation->SetTargetPoint(PointAtYaw(-60.0f));
    for (int i = 0; i < 40; ++i)
    {
        Frame(0.1f);
        // On its way the yaw may be 0 or between 330 and 360. Any other value would mean that it
        // passed the bound or turned the other way.
        EXPECT_TRUE(Yaw() == 0.0f || Yaw() >= 330.0f - 1e-3f) << "frame " << i << " yaw " << Yaw();
    }
    EXPECT_NEAR(Yaw(), 330.0f, 1e-3f);
}

TEST_F(TargetingAnimationTest, WithoutATargetTheAnglesReturnToNeutralAtTheRotationSpeed)
{
    animation->SetRotationVector(Vector(20.0f, 40.0f, 0.0f, 0.0f), false);
    // With no target the goal is 0 for both angles, and each moves by its own 9 degrees: 20 to 11
    // and 40 to 31.
    Frame(0.1f);
    EXPECT_NEAR(Pitch(), 11.0f, 1e-3f);
    EXPECT_NEAR(Yaw(), 31.0f, 1e-3f);
    Frames(40, 0.1f);
    EXPECT_NEAR(AngleGap(Pitch(), 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleGap(Yaw(), 0.0f), 0.0f, 1e-3f);
}

TEST_F(TargetingAnimationTest, FollowsATargetEntityUntilItIsDestroyed)
{
    // Created on the heap so that it can be destroyed while the animation still follows it.
    auto* target = new Entity();
    Matrix at = Matrix::ONE;
    at.rows[3] = PointAtYaw(90.0f);
    target->SetGlobalLocationMatrix(at);
    animation->SetTargetEntity(target);
    Frame(0.1f);
    Vector point;
    ASSERT_TRUE(animation->GetTargetPoint(point));
    EXPECT_EQ(point, PointAtYaw(90.0f));
    EXPECT_NEAR(Yaw(), 9.0f, 1e-3f);

    at.rows[3] = PointAtYaw(45.0f);
    // The entity is moved without being set as target again; the animation has to read its place
    // anew in the next frame.
    target->SetGlobalLocationMatrix(at);
    Frame(0.1f);
    ASSERT_TRUE(animation->GetTargetPoint(point));
    EXPECT_EQ(point, PointAtYaw(45.0f));

    // By now the yaw is 18 after two steps of 9. Without the entity the goal becomes 0, and the
    // next step goes back to 9.
    delete target;
    Frame(0.1f);
    EXPECT_FALSE(animation->HasTargetEntity());
    EXPECT_FALSE(animation->GetTargetPoint(point));
    EXPECT_NEAR(Yaw(), 9.0f, 1e-3f) << "18 degrees back towards 0";
    Frames(30, 0.1f);
    EXPECT_NEAR(AngleGap(Yaw(), 0.0f), 0.0f, 1e-3f);
}

// The settled bone's Z axis points at the target through a turned and moved
// body.
TEST_F(TargetingAnimationTest, PitchAndYawSettleOnTheTargetThroughTheWorldMatrix)
{
    world.LoadYRotation(70.0f);
    world.rows[3] = Vector(10.0f, 0.0f, -4.0f, 1.0f);
    // The last offset lies almost straight below, at a pitch of about 84 degrees, where little is
    // left to fix the yaw.
    for (const Vector& offset : {Vector(3, -3, 4, 0), Vector(-2, 2, 1, 0), Vector(0, -5, 0.5f, 0)})
    {
        // The offsets have w = 0, so the sum stays a point with w = 1.
        const Vector target = HeadPosition() + offset;
        animation->SetTargetPoint(target);
        // Even a half turn needs about 19 frames to reach the zone, so 60 leave ample time to
        // settle. Later targets start from the angles of the one before.
        Frames(60, 0.1f);
        ExpectDirectionNear(AimDirection(), offset, "towards " + std::string(offset.ToString()));
    }
}

TEST_F(TargetingAnimationTest, StabilizerKeepsTheAimWhenTheBodyTurns)
{
    for (bool stabilised : {true, false})
    {
        // The second round needs a new animation, or it would start from the settled angles of the
        // first.
        SetUp();
        // Has to come before PointAtYaw, which measures from the head's place in this world
        // matrix.
        world = Matrix::ONE;
        const Vector target = PointAtYaw(20.0f) + Vector(0.0f, -2.0f, 0.0f, 0.0f);
        animation->SetTargetPoint(target);
        animation->EnableStabilizer(stabilised);
        Frames(40, 0.1f);
        Vector held;
        EXPECT_EQ(animation->GetStabilizerPoint(held), stabilised);

        // The body turns by 30 degrees in one frame, but the normal speed makes up only 9. The
        // other 21 leave an alignment of about 0.94, below the 0.99 checked; the stabilizer has to
        // make up the whole turn at once.
        world.LoadYRotation(30.0f);
        Frame(0.1f);
        const Vector aim = Unit(AimDirection());
        const Vector wanted = Unit(target - HeadPosition());
        const float alignment = Vector::Dot3(aim, wanted);
        if (stabilised)
            EXPECT_NEAR(alignment, 1.0f, 1e-4f) << "the aim stays on the point";
        else
            EXPECT_LT(alignment, 0.99f) << "the aim follows at the rotation speed";
    }
}

TEST_F(TargetingAnimationTest, FrozenOrPausedAimingKeepsTheAngles)
{
    animation->SetTargetPoint(PointAtYaw(90.0f));
    // The second argument, true, switches aiming off, so the target at 90 has no effect. The pose
    // still has to show the 45 degrees that were set.
    animation->SetRotationVector(Vector(0.0f, 45.0f, 0.0f, 0.0f), true);
    Frames(3, 0.1f);
    EXPECT_FALSE(animation->IsAimingEnabled());
    EXPECT_EQ(Yaw(), 45.0f);
    ExpectDirectionNear(AimDirection(), Vector(1, 0, 1, 0), "the frozen pose");

    animation->SetRotationVector(Vector(0.0f, 45.0f, 0.0f, 0.0f), false);
    // The target is still 45 degrees away, so the yaw stands still here because no time passes,
    // not because the goal is reached.
    Frame(0.0f);
    EXPECT_EQ(Yaw(), 45.0f) << "a zero step does not aim";
    Frame(0.1f);
    EXPECT_NEAR(Yaw(), 54.0f, 1e-3f);
}

TEST_F(TargetingAnimationTest, StopDropsTheWeightAtOnceAndTheInstanceRemovesIt)
{
    // The 5 passed here does not stretch the fade: the weight is 0 straight after the call.
    animation->Stop(5.0f);
    EXPECT_TRUE(animation->IsFinishing());
    EXPECT_EQ(animation->GetFadeWeight(), 0.0f);
    // The instance drops the animation in this frame, so the pointer is not used afterwards.
    Frame(0.1f);
    EXPECT_EQ(instance->GetNodeAnimationCount(1), 0);
}

// Turns of 8 degrees last under 0.1 s at 90 degrees/s and are not reported;
// a quarter turn is, and its end after the speed has stayed low for 0.1 s.
TEST_F(TargetingAnimationTest, ListenerHearsOnlyTurnsThatLastLongerThanTheDelay)
{
    Entity listener;
    RecordingDelegate heard;
    listener.SetGameplayDelegate(&heard, false);
    animation->SetRotationCallbackListener(&listener);
    // Without a zone the turn runs at full speed up to the goal, 3.6 degrees per frame, which
    // makes the frame counts below predictable.
    animation->SetRotationSlowDownZone(0.0f, 0.0f);
    // The delay of 0.1 s falls between two frames (0.08) and three (0.12), so rounding cannot
    // shift the frame of the report.
    const float dt = 0.04f;

    animation->SetTargetPoint(PointAtYaw(8.0f));
    // The 8 degrees are done in three frames (3.6, 3.6 and 0.8), before the fourth, in which a
    // longer turn is reported.
    Frames(6, dt);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_EQ(animation->GetRotationState(), ProceduralTargetingAnimation::kRotationIdle);

    // A quarter turn from 8 takes about 25 frames, so the limit of 40 leaves room for the delayed
    // stop.
    animation->SetTargetPoint(PointAtYaw(98.0f));
    int startFrame = -1;
    int settleFrame = -1;
    int stopFrame = -1;
    for (int frame = 0; frame < 40 && stopFrame < 0; ++frame)
    {
        const float before = Yaw();
        Frame(dt);
        // A turn of at most 0.8 degrees per second counts as standing still, so a tiny last
        // correction does not put off the settling frame.
        if (settleFrame < 0 && AngleGap(before, Yaw()) <= 0.8f * dt)
            settleFrame = frame;
        if (startFrame < 0 && heard.events.size() == 1)
            startFrame = frame;
        if (heard.events.size() == 2)
            stopFrame = frame;
    }
    ASSERT_EQ(heard.events, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(startFrame, 3) << "0.08 s of turning is not enough, 0.12 s is";
    // The stop is delayed like the start: three frames after settling make 0.12 s, the first
    // multiple of the step above 0.1.
    EXPECT_EQ(stopFrame, settleFrame + 3);
    EXPECT_EQ(animation->GetRotationState(), ProceduralTargetingAnimation::kRotationIdle);
}
} // namespace
