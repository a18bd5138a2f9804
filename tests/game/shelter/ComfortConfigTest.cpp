/*
 * Builds comfort configurations in memory, sends them through their stored forms and checks what
 * comes back and what the look-ups answer. Band, CapOf and FillComfort supply the data, with
 * values away from the defaults so that a lost key shows as a difference. The tests that load from
 * disk first mount a scratch "common" directory, then put the file there, then call Load. The
 * tests share nothing but one constant default configuration, so they can run in any order.
 */
#include "game/config/ScratchCommonMount.h"
#include "game/content/CatalogueRecordForms.h"
#include "game/shelter/DravonComfortConfig.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The comfort configuration: its keys and versions, both stored forms and
// its file, descriptions and tables left empty by older files, the
// first-match band and class look-ups, Reset, and the sample as the data
// build converts it.
namespace comfortconfigtest
{
using recordforms::KeyCase;

// Both ends belong to the band, so Band(20, 20, ...) holds exactly 20. Nothing here orders the
// ends: a first value above the second is kept and gives a band that holds nothing.
DravonComfortEntry Band(i32 from, i32 to, i32 loss, i32 threshold)
{
    DravonComfortEntry band;
    band.m_fromComfort = from;
    band.m_toComfort = to;
    band.m_depressionLoss = loss;
    band.m_depressionThreshold = threshold;
    return band;
}

DravonComfortClassEntry CapOf(const char* name, i32 maxComfort)
{
    DravonComfortClassEntry cap;
    cap.m_className.Set(name);
    cap.m_maxComfort = maxComfort;
    return cap;
}

// Every description and table holds something, away from the defaults.
void FillComfort(DravonComfortConfig& config)
{
    config.m_comfortEntries.Add(Band(-5, 4, 1, 70));
    config.m_comfortEntries.Add(Band(5, 40, 3, 50));
    config.m_comfortClasses.Add(CapOf("Seating", 4));
    // Differs from the default of 5, so the tests can tell a value that was stored or kept from
    // one that was never touched.
    config.m_comfortAddAfterSleepInBed = 2;
    // Numbers the descriptions from 1 to 5 in the order of the list below. The level thus tells
    // them apart after a load: 2 can only have come from the "many" description.
    i32 level = 0;
    for (DravonShelterTextDefinition* description :
         {&config.m_shelterDescriptionOne, &config.m_shelterDescriptionMany, &config.m_shelterDescriptionStory2,
          &config.m_shelterMuseumStory3, &config.m_shelterDescriptionStory3House})
    {
        DravonShelterChildTextDefinition& child = description->m_childTexts[description->m_childTexts.Grow(1, true)];
        child.m_text.Set("Child");
        child.m_parameterLevel = ++level;
        description->m_stimulantsTexts.m_lackOfCoffee.Set("NoCoffee");
    }
}

const DravonComfortConfig& Defaults()
{
    // Built on first use and handed out as const, so no test can change what a later one compares
    // with.
    static const DravonComfortConfig s_defaults;
    return s_defaults;
}

TEST(ComfortConfigKeys, TheRecordsHoldTheirKeysInFileOrderAtTheirVersions)
{
    // Each row gives a label, the record's class, its version and its keys in order. A key with @2
    // or @3 belongs to files of that version or later, which the version test further down
    // confirms by reading older ones. Changing the order or a key's text here means that existing
    // files no longer match.
    const std::vector<KeyCase> cases = {
        {"Config",
         DravonComfortConfig::GetStaticRTTIClass(),
         3,
         {"Shelter description(One)#500000", "Shelter description(Many)#500000",
          "Shelter description(ZK_Story2)@2#500000", "Shelter Hollis house(ZK_Story3)@3#500000",
          "Shelter museum(ZK_Story3)@3#500000", "ComfortEntries#110000", "ComfortClasses#110000",
          "ComfortAddAfterSleepInBed"}},
        {"Band", DravonComfortEntry::GetStaticRTTIClass(), 0,
         {"FromComfort", "ToComfort", "DepressionLoss", "DepressionThreshold"}},
        {"Class", DravonComfortClassEntry::GetStaticRTTIClass(), 0, {"ClassName", "MaxComfort"}},
    };
    for (const KeyCase& testCase : cases)
        recordforms::ExpectKeys(testCase);
    EXPECT_EQ(DravonComfortConfig::GetStaticRTTIClass()->GetBaseClass(), nullptr)
        << "the file holds the configuration's own level only";
    EXPECT_STREQ(Defaults().GetFileName(), "ComfortConfig");
    EXPECT_STREQ(Defaults().GetDisplayName(), "Comfort Config");
}

TEST(ComfortConfigDefaults, OnlyTheOnePersonDescriptionIsMarkedAndABedAddsFive)
{
    const DravonComfortConfig& config = Defaults();
    // The mark is set by the configuration itself and not by the description's type, which is why
    // the other four, of the same type, have 0.
    EXPECT_EQ(config.m_shelterDescriptionOne.m_singleDwellerMark, 1);
    for (const DravonShelterTextDefinition* other :
         {&config.m_shelterDescriptionMany, &config.m_shelterDescriptionStory2, &config.m_shelterMuseumStory3,
          &config.m_shelterDescriptionStory3House})
        EXPECT_EQ(other->m_singleDwellerMark, 0);
    EXPECT_EQ(config.m_comfortAddAfterSleepInBed, 5);
    EXPECT_TRUE(config.m_comfortEntries.IsEmpty());
    EXPECT_TRUE(config.m_comfortClasses.IsEmpty());

    // These defaults matter beyond this test: a band added without setting anything covers 0 to
    // 10, as the band look-up test relies on.
    const DravonComfortEntry band;
    EXPECT_EQ(band.m_fromComfort, 0);
    EXPECT_EQ(band.m_toComfort, 10);
    EXPECT_EQ(band.m_depressionLoss, 2);
    EXPECT_EQ(band.m_depressionThreshold, 65);
    EXPECT_EQ(DravonComfortClassEntry().m_maxComfort, 10);
    EXPECT_TRUE(DravonComfortClassEntry().m_className.IsEmpty());
}

TEST(ComfortConfigForms, AFilledConfigurationReadsBackEqualFromBothForms)
{
    // The check is only as good as FillComfort: a key it left at its default would compare equal
    // even if a form dropped it. A new key in the configuration therefore needs a value there.
    recordforms::ExpectBothFormsKeepEveryKey<DravonComfortConfig>(&FillComfort);
}

// The configuration's own load from "common": the solid file it writes, and
// the whole-document XML form; the marks are not stored, so a load keeps them.
TEST(ComfortConfigFile, LoadsTheFileItWroteAndTheXMLItPrintedKeepingTheMarks)
{
    // Has to come before the write and the load, since both work on "common".
    ScratchCommonMount common;
    ASSERT_TRUE(common.IsMounted());
    auto written = std::make_unique<DravonComfortConfig>();
    FillComfort(*written);
    // Set to the opposite of its default, so that a mark that did travel with the file would show
    // up as 1 in the loaded configuration.
    written->m_shelterDescriptionMany.m_singleDwellerMark = 1; // not stored
    // The name, extension and mount are the configuration's own, so that Load, which takes no
    // arguments, finds this file.
    ASSERT_TRUE(written->SolidSerializeToFile(written->GetFileName(), DravonConfigBase::kExtension,
                                              DravonConfigBase::kMount, 0));

    LogCapture log;
    auto fromFile = std::make_unique<DravonComfortConfig>();
    ASSERT_TRUE(fromFile->Load()) << log.All();
    const RTTIClass& record = *DravonComfortConfig::GetStaticRTTIClass();
    // Compares registered properties only. The "many" marks differ at this point, 1 in the written
    // configuration and 0 in the loaded one, and the two still count as equal. The marks therefore
    // need the checks of their own that follow.
    EXPECT_TRUE(record.PropertiesEqual(RTTIObjectAddress(written.get()), RTTIObjectAddress(fromFile.get())));
    EXPECT_EQ(fromFile->m_shelterDescriptionOne.m_singleDwellerMark, 1);
    EXPECT_EQ(fromFile->m_shelterDescriptionMany.m_singleDwellerMark, 0);

    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(*written, text));
    auto fromXML = std::make_unique<DravonComfortConfig>();
    ASSERT_TRUE(XMLDeserializeFromText(*fromXML, text.Data, "ComfortConfig.bin.xml")) << log.All();
    EXPECT_TRUE(record.PropertiesEqual(RTTIObjectAddress(written.get()), RTTIObjectAddress(fromXML.get())));
    EXPECT_EQ(fromXML->m_shelterDescriptionOne.m_singleDwellerMark, 1);
}

