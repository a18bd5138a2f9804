/*
 * Writes small animation bodies byte by byte, loads them through AnimationData, adds them to a
 * TargetingPoseTableBuilder under definition names and checks the modes, ranges and pairs that
 * Finish puts into a table. The path runs from TrackSource through MakeBody and Animation to
 * AddDefinition, then Finish. The name rule, the difference threshold and the delta product are
 * tested first, without a builder, because the table tests build on them. The builder tests share
 * one four-bone list whose order decides the order of the expected pairs.
 */
#include "scene/animation/TargetingPoseTable.h"

#include "core/log/GameConsole.h"
#include "resources/animation/AnimationData.h"
#include "support/LogCapture.h"
#include "support/TargetingPairNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// --- Animation bodies in memory ---------------------------------------------

struct TrackSource
{
    // Written with a length in front and no terminator. A name that is no bone of the fixture,
    // such as Prop, is allowed; its keys still take up room in the body.
    std::string name;
    // The first key is the pose; further keys and other channels only move
    // the key cursor of the tracks after this one.
    std::vector<Quaternion> rotations;
    // Only a count: MakeBody writes the same lanes for each position key.
    u16 positions = 0;
};

// Low byte first: 3 becomes the bytes 3, 0, 0, 0.
void PutU32(std::vector<u8>& out, u32 value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<u8>(value >> (8 * i)));
}

// Signed lanes arrive cast to u16, which keeps their bits: -32768 goes out as 0x8000, so the bytes
// 0x00, 0x80.
void PutU16(std::vector<u8>& out, u16 value)
{
    out.push_back(static_cast<u8>(value));
    out.push_back(static_cast<u8>(value >> 8));
}

// Copies the bit pattern. A cast to u32 would convert the number instead and turn 0.5 into 0.
void PutFloat(std::vector<u8>& out, float value)
{
    u32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    PutU32(out, bits);
}

// Against a rotation box of -1..1 a lane decodes to about lane / 32767.
i16 Quantise(float value)
{
    // Two scales because i16 reaches one step further down than up: -1 gives -32768 and 1 gives
    // 32767, while 1 x 32768 would not fit. The input has to lie within -1..1.
    return static_cast<i16>(value < 0.0f ? std::lround(value * 32768.0f) : std::lround(value * 32767.0f));
}

// A version-3 body (one trailer word): the tracks, their keys, rotation box
// -1..1, empty position and scale boxes.
std::vector<u8> MakeBody(const std::vector<TrackSource>& tracks)
{
    std::vector<u8> body;
    PutU32(body, static_cast<u32>(tracks.size()));
    u32 keyCount = 0;
    for (const TrackSource& track : tracks)
    {
        // A track header is the name length, the name bytes and three key counts. The third count
        // is 0 for every track, so keyCount below leaves it out.
        PutU32(body, static_cast<u32>(track.name.size()));
        body.insert(body.end(), track.name.begin(), track.name.end());
        PutU16(body, static_cast<u16>(track.rotations.size()));
        PutU16(body, track.positions);
        PutU16(body, 0);
        // Has to match the number of four-lane keys written by the second loop, or the header and
        // the key data disagree.
        keyCount += static_cast<u32>(track.rotations.size()) + track.positions;
    }
    PutU32(body, keyCount);
    for (const TrackSource& track : tracks)
    {
        // Keys carry no track index. Only their order ties them to a track: tracks as in the
        // headers, and within a track rotations before positions.
        for (const Quaternion& q : track.rotations)
        {
            PutU16(body, static_cast<u16>(Quantise(q.x)));
            PutU16(body, static_cast<u16>(Quantise(q.y)));
            PutU16(body, static_cast<u16>(Quantise(q.z)));
            // The fourth lane is not w, which is not stored at all. Its sign is therefore lost,
            // and the poses used in these tests all have a positive w.
            PutU16(body, 0);
        }
        // Position lanes that would decode as a far-from-unit rotation.
        for (u16 i = 0; i < track.positions; ++i)
            for (int lane = 0; lane < 4; ++lane)
                PutU16(body, static_cast<u16>(Quantise(0.9f)));
    }
    // Four lower bounds, then four upper ones. The fourth lane has its own range of 0..1, unlike
    // the -1..1 of x, y and z.
    for (float lane : {-1.0f, -1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f})
        PutFloat(body, lane);
    // Lower bounds of 1 above upper bounds of -1: an inverted box that spans nothing.
    for (int box = 0; box < 2; ++box)
        for (float lane : {1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, -1.0f, -1.0f})
            PutFloat(body, lane);
    PutU32(body, 0);
    return body;
}

