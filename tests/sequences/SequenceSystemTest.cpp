/*
 * Tests SequenceSystem's loading of binary files, its editor queries and its log output. The file
 * tests write a sequence file through one system and read it back through another, using a
 * temporary folder mounted as "Scenes". The query tests address tracks, actions and parameters by
 * index, both inside and outside their lists. The log test compares the complete printed text of
 * one running sequence.
 */
#include "SequenceFixtures.h"
#include "filesystem/FileSystem.h"
#include "reflection/SerializationMode.h"
#include "support/ConsoleCapture.h"
#include "support/LogCapture.h"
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
    // The file system is a global object, so a mount left in place would carry over into later
    // tests and point at this test's temporary folder.
    void TearDown() override { FileSystem::Get().UnmountAll(); }

    // Writes a sequence file named `name` holding sequences named `names`.
    void WriteSequenceFile(const char* name, std::initializer_list<const char*> names)
    {
        SequenceSystem source;
        for (const char* sequenceName : names)
        {
            // Each sequence gets one track with two actions. A failed ASSERT ends only this
            // helper, and the calling test carries on.
            ASSERT_TRUE(source.AddSequence(seqtest::MakeSequence(
                sequenceName, {{new SequenceAction(false), new SequenceAction(true)}})));
        }
        ASSERT_TRUE(source.SolidSerializeToFile(name, "BinarySequences", "Scenes", 0));
    }
    std::string HostPath(const char* name) const
    {
        // This is the path on the host, past the mount, for changing a file directly. The second
        // argument of SolidSerializeToFile appears here as the file extension.
        return m_home.Path() + "/scenes/" + name + ".BinarySequences";
    }

    testsupport::TempHome m_home;
};

TEST_F(BinarySequences, ASmallFileLoadsItsSequencesSortedAndRemembersWhereFrom)
{
    WriteSequenceFile("Shelter", {"raid", "Intro"});

    SequenceSystem system;
    ASSERT_TRUE(system.LoadSequences("Shelter", nullptr, true));
    ASSERT_EQ(system.GetSequenceCount(), 2);
    EXPECT_STREQ(system.GetSequence(0)->GetName().c_str(), "Intro");
    EXPECT_STREQ(system.GetSequence(1)->GetName().c_str(), "raid");
    EXPECT_STREQ(system.GetFileName(), "Shelter");
    // No directory was passed to the load, so this is the default one.
    EXPECT_STREQ(system.GetFileDirectory(), "Scenes");
    EXPECT_TRUE(system.IsEnabled());
    // A track read from data waits at index -1 until its sequence starts.
    EXPECT_EQ(system.GetSequence(0)->GetTrack(0)->GetCurrentIndex(), -1);

    // A second load replaces the sequences rather than adding to them.
    WriteSequenceFile("Street", {"Ambush"});
    ASSERT_TRUE(system.LoadBinarySequences("Street", "Scenes", 0));
    ASSERT_EQ(system.GetSequenceCount(), 1);
    EXPECT_STREQ(system.GetFileName(), "Street");
    // The last argument of LoadBinarySequences decides the enabled state: 0 switches off the
    // system that the first load had enabled.
    EXPECT_FALSE(system.IsEnabled());
}

TEST_F(BinarySequences, AMissingFileLeavesTheSystemClearedAndUnnamed)
{
    WriteSequenceFile("Shelter", {"Intro"});
    SequenceSystem system;
    ASSERT_TRUE(system.LoadBinarySequences("Shelter", nullptr, 0));

    // The earlier load filled the system and left it disabled. The failed one must still empty it
    // and forget its name, and the 5 enables it even though no file was found.
    EXPECT_FALSE(system.LoadBinarySequences("Nowhere", nullptr, 5));
    EXPECT_EQ(system.GetSequenceCount(), 0);
    EXPECT_STREQ(system.GetFileName(), "");
    EXPECT_STREQ(system.GetFileDirectory(), "");
    EXPECT_TRUE(system.IsEnabled());
    EXPECT_FALSE(system.LoadBinarySequences(nullptr, nullptr, 0));
}

