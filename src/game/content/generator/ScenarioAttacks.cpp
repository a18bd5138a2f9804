// The shelter attacks of a custom war: the ordinary ones, spread over the
// war and kept off neighbouring days, and the crime season, an attack on
// each of its days with calm days around it.
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioDayWindows.h"
#include "game/content/generator/ScenarioDraws.h"
#include "game/content/generator/ScenarioGenerator.h"

#include <algorithm>
#include <utility>

namespace scenarioattacks
{
// Each attack becomes a rule of its own that is valid on one day only, so the first day of a rule
// is the day of its attack. SortRules and RemoveRulesFrom rely on this and look at nothing but
// m_validFromDay.
void AppendAttack(DravonGameSetup& setup, u32 day, u32 power)
{
    DynarraySafe<ShelterAttackRule>& rules = setup.m_shelterAttackRuleSet.m_rules;
    const i32 index = rules.Grow(1, true);
    // When the list cannot grow, this attack is dropped and the caller goes on. Its day and power
    // were drawn before the call, so the draws that follow stay the same.
    if (index < 0)
        return;
    ShelterAttackRule& rule = rules[index];
    rule.m_validFromDay = day;
    rule.m_validToDay = day;
    rule.m_nextAttackOn = 0;
    rule.m_minIntervalBetweenAttacks = 0;
    rule.m_maxIntervalBetweenAttacks = 0;
    ShelterAttackPower attackPower;
    attackPower.m_attackPower = power;
    rule.m_powerRules.Add(attackPower);
}

// Ascending by first day: a quicksort with the middle rule as pivot, the
// smaller side by recursion so a long run of one day costs no deep stack.
void SortRulesByDay(DynarraySafe<ShelterAttackRule>& rules, i32 first, i32 last)
{
    while (first < last)
    {
        const i32 middle = first + (last - first) / 2;
        std::swap(rules[middle], rules[last]);
        // The pivot waits at the end of the range while the others are partitioned, so its day can
        // be read once up front.
        const u32 pivotDay = rules[last].m_validFromDay;
        i32 store = first;
        for (i32 i = first; i < last; ++i)
        {
            if (rules[i].m_validFromDay < pivotDay)
            {
                if (i != store)
                    std::swap(rules[i], rules[store]);
                ++store;
            }
        }
        if (store != last)
            std::swap(rules[store], rules[last]);
        // With equal days throughout, store stays at first: the recursive call gets an empty range
        // and returns at once, and the loop goes on with one rule fewer.
        if (store - first < last - store)
        {
            SortRulesByDay(rules, first, store - 1);
            first = store + 1;
        }
        else
        {
            SortRulesByDay(rules, store + 1, last);
            last = store - 1;
        }
    }
}

void SortRules(DravonGameSetup& setup)
{
    DynarraySafe<ShelterAttackRule>& rules = setup.m_shelterAttackRuleSet.m_rules;
    if (rules.Size() >= 2)
        SortRulesByDay(rules, 0, rules.Size() - 1);
}

// Removes the rules whose first day lies in [from, to).
void RemoveRulesFrom(DravonGameSetup& setup, i64 from, i64 to)
{
    DynarraySafe<ShelterAttackRule>& rules = setup.m_shelterAttackRuleSet.m_rules;
    // Walking from the back keeps the indexes still to be visited valid, as a removal only
    // disturbs places already looked at.
    for (i32 i = rules.Size() - 1; i >= 0; --i)
    {
        const i64 day = rules[i].m_validFromDay;
        if (from <= day && day < to)
            rules.RemoveAt(i);
    }
}
} // namespace scenarioattacks

void GenerateShelterAttacks(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    const DravonCustomScenarioDifficultySettings* difficulty = generator.m_difficulty;
    if (difficulty == nullptr)
        return;
    const u32 days = generator.m_warDuration;
    const u32 calmDays = generator.m_config->m_shelterAttackSettings.m_calmDaysOnWarBegin;
    // Freezing days are left out only if the difficulty bars winter attacks and this war has a
    // winter.
    const bool spareWinter = !difficulty->m_enabledInWinter && generator.m_winterEnabled;

    Dynarray<u32> candidates;
    for (u32 day = 1; day <= days; ++day)
    {
        if (day <= calmDays)
            continue;
        if (spareWinter &&
            IsScenarioDayBetweenUnsigned(generator.m_firstFreezingDay, generator.m_lastFreezingDay, day))
            continue;
        candidates.Add(day);
    }

    // The share is taken of the whole war, not of the candidate days: 40 days at a share of 0.25
    // ask for 10 attacks, however many days were left out above. The number is an upper limit, as
    // the loop below also ends when the candidates run out.
    const i32 count = ScenarioDraws::Trunc(static_cast<float>(days) *
                                           ScenarioDraws::Uniform(difficulty->m_attackDaysPercentage));
    for (i32 made = 0; made < count && !candidates.IsEmpty(); ++made)
    {
        const i32 k = static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(candidates.Size())));
        const u32 day = candidates[k];
        const u32 power = static_cast<u32>(ScenarioDraws::Integer(difficulty->m_attackPower));
        // The candidates are unique and ascending, so a neighbouring day can only sit in an
        // adjacent slot. From 4, 5, 6, 7 with k = 1, day 5 goes and slot 1 holds 6, which goes
        // too; slot 0 holds 4 and goes as well, leaving 7. A removal that did not keep the order
        // would break these tests.
        candidates.RemoveAt(k);
        // Neither neighbouring day may be attacked any more.
        if (k < candidates.Size() && candidates[k] == day + 1)
            candidates.RemoveAt(k);
        if (k > 0 && candidates[k - 1] == day - 1)
            candidates.RemoveAt(k - 1);
        scenarioattacks::AppendAttack(setup, day, power);
    }
    // The days were picked in random order, so the rules are put in day order only now.
    scenarioattacks::SortRules(setup);
}

