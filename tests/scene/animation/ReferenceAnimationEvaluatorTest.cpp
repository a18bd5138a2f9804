#include "support/ReferenceAnimationEvaluator.h"
#include "ReferenceAnimationKit.h"
#include "scene/animation/MeshHierarchy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// The plain evaluator the animation runtime is checked against, checked
// itself against values worked out by hand.

using namespace testsupport;

namespace
{
constexpr float kReferencePi = 3.14159265358979f;

ReferenceKey Key(float time, float x, float y = 0.0f, float z = 0.0f, float w = 0.0f)
{
    return ReferenceKey{time, x, y, z, w, 0};
}

// A rotation about Y as a key.
ReferenceKey YKey(float time, float degrees)
{
    const float half = degrees * kReferencePi / 360.0f;
    return Key(time, 0.0f, std::sin(half), 0.0f, std::cos(half));
}

float YAngle(const ReferenceKey& q)
{
    return 2.0f * std::atan2(q.y, q.w) * 180.0f / kReferencePi;
}

// Keys as a channel whose box spans times 0 to 1: each stores its time
// quantised against that range.
ReferenceKeys Channel(std::initializer_list<ReferenceKey> keys)
{
    ReferenceKeys channel;
    for (ReferenceKey key : keys)
    {
        const float s = 2.0f * key.time - 1.0f;
        key.storedTime = static_cast<i16>(s < 0.0f ? std::lround(s * 32768.0f) : std::lround(s * 32767.0f));
        channel.keys.push_back(key);
    }
    return channel;
}
} // namespace

TEST(ReferenceAnimationEvaluator, LanesDecodeAgainstTheirBox)
{
    struct Case
    {
        i16 lane;
        float expected;
    };
    // Box -2..6: the ends map exactly onto the bounds, 0 onto the middle.
    const Case cases[] = {
        {-32768, -2.0f}, {32767, 6.0f}, {0, 2.0f}, {-16384, 0.0f}, {32767 / 2, 4.0f - 2.0f / 32767}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, ReferenceDecodeLane(c.lane, -2.0f, 6.0f), 1e-6f) << c.lane;
}

TEST(ReferenceAnimationEvaluator, ChannelsSearchTheirPairAndCrossTheSeamOnlyWhenLooping)
{
    // Two position keys: x 1 at 0.2 and x 3 at 0.6; the seam runs from the
    // last key to the first over 1 - 0.6 + 0.2 = 0.6 of progress.
    const ReferenceKeys keys = Channel({Key(0.2f, 1.0f), Key(0.6f, 3.0f)});
    struct Case
    {
        float progress;
        bool loop;
        float expected;
    };
    const Case cases[] = {
        {0.4f, false, 2.0f},
        {0.4f, true, 2.0f}, // between the keys
        {0.2f, false, 1.0f},
        {0.6f, true, 3.0f}, // on a key
        {0.1f, false, 1.0f},
        {0.8f, false, 3.0f},                     // one-shot: held
        {0.1f, true, 3.0f - 2.0f * 0.5f / 0.6f}, // before the first key
        {0.8f, true, 3.0f - 2.0f * 0.2f / 0.6f}, // after the last key
        {0.0f, true, 3.0f - 2.0f * 0.4f / 0.6f},
    };
    for (const Case& c : cases)
    {
        const ReferenceKey value =
            SampleReferenceChannel(keys, ReferenceChannel::Position, c.progress, c.loop);
        EXPECT_NEAR(c.expected, value.x, 1e-5f) << c.progress << (c.loop ? " looping" : " one-shot");
    }

    // Without keys: identity, zero and one; a single key is the value.
    const ReferenceKeys none;
    const ReferenceKey rotation = SampleReferenceChannel(none, ReferenceChannel::Rotation, 0.5f, true);
    EXPECT_EQ(1.0f, rotation.w);
    EXPECT_EQ(0.0f, rotation.x);
    EXPECT_EQ(0.0f, SampleReferenceChannel(none, ReferenceChannel::Position, 0.5f, true).y);
    EXPECT_EQ(1.0f, SampleReferenceChannel(none, ReferenceChannel::Scale, 0.5f, true).z);
    EXPECT_EQ(7.0f,
              SampleReferenceChannel(Channel({Key(0.9f, 7.0f)}), ReferenceChannel::Scale, 0.1f, false).x);
}

