/*
 * The tests plan raids and run mornings around a fixed today, day 10, and read the result from the
 * rules, the diary and the log. Planning is checked against random numbers peeked beforehand, so
 * the expected days hold for any seed. A morning applies event windows, lets at most one due rule
 * attack and then plans the rules again. The current day is shared global state that also dates
 * diary entries, so tests set it back to add an old event and must restore it before calling the
 * system.
 */
#include "ShelterAttackFixture.h"
#include "game/flow/profile/DravonSavedGamesProfileData.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"

#include <functional>
#include <limits>
#include <ostream>
#include <tuple>

// Planning the raids: the next attack day of every kind of rule, the story
// windows, the second episode's quiet days, which rule attacks when two are
// due, the run's rule set, and the system's saved form.
namespace
{
using namespace shelterattacktest;

constexpr u32 kLastDay = std::numeric_limits<u32>::max();
constexpr i32 kMaxInterval = std::numeric_limits<i32>::max();
constexpr i32 kMinInterval = std::numeric_limits<i32>::min();

// One rule's window and intervals, the day it held before planning, and the expected day as a
// function of the draws. The expectation is 64 bits wide, so a planned day that wrapped would not
// match it by accident.
struct ScheduleCase
{
    const char* name;
    u32 from;
    u32 to;
    i32 minInterval;
    i32 maxInterval;
    u32 previousNext;
    // The next attack day, from the first two draws the planning may take.
    std::function<u64(u32 first, u32 second)> expected;
};

void PrintTo(const ScheduleCase& c, std::ostream* os)
{
    *os << c.name;
}

// D is 10 in every case.
std::vector<ScheduleCase> ScheduleCases()
{
    // Inside the window, intervals 2 to 4 give today + 2 + a % 3, so day 12, 13 or 14. Ahead of
    // it, the first draw sets an interval and the second a day within it: a = 4 gives 3, b = 5
    // gives 5 % 3 = 2, so day 22. For the widest intervals the spread is 2^32, which would be 0 in
    // 32 bits and no valid divisor; a first draw of 0 lands far in the past and is raised to day
    // 11.
    return {
        {"OneDayWindowToday", 10, 10, 2, 4, 0, [](u32, u32) { return 10u; }},
        {"OneDayWindowAhead", 15, 15, 2, 4, 0, [](u32, u32) { return 15u; }},
        {"WindowOverKeepsItsDay", 1, 9, 2, 4, 7, [](u32, u32) { return 7u; }},
        {"EqualIntervalsInsideMeanTomorrow", 0, 100, 3, 3, 0, [](u32, u32) { return 11u; }},
        {"ReversedIntervalsKeepTheDay", 0, 100, 4, 2, 42, [](u32, u32) { return 42u; }},
        {"InsideDrawsTheInterval", 0, 100, 2, 4, 0, [](u32 a, u32) { return 10u + 2u + a % 3u; }},
        {"AheadDrawsWithinTheInterval", 20, 40, 2, 4, 0,
         [](u32 a, u32 b) { return 20u + b % (2u + a % 3u); }},
        {"AheadWithoutSpreadNorIntervalsStartsOnTheFirstDay", 20, 40, 0, 0, 0, [](u32, u32) { return 20u; }},
        {"AheadWithoutSpreadUsesThePreviousValue", 20, 40, 5, 5, 7, [](u32 a, u32) { return 20u + a % 7u; }},
        {"AheadWithoutSpreadFallsBackToTheMaximum", 20, 40, 5, 5, 0, [](u32 a, u32) { return 20u + a % 5u; }},
        // Extreme data: the spread and its + 1 need 64 bits.
        {"WidestIntervalsNeverSetThePast", 0, 100, kMinInterval, kMaxInterval, 0,
         [](u32 a, u32)
         { return static_cast<u64>(std::max<i64>(11, 10 + static_cast<i64>(kMinInterval) + a)); }},
        {"NegativeIntervalsMeanTomorrow", 0, 100, -5, -1, 0, [](u32, u32) { return 11u; }},
        {"FarWindowStaysWithinTheDays", kLastDay - 1, kLastDay, 0, kMaxInterval, 0,
         [](u32 a, u32 b)
         {
             // The largest interval + 1 is 2^31, which does not fit an i32, hence the widening
             // before the addition.
             const u64 interval = a % (static_cast<u64>(kMaxInterval) + 1);
             // An interval of 0 cannot be a divisor, so the maximum takes its place.
             const u64 range = interval > 0 ? interval : kMaxInterval;
             // The window starts one day before the last, so nearly any offset would pass the end
             // of u32; the sum is formed in 64 bits and then held at the last day.
             return std::min<u64>(kLastDay, static_cast<u64>(kLastDay - 1) + b % range);
         }},
    };
}

class ShelterAttackScheduling : public Raid, public ::testing::WithParamInterface<ScheduleCase>
{
};

TEST_P(ShelterAttackScheduling, SetsTheNextAttackDay)
{
    const ScheduleCase& c = GetParam();
    ShelterAttackRule& rule = AddRule(c.from, c.to, c.minInterval, c.maxInterval);
    // The old day matters: a window that is over or reversed intervals keep it, and a window ahead
    // with equal intervals uses it as the range of the draw.
    rule.m_nextAttackOn = c.previousNext;
    // Peeked before the call, so that these are the numbers the planning will take next.
    const std::vector<u32> draws = PeekMWC(2);

    Raids().ScheduleNextAttacks();

    EXPECT_EQ(Raids().GetAttackRules()[0].m_nextAttackOn, c.expected(draws[0], draws[1]));
}

INSTANTIATE_TEST_SUITE_P(Rules, ShelterAttackScheduling, ::testing::ValuesIn(ScheduleCases()),
                         [](const ::testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

TEST_F(Raid, SchedulingLogsTheDayAndPassesOverRulesWaitingForTheirEvent)
{
    ShelterAttackRule& waiting = AddRule(0, 100, 3, 3);
    waiting.m_enabledAfterEvent.m_eventGroupId = NameString("Siege");
    waiting.m_enabledAfterEvent.m_eventId = NameString("GatesFell");
    // Day 5 is already past and the window is open, so a rule that did not wait for its event
    // would be moved to day 11.
    waiting.m_nextAttackOn = 5;

    Raids().ScheduleNextAttacks();

    EXPECT_EQ(Raids().GetAttackRules()[0].m_nextAttackOn, 5u);
    // Counted rather than searched for: the day is logged once per planning, even when no rule
    // gets a new day.
    int dayLines = 0;
    for (const LogCapture::Line& line : m_capture.Lines())
    {
        if (line.text == "DAY: 10")
        {
            ++dayLines;
            EXPECT_EQ(line.severity, 0);
            EXPECT_EQ(line.channel, 0);
        }
    }
    EXPECT_EQ(dayLines, 1);
}

// An event three days ago, a window of days 1 to 10 after it.
TEST_F(Raid, AnEventWindowIsClippedOnceAndNeverEndsBeforeTomorrow)
{
    // The diary dates an entry with the current day, so the day is set back to 7 for the event and
    // restored right after.
    GetDravonGlobalState().m_currentDay = 7;
    GetDravonDiary().AddQuestEntry(nullptr, NameString("Siege"), NameString("GatesFell"), 0);
    GetDravonGlobalState().m_currentDay = kToday;
    // The first rule's window becomes 7 + 1 = 8 to 7 + 10 = 17. The second would end on 7 + 1 = 8,
    // before today, and is held at tomorrow, day 11.
    for (const u32 toAfter : {10u, 1u})
    {
        // Without powers neither rule can attack, so the morning only clips and plans.
        ShelterAttackRule& rule = AddRule(0, 1024, 3, 3, {});
        rule.m_enabledAfterEvent.m_eventGroupId = NameString("Siege");
        rule.m_enabledAfterEvent.m_eventId = NameString("GatesFell");
        rule.m_validFromDayAfterEvent = 1;
        rule.m_validToDayAfterEvent = toAfter;
    }

    Raids().OnDayBegin();

    const ShelterAttackRule& clipped = Raids().GetAttackRules()[0];
    EXPECT_EQ(clipped.m_validFromDay, 8u);
    EXPECT_EQ(clipped.m_validToDay, 17u);
    EXPECT_TRUE(clipped.m_wasEventOccured);
    EXPECT_EQ(clipped.m_nextAttackOn, 11u) << "rescheduled with the new window";
    const ShelterAttackRule& ended = Raids().GetAttackRules()[1];
    EXPECT_EQ(ended.m_validFromDay, 8u);
    EXPECT_EQ(ended.m_validToDay, kToday + 1) << "the window would have ended on day 8";

    // Applied once: a window widened again stays as it is.
    Raids().GetAttackRules()[0].m_validToDay = 500;
    // A second clipping would bring the end back to day 17; the flag set by the first one prevents
    // it.
    Raids().OnDayBegin();
    EXPECT_EQ(Raids().GetAttackRules()[0].m_validToDay, 500u);
}

TEST_F(Raid, AnEventWindowFarOffIsHeldAtTheLastDay)
{
    GetDravonDiary().AddQuestEntry(nullptr, NameString("Siege"), NameString("GatesFell"), 0);
    ShelterAttackRule& rule = AddRule(0, kLastDay, 3, 3, {});
    rule.m_enabledAfterEvent.m_eventGroupId = NameString("Siege");
    rule.m_enabledAfterEvent.m_eventId = NameString("GatesFell");
    // The event is on day 10, and 10 plus the largest u32 would wrap to day 9.
    rule.m_validFromDayAfterEvent = kLastDay;
    rule.m_validToDayAfterEvent = kLastDay;

    Raids().OnDayBegin();

    EXPECT_EQ(Raids().GetAttackRules()[0].m_validFromDay, kLastDay) << "not wrapped round to an early day";
    EXPECT_EQ(Raids().GetAttackRules()[0].m_validToDay, kLastDay);
}

// Diary entries with their age in days, and whether a raid may still happen with them in the
// diary.
struct StoryCase
{
    const char* name;
    // (group, id, days ago) entries of the diary.
    std::vector<std::tuple<const char*, const char*, u32>> events;
    bool raidsAllowed;
};

void PrintTo(const StoryCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShelterAttackStoryQuiet : public Raid, public ::testing::WithParamInterface<StoryCase>
{
};

TEST_P(ShelterAttackStoryQuiet, SuppressesRaidsAroundTheClimax)
{
    // Each entry is added on its own day by moving the current day back. Today must be restored
    // before the rules are selected, as their windows and the age of the events are measured from
    // it.
    for (const auto& [group, id, daysAgo] : GetParam().events)
    {
        GetDravonGlobalState().m_currentDay = kToday - daysAgo;
        GetDravonDiary().AddQuestEntry(nullptr, NameString(group), NameString(id), 0);
    }
    GetDravonGlobalState().m_currentDay = kToday;
    AddRule(0, 100, 3, 3);
    // Starts tomorrow, so it must be missing from the list even when raids are allowed. That is
    // why the expected size is 1 and not 2.
    AddRule(11, 100, 3, 3); // not yet valid

    Dynarray<i32> valid;
    Raids().SelectValidRules(valid);

    // The list holds indices into the attack rules, not the rules themselves.
    ASSERT_EQ(valid.Size(), GetParam().raidsAllowed ? 1 : 0);
    if (GetParam().raidsAllowed)
        EXPECT_EQ(valid[0], 0);
}

// The brewery and the climax are event groups; the two announcements are ids within the brewery's
// group.
constexpr const char* kBrewery = "ZK_Story2_MassacreInBrewery";
constexpr const char* kAnnouncedTrue = "ZK_Story2_MassacreInBrewery_AnnouncementReleased_true";
constexpr const char* kAnnouncedFalse = "ZK_Story2_MassacreInBrewery_AnnouncementReleased_false";
constexpr const char* kClimax = "ZK_Story2_Climax";

// The quiet starts with either announcement and lasts until two days after the climax; on the
// third day raids are allowed again. With outcomes 8 and 1 days old the 8 counts and raids are
// allowed, where the 1 would have forbidden them.
INSTANTIATE_TEST_SUITE_P(
    SecondEpisode, ShelterAttackStoryQuiet,
    ::testing::Values(
        StoryCase{"NoStory", {}, true},
        StoryCase{"AnnouncedBeforeTheClimax", {{kBrewery, kAnnouncedTrue, 4}}, false},
        StoryCase{"AnnouncedOtherwiseBeforeTheClimax", {{kBrewery, kAnnouncedFalse, 1}}, false},
        StoryCase{"ClimaxToday", {{kBrewery, kAnnouncedTrue, 9}, {kClimax, "ZK2_CaptiveDied", 0}}, false},
        StoryCase{"TwoDaysAfterTheClimax", {{kClimax, "ZK2_CaptiveTaken", 2}}, false},
        StoryCase{"ThreeDaysAfterTheClimax",
                  {{kBrewery, kAnnouncedTrue, 9}, {kClimax, "ZK2_CaptiveTaken", 3}},
                  true},
        // The larger day count (the earlier outcome) decides.
        StoryCase{"TheEarlierOutcomeCounts",
                  {{kClimax, "ZK2_CaptiveDied", 8}, {kClimax, "ZK2_CaptiveTaken", 1}},
                  true}),
    [](const ::testing::TestParamInfo<StoryCase>& info) { return info.param.name; });

TEST_F(Raid, OnlyTheFirstDueRuleWithPowersAttacks)
{
    // Without a loss row the raid would leave no diary entry, and the count below would be 0.
    AddLossRow(0, {{0.0f, {}}});
    AddRule(0, 100, 3, 3, {}).m_nextAttackOn = kToday; // no powers: never attacks
    AddRule(0, 100, 3, 3, {7, 9}).m_nextAttackOn = kToday;
    AddRule(0, 100, 3, 3, {30}).m_nextAttackOn = kToday;
    // The choice of the power is the morning's first draw: an even number takes index 0, power 7,
    // an odd one index 1, power 9.
    const u32 powerDraw = PeekMWC(1)[0];

    Raids().OnDayBegin();

    EXPECT_EQ(Raids().m_ruleIndex, 1);
    EXPECT_EQ(Raids().m_powerIndex, static_cast<i32>(powerDraw % 2));
    EXPECT_EQ(Raids().GetLastAttackDay(), kToday);
    // The third rule is due as well, but a single entry shows that the morning stopped after one
    // raid.
    EXPECT_EQ(DiaryCount(DravonDiaryEntryShelterAttacked::kRTTIClassName), 1);
    for (const ShelterAttackRule& rule : Raids().GetAttackRules())
        EXPECT_EQ(rule.m_nextAttackOn, kToday + 1) << "every rule planned again after the raid";
}

TEST_F(Raid, AMorningWithoutADueRuleClearsYesterdaysRaid)
{
    // Not due for two days, so the morning has no raid and only the leftovers of the last one are
    // at stake.
    AddRule(0, 100, 3, 3).m_nextAttackOn = kToday + 2;
    Raids().m_lastAttackDay = kToday - 1;
    Raids().m_loss = 4.0f;
    Raids().m_stolenItems.Add(DravonSimpleItemListEntry(NameString("Food"), 2));

    Raids().OnDayBegin();

    // Day 0 stands for no raid, so yesterday's cannot be taken for a current one.
    EXPECT_EQ(Raids().GetLastAttackDay(), 0u);
    EXPECT_EQ(Raids().m_loss, 0.0f);
    EXPECT_TRUE(Raids().m_stolenItems.IsEmpty());
    EXPECT_EQ(DiaryCount(DravonDiaryEntryShelterAttacked::kRTTIClassName), 0);
}

TEST_F(Raid, ANewGameCopiesTheRulesWholeAndPlansThem)
{
    DravonShelterAttackRuleSet ruleSet;
    ShelterAttackRule& source = ruleSet.m_rules[ruleSet.m_rules.Grow(1, true)];
    source.m_validToDay = 100;
    source.m_minIntervalBetweenAttacks = 3;
    source.m_maxIntervalBetweenAttacks = 3;
    source.m_powerRules[source.m_powerRules.Grow(1, true)].m_attackPower = 12;
    source.m_noStealableItems.Add(NameString("Meds"));

    Raids().SetRuleSet(&ruleSet, true);
    // The source is changed after the copy was made; a rule that shared its lists would now show
    // power 99 and no banned item.
    source.m_powerRules[0].m_attackPower = 99;
    source.m_noStealableItems.Free();

    ASSERT_EQ(GetGameSystemCalls().Size(), 1);
    EXPECT_STREQ(GetGameSystemCalls()[0], "DravonShelterAttackSystem::SetRuleSet");
    EXPECT_EQ(Raids().GetRuleSet(), &ruleSet);
    ASSERT_EQ(Raids().GetAttackRules().Size(), 1);
    const ShelterAttackRule& copy = Raids().GetAttackRules()[0];
    EXPECT_EQ(copy.m_powerRules[0].m_attackPower, 12u) << "the copy owns its lists";
    EXPECT_EQ(copy.m_noStealableItems.Size(), 1);
    EXPECT_EQ(copy.m_nextAttackOn, kToday + 1);
    EXPECT_TRUE(m_capture.Contains("DAY: 10"));

    // Even for a new game a null rule set is accepted, and it empties the rules instead of keeping
    // the old ones.
    Raids().SetRuleSet(nullptr, true);
    EXPECT_TRUE(Raids().GetAttackRules().IsEmpty()) << "no rule set, no rules";
}

TEST_F(Raid, AContinuedGameKeepsItsRulesAndADisabledConfigurationChangesNothing)
{
    AddRule(0, 100, 3, 3).m_nextAttackOn = 50;
    DravonShelterAttackRuleSet ruleSet;

    // The set is empty, so the rule surviving shows that nothing was copied for a continued game;
    // its day still moves from 50 to 11.
    Raids().SetRuleSet(&ruleSet, false);
    ASSERT_EQ(Raids().GetAttackRules().Size(), 1);
    EXPECT_EQ(Raids().GetAttackRules()[0].m_nextAttackOn, kToday + 1) << "re-planned inside its window";

    AttackConfig().m_enabled = false;
    // Reset by hand, so that a null afterwards proves the disabled call did not store the set.
    Raids().m_ruleSet = nullptr;
    // The first call logged its day line; without clearing, the last check would find that one.
    m_capture.Clear();
    Raids().SetRuleSet(&ruleSet, true);
    EXPECT_EQ(Raids().GetRuleSet(), nullptr);
    EXPECT_EQ(Raids().GetAttackRules().Size(), 1);
    EXPECT_FALSE(m_capture.Contains("DAY:"));
}

TEST_F(Raid, TheSavedGameKeepsTheDayAndTheRulesWithTheirState)
{
    Raids().m_lastAttackDay = 9;
    ShelterAttackRule& rule = AddRule(4, 60, 2, 5, {15, 25});
    rule.m_nextAttackOn = 13;
    rule.m_wasEventOccured = true;
    rule.m_enabledAfterEvent.m_eventGroupId = NameString("Siege");
    rule.m_enabledAfterEvent.m_eventId = NameString("GatesFell");
    MaxStealableItemPair& cap = rule.m_maxStealableItemCount[rule.m_maxStealableItemCount.Grow(1, true)];
    cap.m_name = NameString("Food");
    cap.m_maxCount = 2;
    // A second rule with other values, whose event has not occurred, shows that each rule is read
    // back with its own state.
    AddRule(0, 1024, 1, 1).m_nextAttackOn = 31;

    DravonSavedGameData saved;
    saved.FillFromGame();
    Raids().Clear();
    // The rules and the day are wiped first, so what is checked below can only have come from the
    // saved data.
    Raids().m_lastAttackDay = 0;
    saved.ApplyToGame();

    EXPECT_EQ(Raids().GetLastAttackDay(), 9u);
    ASSERT_EQ(Raids().GetAttackRules().Size(), 2);
    const ShelterAttackRule& read = Raids().GetAttackRules()[0];
    EXPECT_EQ(read.m_nextAttackOn, 13u);
    EXPECT_TRUE(read.m_wasEventOccured);
    EXPECT_EQ(read.m_validFromDay, 4u);
    EXPECT_EQ(read.m_maxIntervalBetweenAttacks, 5);
    ASSERT_EQ(read.m_powerRules.Size(), 2);
    EXPECT_EQ(read.m_powerRules[1].m_attackPower, 25u);
    EXPECT_TRUE(read.m_enabledAfterEvent.m_eventId == NameString("GatesFell"));
    ASSERT_EQ(read.m_maxStealableItemCount.Size(), 1);
    EXPECT_EQ(read.m_maxStealableItemCount[0].m_maxCount, 2);
    EXPECT_EQ(Raids().GetAttackRules()[1].m_nextAttackOn, 31u);
    EXPECT_FALSE(Raids().GetAttackRules()[1].m_wasEventOccured);
}
} // namespace
