/*
 * Checks how a hierarchy instance blends, times, drives and releases animations on a 13-bone
 * skeleton split into four tree nodes. Most tests start fixed-pose animations through the
 * fixture's Start, move both clocks and evaluate with Frame, then compare the matrix from Bone
 * with ExpectedModel, which works out the same bone chain from bind matrices and poses alone. The
 * instance owns each animation it accepts and deletes it when its fade is over, so counts that
 * must be read afterwards live in records kept by the fixture. The clocks have to move between
 * evaluations, because a repeated one at unchanged times updates nothing unless a new bone is
 * asked for.
 */
#include "scene/animation/MeshHierarchyInstance.h"

#include "scene/MeshEntity.h"
#include "scene/SceneFakes.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/HierarchyInstanceTestKit.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyFixture.h"
#include "scene/entities/EntityTransformMath.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

using namespace hierarchy_fixture;
using namespace hierarchy_instance_kit;

namespace
{
// kRoot, kUpper and kHead index kNodes, while the constants after them index the bones of
// Civilian(). The two ranges overlap: 2 is the Head node in one and the Chest bone in the other,
// so a node constant must not be passed where a bone is expected.
constexpr i32 kRoot = 0;
constexpr i32 kUpper = 1;
constexpr i32 kHead = 2;
constexpr i32 kSpine = 1;
constexpr i32 kChest = 2;
constexpr i32 kHeadBone = 4;
constexpr i32 kLegL = 9;

// root covers every bone; Upper (Spine..HandR) holds Head (Neck, Head);
// LeftLeg (LegL, FootL) follows Upper.
const std::vector<AnimationTreeNode> kNodes = {
    {NameString("root"), 0, 13, -1, 1, -1},
    {NameString("Upper"), 1, 8, 0, 2, 3},
    {NameString("Head"), 3, 2, 1, -1, -1},
    {NameString("LeftLeg"), 9, 2, 0, -1, -1},
};

struct FinishingCall
{
    i32 id;
    // False when the animation is cut short, as when a newer one without a shared mask bit
    // replaces it.
    bool reachedEnd;
};

// Keeps the notifications in the order they arrive, so a test can check how often an animation
// reported its finish as well as what it reported.
class RecordingCallback : public AnimationCallbackObject
{
public:
    void OnAnimationFinishing(i32 id, bool reachedEnd) override { calls.push_back({id, reachedEnd}); }
    std::vector<FinishingCall> calls;
};

// The id doubles as the animation index, so a test can find the same animation through queries
// that go by either number. A coexist mask of 0 shares no bit with any other mask, which makes the
// animation replace, or be replaced by, others on its node.
AnimationParams ParamsWithId(i32 id, u32 coexistMask = 0, float attack = 0.0f, u32 flags = 0)
{
    AnimationParams params;
    params.Id = id;
    params.AnimationIndex = id;
    params.CoexistMask = coexistMask;
    params.AttackTime = attack;
    params.Flags = flags;
    return params;
}

// The model-space matrix of `bone` when the bones in `poses` carry those
// local poses over their bind matrices and every other bone its bind pose.
Matrix ExpectedModel(const MeshHierarchy& hierarchy, i32 bone, const std::map<i32, AnimationBonePose>& poses)
{
    // Without a pose the bind matrix is the whole local transform. A pose does not replace it but
    // is multiplied in front of it below.
    Matrix local = hierarchy.GetBindMatrix(bone);
    const auto found = poses.find(bone);
    if (found != poses.end())
    {
        Matrix pose;
        pose.LoadQuaternionTranslationScale(found->second.rotation, found->second.position,
                                            found->second.scale);
        // With row vectors the left factor applies first: the pose acts in the bone's own space
        // and the bind matrix then carries the result into the parent's space. Swapped factors
        // would leave the pose's translation unturned by the bind rotation.
        MultiplyRows(local, pose, hierarchy.GetBindMatrix(bone));
    }
    // The recursion climbs until a bone has no parent. For the Head bone it multiplies Head, Neck,
    // Chest, Spine and Hips. In bind pose its height is 8 + 6 + 4 + 2 + 0 = 20, since turns about
    // Y leave y alone.
    const u8 parent = hierarchy.GetBone(bone).parent;
    if (parent == MeshBone::kNoParent)
        return local;
    Matrix model;
    MultiplyRows(model, local, ExpectedModel(hierarchy, parent, poses));
    return model;
}

// Compares all sixteen elements with an absolute tolerance and does not stop at the first
// mismatch, so one failing run shows every row and column that is off.
void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, const char* what)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], 1e-4f) << what << " row " << r << " column " << c;
    }
}

