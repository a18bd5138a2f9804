/*
 * Follows the sample mods from their built files to what the game reads. SetUp copies them into a
 * temporary user folder and mounts the game's containers; a test then calls InitMods and reads
 * scripts through the mounts, strings through a LanguageEntry and items through DravonItemConfig.
 * The order matters: the list must be in place before InitMods, and strings and items are loaded
 * after it, because that call tells them which mods take part. The manager, the file system and
 * the file reader are shared by the process, so TearDown empties or stops them.
 */
#include "DataBuild.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "game/content/DravonModsManager.h"
#include "game/items/DravonItemConfig.h"
#include "localization/LanguageEntry.h"
#include "localization/LocalizationMods.h"
#include "support/LogCapture.h"
#include "support/SharedDataBuilds.h"
#include "support/SourcePaths.h"
#include "support/TempHome.h"
#include "text/LocalizedStringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The sample mods (tests/game/content/mods, built beside this program by the
// data build) in a player's "Mods" folder, mounted by the mods manager over
// the game's own built containers: what the game then reads from its mounts,
// its string files and its item configuration.
namespace modssamplemounttest
{
namespace fs = std::filesystem;

// Both rows say enabled, unlike the list that ships with the samples, so that the two mods can
// compete in either order.
constexpr const char* kLanternRow = "LanternRow|Lantern Row|Lamp oil.|enabled|local\n";
constexpr const char* kQuietCellar = "QuietCellar|The Quiet Cellar|A whisper.|enabled|local\n";

// A file that does not open and one that cannot be read in full both give an empty string, so
// callers check the content and not an error.
std::string ReadMountFile(const char* name, const char* extension, const char* directory)
{
    FileReader reader(name, extension, directory, 0);
    if (!reader.IsOpen())
        return {};
    std::string bytes(reader.GetSize(), '\0');
    if (!bytes.empty() && !reader.Read(bytes.data(), static_cast<u32>(bytes.size())))
        return {};
    return bytes;
}

// Reads from the host's disk and not through the mounts, byte for byte, so that a saved list can
// be compared exactly.
std::string ReadListFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The text form of a string table (UTF-16LE after its byte-order mark) of
// ASCII "key|value" lines.
std::string TextFormTable(const std::string& lines)
{
    // "A|" becomes the bytes FF FE 41 00 7C 00. The zero is added as a character, because adding
    // the string "\0" would add nothing.
    std::string bytes = "\xFF\xFE";
    for (char c : lines)
    {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A null text comes back empty, which is how a key that no loaded file defines is checked against
// an empty string.
std::u16string MergedText(LocalizedStringTable& table, const char* key)
{
    const unichar* text = *table.GetTextSlot(key);
    return text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

std::vector<std::string> Titles(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> titles;
    for (const NameString& name : names)
        titles.push_back(name.c_str());
    return titles;
}

class SampleMods : public ::testing::Test
{
protected:
    // A failed assertion in here skips the test's body, but TearDown still runs and leaves the
    // shared objects clean for the next test.
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        GetDravonModsManager().ClearMods();
        // The provider is how a language entry learns which mods brought strings. TearDown sets it
        // back to null.
        SetLocalizationModsProvider(&GetDravonModsManager());
        std::string error;
        m_built = testsupport::SharedDataBuilds::Get().FolderFor(testsupport::DataSourceDir(), error);
        ASSERT_FALSE(m_built.empty()) << error;
        const fs::path mods = testsupport::BesideThisProgram("SampleMods");
        ASSERT_TRUE(fs::is_regular_file(mods / "Mods.list")) << "the sample mods were not built: " << mods;
        fs::create_directories(Locals() + "/Mods");
        // The samples are copied because the tests save and rewrite the list; the built originals
        // stay as they are for the next test.
        for (const auto& file : fs::directory_iterator(mods))
            fs::copy_file(file.path(), Locals() + "/Mods/" + file.path().filename().string());
        MountGame();
    }
    void TearDown() override
    {
        GetDravonModsManager().ClearMods();
        SetLocalizationModsProvider(nullptr);
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    // The game's own containers and the user folder, anew: the mods
    // manager never takes a mounted container back out.
    void MountGame()
    {
        // This also drops "locals", which is why the user folder is mounted again at the end.
        FileSystem::Get().UnmountAll();
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            const std::string path = "/" + m_built + "/" + spec.containerName + ".dat";
            ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                         kContainerHashMultiplier, 8));
        }
        ASSERT_TRUE(FileSystem::Get().MountDirectory("locals", Locals().c_str()));
    }

    std::string Locals() const { return m_home.Path() + "/locals"; }
    std::string ListPath() const { return Locals() + "/Mods/Mods.list"; }
    void WriteList(const std::string& text) const { std::ofstream(ListPath(), std::ios::binary) << text; }

    // The entry belongs to the manager, and InitMods reads the list anew, so look a mod up after
    // that call and not before it.
    const DravonModEntry* FindMod(const char* key) const
    {
        for (const DravonModEntry* mod : GetDravonModsManager().GetMods())
        {
            if (mod->m_key.Equals(key))
                return mod;
        }
        return nullptr;
    }

    // Both sample mods replace this script, so its text tells which of them is on top.
    static std::string HomeStory() { return ReadMountFile("HomeStory", "lua", "common/scripts"); }

    // The English strings as a language entry of the string manager loads
    // them: its own table, then its add-on files and those of the mods that
    // brought strings.
    static std::unique_ptr<LanguageEntry> LoadEnglish()
    {
        // Reads through the "locals" mount, so WriteEnglishTable must have run first. A failed
        // load gives null, which the tests check before using the table.
        auto english = std::make_unique<LanguageEntry>();
        english->FileName.Set("locals/English.lang");
        english->LanguageName = "English";
        english->LoadAddOnFiles = 1;
        if (!english->Load())
            return nullptr;
        return english;
    }
    // One of the two keys is also set by a sample mod and the other is not, so a test can see both
    // a replaced and an untouched string.
    void WriteEnglishTable() const
    {
        std::ofstream(Locals() + "/English.lang", std::ios::binary)
            << TextFormTable("Diary/Empty|Nothing happened today.\nMenu/Title|Shelter\n");
    }

    testsupport::TempHome m_home;
    std::string m_built;
};
} // namespace modssamplemounttest

