/*
 * Fills records with the shared fill helpers, calls one operation on them and compares the outcome
 * with exact slots, names or text. The fills tell their records apart by a suffix such as "a" or
 * "b", so a test can append a second "a" and see by its address which of the two was answered. The
 * filled configuration has attacks switched off while a new one has them on, and the Reset test
 * rests on that difference. Each test builds its own objects, so none depends on another having
 * run.
 */
#include "ScenariosConfigFills.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What the scenarios configuration does besides holding its keys: its start
// and Reset, the resource names it reports, its six lookups and the editor's
// label of a set-up pair.
namespace
{
using namespace scenariostest;

TEST(ScenariosConfigReset, StartsEmptyWithAttacksEnabledAndResetKeepsTheSwitch)
{
    auto config = std::make_unique<DravonScenariosConfig>();
    EXPECT_TRUE(config->m_shelterAttackConfig.m_enabled);
    EXPECT_TRUE(config->m_scenarios.IsEmpty());

    FillScenariosConfig(*config);
    // A new configuration has the switch on, so it must be off at this point. Only then does a
    // false after Reset show that the value was kept and not set back to its default.
    ASSERT_FALSE(config->m_shelterAttackConfig.m_enabled);
    config->Reset();

    EXPECT_FALSE(config->m_shelterAttackConfig.m_enabled) << "Reset keeps whether attacks happen";
    EXPECT_EQ(config->m_classicScenariosCount, 0);
    EXPECT_TRUE(config->m_scenarios.IsEmpty());
    EXPECT_TRUE(config->m_shelterInitialSetupLayerParent.IsEmpty());
    EXPECT_TRUE(config->m_shelterSpawnPoints.IsEmpty());
    EXPECT_TRUE(config->m_shelterChildrenSpawnPoints.IsEmpty());
    EXPECT_TRUE(config->m_shelterSetups.IsEmpty());
    EXPECT_TRUE(config->m_dwellerSets.IsEmpty());
    EXPECT_TRUE(config->m_timelines.IsEmpty());
    EXPECT_TRUE(config->m_majorEventsDefinitions.IsEmpty());
    EXPECT_TRUE(config->m_shelterAttackConfig.m_attackRules.IsEmpty());
    EXPECT_TRUE(config->m_shelterAttackConfig.m_lossRules.IsEmpty());
    EXPECT_TRUE(config->m_winter.m_stolenItemsDefinitions.IsEmpty());
    EXPECT_TRUE(config->m_summer.m_stolenItemsDefinitions.IsEmpty());

    // Every key but the switch is back at what a fresh configuration holds.
    const DravonScenariosConfig fresh;
    // The kept false would differ from the fresh object's true, so the switch is set by hand
    // before the comparison. A difference that remains is then in some other property that Reset
    // left behind.
    config->m_shelterAttackConfig.m_enabled = true;
    EXPECT_TRUE(DravonScenariosConfig::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(config.get()),
                                                                             RTTIObjectAddress(&fresh)));
}

TEST(ScenariosConfigResources, CollectsEveryScenarioPictureButOnlyTheMajorEventsThatHaveOne)
{
    DravonScenariosConfig config;
    FillMajorEvent(Append(config.m_majorEventsDefinitions), 0, "a");
    Append(config.m_majorEventsDefinitions).m_majorEventId = 1; // no picture
    FillMajorEvent(Append(config.m_majorEventsDefinitions), 2, "b");
    FillScenario(Append(config.m_scenarios), "a");
    Append(config.m_scenarios).m_name = NameString("Without a picture");

    DynarraySafe<NameString> names;
    // This entry is there before the call, to show that the collector adds to the caller's list
    // and does not clear it.
    names.Add(NameString("Already listed"));
    config.CollectResourceNames(0, names);

    // One name from before, two of the three events and both scenarios: 1 + 2 + 2 = 5. Events are
    // reported ahead of scenarios, each group in the order of its list.
    ASSERT_EQ(names.Size(), 5);
    EXPECT_EQ(names[0], NameString("Already listed"));
    EXPECT_EQ(names[1], NameString("Header/Event a"));
    EXPECT_EQ(names[2], NameString("Header/Event b"));
    EXPECT_EQ(names[3], NameString("Scenarios/Cover a"));
    EXPECT_TRUE(names[4].IsEmpty()) << "a scenario without a picture still reports its empty name";

    // The second report names nothing.
    DynarraySafe<NameString> more;
    config.CollectMoreResourceNames(0, more);
    EXPECT_TRUE(more.IsEmpty());
}