// Gives each test a fresh skeleton, an instance without an owner entity, and clocks that stand
// still until the test moves them.
class MeshHierarchyInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 12 palette entries match the palette indices 0 to 11 used by Civilian(). Neck has
        // index -1 and so takes part in the bone chain without a palette entry.
        Build(hierarchy, Civilian(), 12);
        ASSERT_TRUE(hierarchy.SetTreeNodes(kNodes.data(), static_cast<u32>(kNodes.size())));
        // The sizes must agree with the hierarchy the instance is later evaluated with: 12 palette
        // entries and one slot for each tree node. The null owner means that no entity is there to
        // receive root motion by default.
        instance = std::make_unique<MeshHierarchyInstance>(12, static_cast<u32>(kNodes.size()), nullptr);
    }

    // Passes ownership to the instance when the start succeeds. The returned pointer is then only
    // borrowed and dangles once the instance removes the animation, so later checks have to go
    // through the record.
    InstanceFixedPoseAnimation* Start(const char* node, const AnimationParams& params,
                              std::vector<InstanceFixedPoseAnimation::BonePose> poses,
                              InstanceFixedPoseAnimation::Record* record, float speed = 0.0f, bool procedural = false)
    {
        auto* animation = new InstanceFixedPoseAnimation(params, std::move(poses), record, speed, procedural);
        if (!instance->StartAnimation(hierarchy, NameString(node), animation, 1.0f, 1.0f))
        {
            // A refused animation still belongs to the caller. This delete also counts as
            // destroyed in the record, if one was given.
            delete animation;
            return nullptr;
        }
        return animation;
    }

    // Asking for a bone can itself evaluate the instance, namely when a clock has moved since the
    // last evaluation or the bone was not asked for before. Tests that count updates depend on
    // this.
    const Matrix& Bone(i32 bone) { return instance->GetBoneMatrix(workspace, bone, hierarchy, 1.0f); }

    // The next frame, then an evaluation.
    void Frame(float seconds)
    {
        // The clocks move first because an evaluation at times already evaluated does not update
        // the animations again.
        clocks.Step(seconds);
        instance->Evaluate(workspace, hierarchy, 1.0f, nullptr);
    }

    // Records outlive the instance, whose clearing deletes the animations
    // that write into them.
    InstanceFixedPoseAnimation::Record& NewRecord() { return records.emplace_back(); }

    // Declared first, so the clocks are installed before the other members are built and stay
    // installed until the instance, declared last, has been destroyed.
    InstanceTestClocks clocks;
    MeshHierarchy hierarchy;
    MeshEvaluationWorkspace workspace;
    // A deque keeps references to its elements valid when more are appended at the end. With a
    // vector, a second NewRecord could move the first record away from the animation that writes
    // to it.
    std::deque<InstanceFixedPoseAnimation::Record> records;
    std::unique_ptr<MeshHierarchyInstance> instance;
};