using namespace modssamplemounttest;

TEST_F(SampleMods, TheEnabledModOverridesAGameFileAndTheDisabledOneIsKeptUnmountedAndSavedAsItWas)
{
    // Read before InitMods while the game's containers alone are mounted, to have a text to
    // compare with afterwards.
    const std::string gameStory = HomeStory();
    ASSERT_NE(gameStory.find("HomeStoryRecalls"), std::string::npos);
    const std::string shippedList = ReadListFile(ListPath());

    LogCapture log;
    GetDravonModsManager().InitMods();
    const std::string story = HomeStory();
    EXPECT_NE(story, gameStory);
    EXPECT_NE(story.find("by lamplight"), std::string::npos) << story;
    // A file the mod does not bring must still open: a mod's container adds to the mount and does
    // not take the place of the game's.
    EXPECT_FALSE(ReadMountFile("Main", "lua", "common/scripts").empty()) << "the game's other files stay";

    ASSERT_EQ(GetDravonModsManager().GetMods().Size(), 2);
    const DravonModEntry* lanterns = FindMod("LanternRow");
    const DravonModEntry* cellar = FindMod("QuietCellar");
    ASSERT_TRUE(lanterns != nullptr && cellar != nullptr);
    EXPECT_TRUE(lanterns->m_enabled && lanterns->m_mounted && lanterns->m_hasLocalizations);
    // The negated "or" demands that all three flags are false.
    EXPECT_FALSE(cellar->m_enabled || cellar->m_mounted || cellar->m_hasLocalizations);
    EXPECT_TRUE(GetDravonModsManager().IsModsInUse());
    EXPECT_EQ(log.Count("CUSTOM CONTENT: Monting mod \"Lantern Row\":"), 1) << log.All();
    EXPECT_EQ(log.Count("CUSTOM CONTENT: mod \"The Quiet Cellar\" is disabled."), 1) << log.All();
    EXPECT_EQ(log.Count("LanternRow_common.dat at common"), 1) << log.All();
    EXPECT_EQ(log.Count("LanternRow_localizations.dat at localizations"), 1) << log.All();
    EXPECT_FALSE(log.Contains("QuietCellar_")) << log.All();

    // The shipped list is in the written form: saved again, byte for byte.
    GetDravonModsManager().SaveModsList();
    EXPECT_EQ(ReadListFile(ListPath()), shippedList);
}