TEST(ComfortConfigVersions, OlderFilesLeaveTheLaterStoriesDescriptionsEmpty)
{
    DravonComfortConfig written;
    FillComfort(written);
    struct Row
    {
        u32 version;
        bool hasStory2;
    };
    // Version 3 is the current one and is covered by the round trips above. The rows take the two
    // older ones: version 1 lacks all three later descriptions, version 2 only the two of the
    // third story.
    for (const Row row : {Row{1, false}, Row{2, true}})
    {
        SCOPED_TRACE(row.version);
        // A new object for each row, so that a description read at one version cannot remain and
        // pass for one read at the next.
        auto read = std::make_unique<DravonComfortConfig>();
        recordforms::ReadAsWrittenAtVersion(written, row.version, *read);
        EXPECT_EQ(read->m_shelterDescriptionStory2.m_childTexts.Size(), row.hasStory2 ? 1 : 0);
        EXPECT_TRUE(read->m_shelterMuseumStory3.m_childTexts.IsEmpty());
        EXPECT_TRUE(read->m_shelterDescriptionStory3House.m_childTexts.IsEmpty());
        // The keys of every version, and the tables after the missing ones.
        ASSERT_EQ(read->m_shelterDescriptionOne.m_childTexts.Size(), 1);
        EXPECT_EQ(read->m_shelterDescriptionMany.m_childTexts[0].m_parameterLevel, 2);
        ASSERT_EQ(read->m_comfortEntries.Size(), 2);
        // These tables are stored after the descriptions that old files lack. Getting -5 back
        // shows that the reader skipped the missing keys without losing its place.
        EXPECT_EQ(read->m_comfortEntries[0].m_fromComfort, -5);
        ASSERT_EQ(read->m_comfortClasses.Size(), 1);
        EXPECT_EQ(read->m_comfortAddAfterSleepInBed, 2);
    }
}

