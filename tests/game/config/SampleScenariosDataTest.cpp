#include "ScratchCommonMount.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/DravonTimeline.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The sample's scenarios as the game reads them, and every name they give
// checked against the rest of the sample: a renamed item, template, winter
// entry, loot generator, trader, location or scene entity fails here rather
// than leaving a new game quietly without it.
namespace
{
std::string ReadSource(const std::string& relative)
{
    std::ifstream in(std::string(testsupport::DataSourceDir()) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the Shelter scene's source has an entity or a layer of that name.
bool ShelterSceneNames(const NameString& name)
{
    static const std::string scene = ReadSource("scenes/Shelter.BinaryScene.xml");
    return scene.find("<Prop Name=\"Name\" Value=\"" + std::string(name.GetText()) + "\" />") != std::string::npos;
}

bool SampleFileExists(const std::string& relative)
{
    return std::filesystem::is_regular_file(std::string(testsupport::DataSourceDir()) + "/" + relative);
}

class SampleScenariosData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_common.IsMounted());
        for (const char* file : {"ScenariosConfig", "ScavengeLocationsConfig", "WinterConfig",
                                 "LootGeneratorsConfig", "TradingConfig", "ItemConfig"})
            m_common.WriteBuiltSample(std::string(file) + ".bin.xml");
        LogCapture log;
        for (DravonConfigBase* config : std::initializer_list<DravonConfigBase*>{
                 &m_scenarios, &m_locations, &m_winter, &m_loot, &m_items})
            ASSERT_TRUE(config->Load()) << config->GetFileName() << "\n" << log.All();
        EXPECT_FALSE(log.Contains("damaged")) << log.All();
    }

    bool IsItem(const NameString& name) { return m_items.FindEntry(name) != nullptr; }

    ScratchCommonMount m_common;
    DravonScenariosConfig m_scenarios;
    DravonScavengeLocationsConfig m_locations;
    DravonWinterConfig m_winter;
    DravonLootGeneratorListConfig m_loot;
    DravonItemConfig m_items;
};