// Owns the loaded data whose address the tests hand to a builder, so each test declares it before
// the builder and it outlives it. The body itself is gone once the constructor returns.
struct Animation
{
    explicit Animation(const std::vector<TrackSource>& tracks)
    {
        const std::vector<u8> body = MakeBody(tracks);
        // The 3 has to agree with the layout MakeBody writes. A failed read is recorded, but the
        // test carries on, since a constructor cannot use the ASSERT macros.
        EXPECT_TRUE(data.ReadFromMemory(body.data(), static_cast<u32>(body.size()), 3, "test"));
    }
    AnimationData data;
};

// The axis is expected at unit length. 30 degrees about X gives x = sin 15 = 0.2588 and w = cos 15
// = 0.9659.
Quaternion AboutAxis(float x, float y, float z, float degrees)
{
    Quaternion q;
    q.SetAxisAlpha(Vector(x, y, z, 0.0f), degrees);
    return q;
}

// Compares component by component, so a quaternion and its negation count as different although
// they turn alike. The tolerance leaves room for the lane rounding, where one step is about 3e-5.
void ExpectNear(const Quaternion& expected, const Quaternion& actual, const std::string& what)
{
    EXPECT_NEAR(expected.x, actual.x, 2e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 2e-4f) << what;
    EXPECT_NEAR(expected.z, actual.z, 2e-4f) << what;
    EXPECT_NEAR(expected.w, actual.w, 2e-4f) << what;
}

class TargetingBuilderTest : public ::testing::Test
{
protected:
    TargetingBuilderTest()
    {
        for (const char* bone : {"Hips", "Spine", "Chest", "Head"})
            m_bones.Add(NameString(bone));
    }

    // Each call starts a builder without definitions. The bone array is filled in the constructor
    // and not changed afterwards, so the pointer passed here stays valid for the whole test.
    TargetingPoseTableBuilder MakeBuilder() const
    {
        return TargetingPoseTableBuilder(m_bones.Data, m_bones.Size());
    }

    DynarraySafe<NameString> m_bones;
};
} // namespace

