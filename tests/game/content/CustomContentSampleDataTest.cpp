/*
 * Writes the sample's configuration files into a scratch mount, loads six of them with their own
 * Load, and checks that they agree with each other. The fixture does this afresh for each test,
 * and the test bodies only read the loaded objects. Checks start at the custom content
 * configuration and follow its names outward: into the other five configurations through their
 * find functions or the fixture's linear searches, into the English text file, and into the
 * template and texture files of the source tree. A failed load stops the test before its body
 * runs.
 */
#include "game/config/DravonRadioConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// The sample's custom content configuration as the game reads it, and every
// name it gives checked against the rest of the sample: a renamed pack,
// visits group, shelter set-up, item, tag, template, texture or text fails
// here rather than leaving a custom war quietly without it.
namespace customcontentsampledatatest
{
// Collects the part before the first bar of each line that has something on both sides of it.
// "Key|Text" gives "Key", while "|Text", "Key|" and a line without a bar give nothing, so a key
// with no text counts as absent. If the file can't be opened the set is empty, and every key
// looked up in it then fails.
std::set<std::string> EnglishKeys()
{
    std::set<std::string> keys;
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
    std::string line;
    while (std::getline(file, line))
    {
        const size_t bar = line.find('|');
        if (bar != std::string::npos && bar > 0 && bar + 1 < line.size())
            keys.insert(line.substr(0, bar));
    }
    return keys;
}

// Looks in the source tree, not in the scratch mount. A directory of that name doesn't count, and
// the path must include its extension.
bool SampleFileExists(const std::string& relative)
{
    return std::filesystem::is_regular_file(std::string(testsupport::DataSourceDir()) + "/" + relative);
}

class CustomContentSampleData : public ::testing::Test
{
protected:
    // The order matters: the files must be written before the loads, and the log capture must
    // exist before the first Load to hold its messages. The ASSERT lines end the set-up at the
    // first failure, and the test framework then skips the test body, so no test reads a
    // half-loaded set.
    void SetUp() override
    {
        ASSERT_TRUE(m_common.IsMounted());
        for (const char* file : {"CustomContentConfig", "ScenariosConfig", "ScavengeLocationsConfig",
                                 "ItemConfig", "VisitsConfig", "RadioConfig"})
            m_common.WriteBuiltSample(std::string(file) + ".bin.xml");
        LogCapture log;
        for (DravonConfigBase* config : std::initializer_list<DravonConfigBase*>{
                 &m_config, &m_scenarios, &m_locations, &m_items, &m_visits, &m_radio})
            ASSERT_TRUE(config->Load()) << config->GetFileName() << "\n" << log.All();
        // This looks at the messages as well as at the results of Load, so a configuration that
        // loads but reports one of these words still fails the test. The words are plain
        // substrings, so a harmless message that contains one of them fails it too.
        EXPECT_FALSE(log.Contains("damaged") || log.Contains("refused") || log.Contains("cannot"))
            << log.All();
    }

    // One item with the tag is enough. The search goes through every item's tags and stops at the
    // first match.
    bool ItemCarriesTag(const NameString& tag) const
    {
        for (const DravonItemElementConfig& item : m_items.GetEntries())
        {
            for (const NameString& carried : item.m_tags)
            {
                if (carried == tag)
                    return true;
            }
        }
        return false;
    }

    bool IsRadioChannel(const NameString& name) const
    {
        for (const DravonRadioChannel& channel : m_radio.m_fmChannels)
        {
            if (channel.m_name == name)
                return true;
        }
        return false;
    }

    // The key set is a function-local static, read from disk at the first call and then shared by
    // all later calls in the process. An empty key fails at the ASSERT, which leaves only this
    // helper: the calling test carries on with its next key.
    void ExpectText(const NameString& key) const
    {
        static const std::set<std::string> s_keys = EnglishKeys();
        ASSERT_FALSE(key.IsEmpty());
        EXPECT_TRUE(s_keys.count(key.GetText()) == 1) << key.GetText();
    }

