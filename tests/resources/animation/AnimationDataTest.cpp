/*
 * Covers animation data in two layers: the decoding functions that turn 16-bit lanes and time
 * codes into floats and back, and ResourceAnimation loading whole files. The file tests build
 * bytes from an AnimationFileSpec, write them as Walk.bin in a private mount, load them and
 * compare the tracks, keys and boxes. Damaged files must give a logged reason and leave the
 * animation empty.
 */
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "resources/ResourceAnimation.h"
#include "resources/animation/AnimationTestFiles.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace animationtest;

namespace
{
// A private "animations" mount; loads name it "Animations", as the engine does.
class AnimationFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home.Path() + "/animations");
        ASSERT_TRUE(
            FileSystem::Get().MountDirectory("animations", ("/" + m_home.Path() + "/animations").c_str()));
    }
    // Runs before the fixture's members are destroyed, so the mount is gone before its temporary
    // folder.
    void TearDown() override { FileSystem::Get().UnmountAll(); }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_home.Path() + "/animations/" + name + ".bin", std::ios::binary | std::ios::trunc)
            << bytes;
    }

    // Writes the file and loads it as the animation of that name.
    std::unique_ptr<ResourceAnimation> Load(const std::string& bytes, bool expectLoaded)
    {
        // The animation is returned after a failed load too, so the caller can check that nothing
        // was left in it. Each call overwrites the same file.
        Write("Walk", bytes);
        auto animation = std::make_unique<ResourceAnimation>("Walk");
        EXPECT_EQ(animation->_Load(), expectLoaded) << m_log.All();
        return animation;
    }

    bool LoggedError(const std::string& fragment) const
    {
        for (const LogCapture::Line& line : m_log.Lines())
            if (line.severity == kLogError && line.channel == kChannelResources &&
                line.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    // Besides zero counts, the key pointer has to be null, so no stale pointer outlives a failed
    // load.
    static void ExpectEmpty(const AnimationData& data)
    {
        EXPECT_EQ(data.GetTrackCount(), 0u);
        EXPECT_EQ(data.GetKeyCount(), 0u);
        EXPECT_EQ(data.GetKeys(), nullptr);
    }

    testsupport::TempHome m_home;
    LogCapture m_log;
};

// The two ends must hit the bounds exactly, although the 16-bit range is lopsided: negative lanes
// scale by 32768 and positive ones by 32767, with 0 at the middle. Lane -16384 in 0..4 is half way
// from the middle 2 towards 0, which gives 1. A box whose min exceeds its max is still followed
// from min to max.
TEST(AnimationDecodingTest, LanesMapOntoTheirBoxBounds)
{
    struct Case
    {
        i16 lane;
        float min, max, expected;
    } cases[] = {
        {-32768, -3.0f, 5.0f, -3.0f}, {32767, -3.0f, 5.0f, 5.0f}, {0, -3.0f, 5.0f, 1.0f},
        {-16384, 0.0f, 4.0f, 1.0f},   {32767, 2.0f, 2.0f, 2.0f},  {-32768, 7.0f, -1.0f, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAnimationLane(c.lane, c.min, c.max), c.expected)
            << c.lane << " in " << c.min << ".." << c.max;

    const BoundingBox4 box{{-1, -2, -3, 0.25f}, {1, 2, 3, 0.75f}};
    // Each lane uses its own axis of the box; the fourth is the key's time, so 32767 there gives
    // the box's end time 0.75.
    EXPECT_EQ(DecodeAnimationKey({-32768, 32767, 0, 32767}, box), Vector(-1, 2, 0, 0.75f));
}

TEST(AnimationDecodingTest, RotationsRebuildANonNegativeW)
{
    const BoundingBox4 box{{-1, -1, -1, 0}, {1, 1, 1, 1}};
    EXPECT_EQ(DecodeAnimationRotation({0, 0, 0, 0}, box), Quaternion(0, 0, 0, 1));
    // Only x, y and z come from the key, and w is rebuilt as the root of what their squares leave
    // of 1. Lane 16384 decodes to about 0.5, so w is about 0.866.
    const Quaternion half = DecodeAnimationRotation({0, 0, 16384, 0}, box);
    EXPECT_NEAR(half.w, std::sqrt(1.0f - half.z * half.z), 1e-6f);
    // Lanes whose squares pass 1 give w = 0, never a NaN.
    EXPECT_EQ(DecodeAnimationRotation({32767, 32767, 32767, 0}, box).w, 0.0f);
}

// The code measures the distance from the box's middle in half-lengths, scaled by 32767 above it
// and 32768 below. Here the middle is 0.5 and the half-length 0.25, so 0.375 gives -0.5 * 32768 =
// -16384. The distance is limited to 2 either way, so progress 1.0 and 7.0 share one code.
TEST(AnimationDecodingTest, TimeCodesClampBeyondTheBox)
{
    const BoundingBox4 box{{0, 0, 0, 0.25f}, {0, 0, 0, 0.75f}};
    struct Case
    {
        float progress;
        i32 code;
    } cases[] = {
        {0.75f, 32767},
        {0.25f, -32768},
        {0.5f, 0},
        // Codes are truncated toward zero: 0.5 * 32767 = 16383.5.
        {0.625f, 16383},
        {0.375f, -16384},
        // Beyond the box: F = +-2 and no further.
        {1.0f, 65534},
        {7.0f, 65534},
        {0.0f, -65536},
        {-5.0f, -65536},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationTimeCode(c.progress, box), c.code) << c.progress;

    // A box with no duration has no half-length to divide by. Progress before its instant gives
    // the lowest code; progress at or after it gives the highest.
    const BoundingBox4 instant{{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}};
    EXPECT_EQ(AnimationTimeCode(0.4f, instant), -65536);
    EXPECT_EQ(AnimationTimeCode(0.5f, instant), 65534);
    EXPECT_EQ(AnimationTimeCode(0.6f, instant), 65534);
    // NaN has to be caught before the conversion, because turning it into an integer is undefined
    // in C++.
    EXPECT_EQ(AnimationTimeCode(NAN, box), 65534);
}

// Version 4 ends with a second trailer word that version 3 lacks; for version 3 the getter must
// give 0. The two tracks own 2 + 1 + 1 = 4 keys, and the file's key count has to match that sum.
TEST_F(AnimationFileTest, BothTrailerVersionsReadEveryField)
{
    for (const u32 version : {3u, 4u})
    {
        SCOPED_TRACE(version);
        const AnimationFileSpec spec = TwoTrackSpec(version);
        const std::string file = MakeAnimationFile(spec);
        auto animation = Load(file, true);
        const AnimationData& data = animation->GetAnimationData();
        ASSERT_EQ(data.GetTrackCount(), 2u);
        EXPECT_TRUE(data.GetTrack(0).name == NameString("Hips")); // interned: the same entry
        EXPECT_EQ(data.GetTrack(0).rotationCount, 2);
        EXPECT_EQ(data.GetTrack(0).positionCount, 1);
        EXPECT_EQ(data.GetTrack(1).scaleCount, 1);
        ASSERT_EQ(data.GetKeyCount(), 4u);
        for (u32 i = 0; i < 4; ++i)
        {
            EXPECT_EQ(data.GetKeys()[i].x, spec.keys[i].x);
            EXPECT_EQ(data.GetKeys()[i].t, spec.keys[i].t);
        }
        EXPECT_EQ(data.GetPositionBox(), spec.positionBox);
        EXPECT_EQ(data.GetScaleBox(), spec.scaleBox);
        EXPECT_EQ(data.GetTrailer(), 0x11111111u);
        EXPECT_EQ(data.GetSecondTrailer(), version > 3 ? 0x22222222u : 0u);
        EXPECT_EQ(animation->GetHeaderExtra()[7], 8);
        // The reported size is the whole file's, header and trailers included.
        EXPECT_EQ(animation->GetDataSize(), file.size());
        // The first rotation key starts at the box's start time, the second
        // ends at its end.
        EXPECT_EQ(DecodeAnimationKey(data.GetKeys()[0], data.GetRotationBox()).w, 0.0f);
        EXPECT_EQ(DecodeAnimationKey(data.GetKeys()[1], data.GetRotationBox()).w, 1.0f);
    }
}

TEST_F(AnimationFileTest, AnEmptyAnimationAnimatesNothing)
{
    for (const u32 version : {3u, 4u})
    {
        AnimationFileSpec spec;
        spec.version = version;
        const std::string file = MakeAnimationFile(spec);
        // The parts are the 16-byte header, the track count, the key count, three boxes of eight
        // floats and the trailer: 124 bytes for version 3 and 128 for version 4.
        EXPECT_EQ(file.size(), 16u + 4 + 4 + 96 + 4 + (version > 3 ? 4 : 0));
        auto animation = Load(file, true);
        ExpectEmpty(animation->GetAnimationData());
        EXPECT_EQ(animation->GetAnimationData().GetRotationBox(), spec.rotationBox);
    }
    // A track without keys still has its name, for bone matching.
    AnimationFileSpec spec;
    spec.tracks = {{"Tail", 0, 0, 0}};
    auto animation = Load(MakeAnimationFile(spec), true);
    EXPECT_STREQ(animation->GetAnimationData().GetTrack(0).name.c_str(), "Tail");
}

TEST_F(AnimationFileTest, ANewAnimationHasEmptyBoxes)
{
    // Before any load the boxes are inverted, with min above max, which sets them apart from a
    // real box of zero size.
    const ResourceAnimation animation("Fresh");
    ExpectEmpty(animation.GetAnimationData());
    EXPECT_EQ(animation.GetAnimationData().GetScaleBox(), BoundingBox4::INVALID);
    EXPECT_GT(animation.GetAnimationData().GetRotationBox().min.x,
              animation.GetAnimationData().GetRotationBox().max.x);
}

TEST_F(AnimationFileTest, HeaderFailuresReadNothing)
{
    AnimationFileSpec otherMagic = TwoTrackSpec(4);
    otherMagic.magic = 0xA3B95510;
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"another magic", MakeAnimationFile(otherMagic), "has magic 0xA3B95510, not 0xA3B9550F"},
        {"shorter than two words", MakeAnimationFile(TwoTrackSpec(4)).substr(0, 7), "is too short (7 bytes)"},
        {"no header extra", MakeAnimationFile(TwoTrackSpec(4)).substr(0, 12), "truncated in its header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        auto animation = Load(c.bytes, false);
        ExpectEmpty(animation->GetAnimationData());
        // The file cut at 12 bytes still contains the first four extra bytes, yet none of them may
        // show up after the failure.
        EXPECT_EQ(animation->GetHeaderExtra()[0], 0);
        EXPECT_TRUE(LoggedError(c.logged)) << m_log.All();
    }
    // The logged path uses the name the loader asks for, "Animations", not the lower-case name of
    // the mount.
    auto missing = std::make_unique<ResourceAnimation>("Missing");
    EXPECT_FALSE(missing->_Load());
    EXPECT_TRUE(LoggedError("Unable to open animation file Animations/Missing.bin")) << m_log.All();
}

// Every count and length is checked against the bytes left: a file cut
// anywhere fails with a logged reason, and one whose counts lie fails before
// anything is allocated for them.
TEST_F(AnimationFileTest, TruncatedFilesFailEveryWhere)
{
    const std::string whole = MakeAnimationFile(TwoTrackSpec(4));
    // Starts at 16 because shorter files fail in the header, with the messages checked in the
    // previous test. The longest cut lacks one byte of the last trailer and must fail like the
    // others.
    for (size_t length = 16; length < whole.size(); ++length)
    {
        SCOPED_TRACE(length);
        m_log.Clear();
        auto animation = Load(whole.substr(0, length), false);
        ExpectEmpty(animation->GetAnimationData());
        EXPECT_TRUE(LoggedError("Animation file Animations/Walk.bin is truncated")) << m_log.All();
    }
}

TEST_F(AnimationFileTest, CountsThatLieFail)
{
    // Overwrites one 32-bit word, low byte first, in an otherwise sound file. Offset 16 is the
    // track count and offset 20 the length of the first track's name.
    auto withCount = [](u32 offset, u32 value)
    {
        std::string file = MakeAnimationFile(TwoTrackSpec(4));
        for (int i = 0; i < 4; ++i)
            file[offset + i] = static_cast<char>(value >> (8 * i));
        return file;
    };
    // The key list is shortened or extended along with the stated count, so the file's length fits
    // its count and only the comparison with the tracks' sum can reject it.
    AnimationFileSpec fewerKeys = TwoTrackSpec(4);
    fewerKeys.keyCountOverride = 3;
    fewerKeys.keys.pop_back();
    AnimationFileSpec moreKeys = TwoTrackSpec(4);
    moreKeys.keyCountOverride = 5;
    moreKeys.keys.push_back({1, 1, 1, 1});
    // The name length 0xFFFFFFF0 is also close enough to the 32-bit limit that adding it to a
    // position wraps: 24 + 0xFFFFFFF0 becomes 8. A check written as such a sum would let it
    // through.
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"key count below the tracks' sum", MakeAnimationFile(fewerKeys),
         "holds 3 keys, but its tracks own 4"},
        {"key count above the tracks' sum", MakeAnimationFile(moreKeys),
         "holds 5 keys, but its tracks own 4"},
        {"huge track count", withCount(16, 0x7FFFFFFF), "the track table needs"},
        {"huge name length", withCount(20, 0xFFFFFFF0), "a track name needs"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        auto animation = Load(c.bytes, false);
        ExpectEmpty(animation->GetAnimationData());
        EXPECT_TRUE(LoggedError(c.logged)) << m_log.All();
    }
}

TEST_F(AnimationFileTest, AFailedReloadLeavesNoData)
{
    auto animation = Load(MakeAnimationFile(TwoTrackSpec(4)), true);
    // The same object first holds two tracks and four keys. The second file keeps its full header
    // and breaks off at byte 40, so the old data has to be cleared even when the failure comes
    // after the header.
    Write("Walk", MakeAnimationFile(TwoTrackSpec(4)).substr(0, 40));
    EXPECT_FALSE(animation->_Load());
    ExpectEmpty(animation->GetAnimationData());
}

TEST_F(AnimationFileTest, PreheatAnnouncesTheFile)
{
    Write("Walk", MakeAnimationFile(TwoTrackSpec(4)));
    ResourceAnimation animation("Walk");
    // Preheat and PreheatStream must both run before the file is removed, since only a stream that
    // is already open can still deliver the bytes.
    animation.Preheat();
    FileSystem::Get().PreheatStream();
    // The pre-opened stream serves the load although the file is gone now.
    std::filesystem::remove(m_home.Path() + "/animations/Walk.bin");
    EXPECT_TRUE(animation._Load()) << m_log.All();
    EXPECT_EQ(animation.GetAnimationData().GetTrackCount(), 2u);
}
} // namespace