// Both masks are 0, so the second start makes the first animation finish and reports that at once,
// before any frame has passed. The first one still shows while it fades out.
TEST_F(MeshHierarchyInstanceTest, StartingWithoutSharedMaskCrossFadesNewOnTop)
{
    RecordingCallback callback;
    InstanceFixedPoseAnimation::Record& first = NewRecord();
    AnimationParams firstParams = ParamsWithId(7);
    firstParams.CallbackObject = &callback;
    InstanceFixedPoseAnimation* a = Start("root", firstParams, {{kSpine, MovedPose(1, 0, 0)}}, &first);
    ASSERT_NE(a, nullptr);
    Frame(0.1f);
    ExpectMatrixNear(Bone(kSpine), ExpectedModel(hierarchy, kSpine, {{kSpine, MovedPose(1, 0, 0)}}), "alone");

    InstanceFixedPoseAnimation* b =
        Start("root", ParamsWithId(8, 0, 1.0f), {{kSpine, MovedPose(0, 2, 0)}}, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->IsFinishing());
    ASSERT_EQ(callback.calls.size(), 1u);
    EXPECT_EQ(callback.calls[0].id, 7);
    EXPECT_FALSE(callback.calls[0].reachedEnd);

    // Half of the one-second attack has passed, so the new weight is 0.5. The old weight is only
    // bounded here, and the blend is computed from whatever it is.
    Frame(0.5f);
    const float wa = a->GetFadeWeight();
    const float wb = b->GetFadeWeight();
    EXPECT_GT(wa, 0.0f);
    EXPECT_LT(wa, 1.0f);
    EXPECT_NEAR(wb, 0.5f, 1e-4f);
    // The weights are normalised by their sum. If the old weight were also 0.5, t would be 0.5 and
    // the spine's pose position (0.5, 1, 0), halfway between (1, 0, 0) and (0, 2, 0).
    const float t = wb / (wa + wb);
    ExpectMatrixNear(Bone(kSpine), ExpectedModel(hierarchy, kSpine, {{kSpine, MovedPose(1 - t, 2 * t, 0)}}),
                     "mid fade");

    // In total 1.1 seconds have passed, more than the attack of 1. The old animation has been
    // deleted by now, so its pointer must not be used any more and only its record is read.
    Frame(0.6f);
    EXPECT_EQ(first.removed, 1);
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(instance->GetNodeAnimationCount(kRoot), 1);
    EXPECT_EQ(instance->GetNodeAnimation(kRoot, 0), b);
    ExpectMatrixNear(Bone(kSpine), ExpectedModel(hierarchy, kSpine, {{kSpine, MovedPose(0, 2, 0)}}), "after");
}

// Masks 1 and 3 have bit 0 in common, so neither start ends the other. The spine's pose position
// becomes 0.25 x (4, 0, 0) + 0.75 x (0, 0, 4) = (1, 0, 3), and the speed 0.5 + 3 = 3.5.
TEST_F(MeshHierarchyInstanceTest, SharedMaskAnimationsSplitTheNodeByWeight)
{
    AnimationParams quarter = ParamsWithId(1, 1);
    quarter.WeightMultiplier = 0.25f;
    AnimationParams rest = ParamsWithId(2, 3);
    rest.WeightMultiplier = 0.75f;
    InstanceFixedPoseAnimation* a = Start("root", quarter, {{kSpine, MovedPose(4, 0, 0)}}, nullptr, 2.0f);
    InstanceFixedPoseAnimation* b = Start("root", rest, {{kSpine, MovedPose(0, 0, 4)}}, nullptr, 4.0f);
    Frame(0.1f);
    EXPECT_FALSE(a->IsFinishing());
    EXPECT_FALSE(b->IsFinishing());
    ExpectMatrixNear(Bone(kSpine), ExpectedModel(hierarchy, kSpine, {{kSpine, MovedPose(1, 0, 3)}}), "split");
    // Root-motion speed is the weighted mean of the root animations' speeds.
    EXPECT_NEAR(instance->GetDrivenMovementSpeed(), 0.25f * 2.0f + 0.75f * 4.0f, 1e-5f);
}