TEST(ComfortConfigBands, TheFirstBandInStoredOrderHoldingTheComfortWins)
{
    DravonComfortConfig config;
    EXPECT_EQ(config.FindComfortEntry(0), nullptr) << "an empty table";

    // Unsorted, overlapping, with negative bounds and a one-point band.
    config.m_comfortEntries.Add(Band(5, 9, 11, 0));
    config.m_comfortEntries.Add(Band(-10, -3, 12, 0));
    config.m_comfortEntries.Add(Band(0, 6, 13, 0));
    config.m_comfortEntries.Add(Band(20, 20, 14, 0));
    config.m_comfortEntries.Add(Band(8, 3, 15, 0)); // empty range: never matches
    struct Row
    {
        i32 comfort;
        i32 loss; // 0: no band
    };
    // The rows test both sides of each edge: -10 and -3 are inside while -11 and -2 are not, 10
    // falls in the gap after 9, and 19 and 21 surround the one-point band.
    const Row rows[] = {{5, 11},  {6, 11},   {9, 11}, {4, 13},  {0, 13},  {-3, 12}, {-10, 12},
                        {-11, 0}, {-2, 0},   {10, 0}, {19, 0},  {20, 14}, {21, 0}};
    for (const Row row : rows)
    {
        SCOPED_TRACE(row.comfort);
        const DravonComfortEntry* band = config.FindComfortEntry(row.comfort);
        // Zero can stand for "no band" because none of the bands above has a loss of 0.
        if (row.loss == 0)
            EXPECT_EQ(band, nullptr);
        else
        {
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->m_depressionLoss, row.loss);
        }
    }

    // One band at the record's defaults covers 0 to 10, not 11.
    DravonComfortConfig single;
    single.m_comfortEntries.Add(DravonComfortEntry());
    EXPECT_NE(single.FindComfortEntry(10), nullptr);
    EXPECT_EQ(single.FindComfortEntry(11), nullptr);
}