TEST_F(SampleScenariosData, TheClassicScenarioOfTheFirstTierNamesWhatTheSampleHolds)
{
    // Three classic scenarios, one per tier, each playing the same house,
    // locations and war with a dweller set and photograph the sample holds.
    ASSERT_EQ(m_scenarios.m_scenarios.Size(), 3);
    EXPECT_EQ(m_scenarios.m_classicScenariosCount, 3);
    for (i32 i = 0; i < m_scenarios.m_scenarios.Size(); ++i)
    {
        const DravonScenarioDef& each = m_scenarios.m_scenarios[i];
        SCOPED_TRACE(each.m_name.GetText());
        EXPECT_EQ(each.m_complicationTier, i);
        EXPECT_EQ(each.m_homeSceneName, NameString("Shelter"));
        EXPECT_NE(m_scenarios.FindShelterSetup(each.m_shelterSetupName), nullptr);
        ASSERT_EQ(each.m_timelineNames.Size(), 1);
        EXPECT_NE(m_scenarios.FindTimeline(each.m_timelineNames[0]), nullptr);
        EXPECT_NE(m_locations.FindLocationPack(each.m_locationPackName), nullptr);
        EXPECT_TRUE(SampleFileExists("textures/" + std::string(each.m_textureName.GetText()) + ".tga"));
        const DravonInitialDwellerSet* set = m_scenarios.FindDwellerSet(each.m_dwellerSetName);
        ASSERT_NE(set, nullptr);
        for (const NameString& templateName : set->m_dwellerTemplates)
            EXPECT_TRUE(SampleFileExists("templates/" + std::string(templateName.GetText()) + ".template"))
                << templateName.GetText();
    }
    const DravonScenarioDef& scenario = m_scenarios.m_scenarios[0];
    EXPECT_EQ(scenario.m_complicationTier, 0);
    EXPECT_EQ(scenario.m_homeSceneName, NameString("Shelter"));
    EXPECT_TRUE(SampleFileExists("scenes/" + std::string(scenario.m_homeSceneName.GetText()) + ".BinaryScene.xml"));
    EXPECT_TRUE(SampleFileExists("textures/" + std::string(scenario.m_textureName.GetText()) + ".tga"));

    // The dweller set: the boy who joins the Shelter's own two adults, as
    // the template manager finds him.
    const DravonInitialDwellerSet* dwellers = m_scenarios.FindDwellerSet(scenario.m_dwellerSetName);
    ASSERT_NE(dwellers, nullptr);
    ASSERT_EQ(dwellers->m_dwellerTemplates.Size(), 1);
    EXPECT_STREQ(dwellers->m_dwellerTemplates[0].GetText(), "Characters/MattisEntity");
    for (const NameString& templateName : dwellers->m_dwellerTemplates)
        EXPECT_TRUE(SampleFileExists("templates/" + std::string(templateName.GetText()) + ".template"))
            << templateName.GetText();

    const DravonInitialShelterSetup* shelter = m_scenarios.FindShelterSetup(scenario.m_shelterSetupName);
    ASSERT_NE(shelter, nullptr);
    EXPECT_NE(m_loot.FindLootGenerator(shelter->m_lootGeneratorName), nullptr);
    EXPECT_TRUE(ShelterSceneNames(shelter->m_sceneSetupName));
    EXPECT_TRUE(ShelterSceneNames(m_scenarios.m_shelterInitialSetupLayerParent));

    const DravonLocationPackConfig* pack = m_locations.FindLocationPack(scenario.m_locationPackName);
    ASSERT_NE(pack, nullptr);
    EXPECT_LE(pack->m_complicationTier, 0u);

    // The Shelter's night places, as before the catalogue read its scenarios.
    ASSERT_EQ(m_scenarios.m_shelterSpawnPoints.Size(), 3);
    ASSERT_EQ(m_scenarios.m_shelterChildrenSpawnPoints.Size(), 1);
    for (const auto* points : {&m_scenarios.m_shelterSpawnPoints, &m_scenarios.m_shelterChildrenSpawnPoints})
    {
        for (const NameString& point : *points)
            EXPECT_TRUE(ShelterSceneNames(point)) << point.GetText();
    }

    ASSERT_EQ(scenario.m_timelineNames.Size(), 1);
    EXPECT_NE(m_scenarios.FindTimeline(scenario.m_timelineNames[0]), nullptr);
}

TEST_F(SampleScenariosData, PlayingEarnsTheTierOfEveryScenario)
{
    // The profile's tier grows with its relevant games, so each scenario
    // opens in turn: no scenario waits for a tier the sample never gives.
    m_common.WriteBuiltSample("MainConfig.bin.xml");
    DravonMainParams params;
    LogCapture log;
    ASSERT_TRUE(params.Load()) << log.All();
    const std::vector<i32> tiers = {0, 0, 1, 1, 2, 2};
    for (u32 games = 0; games < tiers.size(); ++games)
        EXPECT_EQ(params.GetComplicationTier(games), tiers[games]) << games << " games";
    for (const DravonScenarioDef& each : m_scenarios.m_scenarios)
        EXPECT_LE(each.m_complicationTier, params.GetComplicationTier(1000u)) << each.m_name.GetText();
}

