#include "XSIAnimationTestKit.h"
#include "scene/animation/TargetingPoseTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

// How the keyframe animation binds its tracks to bones and samples them:
// key search with its cursors, interpolation inside and across the loop
// seam, translation scales, aiming and the end pose.

using namespace xsitest;

namespace
{
constexpr float kSamplingPi = 3.14159265358979f;

float YAngle(const Quaternion& q)
{
    return 2.0f * std::atan2(q.y, q.w) * 180.0f / kSamplingPi;
}

Quaternion Turn(const Vector& axis, float degrees)
{
    Quaternion q;
    q.SetAxisAlpha(axis, degrees);
    return q;
}

void ExpectRotation(const Quaternion& expected, const Quaternion& actual, const char* what)
{
    const float sign = Quaternion::Dot(expected, actual) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(expected.x, sign * actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, sign * actual.y, 1e-4f) << what;
    EXPECT_NEAR(expected.z, sign * actual.z, 1e-4f) << what;
    EXPECT_NEAR(expected.w, sign * actual.w, 1e-4f) << what;
}

// Tracks in another order than the bones, one naming no bone: every track
// has a distinct position x, so a pose shows which track it came from.
const char* const kShuffledTracks = R"(
track C
position 0 3 0 0
track A
position 0 1 0 0
track X
rotation 0 0 0 0 1
rotation 1 0 0.7071068 0 0.7071068
position 0 9 0 0
track D
position 0 4 0 0
scale 0 2 2 2
track B
position 0 2 0 0
)";

// One bone with a rotation pair inside the progress range (0 degrees at
// 0.25, 90 about Y at 0.75), five position keys covering all of it and a
// scale pair (x 1 at 0.2, 3 at 0.6).
const char* const kRootChannels = R"(
track Root
rotation 0.25 0 0 0 1
rotation 0.75 0 0.7071068 0 0.7071068
position 0    0 0 0
position 0.25 1 0 0
position 0.5  3 0 0
position 0.75 2 0 0
position 1    4 0 0
scale 0.2 1 1 1
scale 0.6 3 3 3
)";
} // namespace

TEST(XSIAnimationSampling, TracksBindByNameSearchingOnFromTheLastMatch)
{
    XSIRig rig({"A", "B", "C", "D"}, kShuffledTracks);
    XSIAnimation& animation = rig.Start(Params(0));
    // C at 2; A before it (wrap-around); X nowhere; D after A; B before D.
    const std::vector<u8> expected = {2, 0, 3, 1, BaseAnimation::kNoBone};
    EXPECT_EQ(expected, std::vector<u8>(animation.GetBoneList(), animation.GetBoneList() + 5));
    EXPECT_EQ(4u, animation.GetPoseCount());
    const u8 slots[] = {1, 3, 0, 2};
    for (i32 bone = 0; bone < 4; ++bone)
        EXPECT_EQ(slots[bone], animation.GetBoneSlot(bone)) << bone;

    // Each pose reads its own track's keys past the skipped one, its
    // position scaled by the root scale for the bone without parent and by
    // the hierarchy scale for the others.
    rig.workspace.RootTranslationScale = 2.0f;
    rig.workspace.HierarchyTranslationScale = 0.5f;
    rig.Step(0.1f);
    const float x[] = {1.0f * 2.0f, 2.0f * 0.5f, 3.0f * 0.5f, 4.0f * 0.5f};
    for (i32 bone = 0; bone < 4; ++bone)
    {
        EXPECT_NEAR(x[bone], rig.Pose(bone).position.x, 1e-3f) << bone;
        EXPECT_EQ(0.0f, rig.Pose(bone).position.w);
        ExpectRotation(Quaternion(), rig.Pose(bone).rotation, "no rotation keys");
    }
    EXPECT_NEAR(2.0f, rig.Pose(3).scale.y, 1e-3f);
    EXPECT_EQ(Vector(1.0f, 1.0f, 1.0f, 0.0f), rig.Pose(0).scale) << "no scale keys";
}

