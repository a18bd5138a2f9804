/*
 * Guards the stored layout of the raid records, which saved data depends on. Shared fill helpers
 * give records known contents, and the checks then cover reading back from both forms, the exact
 * key lists, default values and rules written at older versions. The last test leaves storage
 * aside and checks the sorting of powers within a rule set. Expected numbers such as 3, 40 and 70
 * come from the fill helpers, so a change there must be matched here.
 */
#include "ShelterRecordFills.h"
#include "game/config/DravonGlobalStealTable.h"
#include "game/content/CatalogueRecordForms.h"

#include <gtest/gtest.h>

#include <cstring>

// The shelter-attack records: both stored forms, their keys in file order
// with the run-time state flagged, rules of older class versions, the order
// of power rules.
namespace
{
using namespace sheltertest;
using recordforms::FormCase;
using recordforms::KeyCase;
using recordforms::MakeFormCase;

// The first text of each case becomes part of a test name, so it must be unique and made of
// letters and digits. The two rule fills and the power fill are wrapped in lambdas, which also
// lets the power be given its value of 55.
std::vector<FormCase> ShelterAttackFormCases()
{
    return {
        MakeFormCase<DravonShelterAttackRuleSet>("RuleSet", [](DravonShelterAttackRuleSet& s) { FillAttackRuleSet(s); }),
        MakeFormCase<ShelterAttackRule>("Rule", [](ShelterAttackRule& r) { FillAttackRule(r); }),
        MakeFormCase<ShelterAttackPower>("Power", [](ShelterAttackPower& p) { FillAttackPower(p, 55); }),
        MakeFormCase<MaxStealableItemPair>("MaxStealableItemPair", &FillStealablePair),
        MakeFormCase<ShelterAttackLossData>("LossData", &FillLossData),
        MakeFormCase<ShelterAttackLossEntry>("LossEntry", &FillLossEntry),
    };
}

// Carries no state of its own; it exists so that each record type runs, and fails, as a separate
// test.
class ShelterAttackRecordForms : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(ShelterAttackRecordForms, AFilledRecordReadsBackEqualFromBothForms)
{
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(ShelterAttacks, ShelterAttackRecordForms, ::testing::ValuesIn(ShelterAttackFormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST(ShelterAttackRecordKeys, EachRecordHoldsItsKeysInFileOrder)
{
    // Each row gives a label, the class, its version and its keys in order. A suffix such as @3
    // marks a key that arrived with version 3, and #2 is the flag on the run-time state, here the
    // next attack day and whether the event occurred. Adding, moving or renaming a key therefore
    // has to be reflected in this table.
    const std::vector<KeyCase> cases = {
        {"RuleSet", DravonShelterAttackRuleSet::GetStaticRTTIClass(), 0, {"Name", "Rules#100000"}},
        {"Rule",
         ShelterAttackRule::GetStaticRTTIClass(),
         3,
         {"Valid from (Day)", "Valid to (Day)", "Min interval between attacks (Day)",
          "Max interval between attacks (Day)", "Enabled after event@3", "Valid from Day after Event@3",
          "Valid to Day after event@3", "Power rules#100000", "NextAttackOn#2", "WasEventOccured@3#2",
          "NoStealableItems@2", "MaxStealableItemCount@3"}},
        {"Power", ShelterAttackPower::GetStaticRTTIClass(), 0, {"Attack power"}},
        {"MaxStealableItemPair", MaxStealableItemPair::GetStaticRTTIClass(), 0, {"Name", "MaxCount"}},
        {"LossData", ShelterAttackLossData::GetStaticRTTIClass(), 0, {"Defense Result", "Loss Entries#500000"}},
        {"LossEntry", ShelterAttackLossEntry::GetStaticRTTIClass(), 0, {"StolenItemsValue", "Wounds#500000"}},
        {"StealTable", DravonGlobalStealTable::GetStaticRTTIClass(), 0, {"Stolen Items Definitions#100000"}},
        {"StolenItem", DravonStolenItemDefinition::GetStaticRTTIClass(), 0, {"Name", "Priority"}},
    };
    for (const KeyCase& testCase : cases)
        recordforms::ExpectKeys(testCase);
}

TEST(ShelterAttackRecordDefaults, FreshRecordsHoldTheirStartValues)
{
    const ShelterAttackRule rule;
    EXPECT_EQ(rule.m_validFromDay, 0u);
    // With a start of 0, a rule whose days are not set spans day 0 to day 1024 instead of being
    // closed from the beginning.
    EXPECT_EQ(rule.m_validToDay, 1024u);
    EXPECT_TRUE(rule.m_enabledAfterEvent.IsEmpty());
    EXPECT_FALSE(rule.m_wasEventOccured);
    EXPECT_EQ(MaxStealableItemPair().m_maxCount, -1) << "no cap unless the data sets one";
    EXPECT_EQ(ShelterAttackLossEntry().m_stolenItemsValue, 0.0f);
}

TEST(ShelterAttackRuleVersions, OlderRulesKeepTheLaterKeysAtTheirDefaults)
{
    // One filled rule serves as the source for both versions, so the rows differ only in which
    // keys get written.
    ShelterAttackRule written;
    FillAttackRule(written);

    struct Row
    {
        u32 version;
        bool hasNoStealableItems;
    };
    // NoStealableItems came with version 2 and the event keys and item caps with version 3.
    // Version 1 thus lacks all of them, while version 2 lacks only the latter group.
    for (const Row row : {Row{1, false}, Row{2, true}})
    {
        SCOPED_TRACE(row.version);
        // A new record for each row, so nothing read at version 1 can be mistaken for data read at
        // version 2.
        ShelterAttackRule read;
        recordforms::ReadAsWrittenAtVersion(written, row.version, read);
        // These checks prove something only while FillAttackRule gives the fields values other
        // than their defaults.
        EXPECT_TRUE(read.m_enabledAfterEvent.IsEmpty());
        EXPECT_EQ(read.m_validFromDayAfterEvent, 0u);
        EXPECT_EQ(read.m_validToDayAfterEvent, 0u);
        EXPECT_FALSE(read.m_wasEventOccured);
        EXPECT_TRUE(read.m_maxStealableItemCount.IsEmpty());
        EXPECT_EQ(read.m_noStealableItems.Size(), row.hasNoStealableItems ? 1 : 0);
        // The keys of every version.
        EXPECT_EQ(read.m_validFromDay, 3u);
        EXPECT_EQ(read.m_validToDay, 40u);
        // Run-time state is stored in old versions too, so a planned attack day survives the
        // reading of an older rule.
        EXPECT_EQ(read.m_nextAttackOn, 9u);
        EXPECT_EQ(read.m_maxIntervalBetweenAttacks, 5);
        EXPECT_EQ(read.m_powerRules.Size(), 2);
    }
}

TEST(ShelterAttackRuleSetSort, EveryRuleOrdersItsPowersStrongestFirst)
{
    DravonShelterAttackRuleSet ruleSet;
    FillAttackRuleSet(ruleSet);
    ShelterAttackRule& mixed = ruleSet.m_rules[0];
    mixed.m_powerRules.Free();
    // The input has a duplicate, a zero and no initial order. Sorting must give 80, 45, 10, 10, 0:
    // both tens are kept and the zero is not dropped.
    for (u32 power : {10u, 80u, 10u, 0u, 45u})
        FillAttackPower(mixed.m_powerRules[mixed.m_powerRules.Grow(1, true)], power);
    // Growing the rule list may move its elements, so the reference `mixed` is not used from here
    // on.
    ruleSet.m_rules[ruleSet.m_rules.Grow(1, true)] = ShelterAttackRule(); // a rule without powers

    ruleSet.SortPowerRules();

    std::vector<u32> powers;
    for (const ShelterAttackPower& power : ruleSet.m_rules[0].m_powerRules)
        powers.push_back(power.m_attackPower);
    EXPECT_EQ(powers, (std::vector<u32>{80, 45, 10, 10, 0}));
    // The second rule keeps its filled powers, and finding 70 in front shows that sorting goes
    // beyond the first rule.
    EXPECT_EQ(ruleSet.m_rules[1].m_powerRules[0].m_attackPower, 70u);
    // A rule with no powers must pass through the sort and stay empty.
    EXPECT_TRUE(ruleSet.m_rules[2].m_powerRules.IsEmpty());
}

} // namespace