// A child node's animation takes its weight's share of the child's bones
// from the ancestors, and none of the other bones.
TEST_F(MeshHierarchyInstanceTest, ChildNodeLiesOverItsAncestors)
{
    struct Case
    {
        float childWeight;
        // Expected x of the spine's pose: what the child leaves of the root's 2, that is 2 x (1 -
        // childWeight). A weight of 0.5 gives 1.
        float spineX;
    };
    for (const Case& c : {Case{1.0f, 0.0f}, Case{0.5f, 1.0f}, Case{0.0f, 2.0f}})
    {
        // Replaces the instance left by the previous case, so that its animations do not blend
        // into this one.
        SetUp();
        Start("root", ParamsWithId(1), {{kSpine, MovedPose(2, 0, 0)}, {kLegL, MovedPose(0, 3, 0)}}, nullptr);
        AnimationParams upper = ParamsWithId(2);
        upper.WeightMultiplier = c.childWeight;
        Start("Upper", upper, {{kSpine, MovedPose(0, 0, 0)}}, nullptr);
        Frame(0.1f);
        const std::map<i32, AnimationBonePose> expected = {{kSpine, MovedPose(c.spineX, 0, 0)},
                                                           {kLegL, MovedPose(0, 3, 0)}};
        const std::string label = "child weight " + std::to_string(c.childWeight);
        ExpectMatrixNear(Bone(kSpine), ExpectedModel(hierarchy, kSpine, expected), label.c_str());
        // LegL is bone 9 and Upper covers bones 1 to 8, so the root's pose must come through
        // unchanged at every child weight.
        ExpectMatrixNear(Bone(kLegL), ExpectedModel(hierarchy, kLegL, expected), label.c_str());
    }
}

// A node whose own animations are gone still shows its ancestors' poses,
// also right after a sibling subtree with a full-weight animation.
TEST_F(MeshHierarchyInstanceTest, NodeWithoutAnimationsShowsItsAncestorsAfterASibling)
{
    // The root poses a bone inside the Head node and one outside it. LeftLeg comes after the Upper
    // subtree, so a leftover full weight from Head would hide the root's pose on LegL.
    Start("root", ParamsWithId(1), {{kHeadBone, MovedPose(0, 1, 0)}, {kLegL, MovedPose(5, 0, 0)}}, nullptr);
    Start("Head", ParamsWithId(2), {{kHeadBone, MovedPose(0, 0, 9)}}, nullptr);
    Frame(0.1f);
    const std::map<i32, AnimationBonePose> expected = {{kHeadBone, MovedPose(0, 0, 9)},
                                                       {kLegL, MovedPose(5, 0, 0)}};
    ExpectMatrixNear(Bone(kHeadBone), ExpectedModel(hierarchy, kHeadBone, expected), "head");
    ExpectMatrixNear(Bone(kLegL), ExpectedModel(hierarchy, kLegL, expected), "leg after the head subtree");
}

// Upper starts at the spine, so only the spine takes the procedural pose. The chest is posed by
// the same animation but keeps the root's (0, 1, 0), not (0, 0, 8).
TEST_F(MeshHierarchyInstanceTest, ProceduralAnimationWeighsOnlyOnItsNodesFirstBone)
{
    Start("root", ParamsWithId(1), {{kSpine, MovedPose(1, 0, 0)}, {kChest, MovedPose(0, 1, 0)}}, nullptr);
    Start("Upper", ParamsWithId(2, 1), {{kSpine, MovedPose(0, 0, 7)}, {kChest, MovedPose(0, 0, 8)}}, nullptr,
          0.0f, true);
    Frame(0.1f);
    const std::map<i32, AnimationBonePose> expected = {{kSpine, MovedPose(0, 0, 7)},
                                                       {kChest, MovedPose(0, 1, 0)}};
    ExpectMatrixNear(Bone(kSpine), ExpectedModel(hierarchy, kSpine, expected), "first bone");
    ExpectMatrixNear(Bone(kChest), ExpectedModel(hierarchy, kChest, expected), "next bone");
}

