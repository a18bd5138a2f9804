#include "sequences/SequenceSystem.h"
#include "filesystem/FileSystem.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// A user folder mounted as "Scenes" on the global file system, emptied again
// afterwards.
class BinarySequences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home.Path() + "/scenes");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("Scenes", ("/" + m_home.Path() + "/scenes").c_str()));
    }
    void TearDown() override { FileSystem::Get().UnmountAll(); }

    // Writes a sequence file named `name` holding sequences named `names`.
    void WriteSequenceFile(const char* name, std::initializer_list<const char*> names)
    {
        SequenceSystem source;
        for (const char* sequenceName : names)
        {
            auto* sequence = new Sequence;
            sequence->SetName(sequenceName);
            ASSERT_TRUE(source.AddSequence(sequence));
        }
        ASSERT_TRUE(source.SolidSerializeToFile(name, "BinarySequences", "Scenes", 0));
    }
    std::string HostPath(const char* name) const
    {
        return m_home.Path() + "/scenes/" + name + ".BinarySequences";
    }

    testsupport::TempHome m_home;
};

TEST_F(BinarySequences, ASmallFileLoadsItsSequencesAndRemembersWhereFrom)
{
    WriteSequenceFile("Shelter", {"Intro", "Raid"});

    SequenceSystem system;
    system.SetParameter(7.0f);
    system.SetPaused(true);
    ASSERT_TRUE(system.LoadBinarySequences("Shelter", nullptr, 3));
    ASSERT_EQ(system.GetSequenceCount(), 2);
    EXPECT_STREQ(system.GetSequence(0)->GetName().c_str(), "Intro");
    EXPECT_STREQ(system.GetSequence(1)->GetName().c_str(), "Raid");
    EXPECT_STREQ(system.GetFileName(), "Shelter");
    EXPECT_STREQ(system.GetFileDirectory(), "Scenes");
    EXPECT_EQ(system.GetMode(), 3u);
    // Loading restored the defaults first.
    EXPECT_EQ(system.GetParameter(), SequenceSystem::kDefaultParameter);
    EXPECT_FALSE(system.IsPaused());

    // A second load replaces the sequences rather than adding to them.
    WriteSequenceFile("Street", {"Ambush"});
    ASSERT_TRUE(system.LoadBinarySequences("Street", "Scenes", 1));
    ASSERT_EQ(system.GetSequenceCount(), 1);
    EXPECT_STREQ(system.GetFileName(), "Street");
}

TEST_F(BinarySequences, AMissingFileLeavesTheSystemClearedAndUnnamed)
{
    WriteSequenceFile("Shelter", {"Intro"});
    SequenceSystem system;
    ASSERT_TRUE(system.LoadBinarySequences("Shelter", nullptr, 0));

    EXPECT_FALSE(system.LoadBinarySequences("Nowhere", nullptr, 5));
    EXPECT_EQ(system.GetSequenceCount(), 0);
    EXPECT_STREQ(system.GetFileName(), "");
    EXPECT_STREQ(system.GetFileDirectory(), "");
    EXPECT_EQ(system.GetMode(), 5u);
    EXPECT_FALSE(system.LoadBinarySequences(nullptr, nullptr, 0));
}

TEST_F(BinarySequences, ATruncatedFileIsRefusedWithoutHalfASequenceList)
{
    WriteSequenceFile("Broken", {"Intro", "Raid", "Ending"});
    const std::string path = HostPath("Broken");
    const auto size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, size - 5);

    testsupport::ConsoleCapture log(m_home.Path());
    SequenceSystem system;
    EXPECT_FALSE(system.LoadBinarySequences("Broken", nullptr, 0));
    EXPECT_EQ(system.GetSequenceCount(), 0);
    EXPECT_STREQ(system.GetFileName(), "");
}

TEST_F(BinarySequences, SceneLoadsReadTheFileExceptInAStandaloneBuild)
{
    WriteSequenceFile("Shelter", {"Intro"});
    SequenceSystem system;
    EXPECT_TRUE(system.LoadSceneSequences("Shelter", false));
    EXPECT_EQ(system.GetSequenceCount(), 1);
    EXPECT_EQ(system.GetMode(), 1u);

    SequenceSystem standalone;
    EXPECT_TRUE(standalone.LoadSceneSequences("Shelter", true));
    EXPECT_EQ(standalone.GetSequenceCount(), 0);
    EXPECT_EQ(standalone.GetMode(), 1u);
    EXPECT_STREQ(standalone.GetFileName(), "");
}
} // namespace