TEST_F(BinarySequences, ATruncatedFileIsRefusedWithoutHalfASequenceList)
{
    WriteSequenceFile("Broken", {"Intro", "Raid", "Ending"});
    const std::string path = HostPath("Broken");
    const auto size = std::filesystem::file_size(path);
    // Only the last five bytes are cut, so most of the data is still there, yet none of the three
    // sequences may show up in the system.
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
    EXPECT_TRUE(system.IsEnabled());

    // A fresh system is used so that sequences from the first load cannot hide the result. With
    // true the call succeeds and enables the system but reads nothing, so the count and the file
    // name stay empty.
    SequenceSystem standalone;
    EXPECT_TRUE(standalone.LoadSceneSequences("Shelter", true));
    EXPECT_EQ(standalone.GetSequenceCount(), 0);
    EXPECT_TRUE(standalone.IsEnabled());
    EXPECT_STREQ(standalone.GetFileName(), "");
}
TEST(SequenceEditorQueries, WalkTheActionsPropertiesUpToTheBaseAction)
{
    SequenceSystem system;
    auto* action = new seqtest::RecordingAction("a", 1.5f, 2.0f, 7);
    action->SetEditorFlags(SequenceAction::kEditorFlagDisabled);
    system.AddSequence(seqtest::MakeSequence("S", {{action}}));

    // The name is that of the action's class, not the "a" given to this object.
    EXPECT_STREQ(system.GetActionName(0, 0, 0), "TestRecordingAction");
    EXPECT_TRUE(system.IsActionDisabled(0, 0, 0));
    // "Status", then "Time", "Start time", "EditorHelperTime", "Designer comment", "Editor flags".
    ASSERT_EQ(system.GetParamCount(0, 0, 0), 6);
    // The class's own property comes first and those of the base action follow, so "Status" has
    // index 0 and "Start time" index 2. A new property in either class shifts these numbers.
    EXPECT_STREQ(system.GetParamName(0, 0, 0, 0), "Status");
    EXPECT_EQ(system.GetIntParamValue(0, 0, 0, 0), 7);
    EXPECT_STREQ(system.GetParamName(0, 0, 0, 2), "Start time");
    EXPECT_EQ(system.GetParamType(0, 0, 0, 2), u32(kTypeFloat));
    EXPECT_EQ(system.GetFloatParamValue(0, 0, 0, 2), 1.5f);
    // The disabled flag set above reads back as 2 through the "Editor flags" property.
    EXPECT_EQ(system.GetIntParamValue(0, 0, 0, 5), 2);
}

TEST(SequenceEditorQueries, IndicesOutsideTheirListsAnswerNeutralValuesWithAWarning)
{
    SequenceSystem system;
    system.AddSequence(seqtest::MakeSequence("S", {{new SequenceAction(false)}}));
    LogCapture log;
    EXPECT_STREQ(system.GetSequenceName(3), "");
    EXPECT_EQ(system.GetTracksCount(-1), 0);
    EXPECT_EQ(system.GetActionsCount(0, 1), 0);
    EXPECT_STREQ(system.GetActionName(0, 0, 9), "");
    EXPECT_FALSE(system.IsSequenceDisabled(5));
    EXPECT_EQ(system.GetParamCount(0, 2, 0), 0);
    // A plain SequenceAction has no "Status", which leaves five parameters with indices 0 to 4, so
    // 5 is just past the end.
    EXPECT_STREQ(system.GetParamName(0, 0, 0, 5), "");
    EXPECT_EQ(system.GetParamType(0, 0, 0, -1), 0u);
    EXPECT_EQ(system.GetStringParamValue(0, 0, 0, 40), nullptr);
    // Nine queries were made above, and each has to leave at least one warning on average.
    EXPECT_GE(log.Count("SequenceSystem: no"), 9);
}

TEST(SequenceLog, PrintsTheRunningSequencesTracksAndActions)
{
    seqtest::FakeInputs inputs;
    SequenceSystem system;
    system.SetInputs(&inputs);
    system.AddSequence(seqtest::MakeSequence("S", {{new SequenceAction(false)}}));
    system.StartSequence("S", false, true);
    // The capture starts after StartSequence, so lines logged by the start itself stay out of the
    // exact comparison below.
    LogCapture log;
    system.Log(2, 4);
    std::vector<std::string> texts;
    for (const auto& line : log.Lines())
        texts.push_back(line.text);
    const std::vector<std::string> expected = {"//===== Active Sequences Begin ======//",
                                               "\t\t//===== Sequence: S Begin",
                                               "\t\t\t//===== Active Semaphores Begin",
                                               "\t\t\t//===== Active Semaphores End",
                                               "\t\t\t\t//===== Track Begin",
                                               "\t\t\t\t\t\tActiveSequenceIndex: 0",
                                               "\t\t\t\t\t\t0.) Action: SequenceAction, skippable: true",
                                               "\t\t\t\t//===== Track End",
                                               "\t\t//===== Sequence: S End",
                                               "//===== Active Sequences End ======//",
                                               "//===== Raised Global Semaphores Begin ======//",
                                               "//===== Raised Global Semaphores End ======//",
                                               "//=====================================//"};
    EXPECT_EQ(texts, expected);
}
} // namespace