TEST_F(SampleScenariosData, TheSampleTimelineNamesWhatTheSampleHolds)
{
    const DravonTimelineDef* timeline = m_scenarios.FindTimeline(NameString("SampleTimeline"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->m_warDurationInDays, 15u);
    EXPECT_NE(m_winter.FindEntry(timeline->m_winterConfigEntryName), nullptr);
    EXPECT_EQ(timeline->m_visitsGroupName, NameString("SampleVisits"));

    const DravonShelterAttackRuleSet* raids = m_scenarios.FindShelterAttackRuleSet(timeline->m_shelterAttackRuleSetName);
    ASSERT_NE(raids, nullptr);
    // Raids on fixed nights within the war (a one-day window each), each of
    // one strength, the later one stronger.
    EXPECT_TRUE(m_scenarios.m_shelterAttackConfig.m_enabled);
    ASSERT_EQ(raids->m_rules.Size(), 2);
    for (const ShelterAttackRule& rule : raids->m_rules)
    {
        SCOPED_TRACE(rule.m_validFromDay);
        EXPECT_EQ(rule.m_validFromDay, rule.m_validToDay);
        EXPECT_LE(rule.m_validToDay, timeline->m_warDurationInDays);
        ASSERT_EQ(rule.m_powerRules.Size(), 1);
        for (const NameString& item : rule.m_noStealableItems)
            EXPECT_TRUE(IsItem(item)) << item.GetText();
        // One item capped at a number of pieces, not banned.
        ASSERT_EQ(rule.m_maxStealableItemCount.Size(), 1);
        for (const MaxStealableItemPair& limit : rule.m_maxStealableItemCount)
        {
            EXPECT_TRUE(IsItem(limit.m_name)) << limit.m_name.GetText();
            EXPECT_GT(limit.m_maxCount, 0) << limit.m_name.GetText();
        }
    }
    EXPECT_LT(raids->m_rules[0].m_powerRules[0].m_attackPower,
              raids->m_rules[1].m_powerRules[0].m_attackPower);
    // Three loss rows of distinct defence results: the two below 1 take
    // something and wound someone, the one of a raid driven off takes nothing.
    const DynarraySafe<ShelterAttackLossData>& losses = m_scenarios.m_shelterAttackConfig.m_lossRules;
    ASSERT_EQ(losses.Size(), 3);
    std::vector<i32> results;
    for (const ShelterAttackLossData& row : losses)
    {
        results.push_back(row.m_defenseResult);
        ASSERT_FALSE(row.m_lossEntries.IsEmpty()) << row.m_defenseResult;
        for (const ShelterAttackLossEntry& entry : row.m_lossEntries)
        {
            if (row.m_defenseResult >= 1)
            {
                EXPECT_EQ(entry.m_stolenItemsValue, 0.0f) << row.m_defenseResult;
                EXPECT_TRUE(entry.m_wounds.IsEmpty()) << row.m_defenseResult;
                continue;
            }
            EXPECT_GT(entry.m_stolenItemsValue, 0.0f) << row.m_defenseResult;
            EXPECT_FALSE(entry.m_wounds.IsEmpty()) << row.m_defenseResult;
        }
    }
    EXPECT_EQ(results, (std::vector<i32>{-1, 0, 1}));

    // Two major events within the war, each with its definition.
    ASSERT_EQ(timeline->m_majorEventConfig.Size(), 2);
    for (const DravonMajorEventConfig& event : timeline->m_majorEventConfig)
    {
        EXPECT_LE(event.m_day, timeline->m_warDurationInDays);
        const DravonMajorEventDefinition* shown = m_scenarios.FindMajorEventDefinition(event.m_majorEventId);
        ASSERT_NE(shown, nullptr) << event.m_majorEventId;
        EXPECT_TRUE(SampleFileExists("textures/" + std::string(shown->m_picture.GetText()) + ".tga"));
    }

    // The debug visit is the sample's trader's.
    DravonTradingConfig trading;
    ASSERT_TRUE(trading.Load());
    ASSERT_EQ(timeline->m_debugVisits.Size(), 1);
    EXPECT_NE(trading.FindTrader(timeline->m_debugVisits[0].m_visitName), nullptr);

    // No days pass off-screen in this war: its calendar is played day by day.
    EXPECT_TRUE(timeline->m_memoryHoles.IsEmpty());
    EXPECT_EQ(timeline->m_eventsOnDayBegin.Size(), 3);

    // The blockade's location is one of the scenario's pack.
    ASSERT_EQ(timeline->m_selectiveLocationsBlockingEntries.Size(), 1);
    const DravonLocationPackConfig* pack = m_locations.FindLocationPack(m_scenarios.m_scenarios[0].m_locationPackName);
    ASSERT_NE(pack, nullptr);
    for (const NameString& location : timeline->m_selectiveLocationsBlockingEntries[0].m_locationList)
    {
        bool inPack = false;
        for (const DravonScavengeLocationEntry& entry : pack->m_entries)
            inPack = inPack || entry.m_name == location;
        EXPECT_TRUE(inPack) << location.GetText();
    }
    ASSERT_EQ(timeline->m_entryGroups.Size(), 1);
    EXPECT_EQ(timeline->m_entryGroups[0].m_headquartersEntries.Size(), 2);
}

TEST_F(SampleScenariosData, BothStealTablesHoldSampleItemsHighestPriorityFirst)
{
    for (const DravonGlobalStealTable* table : {&m_scenarios.m_winter, &m_scenarios.m_summer})
    {
        const DynarraySafe<DravonStolenItemDefinition>& items = table->m_stolenItemsDefinitions;
        ASSERT_GE(items.Size(), 2);
        for (i32 i = 0; i < items.Size(); ++i)
        {
            EXPECT_TRUE(IsItem(items[i].m_name)) << items[i].m_name.GetText();
            if (i > 0)
                EXPECT_GE(items[i - 1].m_priority, items[i].m_priority) << i;
        }
    }
    // The file lists them out of order: the read sorted them.
    EXPECT_STREQ(m_scenarios.m_winter.m_stolenItemsDefinitions[0].m_name.GetText(), "Wood");
    EXPECT_STREQ(m_scenarios.m_summer.m_stolenItemsDefinitions[0].m_name.GetText(), "Ammo");
}
} // namespace