TEST(XSIAnimationSampling, NothingBindsWithoutDataOrMatchingTracks)
{
    // No resource; tracks of which none names a bone.
    for (const char* table : {"", kShuffledTracks})
    {
        XSIRig rig({"P", "Q"}, table);
        XSIAnimation& animation = rig.Start(Params(ANIMFLAG_LOOP));
        EXPECT_EQ(0u, animation.GetPoseCount());
        EXPECT_EQ(BaseAnimation::kNoBone, animation.GetBoneList()[0]);
        rig.Step(0.25f);
        EXPECT_FLOAT_EQ(0.25f, animation.GetProgress()) << "the clock still runs";
    }
}

TEST(XSIAnimationSampling, ChannelsInterpolateAcrossTheSeamOnlyWhenLoopingAndCursorsRestartAfterAJumpBack)
{
    struct Step
    {
        float progress;
        float positionX;
        u16 positionCursor;
        float angleOnce;
        float angleLooping;
        float scaleOnce;
        float scaleLooping;
    };
    // Hand-worked: position between its bracketing keys; the rotation and
    // scale before their first key and after their last hold that key once,
    // and when looping blend from the last key to the first over the seam
    // (rotation: 0.5 of progress from 0.75 to 0.25; scale: 0.6 from 0.6 to
    // 0.2). 0.2 jumps back behind the cursor.
    const Step steps[] = {
        {0.1f, 0.4f, 1, 0.0f, 27.0f, 1.0f, 4.0f / 3.0f},
        {0.3f, 1.4f, 2, 9.0f, 9.0f, 1.5f, 1.5f},
        {0.6f, 2.6f, 3, 63.0f, 63.0f, 3.0f, 3.0f},
        {0.9f, 3.2f, 4, 90.0f, 63.0f, 3.0f, 2.0f},
        {0.2f, 0.8f, 1, 0.0f, 9.0f, 1.0f, 1.0f},
        {0.55f, 2.8f, 3, 54.0f, 54.0f, 2.75f, 2.75f},
        {0.95f, 3.6f, 4, 90.0f, 54.0f, 3.0f, 11.0f / 6.0f},
        {0.05f, 0.2f, 1, 0.0f, 36.0f, 1.0f, 1.5f},
    };
    for (const bool looping : {false, true})
    {
        XSIRig rig({"Root"}, kRootChannels);
        XSIAnimation& animation = rig.Start(Params(looping ? ANIMFLAG_LOOP : 0));
        for (const Step& step : steps)
        {
            rig.SampleAt(step.progress);
            const AnimationBonePose& pose = rig.Pose(0);
            EXPECT_NEAR(step.positionX, pose.position.x, 1e-3f) << step.progress;
            EXPECT_EQ(step.positionCursor, animation.GetKeyCursors(0)[1]) << step.progress;
            EXPECT_NEAR(looping ? step.angleLooping : step.angleOnce, YAngle(pose.rotation), 0.05f)
                << step.progress << " looping " << looping;
            EXPECT_NEAR(looping ? step.scaleLooping : step.scaleOnce, pose.scale.x, 1e-3f)
                << step.progress << " looping " << looping;
        }
    }
}