// The prefix and the direction match in any letter case, while the mode keeps its own. The mode is
// everything between the prefix and the last hyphen, which is how "two-handed" survives; it may be
// empty.
TEST(TargetingNamingTest, NameRuleCases)
{
    const std::string longMode(kTargetingModeNameMaxLength, 'm');
    struct Case
    {
        std::string name;
        TargetingNameMatch match;
        // A null mode in a matched row means that only the length is compared, against longMode.
        // In the other rows neither mode nor direction is read.
        const char* mode;
        TargetingDirection direction;
    };
    const std::vector<Case> cases = {
        {"targeting-rifle-left", TargetingNameMatch::Matched, "rifle", TargetingDirection::Left},
        {"TARGETING-rifle-UP", TargetingNameMatch::Matched, "rifle", TargetingDirection::Up},
        {"Targeting-Rifle-Center", TargetingNameMatch::Matched, "Rifle", TargetingDirection::Center},
        {"targeting-rifle-down", TargetingNameMatch::Matched, "rifle", TargetingDirection::Down},
        {"targeting-rifle-right", TargetingNameMatch::Matched, "rifle", TargetingDirection::Right},
        {"targeting-two-handed-right", TargetingNameMatch::Matched, "two-handed", TargetingDirection::Right},
        {"targeting-up", TargetingNameMatch::Matched, "", TargetingDirection::Up},
        {"targeting-center", TargetingNameMatch::Matched, "", TargetingDirection::Center},
        {"targeting--down", TargetingNameMatch::Matched, "", TargetingDirection::Down},
        {"targeting-" + longMode + "-up", TargetingNameMatch::Matched, nullptr, TargetingDirection::Up},
        {"targeting-" + longMode + "m-up", TargetingNameMatch::ModeTooLong, nullptr, TargetingDirection::Up},
        {"targeting-rifle-diagonal", TargetingNameMatch::NotTargeting, nullptr, TargetingDirection::Up},
        {"targeting-rifleup", TargetingNameMatch::NotTargeting, nullptr, TargetingDirection::Up},
        {"targetingrifle-up", TargetingNameMatch::NotTargeting, nullptr, TargetingDirection::Up},
        {"targeting-", TargetingNameMatch::NotTargeting, nullptr, TargetingDirection::Up},
        {"aim-rifle-up", TargetingNameMatch::NotTargeting, nullptr, TargetingDirection::Up},
        {"", TargetingNameMatch::NotTargeting, nullptr, TargetingDirection::Up},
    };
    for (const Case& c : cases)
    {
        // Preset so that a write on a failed match would show: both outputs have to keep these
        // values unless the name matches.
        NameString mode("untouched");
        TargetingDirection direction = TargetingDirection::Right;
        const std::string shortName = c.name.substr(0, 40);
        EXPECT_EQ(c.match, ParseTargetingAnimationName(c.name.c_str(), mode, direction)) << shortName;
        if (c.match != TargetingNameMatch::Matched)
        {
            EXPECT_STREQ("untouched", mode.c_str()) << shortName;
            EXPECT_EQ(TargetingDirection::Right, direction) << shortName;
            continue;
        }
        EXPECT_EQ(c.direction, direction) << shortName;
        if (c.mode != nullptr)
            EXPECT_STREQ(c.mode, mode.c_str()) << shortName;
        else
            EXPECT_EQ(longMode.size(), mode.GetLength()) << shortName;
    }
    NameString mode;
    TargetingDirection direction = TargetingDirection::Up;
    EXPECT_EQ(TargetingNameMatch::NotTargeting, ParseTargetingAnimationName(nullptr, mode, direction));
}