TEST(ComfortConfigClasses, AClassIsFoundByItsNameAndTheFirstEntryWins)
{
    DravonComfortConfig config;
    config.m_comfortClasses.Add(CapOf("Seating", 4));
    config.m_comfortClasses.Add(CapOf("Warmth", 6));
    // A second entry for a class already listed. The look-up must stop at the first, with 4, and
    // never reach this 9.
    config.m_comfortClasses.Add(CapOf("Seating", 9));

    const DravonComfortClassEntry* seating = config.FindComfortClass(NameString("Seating"));
    ASSERT_NE(seating, nullptr);
    EXPECT_EQ(seating->m_maxComfort, 4);
    ASSERT_NE(config.FindComfortClass(NameString("Warmth")), nullptr);
    EXPECT_EQ(config.FindComfortClass(NameString("Warmth"))->m_maxComfort, 6);
    EXPECT_EQ(config.FindComfortClass(NameString("Sleep")), nullptr) << "an uncapped class";
    EXPECT_EQ(config.FindComfortClass(NameString("seating")), nullptr) << "names are handles, case counts";
    EXPECT_EQ(config.FindComfortClass(NameString()), nullptr);
}

TEST(ComfortConfigReset, EmptiesTheDescriptionsAndTablesAndKeepsTheBedBonusAndMarks)
{
    DravonComfortConfig config;
    FillComfort(config);
    // FillComfort leaves the opening texts empty, so without this line the check that Reset
    // empties them would hold even if Reset ignored them.
    config.m_shelterDescriptionMany.m_openingTexts.Grow(1, true);

    config.Reset();

    for (const DravonShelterTextDefinition* description :
         {&config.m_shelterDescriptionOne, &config.m_shelterDescriptionMany, &config.m_shelterDescriptionStory2,
          &config.m_shelterMuseumStory3, &config.m_shelterDescriptionStory3House})
    {
        EXPECT_TRUE(description->m_childTexts.IsEmpty());
        EXPECT_TRUE(description->m_openingTexts.IsEmpty());
        EXPECT_TRUE(description->m_stimulantsTexts.m_lackOfCoffee.IsEmpty());
    }
    EXPECT_TRUE(config.m_comfortEntries.IsEmpty());
    // IsEmpty would also be true for a table that kept its memory, so the pointer is checked as
    // well.
    EXPECT_EQ(config.m_comfortEntries.Data, nullptr) << "the table's storage is freed";
    EXPECT_TRUE(config.m_comfortClasses.IsEmpty());
    // 2 is the value FillComfort set. Reset does not bring back the default of 5, so code that
    // needs the default after a Reset must set it.
    EXPECT_EQ(config.m_comfortAddAfterSleepInBed, 2);
    EXPECT_EQ(config.m_shelterDescriptionOne.m_singleDwellerMark, 1);
    EXPECT_EQ(config.m_shelterDescriptionMany.m_singleDwellerMark, 0);
    // The look-up must also cope with a table whose storage has been released.
    EXPECT_EQ(config.FindComfortEntry(0), nullptr);
}

// Collects the part before the first bar of each line of the English texts. If the file cannot be
// opened the set is empty, and the sample test then fails on its first key.
std::set<std::string> EnglishKeys()
{
    std::set<std::string> keys;
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
    std::string line;
    while (std::getline(file, line))
    {
        // A bar at the very end means a key without text. For "Key|" the bar is at 3 and the size
        // is 4, so 3 + 1 < 4 is false and the key counts as missing.
        const size_t bar = line.find('|');
        if (bar != std::string::npos && bar + 1 < line.size())
            keys.insert(line.substr(0, bar));
    }
    return keys;
}