TEST(XSIAnimationSampling, AimingTurnsBoundBonesByWeightedPairsFoundInBoneOrder)
{
    const char* const table = R"(
track Root
rotation 0 0 0 0 1
track Spine
rotation 0 0 0 0 1
track Arm
rotation 0 0 0 0 1
)";
    const Vector y(0.0f, 1.0f, 0.0f, 0.0f);
    const Vector z(0.0f, 0.0f, 1.0f, 0.0f);
    TargetingMode mode;
    const auto addPair = [&mode](const char* bone, const Quaternion& rotation)
    {
        TargetingPair pair;
        pair.boneName.Set(bone);
        pair.rotation = rotation;
        mode.pairs.Add(pair);
    };
    // Up: Spine 20 about Z. Right: Arm 40 about Y, then Spine 30 about Y,
    // which lies before Arm and so is not found. Left: a missing bone ends
    // the direction before Spine.
    addPair("Spine", Turn(z, 20.0f));
    addPair("Arm", Turn(y, 40.0f));
    addPair("Spine", Turn(y, 30.0f));
    addPair("Nobody", Turn(y, 50.0f));
    addPair("Spine", Turn(y, 50.0f));
    mode.ranges[MeshEvaluationWorkspace::kDirectionUp] = {0, 1};
    mode.ranges[MeshEvaluationWorkspace::kDirectionRight] = {1, 3};
    mode.ranges[MeshEvaluationWorkspace::kDirectionLeft] = {3, 5};

    struct Case
    {
        float horizontal;
        float vertical;
        float armY;
        float spineZ;
    };
    // Weight |angle| / 90, not clamped; the vertical turn follows the
    // horizontal one.
    const Case cases[] = {
        {45.0f, 90.0f, 20.0f, 20.0f}, {180.0f, 0.0f, 80.0f, 0.0f}, {-90.0f, 45.0f, 0.0f, 10.0f}};
    for (const Case& c : cases)
    {
        XSIRig rig({"Root", "Spine", "Arm"}, table);
        XSIAnimation& animation = rig.Start(Params(0));
        rig.Step(0.1f);
        rig.workspace.Reset(&rig.hierarchy, 1.0f, nullptr, nullptr, nullptr, c.horizontal, c.vertical);
        animation.ApplyTargetingMode(rig.workspace, mode);
        ExpectRotation(Quaternion(), rig.Pose(0).rotation, "root");
        ExpectRotation(Turn(z, c.spineZ), rig.Pose(1).rotation, "spine");
        ExpectRotation(Turn(y, c.armY), rig.Pose(2).rotation, "arm");
    }
}

TEST(XSIAnimationSampling, EndPoseIsTheLastKeyOfEachChannel)
{
    XSIRig rig({"Root", "Spine"}, kRootChannels);
    XSIAnimation& animation = rig.Start(Params(ANIMFLAG_LOOP));
    Quaternion rotation;
    Vector position;
    Vector scale;
    animation.GetEndPose(0, rotation, position, scale);
    EXPECT_NEAR(90.0f, YAngle(rotation), 0.05f);
    EXPECT_NEAR(4.0f, position.x, 1e-3f);
    EXPECT_NEAR(3.0f, scale.z, 1e-3f);

    // A bone without a track.
    animation.GetEndPose(1, rotation, position, scale);
    EXPECT_EQ(Quaternion(), rotation);
    EXPECT_EQ(0.0f, position.x);
    EXPECT_EQ(1.0f, scale.x);
}

namespace
{
// Wide turns between the rotation keys (so the slerp takes its angle), a
// position run and a scale pair leaving room on both sides of the seam.
const char* const kTurningRoot = R"(
track Root
rotation 0    0 0 0 1
rotation 0.3  0 0.6427876 0 0.7660444
rotation 0.6  0.7071068 0 0 0.7071068
rotation 0.9  0 0 0.8660254 0.5
position 0.1  0 0 0
position 0.5  2 1 0
position 0.8  5 0 3
scale 0.2 1 1 1
scale 0.7 2 3 4
)";

// The same keys behind another track and changed values: what a reload may
// bring.
const char* const kReloadedRoot = R"(
track Spine
position 0 7 7 7
track Root
rotation 0    0 0.3826834 0 0.9238795
rotation 0.5  0.5 0.5 0.5 0.5
position 0.2  1 2 3
position 0.6  -4 0 1
scale 0.5 2 2 2
)";

void ExpectSamePose(const AnimationBonePose& expected, const AnimationBonePose& actual, const std::string& what)
{
    EXPECT_EQ(expected.rotation, actual.rotation) << what;
    EXPECT_EQ(expected.position, actual.position) << what;
    EXPECT_EQ(expected.scale, actual.scale) << what;
}