// The absolute differences are added up: 0.0004 in x, y and w makes 0.0012, which counts as
// different, while a lone 0.0009 does not. A signed sum would let x and w cancel out.
TEST(TargetingNamingTest, ThresholdSumsComponentDifferences)
{
    // Relies on the default constructor giving 0, 0, 0, 1; otherwise the first row would differ.
    const Quaternion identity;
    struct Case
    {
        Quaternion pose;
        bool differs;
    };
    const Case cases[] = {
        {Quaternion(0.0f, 0.0f, 0.0f, 1.0f), false},
        {Quaternion(0.0009f, 0.0f, 0.0f, 1.0f), false},
        {Quaternion(0.0f, 0.0f, -0.00105f, 1.0f), true},
        // Each component under the threshold, their sum over it.
        {Quaternion(0.0004f, 0.0004f, 0.0f, 0.9996f), true},
        // The same rotation with the other sign is still a difference.
        {Quaternion(0.0f, 0.0f, 0.0f, -1.0f), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.differs, TargetingRotationsDiffer(identity, c.pose))
            << c.pose.x << " " << c.pose.y << " " << c.pose.z << " " << c.pose.w;
}

TEST(TargetingNamingTest, DeltaIsConjugateOfCentreTimesPose)
{
    // Quarter turns about Y (centre) and X (pose) do not commute, so the
    // order of the product shows.
    const float s = std::sqrt(0.5f);
    const Quaternion centre(0.0f, s, 0.0f, s);
    const Quaternion pose(s, 0.0f, 0.0f, s);
    const Quaternion delta = TargetingDelta(centre, pose);
    // With the factors swapped, z would come out as -0.5 instead of 0.5.
    ExpectNear(Quaternion(0.5f, -0.5f, 0.5f, 0.5f), delta, "delta");
    Quaternion back;
    // Multiplying the centre back in on the left cancels its conjugate and leaves the pose. This
    // holds only for a unit centre.
    back.Mul(centre, delta);
    ExpectNear(pose, back, "centre x delta");
}

TEST_F(TargetingBuilderTest, ModesInOrderOfFirstAppearanceWithCaseSensitiveNames)
{
    TargetingPoseTableBuilder builder = MakeBuilder();
    EXPECT_TRUE(builder.AddDefinition("targeting-rifle-up", nullptr, "T"));
    EXPECT_TRUE(builder.AddDefinition("targeting-rifle-center", nullptr, "T"));
    EXPECT_TRUE(builder.AddDefinition("targeting-pistol-down", nullptr, "T"));
    // Accepted like the others, but "Rifle" is not "rifle", so this opens a third mode instead of
    // adding Left to the first.
    EXPECT_TRUE(builder.AddDefinition("Targeting-Rifle-LEFT", nullptr, "T"));
    // Refused names return false and open no mode, which keeps the table at four.
    EXPECT_FALSE(builder.AddDefinition("idle", nullptr, "T"));
    EXPECT_FALSE(builder.AddDefinition("targeting-rifle-diagonal", nullptr, "T"));
    EXPECT_TRUE(builder.AddDefinition("targeting-up", nullptr, "T"));

    DynarraySafe<TargetingMode> table;
    builder.Finish(table);
    ASSERT_EQ(4, table.Size());
    const char* expected[] = {"rifle", "pistol", "Rifle", ""};
    for (i32 i = 0; i < 4; ++i)
    {
        EXPECT_STREQ(expected[i], table[i].name.c_str());
        // No animation data: every pose is the identity.
        EXPECT_EQ(0, table[i].pairs.Size());
    }
}

TEST_F(TargetingBuilderTest, PairsPerDirectionInBoneOrder)
{
    const float s = std::sqrt(0.5f);
    const Quaternion spineCentre(0.0f, s, 0.0f, s);
    const Quaternion headCentre = AboutAxis(1, 0, 0, 5.0f);
    // Centre: Spine and Head turned; Chest and Hips keep the identity.
    Animation centre({{"Spine", {spineCentre}}, {"Head", {headCentre}}});
    // Up: a track of no bone with several keys first (the cursor must skip
    // all of them), Head before Chest in the file, Spine as in the centre.
    Animation up({{"Prop", {AboutAxis(0, 1, 0, 70.0f), AboutAxis(0, 1, 0, 80.0f)}, 2},
                  {"Head", {AboutAxis(1, 0, 0, 35.0f)}},
                  {"Chest", {AboutAxis(0, 0, 1, 20.0f)}, 1},
                  {"Spine", {spineCentre}}});
    // Left: Spine a quarter turn about X.
    Animation left({{"Spine", {Quaternion(s, 0.0f, 0.0f, s)}}, {"Head", {headCentre}}});

    TargetingPoseTableBuilder builder = MakeBuilder();
    // Up holds eight keys: 0 to 3 belong to Prop, 4 to Head, 5 and 6 to Chest, 7 to Spine. A
    // miscounted cursor would give the later bones a wrong pose.
    builder.AddDefinition("targeting-rifle-up", &up.data, "T");
    builder.AddDefinition("targeting-rifle-left", &left.data, "T");
    // Right has a definition whose animation is not there: identity poses.
    builder.AddDefinition("targeting-rifle-right", nullptr, "T");
    // The centre comes last on purpose of the check: directions added earlier must still be
    // compared with it, so the differences cannot be settled before Finish.
    builder.AddDefinition("targeting-rifle-center", &centre.data, "T");
    DynarraySafe<TargetingMode> table;
    builder.Finish(table);
    ASSERT_EQ(1, table.Size());
    const TargetingMode& mode = table[0];

    using Bones = std::vector<std::string>;
    // Spine equals the centre and drops out. Chest precedes Head because it comes first in the
    // bone list, although the file has them the other way round.
    EXPECT_EQ((Bones{"Chest", "Head"}), PairBones(mode, TargetingDirection::Up));
    // Down has no animation: the identity against a turned centre.
    EXPECT_EQ((Bones{"Spine", "Head"}), PairBones(mode, TargetingDirection::Down));
    // Head is turned by the same 5 degrees as in the centre, so only Spine remains.
    EXPECT_EQ((Bones{"Spine"}), PairBones(mode, TargetingDirection::Left));
    EXPECT_EQ((Bones{"Spine", "Head"}), PairBones(mode, TargetingDirection::Right));
    // The ranges follow each other over the one pair array.
    EXPECT_EQ(0, mode.ranges[0].first);
    for (i32 d = 1; d < kTargetingRangeCount; ++d)
        EXPECT_EQ(mode.ranges[d - 1].end, mode.ranges[d].first);
    // An end is one past the last pair: counts of 2, 2, 1 and 2 give ends of 2, 4, 5 and 7.
    EXPECT_EQ(mode.pairs.Size(), mode.ranges[kTargetingRangeCount - 1].end);

    const TargetingPair* pairs = mode.pairs.Data;
    ExpectNear(AboutAxis(0, 0, 1, 20.0f), pairs[0].rotation, "up Chest against the identity");
    // 35 degrees against a centre of 5 about the same axis leaves 30.
    ExpectNear(AboutAxis(1, 0, 0, 30.0f), pairs[1].rotation, "up Head");
    // The pose is the identity here, so the delta is just the conjugate of the centre.
    Quaternion spineBack = spineCentre;
    spineBack.Conjugate();
    ExpectNear(spineBack, pairs[2].rotation, "down Spine back to the identity");
    ExpectNear(Quaternion(0.5f, -0.5f, 0.5f, 0.5f), pairs[mode.ranges[2].first].rotation, "left Spine");
}

TEST_F(TargetingBuilderTest, TrackWithoutRotationKeysKeepsTheIdentity)
{
    // Chest owns only position keys: its pose stays the identity (no pair
    // against an identity centre), and Head after it still reads its own key.
    Animation up({{"Chest", {}, 2}, {"Head", {AboutAxis(1, 0, 0, 30.0f)}}});
    TargetingPoseTableBuilder builder = MakeBuilder();
    // This mode gets no centre definition, so the identity serves as centre and Head's delta is
    // its full 30 degrees.
    builder.AddDefinition("targeting-rifle-up", &up.data, "T");
    DynarraySafe<TargetingMode> table;
    builder.Finish(table);
    ASSERT_EQ(1, table.Size());
    EXPECT_EQ((std::vector<std::string>{"Head"}), PairBones(table[0], TargetingDirection::Up));
    ExpectNear(AboutAxis(1, 0, 0, 30.0f), table[0].pairs[0].rotation, "up Head");
}

TEST_F(TargetingBuilderTest, IdenticalPosesGiveFourEmptyRanges)
{
    const std::vector<TrackSource> pose = {{"Hips", {AboutAxis(0, 1, 0, 15.0f)}},
                                           {"Head", {AboutAxis(1, 0, 0, -25.0f)}}};
    Animation animation(pose);
    TargetingPoseTableBuilder builder = MakeBuilder();
    // All five names share one animation that is not the identity. Empty ranges therefore show
    // that poses are compared with the centre, not with the identity.
    for (const char* name : {"targeting-rifle-up", "targeting-rifle-down", "targeting-rifle-left",
                             "targeting-rifle-right", "targeting-rifle-center"})
        builder.AddDefinition(name, &animation.data, "T");
    DynarraySafe<TargetingMode> table;
    builder.Finish(table);
    ASSERT_EQ(1, table.Size());
    EXPECT_EQ(0, table[0].pairs.Size());
    for (const TargetingRange& range : table[0].ranges)
        EXPECT_EQ(0, range.Count());
}

TEST_F(TargetingBuilderTest, RebuildReplacesEveryRecord)
{
    Animation up({{"Head", {AboutAxis(1, 0, 0, 40.0f)}}});
    // Three modes with one pair each, so the third slot really holds something when the smaller
    // table replaces this one.
    TargetingPoseTableBuilder rich = MakeBuilder();
    for (const char* mode : {"targeting-a-up", "targeting-b-up", "targeting-c-up"})
        rich.AddDefinition(mode, &up.data, "T");
    TargetingPoseTableBuilder small = MakeBuilder();
    small.AddDefinition("targeting-rifle-up", &up.data, "T");
    small.AddDefinition("targeting-pistol-center", nullptr, "T");

    DynarraySafe<TargetingMode> table;
    rich.Finish(table);
    ASSERT_EQ(3, table.Size());
    // The second round runs Finish again on the same builder and table: the definitions must still
    // be there, and pairs must be replaced, not appended.
    for (int round = 0; round < 2; ++round)
    {
        small.Finish(table);
        ASSERT_EQ(2, table.Size()) << round;
        EXPECT_STREQ("rifle", table[0].name.c_str());
        EXPECT_EQ((std::vector<std::string>{"Head"}), PairBones(table[0], TargetingDirection::Up));
        EXPECT_EQ(1, table[0].pairs.Size());
        EXPECT_STREQ("pistol", table[1].name.c_str());
        EXPECT_EQ(0, table[1].pairs.Size());
    }
    // The slots given up hold nothing any more.
    ASSERT_GE(table.MaxSize, 3);
    // Slot 2 now lies beyond Size(), so it is reached through Data. The capacity check before it
    // has to stay in front of this access.
    EXPECT_TRUE(table.Data[2].name.IsEmpty());
    EXPECT_EQ(0, table.Data[2].pairs.Size());

    // A builder without definitions empties the table instead of leaving the old modes in place.
    TargetingPoseTableBuilder(m_bones.Data, m_bones.Size()).Finish(table);
    EXPECT_EQ(0, table.Size());
}

TEST_F(TargetingBuilderTest, OverlongModeNameIsSkippedWithAWarning)
{
    const std::string name = "targeting-" + std::string(kTargetingModeNameMaxLength + 1, 'x') + "-up";
    // Has to exist before AddDefinition is called, because the warning is logged there and not in
    // Finish.
    LogCapture log;
    TargetingPoseTableBuilder builder = MakeBuilder();
    EXPECT_FALSE(builder.AddDefinition(name.c_str(), nullptr, "Characters/Soldier"));
    EXPECT_TRUE(builder.AddDefinition("targeting-rifle-up", nullptr, "Characters/Soldier"));
    EXPECT_EQ(1, builder.GetModeCount());
    // Exactly one line: the accepted definition logs nothing.
    ASSERT_EQ(1u, log.Lines().size()) << log.All();
    EXPECT_EQ(u8(kLogWarning), log.Lines()[0].severity);
    EXPECT_TRUE(log.Contains("Characters/Soldier")) << log.All();
    // The limit is spelled out here, not taken from kTargetingModeNameMaxLength, so the two have
    // to be kept in step.
    EXPECT_TRUE(log.Contains("mode name longer than 1022")) << log.All();
}