// Updates are counted against the pair of clock times. Three requests at the same times cost one
// update, and a move of either clock, even alone, makes the next request evaluate again.
TEST_F(MeshHierarchyInstanceTest, EvaluatesOncePerFramePair)
{
    InstanceFixedPoseAnimation::Record& record = NewRecord();
    Start("root", ParamsWithId(1), {{kSpine, MovedPose(1, 0, 0)}}, &record);
    Bone(kSpine);
    Bone(kSpine);
    instance->Evaluate(workspace, hierarchy, 1.0f, nullptr);
    EXPECT_EQ(record.updates, 1);

    // A bone asked for the first time must be filled: it forces one more.
    Bone(kHeadBone);
    EXPECT_EQ(record.updates, 2);
    Bone(kHeadBone);
    EXPECT_EQ(record.updates, 2);

    clocks.game.Tick(0.1f);
    Bone(kSpine);
    EXPECT_EQ(record.updates, 3);
    clocks.engine.Tick(0.1f);
    Bone(kSpine);
    EXPECT_EQ(record.updates, 4);
}

// An animation started from inside an evaluation (a queued follow-up) joins
// that evaluation without making the frame evaluate twice.
TEST_F(MeshHierarchyInstanceTest, StartingDuringAnEvaluationDoesNotEvaluateTheFrameAgain)
{
    InstanceFixedPoseAnimation::Record& first = NewRecord();
    InstanceFixedPoseAnimation::Record& next = NewRecord();
    // The shared mask bit keeps the second start from finishing the first animation, so both go on
    // being updated.
    InstanceFixedPoseAnimation* a = Start("root", ParamsWithId(1, 1), {}, &first);
    a->onUpdate = [&]
    {
        // The record is incremented before this callback runs, so the condition holds in the first
        // update only and the follow-up is started once.
        if (first.updates == 1)
            Start("root", ParamsWithId(2, 1), {{kSpine, MovedPose(1, 0, 0)}}, &next);
    };
    Frame(0.1f);
    // The clocks have not moved since Frame, so this call must add no update, although the list of
    // animations changed during the evaluation.
    instance->Evaluate(workspace, hierarchy, 1.0f, nullptr);
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(next.updates, 1);
    Frame(0.1f);
    EXPECT_EQ(first.updates, 2);
    EXPECT_EQ(next.updates, 2);
}

// Each palette entry holds 12 floats: the first three columns of the skinning matrix, each stored
// as four consecutive row values. Entry 2, column 1, row 3 is found at 24 + 4 + 3 = 31 and holds
// the y translation.
TEST_F(MeshHierarchyInstanceTest, PaletteEntriesAreTheTransposedSkinningMatrixRows)
{
    Start("root", ParamsWithId(1), {{kChest, MovedPose(0.5f, -1, 2)}}, nullptr);
    Frame(0.1f);
    const std::map<i32, AnimationBonePose> poses = {{kChest, MovedPose(0.5f, -1, 2)}};
    const float* palette = instance->GetSkinningMatrices();
    ASSERT_NE(palette, nullptr);
    for (i32 bone = 0; bone < static_cast<i32>(hierarchy.GetBoneCount()); ++bone)
    {
        const i32 entry = hierarchy.GetBone(bone).paletteIndex;
        // Neck has no palette entry. Its index of -1 would read in front of the array.
        if (entry < 0)
            continue;
        Matrix skinning;
        // The palette matrix is applied first and the posed model matrix second, so a vertex
        // passes through bone space on its way to the posed model.
        MultiplyRows(skinning, hierarchy.GetPaletteMatrix(entry), ExpectedModel(hierarchy, bone, poses));
        for (int column = 0; column < 3; ++column)
        {
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(palette[entry * 12 + column * 4 + row], skinning[row][column], 1e-4f)
                    << "bone " << bone << " column " << column << " row " << row;
        }
    }
}