TEST(ReferenceAnimationEvaluator, TimeCodesPlaceTheProgressAmongTheKeys)
{
    struct Case
    {
        float progress;
        i32 code;
    };
    // Box times 0.5 to 1.5: the ends code to the extreme lanes, the middle
    // to 0, progress beyond the box beyond every lane; codes truncate
    // towards zero.
    const Case cases[] = {{0.5f, -32768}, {1.5f, 32767},   {1.0f, 0},      {0.0f, -65536},
                          {9.0f, 65534},  {0.75f, -16384}, {1.25f, 16383}, {1.2500001f, 16383}};
    for (const Case& c : cases)
        EXPECT_EQ(c.code, ReferenceTimeCode(c.progress, 0.5f, 1.5f)) << c.progress;

    // Below the box's middle a progress less than one code step before a key
    // codes onto that key and counts as past it: the sample comes from the
    // steep segment after it (slightly extrapolated), not from the flat one
    // before it.
    ReferenceKeys keys = Channel({Key(0.2f, 0.0f), Key(0.4f, 0.0f), Key(0.41f, 100.0f)});
    keys.keys[1].time = ReferenceDecodeLane(keys.keys[1].storedTime, 0.0f, 1.0f);
    const float justBefore = keys.keys[1].time - 4e-6f;
    ASSERT_EQ(keys.keys[1].storedTime, ReferenceTimeCode(justBefore, 0.0f, 1.0f));
    EXPECT_LT(SampleReferenceChannel(keys, ReferenceChannel::Position, justBefore, false).x, -0.01f);
}

TEST(ReferenceAnimationEvaluator, RotationsTakeTheShorterArc)
{
    // 0 to 90 degrees about Y: half way is 45; the same end stored negated
    // still gives 45, not the long way round.
    const ReferenceKey end = YKey(1.0f, 90.0f);
    const ReferenceKey negated = Key(1.0f, -end.x, -end.y, -end.z, -end.w);
    for (const ReferenceKey& last : {end, negated})
    {
        const ReferenceKey half = SampleReferenceChannel(Channel({YKey(0.0f, 0.0f), last}),
                                                         ReferenceChannel::Rotation, 0.5f, false);
        EXPECT_NEAR(45.0f, YAngle(half), 1e-3f);
        EXPECT_NEAR(1.0f, half.y * half.y + half.w * half.w, 1e-5f);
    }
    // Nearly equal rotations blend with linear weights (not renormalised).
    const Quaternion a(0.0f, 0.0f, 0.0f, 1.0f);
    const Quaternion b(0.0f, 0.02f, 0.0f, 0.9998f);
    const Quaternion mid = ReferenceSlerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(0.01f, mid.y);
    EXPECT_FLOAT_EQ(0.9999f, mid.w);
}