// The sample war's weather as a run plays it: the curve of the timeline's
// winter entry (a run's timeline takes it when it has no points of its
// own). The Shelter is entered on the run's first day at a mild 10 degrees
// (the day after day 0); the winter switch comes in the war's second week,
// on the morning its story event is written, and the winter effects only
// after it, in the war's last days.
TEST_F(SampleScenariosData, TheSampleWarTurnsToWinterOnTheMorningOfItsWinterEvent)
{
    const DravonTimelineDef* definition = m_scenarios.FindTimeline(NameString("SampleTimeline"));
    ASSERT_NE(definition, nullptr);
    const DravonWinterConfigEntry* weather = m_winter.FindEntry(definition->m_winterConfigEntryName);
    ASSERT_NE(weather, nullptr);
    DravonTimeline timeline;
    for (const DravonTemperatureSettings& point : weather->m_temperatureSet)
        timeline.m_temperatureSet.Add(point);
    ASSERT_GE(timeline.m_temperatureSet.Size(), 2) << "a curve of fewer points is a constant 17 degrees";

    EXPECT_FLOAT_EQ(timeline.GetTemperatureForDay(1), 10.0f);
    u32 firstWinterDay = 0;
    u32 firstEffectsDay = 0;
    for (u32 day = 1; day <= definition->m_warDurationInDays; ++day)
    {
        const float degrees = timeline.GetTemperatureForDay(day);
        if (firstWinterDay == 0 && degrees <= static_cast<float>(m_winter.m_winterStartsAt))
            firstWinterDay = day;
        if (firstEffectsDay == 0 && degrees <= static_cast<float>(m_winter.m_winterEffectsStartsAt))
            firstEffectsDay = day;
        if (firstWinterDay != 0)
            EXPECT_LE(degrees, static_cast<float>(m_winter.m_winterStartsAt)) << "winter stays, day " << day;
    }
    ASSERT_NE(firstWinterDay, 0u) << "the war ends before the winter comes";
    EXPECT_EQ(firstWinterDay, 8u);
    EXPECT_GT(firstEffectsDay, firstWinterDay);
    // The winter's story event (which the heat override and the road note
    // wait for) is written on the same morning.
    i32 winterEventDay = -1;
    for (const DravonEventOnDayBeginDef& event : definition->m_eventsOnDayBegin)
    {
        if (event.m_eventId == NameString("WinterCame"))
            winterEventDay = event.m_reqDay;
    }
    EXPECT_EQ(winterEventDay, static_cast<i32>(firstWinterDay));
}