// Uses no fixture, because the fixture always installs tree nodes. With none, no node can take the
// animation, and the test keeps ownership and deletes it. Evaluating must leave all 12 entries at
// identity.
TEST(MeshHierarchyInstanceNoTree, KeepsTheIdentityPaletteAndAttachesNothing)
{
    InstanceTestClocks clocks;
    MeshHierarchy hierarchy;
    Build(hierarchy, Civilian(), 12);
    ASSERT_TRUE(hierarchy.SetTreeNodes(nullptr, 0));
    MeshHierarchyInstance instance(12, 0, nullptr);
    auto* animation = new InstanceFixedPoseAnimation(ParamsWithId(1), {{kSpine, MovedPose(1, 0, 0)}});
    EXPECT_FALSE(instance.StartAnimation(hierarchy, NameString("root"), animation, 1.0f, 1.0f));
    delete animation;

    MeshEvaluationWorkspace workspace;
    instance.Evaluate(workspace, hierarchy, 1.0f, nullptr);
    const float identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    for (i32 entry = 0; entry < 12; ++entry)
    {
        for (i32 i = 0; i < 12; ++i)
            EXPECT_EQ(instance.GetSkinningMatrices()[entry * 12 + i], identity[i]) << "entry " << entry;
    }
}

// The request looks for a partner among the running animations by id or by mask, depending on its
// flag. A match takes over the new parameters, and whatever shares no mask bit is made to finish.
TEST_F(MeshHierarchyInstanceTest, ReuseKeepsMatchingAnimationsAndFinishesTheRest)
{
    RecordingCallback callback;
    InstanceFixedPoseAnimation::Record& looping = NewRecord();
    InstanceFixedPoseAnimation::Record& once = NewRecord();
    InstanceFixedPoseAnimation::Record& other = NewRecord();
    AnimationParams loopParams = ParamsWithId(1, 1, 0.0f, ANIMFLAG_LOOP);
    InstanceFixedPoseAnimation* loop = Start("root", loopParams, {}, &looping);
    InstanceFixedPoseAnimation* oneShot = Start("root", ParamsWithId(2, 1), {}, &once);
    AnimationParams otherParams = ParamsWithId(3, 2);
    otherParams.CallbackObject = &callback;
    InstanceFixedPoseAnimation* unrelated = Start("root", otherParams, {}, &other);

    // Nothing with that id runs: the caller must start a new animation.
    EXPECT_FALSE(instance->ReuseAnimation(kRoot, ParamsWithId(9, 4, 0.0f, ANIMFLAG_IGNORESAME)));
    // Id 1 does run, but this request has no flags set and its mask 4 overlaps none of the running
    // masks 1, 1 and 2.
    EXPECT_FALSE(instance->ReuseAnimation(kRoot, ParamsWithId(1, 4)));

    // The fade of one second keeps both animations alive while they finish, so the request below
    // can still find them.
    loop->Finish(hierarchy, *instance, 1.0f);
    oneShot->Finish(hierarchy, *instance, 1.0f);
    // Same mask 1: the looping one is revived, the finishing one-shot not.
    AnimationParams request = ParamsWithId(5, 1, 0.5f, ANIMFLAG_IGNORESAMEMASK);
    EXPECT_TRUE(instance->ReuseAnimation(kRoot, request));
    EXPECT_FALSE(loop->IsFinishing());
    EXPECT_EQ(looping.setParams, 1);
    EXPECT_EQ(once.setParams, 0);
    EXPECT_TRUE(oneShot->IsFinishing());
    // Mask 2 shares nothing with the request: made to finish, told once.
    EXPECT_TRUE(unrelated->IsFinishing());
    ASSERT_EQ(callback.calls.size(), 1u);
    EXPECT_EQ(callback.calls[0].id, 3);
    unrelated->Finish(hierarchy, *instance, 0.0f);
    EXPECT_EQ(callback.calls.size(), 1u);
}