// Runs the same two mods in both orders. With the lanterns last, the story has "by lamplight" and
// the shared string is theirs; with the cellar last, both come from the cellar. The overridden mod
// is given by key for FindMod, the overriding one by title, as GetOverridingMods answers it.
TEST_F(SampleMods, TheLaterModInTheListWinsItsFilesAndStringsAndOverridesTheEarlier)
{
    const struct
    {
        const char* name;
        std::string list;
        const char* storyMark;
        const char* whisper;
        const char* overridden;
        const char* overriding;
    } orders[] = {
        {"the cellar last", std::string(kLanternRow) + kQuietCellar, "whispers of",
         "The Quiet Cellar says nothing at all.", "LanternRow", "The Quiet Cellar"},
        {"the lanterns last", std::string(kQuietCellar) + kLanternRow, "by lamplight",
         "Lantern Row hums by the lamps.", "QuietCellar", "Lantern Row"},
    };
    WriteEnglishTable();
    for (const auto& order : orders)
    {
        SCOPED_TRACE(order.name);
        // Containers that are already mounted keep their place, so without fresh mounts the second
        // order would still show the result of the first.
        MountGame();
        GetDravonModsManager().ClearMods();
        WriteList(order.list);
        GetDravonModsManager().InitMods();
        EXPECT_NE(HomeStory().find(order.storyMark), std::string::npos) << HomeStory();
        const std::unique_ptr<LanguageEntry> english = LoadEnglish();
        ASSERT_NE(english, nullptr);
        const std::string whisper(order.whisper);
        // The expected text is ASCII, so widening it character by character gives correct UTF-16.
        EXPECT_EQ(MergedText(*english->StringTable, "Mods/Shared/Whisper"),
                  std::u16string(whisper.begin(), whisper.end()));

        const DravonModEntry* earlier = FindMod(order.overridden);
        // The list has two lines, so index 1 is the last mod.
        const DravonModEntry* later = GetDravonModsManager().GetMods()[1];
        ASSERT_NE(earlier, nullptr);
        DynarraySafe<NameString> titles;
        GetDravonModsManager().GetOverridingMods(*earlier, titles);
        EXPECT_EQ(Titles(titles), (std::vector<std::string>{order.overriding}));
        // The array is emptied before it is used again, so a title from the first query can't be
        // left in the second answer.
        titles.Free();
        GetDravonModsManager().GetOverridingMods(*later, titles);
        EXPECT_TRUE(Titles(titles).empty()) << "no mod comes after the last";
    }
}

TEST_F(SampleMods, TheModsStringsJoinTheLanguageAfterItsOwnAndADisabledModBringsNone)
{
    WriteEnglishTable();
    GetDravonModsManager().InitMods();
    ASSERT_EQ(GetDravonModsManager().GetLocalizationMods().Size(), 1);
    EXPECT_TRUE(GetDravonModsManager().GetLocalizationMods()[0]->m_key.Equals("LanternRow"));

    // Loaded after InitMods, since the entry asks the provider for mods with strings while it
    // loads.
    const std::unique_ptr<LanguageEntry> english = LoadEnglish();
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(MergedText(*english->StringTable, "Mods/LanternRow/Greeting"),
              u"The lamps of Lantern Row are lit.");
    // The language's own table holds the short sentence; the mod's file is read later and its
    // longer text wins.
    EXPECT_EQ(MergedText(*english->StringTable, "Diary/Empty"),
              u"Nothing happened today. The lamps burned low.");
    // No enabled mod sets this key, so the language's own text remains.
    EXPECT_EQ(MergedText(*english->StringTable, "Menu/Title"), u"Shelter");
    EXPECT_EQ(MergedText(*english->StringTable, "Mods/QuietCellar/Greeting"), u"");
}

// InitMods collects the item files that the enabled mod lists, and Load then reads them beside the
// game's items, so the order of the two calls matters.
TEST_F(SampleMods, TheItemConfigurationReadsTheModsItemFileBesideTheGamesItems)
{
    GetDravonModsManager().InitMods();
    EXPECT_EQ(Titles(GetDravonModsManager().GetExtraItemFiles()),
              (std::vector<std::string>{"items/LampOil.item"}));

    DravonItemConfig items;
    LogCapture log;
    ASSERT_TRUE(items.Load()) << log.All();
    const i32 oil = items.FindEntryIndex(NameString("LampOil"));
    // An item that is not found gives a negative index, so this must stop the test before the
    // index is used below.
    ASSERT_GE(oil, 0) << log.All();
    EXPECT_FLOAT_EQ(items.GetEntries()[oil].m_value, 0.4f);
    EXPECT_TRUE(items.GetEntries()[oil].HasTag(NameString("Fuel")));
    EXPECT_GE(items.FindEntryIndex(NameString("Wood")), 0) << "the game's own items stay";
    // An item file that was passed over would leave a message, even if the values checked above
    // were right.
    EXPECT_FALSE(log.Contains("skipped") || log.Contains("refused")) << log.All();
}

// Repeats the check with the built samples and goes on to the language: after two calls the mod is
// listed once as a source of strings, and its text still loads.
TEST_F(SampleMods, ASecondInitModsAddsNoContainerOrItemFileTwice)
{
    WriteEnglishTable();
    GetDravonModsManager().InitMods();
    // Starts after the first call, which does add containers and would fill the log with the
    // message looked for.
    LogCapture log;
    GetDravonModsManager().InitMods();
    EXPECT_FALSE(log.Contains("Adding extra files to mounted container")) << log.All();
    EXPECT_EQ(GetDravonModsManager().GetExtraItemFiles().Size(), 1);
    EXPECT_EQ(GetDravonModsManager().GetLocalizationMods().Size(), 1);
    EXPECT_NE(HomeStory().find("by lamplight"), std::string::npos);
    const std::unique_ptr<LanguageEntry> english = LoadEnglish();
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(MergedText(*english->StringTable, "Mods/LanternRow/Greeting"),
              u"The lamps of Lantern Row are lit.");
}