// Two of every kind of record under the same name: each lookup answers the
// first, a name none holds gives null, and the answers point into the lists.
TEST(ScenariosConfigLookups, EachAnswersTheFirstMatchOrNull)
{
    DravonScenariosConfig config;
    FillScenariosConfig(config);
    // The filled list has "a" in slot 0 and "b" in slot 1, so this second "a" lands in slot 2. A
    // lookup that kept the last match would answer slot 2 and fail the address check below.
    FillScenario(Append(config.m_scenarios), "a");
    FillTimeline(Append(config.m_timelines), "a");
    FillDwellerSet(Append(config.m_dwellerSets), "a");
    FillShelterSetup(Append(config.m_shelterSetups), "a");
    sheltertest::FillAttackRuleSet(Append(config.m_shelterAttackConfig.m_attackRules), "a");
    // Major events are looked up by their id and not by a name, so this duplicate repeats the id
    // under a different suffix.
    FillMajorEvent(Append(config.m_majorEventsDefinitions), DravonMajorEventDefinition::kBanditsAttackStart, "c");

    // Both "a" records carry the same name, so comparing names could not tell them apart.
    // Comparing addresses does, and it also fails if a lookup answers a copy.
    EXPECT_EQ(config.FindScenario(NameString("Hard winter b")), &config.m_scenarios[1]);
    EXPECT_EQ(config.FindScenario(NameString("Hard winter a")), &config.m_scenarios[0]);
    EXPECT_EQ(config.FindTimeline(NameString("Long siege b")), &config.m_timelines[1]);
    EXPECT_EQ(config.FindTimeline(NameString("Long siege a")), &config.m_timelines[0]);
    EXPECT_EQ(config.FindDwellerSet(NameString("Three strangers b")), &config.m_dwellerSets[1]);
    EXPECT_EQ(config.FindDwellerSet(NameString("Three strangers a")), &config.m_dwellerSets[0]);
    EXPECT_EQ(config.FindShelterSetup(NameString("Bare cellar a")), &config.m_shelterSetups[0]);
    EXPECT_EQ(config.FindShelterAttackRuleSet(NameString("Night raids b")),
              &config.m_shelterAttackConfig.m_attackRules[1]);
    EXPECT_EQ(config.FindShelterAttackRuleSet(NameString("Night raids a")),
              &config.m_shelterAttackConfig.m_attackRules[0]);
    EXPECT_EQ(config.FindMajorEventDefinition(DravonMajorEventDefinition::kWinterOfTheCentury),
              &config.m_majorEventsDefinitions[1]);
    EXPECT_EQ(config.FindMajorEventDefinition(DravonMajorEventDefinition::kBanditsAttackStart),
              &config.m_majorEventsDefinitions[0]);

    const NameString unknown("Nobody's name");
    EXPECT_EQ(config.FindScenario(unknown), nullptr);
    EXPECT_EQ(config.FindTimeline(unknown), nullptr);
    EXPECT_EQ(config.FindDwellerSet(unknown), nullptr);
    EXPECT_EQ(config.FindShelterSetup(unknown), nullptr);
    EXPECT_EQ(config.FindShelterAttackRuleSet(unknown), nullptr);
    EXPECT_EQ(config.FindMajorEventDefinition(DravonMajorEventDefinition::kSummer), nullptr);
    // The empty name matches no filled record; names are compared exactly.
    EXPECT_EQ(config.FindScenario(NameString()), nullptr);
    EXPECT_EQ(config.FindScenario(NameString("hard winter a")), nullptr);

    // Reset empties the lists, so a name and an id that matched above now give null. An address
    // answered before a Reset points at a removed record and must not be used after it.
    config.Reset();
    EXPECT_EQ(config.FindScenario(NameString("Hard winter a")), nullptr);
    EXPECT_EQ(config.FindMajorEventDefinition(DravonMajorEventDefinition::kBanditsAttackStart), nullptr);
}

TEST(ScenariosConfigLabels, ASetUpPairIsLabelledByItsShelterSetUpAndDwellerSet)
{
    const RTTIClass::DisplayTextFunction label = DravonInitialSetupIdPair::GetStaticRTTIClass()->GetDisplayTextFunction();
    // The label is called through a plain function pointer, so the test has to stop here if the
    // class has none.
    ASSERT_NE(label, nullptr);
    DravonInitialSetupIdPair pair;
    // The tier is set although the expected text does not contain it, which shows that the label
    // leaves it out.
    pair.m_complicationTier = 3;
    pair.m_shelterSetupName = NameString("Bare cellar");
    pair.m_dwellerSetName = NameString("Three strangers");
    char buffer[64];
    label(RTTIObjectAddress(&pair), buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "Bare cellar :: Three strangers");

    // With both names empty the separator is still written, spaces included.
    pair = DravonInitialSetupIdPair();
    label(RTTIObjectAddress(&pair), buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, " :: ");

    pair.m_shelterSetupName = NameString("Bare cellar");
    // Six bytes hold five characters and the terminating zero, so the longer label is cut after
    // "Bare " and still ends as a valid string.
    char small[6];
    label(RTTIObjectAddress(&pair), small, sizeof(small));
    EXPECT_STREQ(small, "Bare ");
}

TEST(ScenariosConfigAttacks, SortingTheRulesOrdersEveryRuleSetsPowersStrongestFirst)
{
    DravonShelterAttackConfig config;
    FillAttackConfig(config);
    config.SortAllPowerRules();
    EXPECT_STREQ(config.GetClassName(), "DravonShelterAttackConfig");
    for (const DravonShelterAttackRuleSet& ruleSet : config.m_attackRules)
    {
        for (const ShelterAttackRule& rule : ruleSet.m_rules)
        {
            // Sorting must neither drop nor add a power, and slots 0 and 1 are read only once the
            // size is known to be two.
            ASSERT_EQ(rule.m_powerRules.Size(), 2);
            EXPECT_EQ(rule.m_powerRules[0].m_attackPower, 70u);
            EXPECT_EQ(rule.m_powerRules[1].m_attackPower, 30u);
        }
    }
}
} // namespace
