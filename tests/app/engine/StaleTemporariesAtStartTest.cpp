#include "EngineTestFixture.h"

#include "script/sandbox/ScriptFileAccess.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace enginetest
{
// A start removes what killed saves left in the game's own folders, and only
// there: the rest of the application data belongs to other programs.
TEST_F(EngineTest, AStartRemovesTemporariesThatKilledSavesLeftInTheGamesFolders)
{
    const std::string otherProgram = m_home.Path() + "/.local/share/other/settings.ini.tmp-abc123";
    const std::string data = FixtureFolders(m_home.Path() + "/folders");
    for (const std::string& path :
         {ProjectFolder() + "/config.bin3.tmp-Ab12Cd", ProjectFolder() + "/Player/save.bin.tmp-zz99zz",
          LocalsFolder() + "/LocalizationBinFonts/Font.ConfigBin.tmp-q1w2e3", otherProgram,
          data + "/common/Project.ConfigBin.tmp-abcdef"})
        WriteHostFile(path, "half");

    ASSERT_TRUE(StartOn(data, false));
    EXPECT_FALSE(fs::exists(ProjectFolder() + "/config.bin3.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(ProjectFolder() + "/Player/save.bin.tmp-zz99zz"));
    EXPECT_FALSE(fs::exists(LocalsFolder() + "/LocalizationBinFonts/Font.ConfigBin.tmp-q1w2e3"));
    EXPECT_TRUE(fs::exists(otherProgram));
    EXPECT_TRUE(fs::exists(data + "/common/Project.ConfigBin.tmp-abcdef"));
}

// The engine names its own files to the script sandbox before any script runs.
TEST_F(EngineTest, TheEnginesOwnFilesAreClosedToScriptWrites)
{
    ASSERT_TRUE(StartOn(FixtureFolders(m_home.Path() + "/folders"), false));
    for (const char* path : {"project/config.bin3", "project/iPhoneProfiles", "locals/OptimalSettings.cfg",
                             "locals/LocalizationPacks/x.lpk", "locals/LocalizationBinFonts/Font.ConfigBin",
                             "locals/ConsoleOutput.html", "locals/store/stats.txt"})
        EXPECT_STREQ(ResolveScriptPath(path, ScriptFileMode::Write).refusal, "the engine keeps this file") << path;
    EXPECT_EQ(ResolveScriptPath("locals/mod/notes.txt", ScriptFileMode::Write).refusal, nullptr);
}
} // namespace enginetest
