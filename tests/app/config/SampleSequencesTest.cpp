/*
 * Mounts the containers built from the sample data and checks what is read from them: the Shelter
 * sequences and the scene names table. The fixture starts the file reader before mounting, and the
 * tests then read through the file system. Playback is driven by a hand-stepped clock, so its
 * length does not depend on the machine's speed.
 */
#include "DataBuild.h"
#include "support/SourcePaths.h"

#include "app/config/SceneNamesTable.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceSystem.h"
#include "support/SharedDataBuilds.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Time stands still until a test raises `seconds`, so each update sees the step the test chose.
class SteppedClock : public SequenceInputs
{
public:
    Time GetClockTime(bool) const override { return Time::FromSeconds(seconds); }
    float GetGameClockStep() const override { return 0.1f; }
    double seconds = 0.0;
};

// The shipped sample data, built and mounted as the program mounts it.
class SampleSequences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::string error;
        const std::string built = testsupport::SharedDataBuilds::Get().FolderFor(testsupport::DataSourceDir(), error);
        // An empty folder name means the build failed. A fatal failure in SetUp skips the test
        // body, while TearDown still runs.
        ASSERT_FALSE(built.empty()) << error;
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            const std::string path = "/" + built + "/" + spec.containerName + ".dat";
            ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                         kContainerHashMultiplier, 8));
        }
    }
    void TearDown() override
    {
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    testsupport::TempHome m_home;
};

TEST_F(SampleSequences, TheShelterSequencesLoadAndPlayToTheEnd)
{
    // Declared before the system, which is handed its address, so it is destroyed after it.
    SteppedClock clock;
    SequenceSystem system;
    system.SetInputs(&clock);
    ASSERT_TRUE(system.LoadSequences("Shelter", nullptr, true));
    ASSERT_EQ(system.GetSequenceCount(), 1);
    ASSERT_EQ(system.GetTracksCount(0), 2);
    EXPECT_EQ(system.GetActionsCount(0, 0), 2);
    EXPECT_EQ(system.GetActionsCount(0, 1), 1);

    Sequence* intro = system.StartSequence(system.GetSequenceName(0), false, true);
    ASSERT_NE(intro, nullptr);
    int updates = 0;
    // The cap of 100 updates is 10 s of stepped time, so a sequence that does not end fails the
    // test instead of hanging it.
    while (!intro->IsFinished() && updates < 100)
    {
        clock.seconds += 0.1;
        system.Update();
        ++updates;
    }
    EXPECT_TRUE(intro->IsFinished());
    // The last action ends at 3.5 s; the tracks report done one update later.
    EXPECT_GE(clock.seconds, 3.5);
    // At 0.1 s a step, 3.5 s takes about 35 updates and one more gives 3.6 s; the limit leaves
    // room for a single extra step.
    EXPECT_LE(clock.seconds, 3.75);
}

TEST_F(SampleSequences, TheSceneNamesTableListsTheShelter)
{
    SceneNamesTable table;
    ASSERT_TRUE(table.SolidDeserializeFromFile("Scenes", "Config", "Common", 0));
    ASSERT_EQ(table.m_sceneNames.Size(), 1);
    EXPECT_STREQ(table.m_sceneNames[0].c_str(), "Shelter");
}
} // namespace
