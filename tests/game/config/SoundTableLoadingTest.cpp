/*
 * Runs LoadSoundTable against a scratch folder mounted as "sounds" and checks what ends up in
 * SoundEntriesContainer and in the log. The fixture starts the file reader, mounts the folder and
 * empties the container, whose entries are shared by the whole program; each test then writes a
 * whole table, half of one or none before loading. The outcomes differ: a good table replaces the
 * entries, a missing one leaves them alone, and a damaged one leaves the container empty.
 */
#include "game/config/SoundTableLoading.h"
#include "DataBuild.h"
#include "audio/SoundEntriesContainer.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "reflection/RTTIClass.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The sound table read at start from "Sounds/SoundTable.bin", as the data
// build writes it from the sample source.
namespace
{
class SoundTableLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Folder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("sounds", Folder().c_str()));
        // The entry counts checked below are exact, so entries left by an earlier test in the same
        // process would break them.
        SoundEntriesContainer::RemoveAllSoundEntries();
    }
    void TearDown() override
    {
        // Runs even when SetUp or a test stops at a failed ASSERT, so neither the entries nor the
        // mount leak into the next test.
        SoundEntriesContainer::RemoveAllSoundEntries();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Folder() const { return m_home.Path() + "/sounds"; }

    // The sample table as the data build converts it.
    static std::vector<u8> BuiltSampleTable()
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/sounds/SoundTable.bin.xml",
                           std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::vector<u8> image;
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value; on failure the test goes on with whatever the image holds.
        EXPECT_TRUE(databuild::ConvertXMLSource(text.str(), "SoundTable.bin.xml", image, error)) << error;
        return image;
    }

    void WriteTable(const std::vector<u8>& bytes) const
    {
        // The stream closes when the function returns, so the bytes are flushed before the table
        // is loaded.
        std::ofstream out(Folder() + "/SoundTable.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    testsupport::TempHome m_home;
};
} // namespace

TEST_F(SoundTableLoading, TheBuiltSampleTableFillsTheProgramsEntries)
{
    WriteTable(BuiltSampleTable());
    LogCapture log;
    ASSERT_TRUE(LoadSoundTable()) << log.All();
    EXPECT_EQ(SoundEntriesContainer::GetEntryCount(), 38u);
    EXPECT_TRUE(SoundEntriesContainer::IsSoundEntryLooped("Ambient_Generator"));
    EXPECT_EQ(SoundEntriesContainer::GetSoundEntryParams("Step_Concrete").RangeMax, 20.0f);
    EXPECT_EQ(SoundEntriesContainer::GetSoundEntryParams("CloseCombat").RangeMax, 25.0f);
    EXPECT_FALSE(SoundEntriesContainer::IsSoundEntryLooped("CloseCombat"));
    EXPECT_EQ(log.Count("Sound table loaded: 38 sound entries"), 1);

    // A second load replaces the entries rather than adding to them.
    ASSERT_TRUE(LoadSoundTable());
    EXPECT_EQ(SoundEntriesContainer::GetEntryCount(), 38u);
}

TEST_F(SoundTableLoading, AMissingTableIsLoggedAndLeavesTheEntries)
{
    // One entry is put in beforehand: the count of 1 at the end shows that a missing file is
    // noticed before the container is cleared.
    SoundEntryParams params;
    params.AddSound("beep.ogg");
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Beep", params));
    LogCapture log;
    EXPECT_FALSE(LoadSoundTable());
    EXPECT_EQ(log.Count("Sound table Sounds/SoundTable.bin not found"), 1) << log.All();
    EXPECT_EQ(SoundEntriesContainer::GetEntryCount(), 1u);
}

TEST_F(SoundTableLoading, ADamagedTableIsLoggedAndLeavesNoEntries)
{
    std::vector<u8> cut = BuiltSampleTable();
    // Makes sure that the half kept is at least 100 bytes, so the load meets a table that breaks
    // off and not an almost empty file.
    ASSERT_GT(cut.size(), 200u);
    cut.resize(cut.size() / 2);
    WriteTable(cut);
    LogCapture log;
    EXPECT_FALSE(LoadSoundTable());
    EXPECT_EQ(log.Count("Sound table Sounds/SoundTable.bin is damaged"), 1) << log.All();
    EXPECT_EQ(SoundEntriesContainer::GetEntryCount(), 0u);
}
