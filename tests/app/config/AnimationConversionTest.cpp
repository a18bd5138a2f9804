/*
 * Turns text key tables into binary animations and reads them back through the engine's loader,
 * comparing decoded keys with their source. Keys are quantised to 16-bit codes inside a box per
 * channel kind, so edge values return exactly and others within a small error. The fixture mounts
 * a temporary folder, while the last test mounts the project's built containers; both use the
 * global FileSystem and must unmount when done.
 */
#include "AnimationConversion.h"
#include "support/SourcePaths.h"
#include "DataBuild.h"

#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "resources/ResourceAnimation.h"
#include "resources/preload/ResourceList.h"
#include "support/SharedDataBuilds.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
// Converted key tables loaded back through the engine's own reader from a
// private "animations" mount.
class AnimationConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home.Path() + "/animations");
        ASSERT_TRUE(
            FileSystem::Get().MountDirectory("animations", ("/" + m_home.Path() + "/animations").c_str()));
    }
    // The mount lives in a singleton and would outlast this test. TearDown runs before m_home is
    // destroyed, so the mount goes first.
    void TearDown() override { FileSystem::Get().UnmountAll(); }

    std::unique_ptr<ResourceAnimation> ConvertAndLoad(const std::string& table)
    {
        std::vector<u8> image;
        std::string error;
        // EXPECT is used because ASSERT needs a function returning void. After a failed conversion
        // the code therefore still writes and loads whatever is in the image.
        EXPECT_TRUE(databuild::ConvertAnimationKeyTable(table, "Test.keys", image, error)) << error;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before _Load opens it.
        std::ofstream(m_home.Path() + "/animations/Test.bin", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        auto animation = std::make_unique<ResourceAnimation>("Test");
        EXPECT_TRUE(animation->_Load());
        return animation;
    }

    testsupport::TempHome m_home;
};

constexpr const char* kTable = R"(# two tracks
track Root
rotation 0.0  0 0 0 1
rotation 1.0  0 0.6 0 -0.8    # w < 0: stored as the same rotation, w > 0
position 0.25 1 -2 3
position 0.75 -1 2 0.5
track Empty
track Tip
scale 0.5 2 2 2
)";

TEST_F(AnimationConversion, KeysDecodeBackToTheirSource)
{
    auto animation = ConvertAndLoad(kTable);
    const AnimationData& data = animation->GetAnimationData();
    ASSERT_EQ(data.GetTrackCount(), 3u);
    EXPECT_STREQ(data.GetTrack(0).name.c_str(), "Root");
    EXPECT_EQ(data.GetTrack(0).rotationCount, 2);
    EXPECT_EQ(data.GetTrack(0).positionCount, 2);
    EXPECT_EQ(data.GetTrack(1).KeyCount(), 0u);
    EXPECT_EQ(data.GetTrack(2).scaleCount, 1);
    // Keys of the three tracks share one array: Root's rotations at 0 and 1, its positions at 2
    // and 3, Tip's scale at 4. Empty adds none.
    ASSERT_EQ(data.GetKeyCount(), 5u);
    EXPECT_EQ(animation->GetVersion(), 4u);

    const AnimationKey* keys = data.GetKeys();
    const Quaternion first = DecodeAnimationRotation(keys[0], data.GetRotationBox());
    const Quaternion second = DecodeAnimationRotation(keys[1], data.GetRotationBox());
    EXPECT_NEAR(first.w, 1.0f, 1e-3f);
    // The source is (0, 0.6, 0, -0.8). Negating all four parts gives the same rotation with a
    // positive w, hence y = -0.6.
    EXPECT_NEAR(second.y, -0.6f, 1e-4f);
    EXPECT_NEAR(second.w, 0.8f, 1e-3f);
    // The box is the tightest around the keys: the edges come back exactly.
    EXPECT_EQ(DecodeAnimationKey(keys[2], data.GetPositionBox()), Vector(1, -2, 3, 0.25f));
    // The fourth lane of a decoded key is its time. Here x, z and time lie on edges of the
    // position box, which spans x -1..1, z 0.5..3 and time 0.25..0.75.
    EXPECT_EQ(DecodeAnimationKey(keys[3], data.GetPositionBox()), Vector(-1, 2, 0.5f, 0.75f));
    // One key spans no range: it decodes to the box's single value.
    EXPECT_EQ(DecodeAnimationKey(keys[4], data.GetScaleBox()), Vector(2, 2, 2, 0.5f));
    // 0.75 is the latest position key, the upper edge of the box, so it takes the highest code.
    EXPECT_EQ(AnimationTimeCode(0.75f, data.GetPositionBox()), 32767);
}

