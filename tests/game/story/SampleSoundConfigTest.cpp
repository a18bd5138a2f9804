// The sample sound configuration as the data build writes it and the game
// reads it from "common": the gameplay sounds a walker and a close combat
// start by name.
#include "DataBuild.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class SampleSoundConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Folder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", Folder().c_str()));
        GetDravonSoundParams().Reset();
    }
    void TearDown() override
    {
        GetDravonSoundParams().Reset();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Folder() const { return m_home.Path() + "/common"; }

    void WriteBuiltSample() const
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/common/SoundConfig.bin.xml",
                           std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::vector<u8> image;
        std::string error;
        ASSERT_TRUE(databuild::ConvertXMLSource(text.str(), "SoundConfig.bin.xml", image, error)) << error;
        std::ofstream out(Folder() + "/SoundConfig.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }

    testsupport::TempHome m_home;
};
} // namespace

TEST_F(SampleSoundConfig, TheWalkersStepsFallCloseCombatAndCarbineShotAreGameplaySoundsOfTheirEntries)
{
    WriteBuiltSample();
    LogCapture log;
    ASSERT_TRUE(GetDravonSoundParams().Load()) << log.All();
    struct SampleCase
    {
        const char* name;
        float range;
        float duration;
        float repeat;
        bool visible;
        bool fromEnemy;
        bool fromEverybody;
        const char* soundTableEntry;
    };
    const SampleCase cases[] = {{"Walk", 4.0f, -1.0f, 0.0f, false, false, false, "Step_Concrete"},
                                {"Run", 9.0f, -1.0f, 1.5f, true, true, false, "Step_Concrete"},
                                {"Fall", 12.0f, 1.0f, 0.0f, true, true, false, "Step_Concrete"},
                                {"CloseCombat", 14.0f, 2.0f, 0.0f, true, true, true, "CloseCombat"},
                                {"CarbineShot", 25.0f, 1.0f, 0.0f, true, true, true, "Weapons_CarbineShot"}};
    ASSERT_EQ(GetDravonSoundParams().m_entries.Size(), 5);
    for (const SampleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DravonSoundParamsEntry* entry = GetDravonSoundParams().FindEntry(NameString(c.name));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_soundTableEntryName, NameString(c.soundTableEntry));
        EXPECT_FLOAT_EQ(entry->m_range, c.range);
        EXPECT_FLOAT_EQ(entry->m_duration, c.duration);
        EXPECT_FLOAT_EQ(entry->m_sfxRepeatTime, c.repeat);
        EXPECT_EQ(entry->m_visible, c.visible);
        EXPECT_EQ(entry->m_visibleFromEnemy, c.fromEnemy);
        EXPECT_EQ(entry->m_visibleFromEverybody, c.fromEverybody);
    }
    EXPECT_EQ(GetDravonSoundParams().FindEntry(NameString("Crawl")), nullptr);
}