// Every string key a description names, list by list.
std::vector<std::string> KeysNamedBy(const DravonShelterTextDefinition& d)
{
    std::vector<std::string> keys;
    // Empty names are passed over, since an unused slot names no text to look for. Repeated keys
    // are kept, so the size of the result counts uses and not distinct keys.
    auto add = [&keys](const NameString& key)
    {
        if (!key.IsEmpty())
            keys.push_back(key.c_str());
    };
    // Generic because the lists may hold different entry types; all it needs is a member m_text.
    auto addTexts = [&add](const auto& list)
    {
        for (const auto& entry : list)
            add(entry.m_text);
    };
    // Each list is named by hand, so a list added to the description has to be added here too, or
    // its keys go unchecked.
    addTexts(d.m_openingTexts);
    addTexts(d.m_chairsTexts);
    addTexts(d.m_bedsTexts);
    addTexts(d.m_radioTexts);
    addTexts(d.m_guitarTexts);
    addTexts(d.m_bookTexts);
    addTexts(d.m_closingTexts);
    addTexts(d.m_defenceTexts);
    addTexts(d.m_childTexts);
    const DravonShelterStimulantsTextDefinition& s = d.m_stimulantsTexts;
    for (const NameString* key : {&s.m_consumeCoffee, &s.m_consumeCigarettes, &s.m_lackOfCoffee,
                                  &s.m_lackOfCigarettes, &s.m_lackOfCoffeeAndCigarettes})
        add(*key);
    return keys;
}

TEST(ComfortConfigSample, TheBuiltSampleLoadsItsBandsCapAndDescriptionWithEnglishTexts)
{
    ScratchCommonMount common;
    ASSERT_TRUE(common.IsMounted());
    // Puts the sample into the scratch directory in its built form. It must precede Load, which
    // reads from there.
    common.WriteBuiltSample("ComfortConfig.bin.xml");
    LogCapture log;
    auto config = std::make_unique<DravonComfortConfig>();
    ASSERT_TRUE(config->Load()) << log.All();
    EXPECT_EQ(log.Count("[ERROR]"), 0) << log.All();
    EXPECT_EQ(log.Count("[WARNING]"), 0) << log.All();

    ASSERT_EQ(config->m_comfortEntries.Size(), 2);
    ASSERT_NE(config->FindComfortEntry(-2), nullptr) << "a cold, bare shelter still has its band";
    EXPECT_NE(config->FindComfortEntry(0), config->FindComfortEntry(5));
    const DravonComfortClassEntry* seating = config->FindComfortClass(NameString("Seating"));
    ASSERT_NE(seating, nullptr);
    // The defaults are a cap of 10 and a bed bonus of 5. Seeing a smaller cap here and a bonus of
    // 3 below proves that both were read from the sample.
    EXPECT_LT(seating->m_maxComfort, DravonComfortClassEntry().m_maxComfort);
    EXPECT_EQ(config->m_comfortAddAfterSleepInBed, 3);
    // The sample cannot supply this mark, as it is not a stored key. It is still 1 because loading
    // leaves the constructed value alone.
    EXPECT_EQ(config->m_shelterDescriptionOne.m_singleDwellerMark, 1);

    const DravonShelterTextDefinition& many = config->m_shelterDescriptionMany;
    ASSERT_FALSE(many.m_openingTexts.IsEmpty());
    ASSERT_FALSE(many.m_chairsTexts.IsEmpty());
    EXPECT_EQ(many.m_chairsTexts[0].m_chairsCount, kShelterCountZero) << "count classes read by name";
    const std::vector<std::string> named = KeysNamedBy(many);
    // Keeps the loop below from passing on an empty or nearly empty list of keys.
    EXPECT_GE(named.size(), 10u);
    const std::set<std::string> english = EnglishKeys();
    for (const std::string& key : named)
        EXPECT_EQ(english.count(key), 1u) << key;

    // The source read as a whole document (as the configuration fuzz target
    // turns the sample into its seed) gives the same configuration.
    std::ifstream in(std::string(testsupport::DataSourceDir()) + "/common/ComfortConfig.bin.xml");
    // The extra parentheses around the first iterator are required. Without them the line would
    // declare a function named source instead of a string.
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fromSource = std::make_unique<DravonComfortConfig>();
    ASSERT_TRUE(XMLDeserializeFromText(*fromSource, source.c_str(), "ComfortConfig.bin.xml")) << log.All();
    EXPECT_TRUE(DravonComfortConfig::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(config.get()),
                                                                           RTTIObjectAddress(fromSource.get())));
}
} // namespace comfortconfigtest