// Selects animations by node and id, where an id of -1 stands for every animation on the node. The
// clocks never move here, so each effect has to show without an evaluation.
TEST_F(MeshHierarchyInstanceTest, StopsSettersAndQueriesSelectById)
{
    InstanceFixedPoseAnimation* a = Start("Upper", ParamsWithId(1, 1), {}, nullptr);
    InstanceFixedPoseAnimation* b = Start("Upper", ParamsWithId(2, 1), {}, nullptr);
    AnimationParams queued = ParamsWithId(3, 1, 0.0f, ANIMFLAG_QUEUE | ANIMFLAG_LOOP);
    queued.AttackTime = 0.25f;
    InstanceFixedPoseAnimation* root = Start("root", queued, {}, nullptr);

    instance->SetSpeedMultiplier(kUpper, 2, 3.0f);
    EXPECT_EQ(a->GetParams().SpeedMultiplier, 1.0f);
    EXPECT_EQ(b->GetParams().SpeedMultiplier, 3.0f);
    instance->SetProgress(kUpper, -1, 0.5f);
    EXPECT_EQ(a->GetParams().OverrideProgress, 0.5f);
    EXPECT_EQ(b->GetParams().OverrideProgress, 0.5f);
    instance->ToggleBackwards(kUpper, 1);
    EXPECT_NE(a->GetParams().Flags & ANIMFLAG_BACKWARDS, 0u);
    EXPECT_EQ(b->GetParams().Flags & ANIMFLAG_BACKWARDS, 0u);
    // Only the time flag is taken over. The loop flag passed along with it must not reach the
    // animation.
    instance->SetTimeFlags(kUpper, 2, ANIMFLAG_SYSTEMTIME | ANIMFLAG_LOOP);
    EXPECT_EQ(b->GetParams().Flags, ANIMFLAG_SYSTEMTIME);

    instance->StopAnimations(hierarchy, kUpper, 2, 1.0f);
    EXPECT_FALSE(a->IsFinishing());
    EXPECT_TRUE(b->IsFinishing());
    EXPECT_EQ(instance->GetStateBits(kUpper, 2, BaseAnimation::kStateFinishing),
              BaseAnimation::kStateFinishing);
    EXPECT_EQ(instance->GetStateBits(kUpper, 1, BaseAnimation::kStateFinishing), 0u);
    // Head has no animations of its own, and those on its parent node Upper do not count for it,
    // so even a full mask yields 0.
    EXPECT_EQ(instance->GetStateBits(kHead, -1, ~0u), 0u);

    MeshRootAnimationState state;
    instance->GetRootAnimationState(state);
    EXPECT_EQ(state.AnimationIndex, 3);
    EXPECT_TRUE(state.Loop);
    EXPECT_EQ(state.AttackTime, 0.25f);
    // Compares addresses: the result points at the running animation's own parameters, so it is
    // good only as long as that animation lives.
    EXPECT_EQ(instance->GetRootQueueParameters(), &root->GetParams());
    EXPECT_EQ(instance->GetProgress(3), 0.0f);
    // -1 tells an id that is not running apart from 0, the progress of an animation that has just
    // started.
    EXPECT_EQ(instance->GetProgress(4), -1.0f);
    // With a fade time of 0 the animation no longer counts as running right after the call,
    // without another frame.
    instance->StopAllAnimations(hierarchy, kRoot, 0.0f);
    EXPECT_EQ(instance->GetProgress(3), -1.0f);
    MeshRootAnimationState none;
    instance->GetRootAnimationState(none);
    EXPECT_EQ(none.AnimationIndex, -1);
    EXPECT_FALSE(Start("NoSuchNode", ParamsWithId(4), {}, nullptr));
}

