/*
 * Runs XML sources through the data build's converter and reads the resulting bytes back with the
 * game's decoder, so that the writing and reading sides are held to one format. The first two
 * tests stay in memory: they assemble a source as a string, convert it, and compare either the
 * record or the error. The last two build whole folders below a temporary home and check which
 * files appear and what they hold. Both routes meet in ReadBack, which decodes the file and then
 * fills a record of the kind the caller expects.
 */
#include "CustomContentConversion.h"
#include "support/SourcePaths.h"
#include "support/TempHome.h"

#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentFile.h"
#include "game/content/DravonCustomContentLocationPack.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "reflection/xml/XMLObjectText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The data build's custom content sources: each becomes the record file the
// game reads (read back here with the game's own file reader), named as the
// game names it; sources the game could not use are refused with a reason.
namespace
{
namespace fs = std::filesystem;

// Builds one source with two property blocks, first the kind's own level and then the level of the
// shared base. The texts are inserted as they are, with no escaping, so a caller must pass valid
// XML. An empty level gives an empty block.
std::string Source(const std::string& kind, const std::string& kindLevel, const std::string& base)
{
    return "<" + kind + ">\n    <Properties ClassName=\"" + kind + "\">\n" + kindLevel +
           "    </Properties>\n    <Properties ClassName=\"DravonCustomContentBase\">\n" + base +
           "    </Properties>\n</" + kind + ">\n";
}

// Supplies the two properties that the refusal cases take away or spoil one at a time. Sources
// that use the default share one identity, so a test that needs to tell two records apart must
// pass its own.
std::string NamedBase(const std::string& name,
                      const std::string& guid = "1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F0")
{
    return "        <Prop Name=\"Name\" Value=\"" + name +
           "\" />\n        <Prop Name=\"ContentGUID\" Value=\"" + guid + "\" />\n";
}

const std::string kPackLevel = "        <Prop Name=\"LocationList\">\n"
                               "            <Entry><Properties ClassName=\"DravonKeyValueNameString\">\n"
                               "                <Prop Name=\"Key\" Value=\"Quarry\" />\n"
                               "                <Prop Name=\"Value\" Value=\"Flooded\" />\n"
                               "            </Properties></Entry>\n"
                               "        </Prop>\n";
const std::string kScenarioLevel = "        <Prop Name=\"WarDurationInDays\" Value=\"41\" />\n"
                                   "        <Prop Name=\"Difficulty\" Value=\"2\" />\n";
const std::string kDwellerLevel = "        <Prop Name=\"Gender\" Value=\"1\" />\n"
                                  "        <Prop Name=\"PatternName\" Value=\"Wary\" />\n";

// Adds the closing zero unit that a record's name holds as part of its array: "Ko" becomes 75,
// 111, 0. Without it the comparisons with a read-back name would differ in length.
std::vector<u16> Units(const std::u16string& text)
{
    std::vector<u16> units(text.begin(), text.end());
    units.push_back(0);
    return units;
}

// The file decoded and read into `record` as the game reads it; false when
// the game would skip it.
bool ReadBack(const std::vector<u8>& file, DravonCustomContentBase& record)
{
    u32 tag = 0;
    const u8* payload = nullptr;
    u32 payloadSize = 0;
    if (!DecodeCustomContentFile(file.data(), static_cast<u32>(file.size()), tag, payload, payloadSize))
    {
        return false;
    }
    EXPECT_EQ(tag, record.GetFileTag());
    return ReadCustomContentPayload(record, payload, payloadSize);
}

// The three conversions share one buffer and one error string, so each result has to be read back
// before the next conversion replaces it.
TEST(CustomContentSources, EachKindBecomesTheRecordFileTheGameReads)
{
    std::vector<u8> file;
    std::string error;

    // A location pack whose name leaves the ASCII range: the file name
    // takes "_" for it, the record keeps the letter.
    ASSERT_TRUE(databuild::ConvertCustomContentSource(
        Source("DravonCustomContentLocationPack", kPackLevel, NamedBase("Caf\xC3\xA9 Row")),
        "Caf_ Row.lpk.xml", file, error))
        << error;
    // The size check must come first, because the copy below reads bytes 4 to 7. Copying with
    // memcpy avoids reading a u32 through a byte pointer that may not be aligned for it.
    ASSERT_GE(file.size(), 12u);
    u32 formatWord = 0;
    std::memcpy(&formatWord, file.data() + 4, 4);
    EXPECT_EQ(formatWord, kCustomContentFormatWord);
    DravonCustomContentLocationPack pack;
    ASSERT_TRUE(ReadBack(file, pack));
    // The source holds the accented letter as the two UTF-8 bytes C3 A9. The record must hold it
    // as the single unit 00E9, and the accepted file name has one underscore for it, not two.
    EXPECT_EQ(std::vector<u16>(pack.m_name.begin(), pack.m_name.end()), Units(u"Caf\u00E9 Row"));
    // The printed form takes 36 characters and a closing zero, so the buffer has room to spare.
    // The comparison is of text, so the case of the letters and the places of the hyphens count
    // too.
    char guid[64];
    pack.m_contentGUID.ToString(guid, sizeof(guid));
    EXPECT_STREQ(guid, "1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F0");
    // Fatal, because the two checks after it read element 0.
    ASSERT_EQ(pack.m_locationList.Size(), 1);
    EXPECT_EQ(pack.m_locationList[0].m_key, NameString("Quarry"));
    EXPECT_EQ(pack.m_locationList[0].m_value, NameString("Flooded"));

    ASSERT_TRUE(databuild::ConvertCustomContentSource(
        Source("DravonCustomContentScenario", kScenarioLevel, NamedBase("Long Thaw")), "Long Thaw.scn.xml",
        file, error))
        << error;
    DravonCustomContentScenario scenario;
    ASSERT_TRUE(ReadBack(file, scenario));
    EXPECT_EQ(scenario.m_warDurationInDays, 41u);
    EXPECT_EQ(scenario.m_difficulty, 2u);

    // A name written as its units, without the zero unit that ends it.
    const std::string unitName =
        "        <Prop Name=\"Name\"><Entry Value=\"75\" /><Entry Value=\"111\" /></Prop>\n"
        "        <Prop Name=\"ContentGUID\" Value=\"0A0B0C0D-1111-4222-8333-944455556666\" />\n";
    // The two entries 75 and 111 spell "Ko" and carry no zero, yet the name read back is compared
    // with 75, 111, 0, so the conversion has to add the ending. The file name "Ko.chr.xml" also
    // shows that a name given as units is matched in the same way as one given as text.
    ASSERT_TRUE(databuild::ConvertCustomContentSource(
        Source("DravonCustomContentDweller", kDwellerLevel, unitName), "Ko.chr.xml", file, error))
        << error;
    DravonCustomContentDweller dweller;
    ASSERT_TRUE(ReadBack(file, dweller));
    EXPECT_EQ(std::vector<u16>(dweller.m_name.begin(), dweller.m_name.end()), Units(u"Ko"));
    EXPECT_EQ(dweller.m_gender, 1u);
    EXPECT_EQ(dweller.m_patternName, NameString("Wary"));
}

// Each case goes through the same four checks, so a new refusal needs only a row in the table.
TEST(CustomContentSources, SourcesTheGameCouldNotUseAreRefusedWithTheReason)
{
    const std::string pack = "DravonCustomContentLocationPack";
    struct Case
    {
        const char* what;
        std::string xml;
        const char* fileName;
        // A part of the expected message, not the whole of it, so wording around it can change
        // freely.
        const char* reason;
    };
    // Each row should fail for its own reason only. The empty name comes with the file name
    // ".lpk.xml", which is what an empty name would give, so the refusal can't come from a
    // mismatch. "Left|Right" is refused although the source is named exactly like the record,
    // because the name is rewritten to "Left_Right" before it is compared with the file name.
    const Case cases[] = {
        {"malformed", "<DravonCustomContentLocationPack><Properties>", "A.lpk.xml", "malformed XML"},
        {"workshop kind", Source("DravonCustomContentWorkshopDweller", "", ""), "A.dat.xml",
         "no content kind"},
        {"mod kind", Source("DravonCustomContentMod", "", NamedBase("A")), "A.mod.xml", "no content kind"},
        {"abstract base", Source("DravonCustomContentBase", "", NamedBase("A")), "A.lpk.xml",
         "no content kind"},
        {"misspelt key", Source(pack, "        <Prop Name=\"LocationLists\" />\n", NamedBase("A")),
         "A.lpk.xml", "unknown"},
        {"no identity", Source(pack, kPackLevel, "        <Prop Name=\"Name\" Value=\"A\" />\n"), "A.lpk.xml",
         "no ContentGUID"},
        {"unreadable identity", Source(pack, kPackLevel, NamedBase("A", "not-a-guid")), "A.lpk.xml",
         "no ContentGUID"},
        {"empty name", Source(pack, kPackLevel, NamedBase("")), ".lpk.xml", "no Name"},
        {"another name", Source(pack, kPackLevel, NamedBase("Map Pack 3")), "Map Pack 1.lpk.xml",
         "name its source \"Map Pack 3.lpk.xml\""},
        {"another kind's extension", Source("DravonCustomContentScenario", kScenarioLevel, NamedBase("A")),
         "A.lpk.xml", "name its source \"A.scn.xml\""},
        {"name the game rewrites", Source(pack, kPackLevel, NamedBase("Left|Right")), "Left|Right.lpk.xml",
         "name its source \"Left_Right.lpk.xml\""},
    };
    for (const Case& test : cases)
    {
        // The buffer starts with three bytes so that the last check means something: a refused
        // conversion has to clear it, and an output that was empty from the start couldn't show
        // that.
        std::vector<u8> file{1, 2, 3};
        std::string error;
        EXPECT_FALSE(databuild::ConvertCustomContentSource(test.xml, test.fileName, file, error))
            << test.what;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.what << ": " << error;
        // The message must also name the source, so that a build over many files tells which one
        // to correct.
        EXPECT_NE(error.find(test.fileName), std::string::npos) << test.what << ": " << error;
        EXPECT_TRUE(file.empty()) << test.what;
    }
}

// The steps build on one another: the first build must succeed on a clean tree, and only
// afterwards is a file added that makes the same tree fail.
TEST(CustomContentSources, TheBuildPutsPacksBesideTheProgramAndSamplesApart)
{
    testsupport::TempHome home;
    const std::string source = home.Path() + "/data";
    const std::string output = home.Path() + "/build";
    fs::create_directories(source + "/content/samples");
    ASSERT_TRUE(testsupport::WriteFileBytes(
        source + "/content/North Road.lpk.xml",
        Source("DravonCustomContentLocationPack", kPackLevel, NamedBase("North Road"))));
    // A placeholder that the build must pass over without an error and without copying it, as the
    // checks after the build confirm.
    ASSERT_TRUE(testsupport::WriteFileBytes(source + "/content/.gitkeep", ""));
    ASSERT_TRUE(testsupport::WriteFileBytes(
        source + "/content/samples/Long Thaw.scn.xml",
        Source("DravonCustomContentScenario", kScenarioLevel, NamedBase("Long Thaw"))));

    std::string error;
    ASSERT_TRUE(databuild::BuildCustomContent(source, output, error)) << error;
    EXPECT_TRUE(testsupport::FileExists(output + "/CustomContent/North Road.lpk"));
    EXPECT_TRUE(testsupport::FileExists(output + "/CustomContentSamples/Long Thaw.scn"));
    // A sample must not also land in the folder of the packs, so its absence there is tested as
    // well as its presence in its own folder.
    EXPECT_FALSE(fs::exists(output + "/CustomContent/Long Thaw.scn"));
    EXPECT_FALSE(fs::exists(output + "/CustomContent/.gitkeep"));
    DravonCustomContentLocationPack pack;
    const std::string bytes = testsupport::ReadFileBytes(output + "/CustomContent/North Road.lpk");
    // Being present isn't enough; the written file also has to decode as a location pack.
    EXPECT_TRUE(ReadBack(std::vector<u8>(bytes.begin(), bytes.end()), pack));

    // A file of another form in the folder is a mistake, not a pass-through.
    ASSERT_TRUE(testsupport::WriteFileBytes(source + "/content/North Road.lpk", "old bytes"));
    // The stray file has the extension of a built pack but not of a source, and the valid source
    // beside it doesn't save the build. The output of the first build still exists at this point,
    // so the result and the message are tested here and not the files.
    EXPECT_FALSE(databuild::BuildCustomContent(source, output, error));
    EXPECT_NE(error.find("North Road.lpk: not a content source"), std::string::npos) << error;

    // A tree without content sources builds no content folder.
    const std::string bare = home.Path() + "/bare";
    fs::create_directories(bare);
    // Having nothing to convert counts as success, and the output must stay without the folder
    // instead of gaining an empty one.
    EXPECT_TRUE(databuild::BuildCustomContent(bare, home.Path() + "/bare-build", error)) << error;
    EXPECT_FALSE(fs::exists(home.Path() + "/bare-build/CustomContent"));
}

// Returns false for a file that yields no bytes, before any decoding is tried. A caller thus sees
// a single false result whether the file is empty or can't be read as a record.
bool ReadBuiltFile(const std::string& path, DravonCustomContentBase& record)
{
    const std::string bytes = testsupport::ReadFileBytes(path);
    return !bytes.empty() && ReadBack(std::vector<u8>(bytes.begin(), bytes.end()), record);
}

// Every pair of `list` names a location of the sample's location pack.
void ExpectLocationsOfThePack(const DynarraySafe<DravonKeyValueNameString>& list,
                              const DravonLocationPackConfig& pack, const std::string& what)
{
    // An empty list would let the loop pass without a single check. The lookup needs both halves
    // of a pair, so a known key with an unknown value fails, and every bad pair is reported
    // because the checks aren't fatal.
    EXPECT_FALSE(list.IsEmpty()) << what;
    for (const DravonKeyValueNameString& pair : list)
    {
        EXPECT_NE(pack.FindEntry(pair.m_key, pair.m_value), nullptr) << what << ": " << pair.m_key.c_str();
    }
}

// The project's own content against the project's sample configurations:
// the packs lie where the manager looks for them, and the sample scenario
// uses only what the configuration offers, so that the game lists it and
// the generator takes it.
TEST(CustomContentSources, TheProjectsPacksAndSampleFitTheSampleConfiguration)
{
    testsupport::TempHome home;
    std::string error;
    // The sources are read from the project's tree but the output goes to the temporary home, so
    // the test leaves the tree as it was.
    ASSERT_TRUE(databuild::BuildCustomContent(testsupport::DataSourceDir(), home.Path(), error)) << error;

    DravonCustomContentConfig config;
    const std::string configText =
        testsupport::ReadFileBytes(testsupport::DataSourceDir() + "/common/CustomContentConfig.bin.xml");
    // The two configurations are parsed straight from their source texts, so this test needs no
    // mount.
    ASSERT_TRUE(XMLDeserializeFromText(config, configText.c_str(), "CustomContentConfig.bin.xml"));
    DravonScavengeLocationsConfig locations;
    const std::string locationsText =
        testsupport::ReadFileBytes(testsupport::DataSourceDir() + "/common/ScavengeLocationsConfig.bin.xml");
    ASSERT_TRUE(XMLDeserializeFromText(locations, locationsText.c_str(), "ScavengeLocationsConfig.bin.xml"));
    // The build writes to a folder named by a constant, while the game takes the name from the
    // configuration. If only one of them changed, the packs would be built where the game doesn't
    // look.
    EXPECT_EQ(config.m_contentDirectory, NameString(databuild::kBuiltInContentFolder));
    const DravonLocationPackConfig* samplePack = locations.FindLocationPack(config.m_locationPackName);
    ASSERT_NE(samplePack, nullptr) << config.m_locationPackName.c_str();

    // The file name comes from the manager's own format, so a change to that format without
    // renaming the sources fails here. Numbers 1 and 2 must both exist.
    for (u32 number = 1; number <= 2; ++number)
    {
        char name[32];
        std::snprintf(name, sizeof(name), DravonCustomContentManager::kMapPackNameFormat, number);
        DravonCustomContentLocationPack pack;
        ASSERT_TRUE(ReadBuiltFile(home.Path() + "/CustomContent/" + name + ".lpk", pack)) << name;
        ExpectLocationsOfThePack(pack.m_locationList, *samplePack, name);
    }

    DravonCustomContentScenario scenario;
    DravonCustomContentDweller dweller;
    ASSERT_TRUE(ReadBuiltFile(home.Path() + "/CustomContentSamples/The Grey Winter.scn", scenario));
    ASSERT_TRUE(ReadBuiltFile(home.Path() + "/CustomContentSamples/Ilse Marrow.chr", dweller));
    ASSERT_EQ(scenario.m_customDwellerGuids.Size(), 1);
    // The scenario refers to its custom dweller by identity and not by file name, so giving the
    // dweller's source a new identity breaks the link until the scenario is changed too.
    EXPECT_TRUE(scenario.m_customDwellerGuids[0] == dweller.m_contentGUID);
    ExpectLocationsOfThePack(scenario.m_locationList, *samplePack, "the sample scenario");
    EXPECT_GE(static_cast<float>(scenario.m_warDurationInDays), config.m_warDuration.m_min);
    EXPECT_LE(static_cast<float>(scenario.m_warDurationInDays), config.m_warDuration.m_max);
    // The difficulty is an index into the settings, so with three settings the values 0 to 2 pass.
    EXPECT_LT(scenario.m_difficulty, static_cast<u32>(config.m_difficultySettings.Size()));
    const DravonCustomScenarioWinterSettings& winter = config.m_winterSettings;
    // Fatal, because the value indexes the power settings on the next line.
    ASSERT_LT(scenario.m_winterPowerEnum, static_cast<u32>(winter.m_powerSettings.Size()));
    const DravonCustomScenarioWinterPowerSettings& power = winter.m_powerSettings[scenario.m_winterPowerEnum];
    // One length index has to be valid in both lists of the chosen power, so each is tested by
    // itself.
    EXPECT_LT(scenario.m_winterLengthEnum, static_cast<u32>(power.m_duration.Size()));
    EXPECT_LT(scenario.m_winterLengthEnum, static_cast<u32>(power.m_daysToMinTemperatureByLength.Size()));
    EXPECT_GE(scenario.m_winterStartEnum, 1u) << "the sample war has a winter";
    // Unlike the power and the length, the start counts from one: with three ranges 1, 2 and 3
    // pass. Zero is ruled out by the check before it, so that the sample does have a winter.
    EXPECT_LE(scenario.m_winterStartEnum, static_cast<u32>(winter.m_startDayPercentageRange.Size()));
    // Built-in and custom dwellers share one limit, so the sum is tested and not each list alone.
    EXPECT_LE(static_cast<u32>(scenario.m_dwellerIndexes.Size() + scenario.m_customDwellerGuids.Size()),
              config.m_maxDwellers);
    for (i32 index : scenario.m_dwellerIndexes)
    {
        // The index is signed, so a negative value has to be ruled out separately from one past
        // the end.
        EXPECT_GE(index, 0);
        EXPECT_LT(index, config.m_availableDwellerTemplates.Size());
    }

    EXPECT_NE(config.FindCustomDwellerPattern(dweller.m_patternName), nullptr)
        << dweller.m_patternName.c_str();
    bool knownLook = false;
    for (const DravonCustomDwellerTemplateDef& look : config.m_customDwellerTemplates)
    {
        knownLook = knownLook || look.m_templateName == dweller.m_templateName;
    }
    EXPECT_TRUE(knownLook) << dweller.m_templateName.c_str();
    bool knownPortrait = false;
    for (const DravonCustomDwellerPortraitDef& portrait : config.m_customDwellerPortraits)
    {
        // Both textures must come from the same portrait. Open eyes from one entry and closed eyes
        // from another leave this false, though each texture is known by itself.
        knownPortrait =
            knownPortrait ||
            (portrait.m_eyesOpen.m_textureName == dweller.m_portraitTextureData.m_textureName &&
             portrait.m_eyesClosed.m_textureName == dweller.m_portraitEyesClosedTextureData.m_textureName);
    }
    EXPECT_TRUE(knownPortrait) << dweller.m_portraitTextureData.m_textureName.c_str();
}
} // namespace
