#include "game/config/DravonConfigRegistry.h"
#include "support/SourcePaths.h"

#include "DataBuild.h"
#include "audio/SoundEntriesContainer.h"
#include "core/log/LogSettings.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/characters/DialogueStringTree.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/ScopedDialogueLibrary.h"
#include "game/config/ConfigTableQueries.h"
#include "game/config/DravonConfigStandIn.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "localization/StringManager.h"
#include "reflection/RTTIClass.h"
#include "reflection/xml/XMLObjectText.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The game's table of configurations: what it loads, empties and offers to
// tools, in which order, and how a configuration file is read.
namespace
{
using configtest::AskedInOrder;
using configtest::StandInIndexes;
using configtest::TableIndex;
// Gives an empty string when the path cannot be opened. No failure is raised here, so it shows up
// only in what the caller does with the text.
std::string ReadHostText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Turns an object into bytes so that two objects, or one object at two moments, can be compared
// with a single equality check. A failed serialization is reported with EXPECT, because ASSERT
// cannot be used in a function that returns a value.
std::vector<u8> Image(RTTIPolyBaseClass& object)
{
    Dynarray<u8> bytes;
    EXPECT_TRUE(object.SolidSerializeToImage(bytes, 0));
    return std::vector<u8>(bytes.Data, bytes.Data + bytes.CurrentSize);
}

class ConfigRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Common());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", Common().c_str()));
        ClearConfigStandInRequests();
        m_registry.ClearConfigurations();
        ClearConfigStandInRequests();
    }
    // Undoes SetUp in reverse: configurations first, then the mounts, and the physical reader
    // last, since the mount was made while it was running. Skipping the clear would leak planted
    // values into the next test through the global configurations.
    void TearDown() override
    {
        m_registry.ClearConfigurations();
        ClearConfigStandInRequests();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Common() const { return m_home.Path() + "/common"; }
    void WriteFile(const std::string& name, const std::vector<u8>& bytes) const
    {
        std::ofstream out(Common() + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Owns the folder behind the mount. As a member it lives until after TearDown has unmounted
    // it.
    testsupport::TempHome m_home;
    DravonConfigRegistry m_registry;
};
} // namespace

TEST_F(ConfigRegistry, TheTableHoldsEachConfigurationOnceUnderItsOwnNames)
{
    // The position in this list is the table index that other tests rely on: MainConfig is 0,
    // ScenariosConfig 1, ItemConfig 7, GraphicsConfig 19 and BroadcastRadioConfig 28. The array
    // has kConfigurationCount slots, so a larger table would leave null names at the end and fail
    // the comparison, and a smaller one would not compile.
    static const char* const kFiles[kConfigurationCount] = {
        "MainConfig", "ScenariosConfig", "CustomContentConfig", "ScavengeLocationsConfig", "WinterConfig",
        "LootGeneratorsConfig", "HeritageConfig", "ItemConfig", "TradingConfig", "ScavengeReturnConfig",
        "DiaryConfig", "StoryEventConfig", "EmotionalInfluenceConfig", "SickAndHeatConfig", "ArchetypesConfig",
        "SmartObjectsConfig", "CommentsConfig", "TriggerConfig", "SpeechesConfig", "GraphicsConfig",
        "RadioConfig", "SoundGroupsConfig", "SoundConfig", "VisitsConfig", "ComfortConfig", "StimulantsConfig",
        "DLCConfig", "DilemmasConfig", "BroadcastRadioConfig"};
    const auto& table = GetConfigurationTable();
    for (u32 i = 0; i < kConfigurationCount; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(table[i], nullptr);
        EXPECT_STREQ(table[i]->GetFileName(), kFiles[i]);
        // One object has one answer here, so a configuration sitting at both 3 and 9 must mismatch
        // at one of the two.
        EXPECT_EQ(TableIndex(table[i]), static_cast<int>(i)) << "listed twice";
        // One class level, the configuration's own.
        const RTTIClass* record = table[i]->GetRTTIClass();
        EXPECT_EQ(record->GetBaseClass(), nullptr) << record->GetClassName();
        EXPECT_EQ(record->GetAncestors().Size(), 1);
    }
    // Only these four are handed to scripts under their class names.
    for (u32 i : {0u, 7u, 9u, 12u})
        EXPECT_STREQ(table[i]->GetScriptClassName(), table[i]->GetRTTIClass()->GetClassName()) << i;
    // The loop above proves that entries 0, 7, 9 and 12 have script names. Counting over the whole
    // table proves that no fifth one does.
    int scriptClasses = 0;
    for (DravonConfigBase* config : table)
        scriptClasses += config->GetScriptClassName() != nullptr;
    EXPECT_EQ(scriptClasses, 4);
}

TEST_F(ConfigRegistry, AnEmptyCommonMountLoadsEverythingInOrderAndKeepsEveryDefault)
{
    // Taken after SetUp's reset, so the later comparison is against the values a clear leaves, not
    // against leftovers from another test.
    const std::vector<u8> mainBefore = Image(GetDravonMainParams());
    const std::vector<u8> graphicsBefore = Image(GetDravonGraphicsConfig());
    LogCapture log;
    m_registry.LoadConfigurations(false);
    EXPECT_EQ(AskedInOrder(ConfigRequest::Load), StandInIndexes());
    EXPECT_EQ(Image(GetDravonMainParams()), mainBefore);
    EXPECT_EQ(Image(GetDravonGraphicsConfig()), graphicsBefore);
    EXPECT_FALSE(log.Contains("Reading configuration")) << "a missing file is silent";

}

TEST_F(ConfigRegistry, LoadingHandsTheMainParametersToScriptsAndSetsDialoguesAndVolumes)
{
    // Scripting must be running before the load, because the load is what sets the
    // gDravonMainParams global read back further down.
    ASSERT_TRUE(g_luaWrapper.Init());
    // The volume requests are counted exactly below, so any left by earlier work must go first.
    GetDravonSoundGroupPlayer().ClearRequests();
    // The string tree holds one dialogue; the library something else.
    StringManager* savedStrings = g_stringManager;
    // A local manager takes the global's place for the load only, which keeps the dialogue strings
    // under this test's control.
    StringManager strings(false);
    g_stringManager = &strings;
    AddTreeStrings(*strings.GetRootGroup(), {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"});
    const ScopedDialogueLibrary library;
    // Plants an entry that must disappear. Were the rebuild to append, the library would hold
    // "Stale" and "Meet"; the check below wants exactly one entry, named "Meet".
    GetDravonDialogueSystem().m_dialogues.SetSize(1);
    GetDravonDialogueSystem().m_dialogues[0].m_name = NameString("Stale");
    m_registry.LoadConfigurations(false);
    // Put back before the first ASSERT that follows, since a failing ASSERT leaves the test at
    // once and the global would keep pointing at a destroyed local.
    g_stringManager = savedStrings;

    ASSERT_TRUE(g_luaWrapper.ExecuteString("return gDravonMainParams ~= nil", 1));
    EXPECT_TRUE(g_luaWrapper.ToBool(-1));
    g_luaWrapper.Pop(1);
    g_luaWrapper.Close();

    // Outside a final build the dialogues are rebuilt from the strings.
    const DynarraySafe<DravonDialogue>& dialogues = GetDravonDialogueSystem().m_dialogues;
    // Both strings share the path part "Meet", so they form one dialogue; A_1 and B_1 become the
    // two lines of its single variant.
    ASSERT_EQ(dialogues.Size(), 1);
    EXPECT_STREQ(dialogues[0].m_name.c_str(), "Meet");
    ASSERT_EQ(dialogues[0].m_variants.Size(), 1);
    EXPECT_EQ(dialogues[0].m_variants[0].m_lines.Size(), 2);
    // The ambient player's music channel, then its four effects channels, take
    // the user's volumes at once (no settings here: both read 0).
    const Dynarray<SoundGroupVolumeRequest>& volumes = GetDravonSoundGroupPlayer().GetRequests();
    ASSERT_EQ(volumes.Size(), 5);
    const u32 channels[] = {6, 0, 1, 2, 3};
    for (i32 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(volumes[i].channel, channels[i]);
        EXPECT_EQ(volumes[i].volume, 0.0f);
        EXPECT_EQ(volumes[i].fadeSeconds, 0.0f);
    }
}

TEST_F(ConfigRegistry, AFinalBuildReadsTheDialoguesFileAndKeepsTheLibraryWithoutOne)
{
    // The settings are global and decide which source the dialogues come from. The checks up to
    // the restoring line are EXPECTs, which carry on after a failure, so a failed check does not
    // leave the final-build answer switched on.
    const LogSettings savedSettings = GetLogSettings();
    LogSettings settings = savedSettings;
    settings.isStandaloneBuild = [] { return true; };
    SetLogSettings(settings);
    const ScopedDialogueLibrary library;

    // The file's library replaces the one held; the string tree is not read.
    GameStringGroup tree;
    AddTreeStrings(tree, {"Dialogues/Meet/A_1", "Dialogues/Cheer/Sad_00/Kid_1"});
    // A separate library, built from the tree and written out, supplies the file. The tree is
    // never installed as the global string manager, so its dialogues can reach the game's library
    // only through that file.
    DravonDialogueSystem fileLibrary;
    fileLibrary.BuildFromGroup(&tree);
    // The library's file name is used whole here, whereas a configuration's GetFileName leaves out
    // the extension: "GraphicsConfig" is stored as "GraphicsConfig.bin".
    WriteFile(DravonDialogueSystem::GetFileName(), Image(fileLibrary));
    GetDravonDialogueSystem().m_dialogues.SetSize(1);
    m_registry.LoadConfigurations(false);
    EXPECT_EQ(Image(GetDravonDialogueSystem()), Image(fileLibrary));

    // Without the file the library stays as it is.
    std::filesystem::remove(Common() + "/" + DravonDialogueSystem::GetFileName());
    // Sets a size that can be told from an emptied library: still 1 after the load means nothing
    // touched it, 0 would mean it was cleared before the file was found missing.
    GetDravonDialogueSystem().m_dialogues.SetSize(1);
    m_registry.LoadConfigurations(false);
    EXPECT_EQ(GetDravonDialogueSystem().m_dialogues.Size(), 1);
    SetLogSettings(savedSettings);
}

TEST_F(ConfigRegistry, ResetsAndReportsRunInTableOrder)
{
    m_registry.ClearConfigurations();
    EXPECT_EQ(AskedInOrder(ConfigRequest::Reset), StandInIndexes());
    m_registry.ReleaseResources("Package", nullptr);
    EXPECT_EQ(AskedInOrder(ConfigRequest::ReleaseResources), StandInIndexes());
    // The scenarios configuration, second in the table and no stand-in,
    // reports its scenarios' pictures itself, before every later
    // configuration's names.
    DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
    const std::vector<int> standIns = StandInIndexes();
    ASSERT_EQ(std::find(standIns.begin(), standIns.end(), 1), standIns.end());
    // Grow answers the index of the element it adds, which is used directly to reach the new
    // scenario.
    scenarios.m_scenarios[scenarios.m_scenarios.Grow(1, true)].m_textureName.Set("Scenarios/Cover");
    GetDravonGraphicsConfig().m_defaultDwellerDeathTextureName.Set("Textures/Death");
    DynarraySafe<NameString> names;
    m_registry.CollectResourceNames(0, names);
    // A lower bound, because other configurations may add names of their own. Only the ends are
    // fixed: the scenario's picture from entry 1 comes first, and the graphics texture from entry
    // 19 comes last.
    ASSERT_GE(names.Size(), 2);
    EXPECT_EQ(names[0], NameString("Scenarios/Cover"));
    EXPECT_EQ(names[names.Size() - 1], NameString("Textures/Death"));
    EXPECT_EQ(AskedInOrder(ConfigRequest::CollectResourceNames), StandInIndexes());
    // The second collecting pass is a request kind of its own, so its order is checked apart from
    // the first pass. It is handed the same list, still filled.
    m_registry.CollectMoreResourceNames(0, names);
    EXPECT_EQ(AskedInOrder(ConfigRequest::CollectMoreResourceNames), StandInIndexes());
}

TEST_F(ConfigRegistry, TheThreeDataTableListsNameTheirEntriesInOrder)
{
    // One call adds 31 entries: the localization strings, the 29 configurations and the sound
    // table. Configuration i therefore sits at i + 1, so entry 11 is configuration 10, whose file
    // is DiaryConfig, and entry 29 is configuration 28. Calls accumulate, giving 31, 62 and 93
    // over this test.
    const Dynarray<DravonDataTableInfo>& tables = m_registry.GetDataTables(false);
    ASSERT_EQ(tables.Size(), 31);
    EXPECT_STREQ(tables[0].displayName, "Localization Strings");
    EXPECT_STREQ(tables[0].fileName, "L10n_QRB");
    EXPECT_STREQ(tables[0].folder, "Localizations/");
    for (u32 i = 0; i < kConfigurationCount; ++i)
    {
        EXPECT_EQ(tables[i + 1].object, GetConfigurationTable()[i]);
        EXPECT_STREQ(tables[i + 1].displayName, GetConfigurationTable()[i]->GetDisplayName());
        EXPECT_STREQ(tables[i + 1].folder, "Common/");
    }
    EXPECT_STREQ(tables[1].displayName, "Main Config");
    EXPECT_STREQ(tables[11].displayName, "Day/End Log Config");
    EXPECT_STREQ(tables[29].displayName, "BroadcastRadio Config");
    EXPECT_STREQ(tables[30].displayName, "Sound Table Config");
    EXPECT_STREQ(tables[30].fileName, "SoundTable");
    EXPECT_STREQ(tables[30].folder, "Sounds");
    EXPECT_EQ(tables[30].object, &GetSoundEntriesContainer());
    EXPECT_TRUE(AskedInOrder(ConfigRequest::Load).empty()) << "nothing is read without a reload";
    // The registry's own list grows with every call.
    EXPECT_EQ(m_registry.GetDataTables(false).Size(), 62);

    // This list belongs to the caller and is shorter: five of the 29 configurations are left out,
    // and 24 plus the strings and the sound table make 26. The heritage configuration also leaves
    // its table place and comes after the others, at 24, just before the sound table.
    Dynarray<DravonDataTableInfo> listed;
    m_registry.ListDataTables(listed);
    ASSERT_EQ(listed.Size(), 26);
    EXPECT_STREQ(listed[0].displayName, "Localization Strings");
    EXPECT_STREQ(listed[1].displayName, "Main Config");
    EXPECT_STREQ(listed[2].displayName, "Scenarios Config");
    EXPECT_STREQ(listed[23].displayName, "BroadcastRadio Config");
    EXPECT_STREQ(listed[24].displayName, "Heritage Config");
    EXPECT_STREQ(listed[25].displayName, "Sound Table Config");
    // Covers the 24 configuration entries; 0 and 25 are the strings and the sound table, checked
    // by name above.
    for (i32 i = 1; i < 25; ++i)
    {
        for (const char* left : {"Custom Content Config", "Items Config", "Comments Config", "Graphics Config",
                                 "DLC Config"})
            EXPECT_STRNE(listed[i].displayName, left);
    }
    EXPECT_TRUE(AskedInOrder(ConfigRequest::Load).empty());

    // A reload appends again, then loads the whole table.
    EXPECT_EQ(m_registry.GetDataTables(true).Size(), 93);
    // The earlier checks found no loads, so this sequence comes from the one reload alone.
    EXPECT_EQ(AskedInOrder(ConfigRequest::Load), StandInIndexes());
}

TEST_F(ConfigRegistry, OneDataTableIsReadAgainByItsIndex)
{
    const DravonDataTableInfo strings = m_registry.GetDataTable(0);
    EXPECT_STREQ(strings.displayName, "Localization Strings");
    EXPECT_TRUE(AskedInOrder(ConfigRequest::Load).empty());

    // Indexes follow the long list, one ahead of the configuration table: 8 here is configuration
    // 7, and only that one is read.
    const DravonDataTableInfo items = m_registry.GetDataTable(8);
    EXPECT_STREQ(items.displayName, "Items Config");
    EXPECT_STREQ(items.fileName, "ItemConfig");
    EXPECT_STREQ(items.folder, "Common/");
    EXPECT_EQ(AskedInOrder(ConfigRequest::Load), std::vector<int>{7});

    LogCapture log;
    const DravonDataTableInfo sounds = m_registry.GetDataTable(30);
    EXPECT_STREQ(sounds.displayName, "Sound Table Config");
    EXPECT_TRUE(log.Contains("SoundTable")) << "the sound table is read again: " << log.All();

    // Outside 0 to 30: four nulls, nothing read.
    ClearConfigStandInRequests();
    // 31 is the first index past the end. 0xFFFFFFFF would be -1 in a signed comparison, so it
    // catches a range check that tests only the upper bound after such a conversion.
    for (u32 index : {31u, 1000u, 0xFFFFFFFFu})
    {
        const DravonDataTableInfo none = m_registry.GetDataTable(index);
        EXPECT_EQ(none.object, nullptr);
        EXPECT_EQ(none.displayName, nullptr);
        EXPECT_EQ(none.fileName, nullptr);
        EXPECT_EQ(none.folder, nullptr);
    }
    EXPECT_EQ(GetConfigStandInRequests().Size(), 0);
}

TEST_F(ConfigRegistry, ClosingEmptiesEveryListAndRestoresTheEmotionScalars)
{
    // The planted 5, 7 and 3 differ from the 1.2, 2 and 0 expected after the clear, so a field the
    // clear missed would show.
    DravonEmotionalInfluenceConfig& emotions = GetDravonEmotionalInfluenceConfig();
    emotions.m_childSpectatorProtectorHeroEmoInfluenceMultiplier = 5.0f;
    emotions.m_cheerKidByProtectorMultiplier = 7.0f;
    emotions.m_daysToNewProtector = 3;
    DravonMainParams& mainParams = GetDravonMainParams();
    mainParams.m_homeSceneNames.Add(NameString("Shelter"));
    DravonGraphicsConfig& graphics = GetDravonGraphicsConfig();
    graphics.m_droppedItemTemplate.Set("Shelter/Crate");
    DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
    scenarios.m_scenarios.Grow(1, true);
    scenarios.m_shelterSpawnPoints.Add(NameString("SpawnHall"));
    scenarios.m_shelterAttackConfig.m_attackRules.Grow(1, true);
    scenarios.m_winter.m_stolenItemsDefinitions.Grow(1, true);
    // Turned off beforehand so that its survival can be seen: a clear that restored it would read
    // true below.
    scenarios.m_shelterAttackConfig.m_enabled = false;

    m_registry.ClearConfigurations();
    EXPECT_TRUE(scenarios.m_scenarios.IsEmpty());
    EXPECT_TRUE(scenarios.m_shelterSpawnPoints.IsEmpty());
    EXPECT_TRUE(scenarios.m_shelterAttackConfig.m_attackRules.IsEmpty());
    EXPECT_TRUE(scenarios.m_winter.m_stolenItemsDefinitions.IsEmpty());
    EXPECT_FALSE(scenarios.m_shelterAttackConfig.m_enabled) << "the switch outlives a close";
    // Put back by hand, because the clear in TearDown leaves this switch alone and later tests
    // would find it off.
    scenarios.m_shelterAttackConfig.m_enabled = true;
    EXPECT_EQ(emotions.m_childSpectatorProtectorHeroEmoInfluenceMultiplier, 1.2f);
    EXPECT_EQ(emotions.m_cheerKidByProtectorMultiplier, 2.0f);
    EXPECT_EQ(emotions.m_daysToNewProtector, 0);
    EXPECT_EQ(mainParams.m_homeSceneNames.Size(), 0);
    EXPECT_TRUE(graphics.m_droppedItemTemplate.IsEmpty());
}

TEST_F(ConfigRegistry, AConfigurationFileIsReadWholeOrNotAtAll)
{
    // Both names are set so that the image has content to damage further down, and so that a
    // successful read can be recognised by its values.
    DravonGraphicsConfig written;
    written.m_droppedItemTemplate.Set("Shelter/Crate");
    written.m_defaultDwellerDeathTextureName.Set("Checker_16x16");
    const std::vector<u8> good = Image(written);
    DravonGraphicsConfig& graphics = GetDravonGraphicsConfig();

    // Missing: false and silent.
    {
        LogCapture log;
        EXPECT_FALSE(graphics.Load());
        EXPECT_EQ(log.Lines().size(), 0u) << log.All();
    }
    // Read: one diagnostic line naming it.
    WriteFile("GraphicsConfig.bin", good);
    {
        LogCapture log;
        ASSERT_TRUE(graphics.Load());
        EXPECT_EQ(log.Count("GraphicsConfig.bin"), 1) << log.All();
        EXPECT_EQ(graphics.m_droppedItemTemplate, NameString("Shelter/Crate"));
    }
    // A payload size of 0: read, nothing changed.
    WriteFile("GraphicsConfig.bin", {0, 0, 0, 0});
    EXPECT_TRUE(graphics.Load());
    EXPECT_EQ(graphics.m_droppedItemTemplate, NameString("Shelter/Crate"));

    // Refused files: false, an error naming the file, the configuration as
    // it was.
    std::vector<u8> leftOver = good;
    leftOver.insert(leftOver.end(), {1, 2, 3});
    leftOver[0] = static_cast<u8>(leftOver[0] + 3);
    // The file starts with its payload size, low byte first. Say that size is 40: the left-over
    // case appends three bytes and declares 43, the cut case still declares 40 with five bytes
    // gone, and the inconsistent case declares 35 for content that needs 40. Editing byte 0 alone
    // works only while the sum stays within 0 to 255, which matters if more fields are set above.
    std::vector<u8> cut = good;
    cut.resize(good.size() - 5);
    std::vector<u8> inconsistent = good;
    inconsistent[0] = static_cast<u8>(inconsistent[0] - 5);
    const struct
    {
        const char* name;
        std::vector<u8> bytes;
    } refused[] = {
        {"payload with bytes left over", leftOver},
        {"file cut short", cut},
        {"payload shorter than its names", inconsistent},
        {"no size at all", {7, 0}},
    };
    // Differs from the "Shelter/Crate" held in the damaged files, so even a partly applied read
    // would be noticed.
    graphics.m_droppedItemTemplate.Set("Kept");
    for (const auto& file : refused)
    {
        SCOPED_TRACE(file.name);
        WriteFile("GraphicsConfig.bin", file.bytes);
        LogCapture log;
        EXPECT_FALSE(graphics.Load());
        // Two lines name the file: the diagnostic that a good read also writes, and the error. The
        // capture is new in each round, so counts do not add up across files.
        EXPECT_EQ(log.Count("GraphicsConfig.bin"), 2) << log.All();
        EXPECT_EQ(graphics.m_droppedItemTemplate, NameString("Kept"));
        // The files hold this same value, so the check shows only that a refused read does not
        // empty the field; the line above detects an overwrite.
        EXPECT_EQ(graphics.m_defaultDwellerDeathTextureName, NameString("Checker_16x16"));
    }
}

TEST_F(ConfigRegistry, TheSampleFilesLoadFromTheBuiltCommonContainerAsTheirXMLReads)
{
    // Only the two samples are copied, so the built container holds no other configuration and the
    // rest take the missing-file path during the load.
    const std::string sources = m_home.Path() + "/sources";
    std::filesystem::create_directories(sources + "/common");
    for (const char* name : {"MainConfig.bin.xml", "GraphicsConfig.bin.xml"})
        std::filesystem::copy_file(std::string(testsupport::DataSourceDir()) + "/common/" + name,
                                   sources + "/common/" + name);
    const std::string output = m_home.Path() + "/built";
    std::string error;
    ASSERT_TRUE(databuild::BuildData(sources, output, error)) << error;
    // The plain folder mounted by SetUp has to go first, or "common" would not be served by the
    // built container alone.
    FileSystem::Get().UnmountAll();
    // Only the "common" container is mounted, using the builder's own description of its name and
    // reader slot. Should no entry match, nothing is mounted and the comparisons below fail on
    // default values.
    for (const databuild::ContainerSpec& spec : databuild::DataContainers())
    {
        if (std::string(spec.mountName) != "common")
            continue;
        const std::string path = "/" + output + "/" + spec.containerName + ".dat";
        ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                     kContainerHashMultiplier, 8));
    }

    m_registry.LoadConfigurations(false);
    // Fresh objects are filled straight from the XML, giving a second route to the same values:
    // XML to binary to container to game on one side, XML to object on the other.
    DravonMainParams fromMainXML;
    DravonGraphicsConfig fromGraphicsXML;
    const std::string mainXML = ReadHostText(std::string(testsupport::DataSourceDir()) + "/common/MainConfig.bin.xml");
    const std::string graphicsXML =
        ReadHostText(std::string(testsupport::DataSourceDir()) + "/common/GraphicsConfig.bin.xml");
    ASSERT_TRUE(XMLDeserializeFromText(fromMainXML, mainXML.c_str(), "MainConfig.bin.xml"));
    ASSERT_TRUE(XMLDeserializeFromText(fromGraphicsXML, graphicsXML.c_str(), "GraphicsConfig.bin.xml"));

    DravonMainParams& mainParams = GetDravonMainParams();
    EXPECT_TRUE(mainParams.GetRTTIClass()->PropertiesEqual(&mainParams, &fromMainXML));
    EXPECT_TRUE(GetDravonGraphicsConfig().GetRTTIClass()->PropertiesEqual(&GetDravonGraphicsConfig(),
                                                                           &fromGraphicsXML));
    // Equality alone would also hold if both routes read nothing, so a few known sample values are
    // checked as well.
    ASSERT_EQ(mainParams.m_homeSceneNames.Size(), 1);
    EXPECT_EQ(mainParams.m_homeSceneNames[0], NameString("Shelter"));
    EXPECT_EQ(mainParams.m_menuSceneName, NameString("MainMenu"));
    EXPECT_GT(mainParams.GetDayTimeScale(), 0.0f);
    EXPECT_EQ(GetDravonGraphicsConfig().m_droppedItemTemplate, NameString("Shelter/DroppedItems"));
}

TEST_F(ConfigRegistry, OnlyFourConfigurationsStartEveryReadEmptied)
{
    // The stand-ins hold no keys yet, so their files carry no payload to
    // read; their pre-read hooks are asked directly.
    for (DravonConfigBase* config : GetConfigurationTable())
    {
        // The main parameters are left out of the loop and asked at the end, once their list has
        // something to lose.
        if (config != &GetDravonMainParams())
            config->OnPreDeserialize(0);
    }
    // Of the stand-ins, only the item configuration.
    EXPECT_EQ(AskedInOrder(ConfigRequest::Reset), (std::vector<int>{7}));

    // The trading configuration empties its traders; the scavenge-return
    // configuration's Reset keeps every key.
    DravonTradingConfig& trading = GetDravonTradingConfig();
    trading.m_entries.Grow(1, false);
    trading.OnPreDeserialize(0);
    EXPECT_TRUE(trading.m_entries.IsEmpty());
    DravonScavengeReturnConfig& scavengeReturn = GetDravonScavengeReturnConfig();
    const NameString fewGoodsTag = scavengeReturn.m_fewGoodsTag;
    // 6 stands apart from the usual 4, so a reset that did touch the key would be seen.
    scavengeReturn.m_fewGoodsMaxSlots = 6;
    scavengeReturn.OnPreDeserialize(0);
    EXPECT_EQ(scavengeReturn.m_fewGoodsTag, fewGoodsTag);
    EXPECT_EQ(scavengeReturn.m_fewGoodsMaxSlots, 6u);
    // Restored by hand: this configuration's Reset keeps its keys, so the clear in TearDown would
    // leave 6 for later tests.
    scavengeReturn.m_fewGoodsMaxSlots = 4;

    DravonMainParams& mainParams = GetDravonMainParams();
    // Added just before the hook is asked, so the empty list afterwards is the hook's doing.
    mainParams.m_homeSceneNames.Add(NameString("Shelter"));
    mainParams.OnPreDeserialize(0);
    EXPECT_EQ(mainParams.m_homeSceneNames.Size(), 0);
}