TEST(ReferenceAnimationEvaluator, PlaybackPositionAndFade)
{
    struct Case
    {
        const char* what;
        ReferencePlayback playback;
        double seconds;
        double position;
    };
    ReferencePlayback trimmedLoop;
    trimmedLoop.length = 1.0f;
    trimmedLoop.trimmedTime = 0.1f;
    trimmedLoop.loop = true;
    ReferencePlayback backward;
    backward.length = 2.0f;
    backward.backwards = true;
    ReferencePlayback backwardLoop = trimmedLoop;
    backwardLoop.backwards = true;
    ReferencePlayback fast = backward;
    fast.backwards = false;
    fast.speed = 2.0f;
    fast.startProgress = 0.25f;
    ReferencePlayback untrimmable = trimmedLoop;
    untrimmable.trimmedTime = 1.5f;
    const Case cases[] = {
        {"a trimmed loop wraps at its played length", trimmedLoop, 0.95, 0.05},
        {"backward play starts at the end", backward, 0.5, 1.5},
        {"backward one-shot stops at 0", backward, 3.0, 0.0},
        {"backward loop wraps to the played end", backwardLoop, 1.2, 0.7},
        {"start progress and speed", fast, 0.5, 1.5},
        {"forward one-shot stops at the end", fast, 5.0, 2.0},
        {"a trim longer than the loop is ignored", untrimmable, 1.25, 0.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.position, ReferencePosition(c.playback, c.seconds), 1e-6) << c.what;
    EXPECT_NEAR(0.05f / 1.0f, ReferenceProgress(trimmedLoop, 0.95), 1e-6f);

    ReferencePlayback fading;
    fading.attackTime = 0.4f;
    EXPECT_NEAR(0.0f, ReferenceFadeWeight(fading, 0.0), 1e-6f);
    EXPECT_NEAR(0.5f, ReferenceFadeWeight(fading, 0.2), 1e-6f);
    EXPECT_NEAR((1.0f - std::sqrt(0.5f)) / 2.0f, ReferenceFadeWeight(fading, 0.1), 1e-6f);
    EXPECT_EQ(1.0f, ReferenceFadeWeight(fading, 0.4));
    fading.attackTime = 0.0f;
    EXPECT_EQ(1.0f, ReferenceFadeWeight(fading, 0.0));
}

namespace
{
// Root (driving) -> Spine (palette 0) -> Head (palette 1), bind offsets up
// the Y axis of 1, 0.5 and 0.25, identity palette; tree "root" over all
// three bones and "Upper" over Spine and Head.
std::unique_ptr<MeshHierarchy> MakeChain()
{
    MeshBone bones[3];
    bones[0].name.Set("Root");
    bones[0].flags = MeshBone::kFlagDriving;
    bones[1].name.Set("Spine");
    bones[1].parent = 0;
    bones[1].paletteIndex = 0;
    bones[2].name.Set("Head");
    bones[2].parent = 1;
    bones[2].paletteIndex = 1;
    Matrix bind[3];
    bind[0].LoadTranslation(0.0f, 1.0f, 0.0f);
    bind[1].LoadTranslation(0.0f, 0.5f, 0.0f);
    bind[2].LoadTranslation(0.0f, 0.25f, 0.0f);
    const Matrix palette[2] = {Matrix::ONE, Matrix::ONE};
    auto hierarchy = std::make_unique<MeshHierarchy>();
    EXPECT_TRUE(hierarchy->SetSkeleton(bones, bind, 3, palette, 2));
    AnimationTreeNode nodes[2];
    nodes[0].name.Set("root");
    nodes[0].boneCount = 3;
    nodes[0].firstChild = 1;
    nodes[1].name.Set("Upper");
    nodes[1].firstBone = 1;
    nodes[1].boneCount = 2;
    nodes[1].parent = 0;
    EXPECT_TRUE(hierarchy->SetTreeNodes(nodes, 2));
    return hierarchy;
}
} // namespace

TEST(ReferenceAnimationEvaluator, BlendsPerNodeWithDeeperNodesOnTop)
{
    const std::unique_ptr<MeshHierarchy> chain = MakeChain();
    // Spine turned 90 degrees about Y (and the driving root with it: it must
    // stay at its bind pose), a still Spine, and a child-node animation
    // turning Spine -90 degrees and lifting Head by 0.2 before scaling.
    const auto turned = referencekit::DataFromKeyTable("track Root\nrotation 0 0 0.7071068 0 0.7071068\n"
                                                       "track Spine\nrotation 0 0 0.7071068 0 0.7071068\n");
    const auto still = referencekit::DataFromKeyTable("track Spine\nrotation 0 0 0 0 1\n");
    const auto child = referencekit::DataFromKeyTable("track Spine\nrotation 0 0 -0.7071068 0 0.7071068\n"
                                                      "track Head\nposition 0 0 0.2 0\n");
    const ReferenceClip turnedClip(*turned);
    const ReferenceClip stillClip(*still);
    const ReferenceClip childClip(*child);

    ReferenceEvaluator evaluator(*chain, 1.0f, 0.5f);
    ReferencePlayback playback;
    playback.clip = &turnedClip;
    playback.weightMultiplier = 0.6f;
    evaluator.Add(playback);
    playback.clip = &stillClip;
    playback.weightMultiplier = 0.4f;
    evaluator.Add(playback);
    evaluator.Evaluate(0.5);

    // The root's two animations split its share 0.6 : 0.4: 54 degrees.
    EXPECT_TRUE(evaluator.GetModelMatrix(0) == chain->GetBindMatrix(0))
        << "the driving bone keeps its bind pose";
    const Matrix& spine = evaluator.GetModelMatrix(1);
    EXPECT_NEAR(std::cos(54.0f * kReferencePi / 180.0f), spine[0][0], 1e-4f);
    EXPECT_NEAR(-std::sin(54.0f * kReferencePi / 180.0f), spine[0][2], 1e-4f);
    EXPECT_NEAR(1.5f, spine[3][1], 1e-6f);

    // The child node takes half on top: its -90 meets the root's 54 half
    // way, -18 degrees. Head has only the child's track, which then counts
    // whole: lifted by 0.2 x 0.5 (not a root bone).
    playback.clip = &childClip;
    playback.treeNode = 1;
    playback.weightMultiplier = 0.5f;
    evaluator.Add(playback);
    evaluator.Evaluate(0.5);
    EXPECT_NEAR(std::cos(-18.0f * kReferencePi / 180.0f), evaluator.GetModelMatrix(1)[0][0], 1e-4f);
    EXPECT_NEAR(-std::sin(-18.0f * kReferencePi / 180.0f), evaluator.GetModelMatrix(1)[0][2], 1e-4f);
    EXPECT_NEAR(1.85f, evaluator.GetModelMatrix(2)[3][1], 1e-5f);

    // Palette entries are the model matrices (identity inverse binds),
    // transposed, three rows of four.
    const std::vector<float>& palette = evaluator.GetPalette();
    ASSERT_EQ(24u, palette.size());
    const Matrix& head = evaluator.GetModelMatrix(2);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(head[column][row], palette[12 + static_cast<size_t>(row * 4 + column)])
                << row << column;
    }
    EXPECT_NEAR(1.85f, palette[12 + 7], 1e-5f);
}