// Bone 0's pose of a new animation of `table` on `bones`, bound and sampled
// once at `progress`: nothing kept from an earlier update.
AnimationBonePose FreshPose(std::initializer_list<const char*> bones, const char* table, u32 flags,
                            float progress)
{
    XSIRig rig(bones, table);
    rig.Start(Params(flags));
    rig.SampleAt(progress);
    return rig.Pose(0);
}
} // namespace

TEST(XSIAnimationSampling, KeptKeySpansSampleAsFreshOnesThroughSeeksWrapsFlagChangesAndReloads)
{
    struct Step
    {
        float progress;
        u32 flags;
    };
    // Forward frames within and across keys, a seek back, the end keys on
    // both sides of the loop seam, then the loop flag dropped and taken back
    // while the progress stays by the seam (a reused animation's new
    // parameters).
    const Step steps[] = {
        {0.05f, ANIMFLAG_LOOP}, {0.1f, ANIMFLAG_LOOP},  {0.12f, ANIMFLAG_LOOP}, {0.4f, ANIMFLAG_LOOP},
        {0.45f, ANIMFLAG_LOOP}, {0.15f, ANIMFLAG_LOOP}, {0.95f, ANIMFLAG_LOOP}, {0.02f, ANIMFLAG_LOOP},
        {0.03f, 0},             {0.97f, 0},             {0.97f, ANIMFLAG_LOOP}, {0.5f, ANIMFLAG_LOOP},
    };
    XSIRig rig({"Root"}, kTurningRoot);
    XSIAnimation& animation = rig.Start(Params(ANIMFLAG_LOOP));
    for (const Step& step : steps)
    {
        animation.SetParams(Params(step.flags));
        rig.SampleAt(step.progress);
        ExpectSamePose(FreshPose({"Root"}, kTurningRoot, step.flags, step.progress), rig.Pose(0),
                       "progress " + std::to_string(step.progress) + " flags " + std::to_string(step.flags));
    }

    // A reload puts other keys, and another track order, under the running
    // animation: it binds again and samples the new keys.
    const std::vector<u8> image = referencekit::ConvertKeyTable(kReloadedRoot);
    ASSERT_TRUE(rig.resource->ReadBodyFromMemory(image.data() + ResourceAnimation::kHeaderSize,
                                                 static_cast<u32>(image.size()) - ResourceAnimation::kHeaderSize,
                                                 referencekit::ImageVersion(image)));
    for (const float progress : {0.5f, 0.55f, 0.1f})
    {
        rig.SampleAt(progress);
        ExpectSamePose(FreshPose({"Root"}, kReloadedRoot, ANIMFLAG_LOOP, progress), rig.Pose(0),
                       "after the reload, progress " + std::to_string(progress));
    }
}

TEST(XSIAnimationSampling, BindingAgainForgetsTheKeptKeySpans)
{
    // The running animation moves to a skeleton whose bone 0 has another
    // track: its poses must come from that track's keys alone.
    const char* const table = R"(
track Root
rotation 0.2 0 0 0 1
rotation 0.8 0 0.7071068 0 0.7071068
position 0.2 1 0 0
position 0.8 3 0 0
track Tail
rotation 0.2 0.7071068 0 0 0.7071068
rotation 0.8 0 0 0 1
position 0.2 -1 0 0
position 0.8 -5 0 0
)";
    XSIRig rig({"Root", "Tail"}, table);
    XSIAnimation& animation = rig.Start(Params(ANIMFLAG_LOOP));
    rig.SampleAt(0.5f);

    XSIRig other({"Tail"}, table);
    animation.Bind(other.hierarchy, 0, 0);
    animation.GetParams().OverrideProgress = 0.5f;
    animation.Update(other.workspace, other.hierarchy, *other.instance);
    const AnimationBonePose* pose = animation.FindBonePose(0);
    ASSERT_NE(nullptr, pose);
    ExpectSamePose(FreshPose({"Tail"}, table, ANIMFLAG_LOOP, 0.5f), *pose, "bound to Tail");
}