    // Both overloads accept an empty list without a failure, so a caller that needs entries must
    // check for them itself. A null entry ends the walk, because the next line would dereference
    // it.
    void ExpectNewsTexts(const DravonCustomNewsRadioEntryList& list) const
    {
        for (const DravonCustomNewsRadioEntry* entry : list)
        {
            ASSERT_NE(entry, nullptr);
            ExpectText(entry->m_localizedEntry);
        }
    }
    void ExpectNewsTexts(const DravonCustomRandomNewsRadioEntryList& list) const
    {
        for (const DravonCustomRandomNewsRadioEntry* entry : list)
        {
            ASSERT_NE(entry, nullptr);
            ExpectText(entry->m_localizedEntry);
        }
    }

    // Members are constructed in this order and destroyed in reverse, so the mount exists before
    // the configurations and outlives them.
    ScratchCommonMount m_common;
    DravonCustomContentConfig m_config;
    DravonScenariosConfig m_scenarios;
    DravonScavengeLocationsConfig m_locations;
    DravonItemConfig m_items;
    DravonVisitsSystemConfig m_visits;
    DravonRadioConfig m_radio;
};

TEST_F(CustomContentSampleData, ContentLivesInTheUsersFolder)
{
    EXPECT_EQ(m_config.m_contentExtraPath, NameString("locals"));
    EXPECT_EQ(m_config.m_contentDirectory, NameString("CustomContent"));
    EXPECT_EQ(m_config.m_portraitsDirectory, NameString("Portraits"));
    // The comparison is strict, so a range of a single length fails.
    EXPECT_LT(m_config.m_warDuration.m_min, m_config.m_warDuration.m_max);
}

// A scenario of any length the editor offers finds its pack, its visits and
// a share of locations for each of the pack's groups.
TEST_F(CustomContentSampleData, EveryWarLengthHasItsPackVisitsAndGroupShares)
{
    // Fatal on null, because the pack's entries and groups are read further down.
    const DravonLocationPackConfig* pack = m_locations.FindLocationPack(m_config.m_locationPackName);
    ASSERT_NE(pack, nullptr) << m_config.m_locationPackName.c_str();
    EXPECT_NE(m_visits.FindVisitGroup(m_config.m_visitsGroupName), nullptr);
    // The editor must be able to satisfy its own minimum with the pack.
    const u32 mostRequired =
        m_config.m_minLocationsToSelect +
        static_cast<u32>(std::trunc((m_config.m_warDuration.m_max - m_config.m_warDuration.m_min) *
                                    m_config.m_minLocationsToDaysRatio));
    // The required count grows with the war's length and is largest at the longest war, which is
    // the case computed here. With a minimum of 3, lengths of 20 to 50 days and a ratio of 0.25,
    // the extra is 30 * 0.25 = 7.5, cut to 7, so the pack needs at least 10 entries.
    EXPECT_LE(mostRequired, static_cast<u32>(pack->m_entries.Size()));

    // Both ends of the range are tested, one whole day at a time.
    for (i32 days = static_cast<i32>(m_config.m_warDuration.m_min);
         days <= static_cast<i32>(m_config.m_warDuration.m_max); ++days)
    {
        SCOPED_TRACE(days);
        const DravonCustomScenarioLocationGroupDistribution* found = nullptr;
        for (const DravonCustomScenarioLocationGroupDistribution& distribution :
             m_config.m_locationGroupDistribution)
        {
            // Both limits are inclusive and the first matching range wins, so where ranges overlap
            // the earlier one is checked. Ranges of 20 to 39 and 41 to 60 would leave day 40
            // without a match, and the null check below would report that day through the trace.
            if (days >= distribution.m_warDurationRange.m_min &&
                days <= distribution.m_warDurationRange.m_max)
            {
                found = &distribution;
                break;
            }
        }
        ASSERT_NE(found, nullptr);
        // The pack needs one amount for each of its groups, so adding a group to the pack means
        // adding an amount to every distribution.
        EXPECT_EQ(found->m_groupAmounts.Size(), pack->m_groups.Size());
    }
}

TEST_F(CustomContentSampleData, WintersAndDifficultiesNameWhatTheSampleHolds)
{
    const DravonCustomScenarioWinterSettings& winter = m_config.m_winterSettings;
    EXPECT_FALSE(winter.m_startDayPercentageRange.IsEmpty());
    ASSERT_FALSE(winter.m_powerSettings.IsEmpty());
    // The same winter length indexes both lists, so a shorter one would leave some length without
    // its value.
    for (const DravonCustomScenarioWinterPowerSettings& power : winter.m_powerSettings)
        EXPECT_EQ(power.m_duration.Size(), power.m_daysToMinTemperatureByLength.Size());

    ASSERT_GE(m_config.m_difficultySettings.Size(), 2);
    for (const DravonCustomScenarioDifficultySettings& difficulty : m_config.m_difficultySettings)
    {
        SCOPED_TRACE(difficulty.m_localizedDescription.c_str());
        ExpectText(difficulty.m_localizedDescription);
        // The ASSERT on emptiness matters because the loop after it would pass over an empty list
        // without checking anything.
        ASSERT_FALSE(difficulty.m_availableShelterSetups.IsEmpty());
        for (const NameString& setup : difficulty.m_availableShelterSetups)
            EXPECT_NE(m_scenarios.FindShelterSetup(setup), nullptr) << setup.c_str();
        ASSERT_FALSE(difficulty.m_visitTypesSettings.IsEmpty());
        for (const DravonVisitTypeInfo* type : difficulty.m_visitTypesSettings)
            EXPECT_NE(type, nullptr);
        for (const DravonCustomScenarioPriceChangeBucketDef& bucket : difficulty.m_priceChangeBuckets)
        {
            // An empty bucket passes, but each item it does name must exist in the item
            // configuration.
            for (const NameString& item : bucket.m_itemNames)
                EXPECT_NE(m_items.FindEntryQuietly(item), nullptr) << item.c_str();
        }
        ASSERT_FALSE(difficulty.m_vanishingItemTypes.IsEmpty());
        for (const DravonCustomScenarioItemVanishingSettings& vanishing : difficulty.m_vanishingItemTypes)
        {
            // A tag that no item carries would select nothing, so each one must be found on at
            // least one item.
            for (const NameString& tag : vanishing.m_itemTags)
                EXPECT_TRUE(ItemCarriesTag(tag)) << tag.c_str();
        }
    }
}

TEST_F(CustomContentSampleData, TheFourRadioChannelsHaveTheirTexts)
{
    const DravonCustomWeatherRadioSettings& weather = m_config.m_customRadioWeatherChannel;
    const DravonCustomImportantNewsRadioSettings& news = m_config.m_customRadioImportantNewsChannel;
    const DravonCustomTriviaNewsRadioSettings& trivia = m_config.m_customRadioTriviaNewsChannel;
    // Exactly one music channel is required, which also makes the uses of element 0 below valid.
    ASSERT_EQ(m_config.m_customRadioMusicChannels.Size(), 1);
    const std::set<const char*> names = {weather.m_channelName.GetText(), news.m_channelName.GetText(),
                                         trivia.m_channelName.GetText(),
                                         m_config.m_customRadioMusicChannels[0].m_channelName.GetText()};
    EXPECT_EQ(names.size(), 4u) << "each channel is its own";
    EXPECT_TRUE(IsRadioChannel(news.m_channelName));
    EXPECT_TRUE(IsRadioChannel(m_config.m_customRadioMusicChannels[0].m_channelName));

    ExpectText(weather.m_lastingWinterEvent);
    ASSERT_FALSE(weather.m_eventRules.IsEmpty());
    for (const DravonCustomWeatherRadioEntry& rule : weather.m_eventRules)
    {
        ASSERT_FALSE(rule.m_localizedEntries.IsEmpty());
        for (const NameString& text : rule.m_localizedEntries)
            ExpectText(text);
    }
    ExpectText(news.m_warBeginEvent);
    // The loop takes the addresses of the lists, so nothing is copied. These eight must have
    // entries; the lists checked after the loop may be empty, and only the entries they hold are
    // tested.
    for (const DravonCustomNewsRadioEntryList* list :
         {&news.m_introEvents, &news.m_crimeSeasonEvents, &news.m_priceChangesEvents,
          &news.m_locationsBlockedEvents, &news.m_warEndEvents, &trivia.m_vanishingItemsEvents,
          &trivia.m_winterEvents, &trivia.m_warEndEvents})
    {
        EXPECT_FALSE(list->IsEmpty());
        ExpectNewsTexts(*list);
    }
    ExpectNewsTexts(news.m_randomWarEvents);
    ExpectNewsTexts(trivia.m_itemPriceChangesGlobalEvents);
    ExpectText(trivia.m_warBeginEvent);
    for (const NameString& text : trivia.m_randomTrivia)
        ExpectText(text);
    for (const DravonCustomPriceChangesRadioEntriesSet& set : trivia.m_itemPriceChangesEventSets)
        ExpectNewsTexts(set.m_events);
    ExpectText(m_config.m_customRadioMusicChannels[0].m_localizedEventName);
}

// Looks, portraits and the pattern as the character editor and the new-game
// spawn use them; the pattern's components are the file's, not the defaults.
TEST_F(CustomContentSampleData, TheCatalogueNamesSampleTemplatesTexturesAndTexts)
{
    for (const NameString& name : m_config.m_availableDwellerTemplates)
        EXPECT_TRUE(SampleFileExists("templates/" + std::string(name.GetText()) + ".template"))
            << name.c_str();
    ASSERT_EQ(m_config.m_customDwellerTemplates.Size(), 3);
    for (const DravonCustomDwellerTemplateDef& look : m_config.m_customDwellerTemplates)
    {
        EXPECT_TRUE(
            SampleFileExists("templates/" + std::string(look.m_templateName.GetText()) + ".template"));
        EXPECT_TRUE(
            SampleFileExists("textures/" + std::string(look.m_uiTexture.m_textureName.GetText()) + ".tga"));
    }
    ASSERT_EQ(m_config.m_customDwellerPortraits.Size(), 6);
    // The editor offers each sex two faces and one for anyone; the face
    // that only explains the photos comes last, so none opens on it.
    i32 faces[3] = {};
    for (const DravonCustomDwellerPortraitDef& portrait : m_config.m_customDwellerPortraits)
    {
        // The gender is used as an index, so the bound keeps it inside the three counters. A
        // portrait with a larger value is left uncounted.
        if (!portrait.m_infoPortrait && portrait.m_gender < 3)
            ++faces[portrait.m_gender];
        for (const DravonTextureData* picture : {&portrait.m_eyesOpen, &portrait.m_eyesClosed})
            EXPECT_TRUE(
                SampleFileExists("textures/" + std::string(picture->m_textureName.GetText()) + ".tga"))
                << picture->m_textureName.c_str();
    }

    // Of the six portraits the last must be the explaining one, which isn't counted. That leaves
    // five for minimums of 2, 2 and 1, so the counts have to match exactly; a new portrait also
    // means changing the asserted size above.
    EXPECT_GE(faces[kCustomDwellerMale], 2);
    EXPECT_GE(faces[kCustomDwellerFemale], 2);
    EXPECT_GE(faces[kCustomDwellerAnyGender], 1);
    EXPECT_TRUE(m_config.m_customDwellerPortraits.Last().m_infoPortrait);

    ASSERT_EQ(m_config.m_customDwellerPatterns.Size(), 2);
    const DravonCustomDwellerPatternDef* pattern = m_config.FindCustomDwellerPattern(NameString("Steady"));
    ASSERT_NE(pattern, nullptr);
    ExpectText(pattern->m_localizedID);
    ExpectText(DravonCustomContentConfig::GetPatternBio(*pattern));
    ASSERT_EQ(pattern->m_components.Size(), 5);
    // The cast gives null if the fifth component is of another type, so the order of the
    // components in the file matters here. The size check before it keeps index 4 in range.
    const auto* stimulants = dynamic_cast<const DravonStimulantComponentConfig*>(pattern->m_components[4]);
    ASSERT_NE(stimulants, nullptr);
    EXPECT_EQ(stimulants->m_coffeesPerDay, 1) << "the file's value, not the pattern's default";
}
} // namespace customcontentsampledatatest