TEST(ReferenceAnimationEvaluator, FullWeightChildLeavesNothingToItsAncestors)
{
    const std::unique_ptr<MeshHierarchy> chain = MakeChain();
    const auto turned = referencekit::DataFromKeyTable("track Spine\nrotation 0 0 0.7071068 0 0.7071068\n"
                                                       "track Head\nrotation 0 0 0.7071068 0 0.7071068\n");
    const auto still = referencekit::DataFromKeyTable("track Spine\nrotation 0 0 0 0 1\n");
    const ReferenceClip turnedClip(*turned);
    const ReferenceClip stillClip(*still);
    ReferenceEvaluator evaluator(*chain, 1.0f, 1.0f);
    ReferencePlayback root;
    root.clip = &turnedClip;
    evaluator.Add(root);
    ReferencePlayback upper;
    upper.clip = &stillClip;
    upper.treeNode = 1;
    // Fading in: at 0.3 of 0.6 s the child weighs 0.5, at the end 1.
    upper.attackTime = 0.6f;
    evaluator.Add(upper);

    evaluator.Evaluate(0.3);
    EXPECT_NEAR(std::cos(45.0f * kReferencePi / 180.0f), evaluator.GetModelMatrix(1)[0][0], 1e-4f);
    evaluator.Evaluate(1.0);
    EXPECT_NEAR(1.0f, evaluator.GetModelMatrix(1)[0][0], 1e-6f) << "Spine: the child alone";
    // Head has no track in the child's animation: with the root's share
    // gone it keeps its bind pose relative to Spine.
    EXPECT_NEAR(1.0f, evaluator.GetModelMatrix(2)[0][0], 1e-6f);
}