void GenerateCrimeSeason(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    using ScenarioDraws::Trunc;
    const DravonCustomScenarioDifficultySettings* difficulty = generator.m_difficulty;
    if (!generator.m_crimeSeasonEnabled || difficulty == nullptr)
        return;
    const DravonCustomScenarioShelterAttacksSettings& settings = generator.m_config->m_shelterAttackSettings;
    const u32 days = generator.m_warDuration;

    // The season's length is a share of the war held within the limits: 40 days at 0.25 give 10,
    // and limits of 3 and 7 make that 7. The upper limit is applied last, so it wins if the two
    // contradict each other.
    i32 length =
        Trunc(static_cast<float>(days) * ScenarioDraws::Uniform(settings.m_crimeOutbreakDaysPercentage));
    length = std::min(Trunc(settings.m_crimeOutbreakDayLimits.m_max),
                      std::max(Trunc(settings.m_crimeOutbreakDayLimits.m_min), length));
    // A season of no days would end before it begins.
    if (length < 1)
        return;

    const bool winter = generator.m_winterEnabled;
    const i32 firstFreezing = generator.m_firstFreezingDay;
    const i32 lastFreezing = generator.m_lastFreezingDay;
    const u32 calmDays = settings.m_calmDaysOnWarBegin;
    Dynarray<ScenarioDayWindow> windows;
    // Freezing days are barred here whatever m_enabledInWinter says, unlike for the ordinary
    // attacks. Only the season itself has to fit a window; the calm days around it may reach
    // outside.
    FindScenarioDayWindows(
        1, days, length,
        [&](u32 day) {
            return day > calmDays &&
                   !(winter && IsScenarioDayBetweenUnsigned(firstFreezing, lastFreezing, day));
        },
        windows);
    if (windows.IsEmpty())
        return;

    // Every window is equally likely, whatever its length.
    const ScenarioDayWindow& window =
        windows[static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(windows.Size())))];
    // Counts the start days to choose from. A window of days 10 to 20 and a length of 4 give 7, so
    // the offset is 0 to 6 and the latest season covers days 16 to 19. A window that fits exactly
    // gives 0: the season starts with it and no draw is taken.
    const i32 extra = Trunc(window.m_end - window.m_start + 1.0f - static_cast<float>(length));
    const i32 offset = extra > 0 ? static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(extra))) : 0;
    const i32 start = Trunc(window.m_start) + offset;

    // Ordinary attacks must go before the season's own are added, or these would be removed with
    // them. For start 20, length 4, 2 calm days before and 3 after, this call clears days 20 to 26
    // and the next one days 18 and 19.
    scenarioattacks::RemoveRulesFrom(
        setup, start, static_cast<i64>(start) + length + settings.m_calmDaysAfterCrimeOutbreak);
    scenarioattacks::RemoveRulesFrom(setup, static_cast<i64>(start) - settings.m_calmDaysBeforeCrimeOutbreak,
                                     start);

    for (i32 day = start; day < start + length; ++day)
    {
        // Each day draws its own power; the multiplied value is cut to a whole number, so 3 times
        // 1.5 gives 4.
        const float power = static_cast<float>(ScenarioDraws::Integer(difficulty->m_attackPower)) *
                            settings.m_crimeOutbreakPowerMultiplier;
        scenarioattacks::AppendAttack(setup, static_cast<u32>(day), static_cast<u32>(Trunc(power)));
    }
    scenarioattacks::SortRules(setup);

    // m_crimeSeasonEnabled says a season is wanted, this flag that it found a place. The early
    // returns above leave it untouched.
    generator.m_crimeSeasonPlaced = true;
    generator.m_crimeSeasonStart = start;
    generator.m_crimeSeasonLength = length;
    DravonMajorEvent begins;
    begins.m_day = static_cast<u32>(start);
    begins.m_majorEventId = kMajorEventBanditsAttackStart;
    setup.m_timeline.m_majorEvents.Add(begins);
    DravonMajorEvent ends;
    // The closing event falls on the last day of attacks, not the day after: start 20 and length 4
    // give day 23. Both events are simply appended, and GenerateCustomScenario sorts the timeline
    // at its end.
    ends.m_day = static_cast<u32>(start + length - 1);
    ends.m_majorEventId = kMajorEventBanditsAttackEnd;
    setup.m_timeline.m_majorEvents.Add(ends);
}
