/*
 * Each test sets up a raid by hand (one rule with its power, loss rows, stock, dwellers), then
 * calls ComputeDefence or ResolveAttack directly instead of going through a morning. The defence
 * minus the power picks the nearest loss row; an entry of that row then gives the wounds and the
 * budget for stealing, and the diary records the outcome. Attack() has to run before the raid is
 * resolved, because it points the system's rule and power indices at the new rule. Random outcomes
 * are checked by comparing generator states, by searching for a fitting seed, or by limits that
 * must hold over many seeds.
 */
#include "ShelterAttackFixture.h"
#include "game/story/entries/DravonDiaryChildEntries.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"

#include <limits>
#include <ostream>

// A raid resolved: the defence of the adults at home with their weapons and
// ammunition, the loss row it picks, the wounds, what the raiders steal, the
// warnings and the diary's entries.
namespace
{
using namespace shelterattacktest;

// Steps the generator's recurrence by hand, so that comparing the result with the seed read after
// a call shows exactly how many draws the call took. The unsigned arithmetic wraps at 32 bits, as
// the recurrence needs; 0 draws give the state back unchanged.
u32 LcgStateAfter(u32 state, int draws)
{
    for (int i = 0; i < draws; ++i)
        state = state * 214013u + 2531011u;
    return state;
}

// Helpers shared by the tests below and by the parameterised loss row suite, which derives from
// this class.
class ShelterAttackResolution : public Raid
{
protected:
    // One rule, due and attacking with `power`, and the attack's indices.
    ShelterAttackRule& Attack(u32 power)
    {
        // The window of days 0 to 100 holds today, and the equal intervals let the planning after
        // the raid do without a random draw. Tests that count draws rely on that.
        ShelterAttackRule& rule = AddRule(0, 100, 3, 3, {power});
        // Index 0 is the new rule only when no other was added before it, so a test calls this
        // once, on an empty rule list.
        Raids().m_ruleIndex = 0;
        Raids().m_powerIndex = 0;
        return rule;
    }
    // Limits how many pieces of one item a raid may take. A maxCount of 0 forbids the item
    // altogether, which is not the same as having no cap.
    static void Cap(ShelterAttackRule& rule, const char* name, i32 maxCount)
    {
        MaxStealableItemPair& pair = rule.m_maxStealableItemCount[rule.m_maxStealableItemCount.Grow(1, true)];
        pair.m_name = NameString(name);
        pair.m_maxCount = maxCount;
    }
    static void Fill(std::initializer_list<std::pair<const char*, i32>> stacks)
    {
        // A failed ASSERT leaves only this helper, with the remaining stacks not added; the
        // calling test goes on.
        for (const auto& [name, count] : stacks)
            ASSERT_GE(Stock().AddItems(NameString(name), count), 0) << name;
    }
    static void EmptyStock()
    {
        // Takes the first stack until none is left. The loop ends only because a count of -1
        // removes a whole stack and so shortens the list.
        while (!Stock().GetElements().IsEmpty())
            Stock().RemoveItemsAt(0, -1, false);
    }
    static i32 Count(const char* name) { return Stock().GetItemCount(NameString(name)); }
    // Gives the entry only when there is exactly one. None and several both give null, so a test
    // that gets a pointer has also shown that the raid was recorded once.
    static const DravonDiaryEntryShelterAttacked* AttackEntry()
    {
        DynarraySafe<const DravonDiaryEntry*> entries;
        GetDravonDiary().GetEntriesOfClass(entries, DravonDiaryEntryShelterAttacked::kRTTIClassName);
        return entries.Size() == 1 ? static_cast<const DravonDiaryEntryShelterAttacked*>(entries[0])
                                   : nullptr;
    }
};

// Two guards (one a better shot), a sleeper and a dozer; a kid is no
// defender. Three rounds, two needed by each rifleman, three rifles and a
// knife.
TEST_F(ShelterAttackResolution, GuardsThenSleepersTakeTheWeaponsAndShareTheAmmunition)
{
    GetDravonMainParams().m_defenseWeapons.Add(NameString("Rifle"));
    GetDravonMainParams().m_defenseMeleeWeapons.Add(NameString("Knife"));
    Fill({{"Ammo", 3}, {"Rifle", 3}, {"Knife", 1}});
    daybegintest::MorningCharacter& kid = AddKid("Pia", DravonItemEntity::kNightJobGuard);
    // The sleeper joins before the guards, so arming people in the order they were added would
    // give him a rifle and change the sum below.
    AddDefender("Sleeper", 0);
    AddDefender("Guard", DravonItemEntity::kNightJobGuard);
    AddDefender("Marksman", DravonItemEntity::kNightJobWeaponGuard, 2.0f);
    AddDefender("Dozer", -1);
    DefenceLevels& levels = AddDefendedHome(5.0f);
    Attack(8);
    AddLossRow(2, {{0.0f, {}}});
    // Compared by address below, so it is taken from the last row added. Row 2 lies only one off
    // the expected result and shows that the exact match is preferred.
    const ShelterAttackLossData& exact = AddLossRow(3, {{0.0f, {}}});
    // Read after the set-up and right before the call, so that only the draws of the defence are
    // counted.
    const u32 lcg = ReadRandomLCGSeed();

    const ShelterAttackLossData* row = Raids().ComputeDefence();

    // Guard: rifle, 2 rounds, (10 + 20) = 30. Marksman: rifle, the last
    // round, (10 + 20) x 2 = 60. Sleeper: no round left, so the knife,
    // (5 + 20) x 0.5 = 12.5. Dozer: nothing left, 20 x 0.5 = 10.
    ASSERT_EQ(levels.m_solvedValues.size(), 2u);
    // The shares add up to 30 + 60 + 12.5 + 10 = 112.5 on top of the home's 5, so the first solve
    // sees 117.5.
    EXPECT_FLOAT_EQ(levels.m_solvedValues[0], 5.0f + 112.5f);
    EXPECT_FLOAT_EQ(levels.m_solvedValues[1], 5.0f) << "the home's value is put back";
    EXPECT_FLOAT_EQ(m_home->GetParameterValue(NameString("Defense")), 5.0f);
    EXPECT_EQ(Raids().m_loss, 3.0f) << "level 11 against power 8";
    EXPECT_EQ(row, &exact);
    // The knife counts as a weapon: guard, marksman and sleeper make three, and the dozer is the
    // one without.
    EXPECT_EQ(Raids().m_peopleWithWeapons, 3);
    EXPECT_EQ(Raids().m_peopleWithNoWeapons, 1);
    EXPECT_EQ(Raids().m_ammoLoss, 3);
    ASSERT_EQ(Raids().m_usedItems.Size(), 1);
    EXPECT_TRUE(Raids().m_usedItems[0].m_name == NameString("Ammo"));
    EXPECT_EQ(Raids().m_usedItems[0].m_index, -1);
    EXPECT_EQ(Raids().m_usedItems[0].m_count, 3u);
    EXPECT_EQ(Count("Ammo"), 0);
    EXPECT_EQ(Count("Rifle"), 3) << "weapons are not used up";
    EXPECT_EQ(ReadRandomLCGSeed(), LcgStateAfter(lcg, 4)) << "one draw per defender";
    for (const std::string& call : RecorderOf(kid).m_calls)
        EXPECT_NE(call, "209") << "a kid is not asked for a night duty";
}

// Two rifles but no round in stock: the guard has to be counted as unarmed, and no ammunition is
// lost.
TEST_F(ShelterAttackResolution, AFirearmOnlyCountsWhileAmmunitionIsLeft)
{
    GetDravonMainParams().m_defenseWeapons.Add(NameString("Rifle"));
    Fill({{"Rifle", 2}});
    AddDefender("Guard", DravonItemEntity::kNightJobGuard);
    Attack(0);

    Raids().ComputeDefence();

    EXPECT_EQ(Raids().m_peopleWithWeapons, 0);
    EXPECT_EQ(Raids().m_peopleWithNoWeapons, 1);
    EXPECT_EQ(Raids().m_ammoLoss, 0);
}

// The loss rows to add, the raid's power, and the index (not the result value) of the row that
// should be picked. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct RowCase
{
    const char* name;
    std::vector<i32> rows;
    u32 power;
    // -1: no row.
    i32 expectedRow;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one the fixture already has.
class ShelterAttackLossRows : public ShelterAttackResolution, public ::testing::WithParamInterface<RowCase>
{
};

// No home and no defenders: the defence result is minus the power.
TEST_P(ShelterAttackLossRows, PicksTheNearestRow)
{
    // The rows go in as listed, so expectedRow can be used as an index and a tie is settled by the
    // listed order.
    for (const i32 result : GetParam().rows)
        AddLossRow(result, {{0.0f, {}}});
    Attack(GetParam().power);

    const ShelterAttackLossData* row = Raids().ComputeDefence();

    const DynarraySafe<ShelterAttackLossData>& rows = AttackConfig().m_lossRules;
    if (GetParam().expectedRow < 0)
        EXPECT_EQ(row, nullptr);
    else
        EXPECT_EQ(row, &rows[GetParam().expectedRow]);
}

// With power 5 the result is -5: row 5 is 10 away, -6 and -4 are both 1 away, and the first of
// these, index 1, wins. The largest power gives -4294967295, which is nearer to the lowest i32
// than to 0; cut to 32 bits it would become 1 and pick row 0.
INSTANTIATE_TEST_SUITE_P(Rows, ShelterAttackLossRows,
                         ::testing::Values(RowCase{"TiesGoToTheFirst", {-2, 2}, 0, 0},
                                           RowCase{"AnExactMatchWins", {-2, 2, 0}, 0, 2},
                                           RowCase{"NearestBelowAndAbove", {5, -6, -4}, 5, 1},
                                           RowCase{"NoRows", {}, 3, -1},
                                           // The result is taken wide: a huge power is no small one.
                                           RowCase{"HugePowerIsTheLowestResult",
                                                   {0, std::numeric_limits<i32>::min()},
                                                   std::numeric_limits<u32>::max(),
                                                   1}),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// A seed whose second draw is odd: with one loss entry (the first draw)
// the wounds start at dweller 1 of 2.
void SeedWoundsFromTheSecondDweller()
{
    for (u32 z = 1;; ++z)
    {
        SeedRandomMWC(z, 777u);
        (void)RandomMWC();
        if (RandomMWC() % 2 == 1)
        {
            // Seeding again with the same values takes back the two trial draws, so the raid meets
            // them as its own first and second.
            SeedRandomMWC(z, 777u);
            return;
        }
    }
}

TEST_F(ShelterAttackResolution, TheLargestWoundsGoOneEachFromARandomDwellerOn)
{
    daybegintest::MorningCharacter& first = AddDefender("Ann", 0);
    daybegintest::MorningCharacter& second = AddDefender("Bo", 0);
    SimpleGUID firstGuid;
    firstGuid.m_bytes[0] = 1;
    SimpleGUID secondGuid;
    secondGuid.m_bytes[0] = 2;
    first.SetGUID(firstGuid);
    second.SetGUID(secondGuid);
    // An old wound shows that the raid's wounds are added to what is there: 4 + 10 = 14.
    first.SetParameterValue(NameString("Wounded"), 4.0f);
    Attack(0);
    // As the only row it is the nearest one whatever the defence comes to. The wounds are listed
    // out of order to show that they are dealt as 20, 10, 5.
    AddLossRow(0, {{0.0f, {5.0f, 20.0f, 10.0f}}});
    // Must come right before the raid, since any draw in between would shift the one that chooses
    // the first dweller.
    SeedWoundsFromTheSecondDweller();

    Raids().ResolveAttack();

    EXPECT_FLOAT_EQ(second.GetParameterValue(NameString("Wounded")), 20.0f);
    EXPECT_FLOAT_EQ(first.GetParameterValue(NameString("Wounded")), 14.0f);
    EXPECT_FLOAT_EQ(Raids().m_woundsTotal, 30.0f) << "the third wound finds no dweller";
    ASSERT_EQ(Raids().m_woundedDwellers.Size(), 2);
    EXPECT_EQ(Raids().m_woundedDwellers[0].m_bytes[0], 2);
    EXPECT_EQ(Raids().m_woundedDwellers[1].m_bytes[0], 1);
    const DravonDiaryEntryShelterAttacked* entry = AttackEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->m_woundsTotal, 30.0f);
    EXPECT_EQ(entry->m_woundedDwellers.Size(), 2);
}

// Budget 7.5 by priority: "Meds" banned, "Parts" forbidden by a cap of 0,
// "Food" capped at 2 pieces, then "Water" until 0.5 is left, which buys
// nothing: the random phase ends at its first pick.
TEST_F(ShelterAttackResolution, StealingByPriorityKeepsToBansAndCaps)
{
    Fill({{"Food", 5}, {"Water", 5}, {"Meds", 2}, {"Parts", 4}});
    // The banned and the forbidden item have the highest priorities, so they would be taken first
    // if the checks were missing.
    AddStealable("Meds", 30);
    AddStealable("Parts", 20);
    AddStealable("Food", 10);
    AddStealable("Water", 5);
    ShelterAttackRule& rule = Attack(0);
    rule.m_noStealableItems.Add(NameString("Meds"));
    Cap(rule, "Parts", 0);
    Cap(rule, "Food", 2);
    // A Food is worth 2 and a Water 1: two Food leave 3.5 of the 7.5, three Water leave 0.5, and 7
    // is stolen in all.
    AddLossRow(0, {{7.5f, {}}});
    // The loss entry and the random phase's one pick; no dweller, no
    // wound draw; the rule's planning draws nothing.
    const std::pair<u32, u32> expectedState = MWCStateAfter(2);

    Raids().ResolveAttack();

    EXPECT_EQ(StolenCount("Food"), 2u);
    EXPECT_EQ(StolenCount("Water"), 3u);
    EXPECT_EQ(StolenCount("Meds"), 0u);
    EXPECT_EQ(StolenCount("Parts"), 0u);
    EXPECT_FLOAT_EQ(Raids().m_realStealLoss, 7.0f);
    EXPECT_EQ(Count("Food"), 3);
    EXPECT_EQ(Count("Water"), 2);
    EXPECT_EQ(MWCState(), expectedState);
    const DravonDiaryEntryShelterAttacked* entry = AttackEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_items.Size(), 2);
    EXPECT_FLOAT_EQ(entry->m_realStealLoss, 7.0f);
}

// No item is given a priority here, so whatever is stolen comes from the random phase. Which items
// go depends on the seed, so the test checks limits over 40 seeds.
TEST_F(ShelterAttackResolution, StealingAtRandomNeverBreaksACapABanOrTheBudget)
{
    ShelterAttackRule& rule = Attack(0);
    rule.m_noStealableItems.Add(NameString("Meds"));
    Cap(rule, "Parts", 0);
    Cap(rule, "Food", 1);
    Cap(rule, "Water", 3);
    AddLossRow(0, {{6.0f, {}}});
    u32 stolenSomething = 0;
    for (u32 seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        EmptyStock();
        Fill({{"Food", 6}, {"Parts", 5}, {"Meds", 3}, {"Junk", 4}, {"Water", 10}, {"Gold", 1}});
        // Cleared by hand, because ResolveAttack is called directly and the morning's reset of the
        // last raid does not run.
        Raids().m_stolenItems.Clear();
        Raids().m_realStealLoss = 0.0f;
        SeedRandomMWC(seed, seed * 7919u);

        Raids().ResolveAttack();

        EXPECT_LE(StolenCount("Food"), 1u);
        EXPECT_LE(StolenCount("Water"), 3u);
        EXPECT_EQ(StolenCount("Parts") + StolenCount("Meds") + StolenCount("Junk") + StolenCount("Gold"), 0u);
        const float value = 2.0f * StolenCount("Food") + StolenCount("Water");
        EXPECT_FLOAT_EQ(Raids().m_realStealLoss, value);
        EXPECT_LE(value, 6.0f);
        EXPECT_EQ(Count("Food"), 6 - static_cast<i32>(StolenCount("Food")));
        EXPECT_EQ(Count("Water"), 10 - static_cast<i32>(StolenCount("Water")));
        stolenSomething += Raids().m_stolenItems.IsEmpty() ? 0 : 1;
    }
    // The limits above would also hold if nothing were ever stolen, so at least one seed must
    // produce a theft.
    EXPECT_GT(stolenSomething, 0u);
}

TEST_F(ShelterAttackResolution, ANothingBudgetStealsNothingAndDrawsNoPick)
{
    Fill({{"Food", 5}});
    AddStealable("Food", 1);
    Attack(0);
    AddLossRow(0, {{0.0f, {}}});
    // The loss entry costs a draw even when the row has just one; a random pick would make it two.
    const std::pair<u32, u32> expectedState = MWCStateAfter(1);

    Raids().ResolveAttack();

    EXPECT_TRUE(Raids().m_stolenItems.IsEmpty());
    EXPECT_EQ(Count("Food"), 5);
    EXPECT_EQ(MWCState(), expectedState) << "only the loss entry was drawn";
}

TEST_F(ShelterAttackResolution, ARowWithoutEntriesWarnsAndEndsTheAttack)
{
    // Day 42 is a marker: planning would replace it with tomorrow, day 11.
    Attack(0).m_nextAttackOn = 42;
    AddLossRow(0, {});

    Raids().ResolveAttack();

    bool warned = false;
    for (const LogCapture::Line& line : m_capture.Lines())
    {
        // The text has to match the logged line letter for letter, its spelling included.
        if (line.text.find("Attemping to attack shelter but no LossEntries specified") != std::string::npos)
        {
            warned = true;
            EXPECT_EQ(line.severity, 3);
            EXPECT_EQ(line.channel, 0);
        }
    }
    EXPECT_TRUE(warned);
    EXPECT_EQ(Raids().GetLastAttackDay(), kToday);
    EXPECT_EQ(Raids().GetAttackRules()[0].m_nextAttackOn, 42u) << "nothing planned";
    EXPECT_EQ(AttackEntry(), nullptr);
}

TEST_F(ShelterAttackResolution, NoLossRowsPlanTheNextAttackAndRecordNothing)
{
    // Unlike a row without entries, a missing row still lets the next attack be planned: equal
    // intervals inside the window mean tomorrow.
    Attack(0).m_nextAttackOn = kToday;

    Raids().ResolveAttack();

    EXPECT_EQ(Raids().GetAttackRules()[0].m_nextAttackOn, kToday + 1);
    EXPECT_EQ(AttackEntry(), nullptr);
}

TEST_F(ShelterAttackResolution, AnAttackOutsideTheRulesIsRefused)
{
    // An accepted raid would leave traces: a budget to steal Food with, a wound for Ann and a
    // diary entry.
    AddLossRow(0, {{5.0f, {10.0f}}});
    Fill({{"Food", 3}});
    AddDefender("Ann", 0);
    Attack(0);
    // With one rule of one power, index 1 is just past the end and -1 just before the start, tried
    // for the rule and then for the power.
    for (const std::pair<i32, i32> indices : {std::pair<i32, i32>{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    {
        Raids().m_ruleIndex = indices.first;
        Raids().m_powerIndex = indices.second;

        Raids().ResolveAttack();

        EXPECT_EQ(Raids().ComputeDefence(), nullptr);
        // Without a valid rule there are no bans and no caps, and -1 stands for no cap.
        EXPECT_TRUE(Raids().CanBeStolen(NameString("Food")));
        EXPECT_EQ(Raids().GetMaxStealableCount(NameString("Food")), -1);
    }
    EXPECT_EQ(Count("Food"), 3);
    EXPECT_EQ(AttackEntry(), nullptr);
    EXPECT_TRUE(m_capture.Contains("[ERROR] [DravonShelterAttackSystem]"));
}

// A kid alone at home: nobody defends, the home's own defence beats the
// power by 4.
TEST_F(ShelterAttackResolution, AChildAloneIsRecordedAndAWellFoughtRaidUnlocksTheAchievement)
{
    daybegintest::MorningCharacter& kid = AddKid("Pia", 0);
    SimpleGUID kidGuid;
    kidGuid.m_bytes[0] = 9;
    kid.SetGUID(kidGuid);
    AddDefendedHome(50.0f);
    Attack(1);
    // The home's 50 gives level 5, and 5 - 1 = 4 matches this row exactly.
    AddLossRow(4, {{0.0f, {}}});

    Raids().ResolveAttack();

    EXPECT_EQ(Raids().m_loss, 4.0f);
    EXPECT_TRUE(m_capture.Contains("AVOID_THE_WORST"));
    const DravonDiaryEntryShelterAttacked* entry = AttackEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_loss, 4.0f);
    EXPECT_EQ(entry->m_attackPower, 1u);
    // Pia is at home, yet the entry says nobody is: it goes by the adults who could defend.
    EXPECT_TRUE(entry->IsNobodyAtHome());
    ASSERT_EQ(entry->m_usedAmmo.Size(), 1);
    EXPECT_EQ(entry->m_usedAmmo[0].m_count, 0u);
    DynarraySafe<const DravonDiaryEntry*> alone;
    GetDravonDiary().GetEntriesOfClass(alone, DravonDiaryEntryShelterAttackedWithChildAlone::kRTTIClassName);
    ASSERT_EQ(alone.Size(), 1);
    EXPECT_EQ(alone[0]->m_dwellerGuid.m_bytes[0], 9);
}

// The counterpart of the test above: one adult beside the kid is enough to keep the second diary
// entry out.
TEST_F(ShelterAttackResolution, AChildWithAnAdultIsNoChildAlone)
{
    AddKid("Pia", 0);
    AddDefender("Ann", 0);
    Attack(30);
    AddLossRow(0, {{0.0f, {}}});

    Raids().ResolveAttack();

    EXPECT_NE(AttackEntry(), nullptr);
    EXPECT_EQ(DiaryCount(DravonDiaryEntryShelterAttackedWithChildAlone::kRTTIClassName), 0);
    EXPECT_FALSE(m_capture.Contains("AVOID_THE_WORST"));
}
} // namespace