TEST_F(AnimationConversion, VersionThreeEndsWithOneTrailer)
{
    std::vector<u8> three, four;
    std::string error;
    ASSERT_TRUE(databuild::ConvertAnimationKeyTable("version 3\n", "Three.keys", three, error)) << error;
    // A table without a version statement is written as version 4, so an empty one is valid and
    // comes out four bytes longer than version 3.
    ASSERT_TRUE(databuild::ConvertAnimationKeyTable("", "Four.keys", four, error)) << error;
    EXPECT_EQ(three.size(), 124u);
    EXPECT_EQ(four.size(), 128u);
    EXPECT_EQ(ConvertAndLoad("version 3\n")->GetAnimationData().GetTrackCount(), 0u);
}

TEST_F(AnimationConversion, BrokenTablesNameTheirLine)
{
    const struct
    {
        const char* table;
        const char* message;
    } cases[] = {
        {"rotation 0 0 0 0 1\n", "Bad.keys:1: a key before the first track"},
        {"track A\nposition 0.5 0 0 0\nposition 0.5 1 1 1\n",
         "Bad.keys:3: keys of a channel must come in increasing time"},
        {"track A\nrotation 0 1 1 0 0\n", "Bad.keys:2: a rotation must be a unit quaternion"},
        {"track A\nscale 0 1 1\n", "Bad.keys:2: scale needs a time and x y z"},
        {"track A\nscale 0 1 1 1 1\n", "Bad.keys:2: scale needs a time and x y z"},
        {"track A B\n", "Bad.keys:1: track needs one name"},
        {"\n\nspin 0 1\n", "Bad.keys:3: unknown statement \"spin\""},
        {"version four\n", "Bad.keys:1: version needs one number"},
    };
    for (const auto& c : cases)
    {
        std::vector<u8> image;
        std::string error;
        EXPECT_FALSE(databuild::ConvertAnimationKeyTable(c.table, "Bad.keys", image, error)) << c.table;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AnimationQuantisation, LanesAtTheBoxEdgesAndBeyond)
{
    EXPECT_EQ(databuild::QuantiseAnimationLane(-3.0f, -3.0f, 5.0f), -32768);
    EXPECT_EQ(databuild::QuantiseAnimationLane(5.0f, -3.0f, 5.0f), 32767);
    // The codes run from -32768 to 32767, so the middle of the range falls between -1 and 0; 0 is
    // the expected one.
    EXPECT_EQ(databuild::QuantiseAnimationLane(1.0f, -3.0f, 5.0f), 0);
    // Without clamping, 9 would map to about 65534, which does not fit a signed 16-bit lane.
    EXPECT_EQ(databuild::QuantiseAnimationLane(9.0f, -3.0f, 5.0f), 32767);
    // A box of zero width would mean dividing by zero; the code is 0 and decoding returns the
    // box's single value.
    EXPECT_EQ(databuild::QuantiseAnimationLane(4.0f, 4.0f, 4.0f), 0);
    // The tolerance is one quantisation step: a range of 8 over 65535 steps, about 0.00012.
    for (const float value : {-2.9f, -0.3f, 0.01f, 2.5f, 4.99f})
        EXPECT_NEAR(DecodeAnimationLane(databuild::QuantiseAnimationLane(value, -3.0f, 5.0f), -3.0f, 5.0f),
                    value, 8.0f / 65535.0f)
            << value;
}

TEST(AnimationDataBuild, TheSceneListAndItsAnimationReadBack)
{
    testsupport::TempHome home;
    std::string error;
    const std::string output = testsupport::SharedDataBuilds::Get().FolderFor(testsupport::DataSourceDir(), error);
    ASSERT_FALSE(output.empty()) << error;
    // The reader is started before the containers are mounted and stopped after they are
    // unmounted; keep this order when adding steps.
    PhysicalFileReader::Get().Start();
    for (const databuild::ContainerSpec& spec : databuild::DataContainers())
    {
        const std::string path = "/" + output + "/" + spec.containerName + ".dat";
        ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                     kContainerHashMultiplier, 8));
    }
    FileReader reader("Shelter", ResourceList::kExtension, "scenes", 0);
    ResourceList list;
    // The && keeps the list from being read through a reader that failed to open.
    EXPECT_TRUE(reader.IsOpen() && list.SolidDeserializeFromReader(reader, ResourceList::kSolidMode));
    // This must be an ASSERT, since the next line indexes element 0.
    ASSERT_EQ(list.m_animations.m_resources.Size(), 1);
    EXPECT_STREQ(list.m_animations.m_resources[0].m_name.c_str(), "Sway");
    EXPECT_EQ(list.m_textures.m_resources.Size(), 1);

    // The scene list supplies just the name; the animation itself is loaded separately through the
    // same mounts.
    ResourceAnimation sway("Sway");
    EXPECT_TRUE(sway._Load());
    EXPECT_EQ(sway.GetAnimationData().GetTrackCount(), 2u);
    FileSystem::Get().UnmountAll();
    PhysicalFileReader::Get().Stop();
}
} // namespace