// The driving bone's pose moves the drive target; once the target is gone it
// moves the owner instead.
TEST_F(MeshHierarchyInstanceTest, RootMotionMovesTheDriveTargetThenTheOwner)
{
    MeshEntity owner;
    instance = std::make_unique<MeshHierarchyInstance>(12, static_cast<u32>(kNodes.size()), &owner);
    // Allocated on the heap so that it can be deleted halfway through, while the instance is still
    // driving it.
    auto* target = new fakes::TestEntity("Target");
    Matrix targetWorld;
    targetWorld.LoadTranslation(10.0f, 0.0f, 0.0f);
    target->SetGlobalLocationMatrix(targetWorld);
    instance->SetDriveTarget(target, Matrix::ONE);

    InstanceFixedPoseAnimation* driving =
        Start("root", ParamsWithId(1, 0, 0.0f, ANIMFLAG_POSITIONDRIVE), {{0, MovedPose(0, 0, 2)}}, nullptr);
    EXPECT_EQ(instance->GetPositionDriveCount(), 1);
    EXPECT_EQ(instance->GetRotationDriveCount(), 0);
    Frame(0.1f);
    // The pose position turned by the driving bone's bind rotation, placed
    // from where the target stood when driving started.
    const Matrix& bind = hierarchy.GetBindMatrix(0);
    // The pose moves 2 along z only, so just the z row of the bind matrix contributes. The bind
    // translation of (1, 0, 0) is left out on purpose: only the pose's own movement drives the
    // target.
    const Vector moved = bind[2] * 2.0f;
    const Vector expected(moved.x + 10.0f, moved.y, moved.z, 1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(target->GetGlobalLocationMatrix()[3][i], expected[i], 1e-4f);

    // The owner must arrive at the same position, including the 10 in x. The starting place taken
    // from the target therefore stays in force after the target is gone.
    delete target;
    Frame(0.1f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(owner.GetGlobalLocationMatrix()[3][i], expected[i], 1e-4f);

    driving->Finish(hierarchy, *instance, 0.0f);
    EXPECT_EQ(instance->GetPositionDriveCount(), 0);
    // The instance is a fixture member and would outlive the owner, a local of this test. It has
    // to go first.
    instance.reset();
}

// Played backwards, root motion is measured from the end pose: while the
// animation shows its end pose the target stays where it stood, in position
// and in rotation.
TEST_F(MeshHierarchyInstanceTest, BackwardDrivingStartsFromTheEndPose)
{
    fakes::TestEntity target("Target");
    Matrix targetWorld;
    targetWorld.LoadYRotation(30.0f);
    targetWorld[3] = Vector(4.0f, 0.0f, 2.0f, 1.0f);
    target.SetGlobalLocationMatrix(targetWorld);
    instance->SetDriveTarget(&target, Matrix::ONE);
    // The fixed-pose animation reports this same pose as its end pose, so the measured movement is
    // zero. Position and rotation both differ from the default pose, so measuring from that
    // instead would move or turn the target.
    AnimationBonePose endPose = MovedPose(1, 0, 3);
    endPose.rotation.LoadYRotation(45.0f);
    Start("root",
          ParamsWithId(1, 0, 0.0f, ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE | ANIMFLAG_BACKWARDS),
          {{0, endPose}}, nullptr);
    EXPECT_EQ(instance->GetRotationDriveCount(), 1);
    Frame(0.1f);
    ExpectMatrixNear(target.GetGlobalLocationMatrix(), targetWorld, "target");
    instance.reset();
}

// Clearing releases everything at once, with no fade and no frame in between, and leaves an
// instance that can still be queried. The rider is not deleted, it only loses its mounted mark.
TEST_F(MeshHierarchyInstanceTest, ClearDeletesAnimationsAndUnmountsEntities)
{
    InstanceFixedPoseAnimation::Record& record = NewRecord();
    Start("root", ParamsWithId(1), {}, &record);
    fakes::TestEntity rider("Rider");
    ASSERT_TRUE(instance->MountByIndex(kHeadBone, &rider, Matrix::ONE, 0));
    instance->Clear();
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_EQ(instance->GetNodeAnimationCount(kRoot), 0);
    EXPECT_EQ(rider.GetInternalState() & kEntityStateMountedToBone, 0u);
}
} // namespace
