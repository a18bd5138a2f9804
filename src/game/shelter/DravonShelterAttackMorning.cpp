// The shelter attack system's morning: the day's results cleared, the
// story-event windows applied, the rules that may attack today, and the
// planning of the next attacks.
#include "game/shelter/DravonShelterAttackSystem.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"

#include <algorithm>
#include <limits>

namespace ShelterAttackMorning
{
// The second episode: after the brewery massacre was announced (either
// way) raids wait for the climax's outcome, and then for three days more.
constexpr const char* kMassacreGroup = "ZK_Story2_MassacreInBrewery";
constexpr const char* kMassacreAnnouncedTrue = "ZK_Story2_MassacreInBrewery_AnnouncementReleased_true";
constexpr const char* kMassacreAnnouncedFalse = "ZK_Story2_MassacreInBrewery_AnnouncementReleased_false";
constexpr const char* kClimaxGroup = "ZK_Story2_Climax";
// The climax's two outcomes: the captive died, or was taken away.
constexpr const char* kClimaxCaptiveDied = "ZK2_CaptiveDied";
constexpr const char* kClimaxCaptiveTaken = "ZK2_CaptiveTaken";
// Days after the climax on which no raid comes (the day itself is day 0).
constexpr i32 kQuietDaysAfterClimax = 3;

// A day computed wide, held at the last day a u32 counts: a day so far off
// never comes.
u32 ClampDay(i64 day)
{
    if (day < 0)
        return 0;
    return static_cast<u32>(std::min<i64>(day, std::numeric_limits<u32>::max()));
}

i32 DaysFromEvent(const char* group, const char* id)
{
    return GetDravonDiary().GetDaysFromEvent(NameString(group), NameString(id));
}

// Steps 2 to 7 of the planning of one rule on day `today`.
void ScheduleRule(ShelterAttackRule& rule, u32 today)
{
    if (today > rule.m_validToDay)
        return;
    if (rule.m_enabledAfterEvent.IsSet() && rule.m_enabledAfterEvent.GetDaysSince() < 0)
        return;
    if (rule.m_validFromDay == rule.m_validToDay)
    {
        // A one-day window: that day, today included.
        rule.m_nextAttackOn = rule.m_validFromDay;
        return;
    }
    const i64 minInterval = rule.m_minIntervalBetweenAttacks;
    const i64 maxInterval = rule.m_maxIntervalBetweenAttacks;
    const i64 spread = maxInterval - minInterval;
    if (spread < 0)
        return;
    i64 interval = 0;
    if (spread > 0)
    {
        interval = minInterval + static_cast<i64>(RandomMWC() % static_cast<u64>(spread + 1));
        rule.m_nextAttackOn = static_cast<u32>(interval);
    }
    if (today < rule.m_validFromDay)
    {
        // The window lies ahead: the first raid falls within a spread of
        // its start (the interval just drawn, else the rule's last value).
        i64 range = spread > 0 ? interval : static_cast<i64>(static_cast<i32>(rule.m_nextAttackOn));
        if (range <= 0)
            range = maxInterval >= 1 ? maxInterval : 1;
        rule.m_nextAttackOn = ClampDay(static_cast<i64>(rule.m_validFromDay) +
                                       static_cast<i64>(RandomMWC() % static_cast<u64>(range)));
    }
    else
    {
        const i64 next = spread == 0 ? static_cast<i64>(today) + 1 : static_cast<i64>(today) + interval;
        // A negative least interval must not set a raid in the past, where
        // it would never come.
        rule.m_nextAttackOn = ClampDay(std::max<i64>(next, static_cast<i64>(today) + 1));
    }
    if (rule.m_nextAttackOn == today)
        rule.m_nextAttackOn = ClampDay(static_cast<i64>(today) + 1);
}

// Narrows the window of a rule whose event happened `daysSince` days ago
// to the days counted from the event, never ending before tomorrow.
void ApplyEventWindow(ShelterAttackRule& rule, u32 today, i32 daysSince)
{
    const i64 eventDay = static_cast<i64>(today) - daysSince;
    const u32 from = ClampDay(eventDay + rule.m_validFromDayAfterEvent);
    const u32 to = ClampDay(eventDay + rule.m_validToDayAfterEvent);
    rule.m_validFromDay = std::max(rule.m_validFromDay, from);
    rule.m_validToDay = std::max(std::min(rule.m_validToDay, to), ClampDay(static_cast<i64>(today) + 1));
    rule.m_wasEventOccured = true;
}
} // namespace ShelterAttackMorning

void DravonShelterAttackSystem::OnDayBegin()
{
    RecordGameSystemCall("DravonShelterAttackSystem::OnDayBegin");
    m_woundedDwellers.Clear();
    m_stolenItems.Clear();
    m_lastAttackDay = 0;
    m_powerIndex = 0;
    m_ruleIndex = 0;
    m_loss = 0.0f;
    m_realStealLoss = 0.0f;
    m_woundsTotal = 0.0f;

    const u32 today = GetDravonGlobalState().GetCurrentDay();
    bool windowsChanged = false;
    for (ShelterAttackRule& rule : m_attackRules)
    {
        if (rule.m_wasEventOccured || !rule.m_enabledAfterEvent.IsSet())
            continue;
        const i32 daysSince = rule.m_enabledAfterEvent.GetDaysSince();
        if (daysSince < 0)
            continue;
        ShelterAttackMorning::ApplyEventWindow(rule, today, daysSince);
        windowsChanged = true;
    }
    if (windowsChanged)
        ScheduleNextAttacks();

    Dynarray<i32> validRules;
    SelectValidRules(validRules);
    for (const i32 ruleIndex : validRules)
    {
        const ShelterAttackRule& rule = m_attackRules[ruleIndex];
        if (rule.m_powerRules.IsEmpty() || rule.m_nextAttackOn != today)
            continue;
        m_powerIndex = static_cast<i32>(RandomMWC() % static_cast<u32>(rule.m_powerRules.Size()));
        m_ruleIndex = ruleIndex;
        ResolveAttack();
        return;
    }
}

void DravonShelterAttackSystem::ScheduleNextAttacks()
{
    const u32 today = GetDravonGlobalState().GetCurrentDay();
    GameConsole::PrintMessage(0, 0, "DAY: %d", static_cast<int>(today));
    for (ShelterAttackRule& rule : m_attackRules)
        ShelterAttackMorning::ScheduleRule(rule, today);
}

void DravonShelterAttackSystem::SelectValidRules(Dynarray<i32>& outRuleIndices) const
{
    using namespace ShelterAttackMorning;
    outRuleIndices.Clear();
    const i32 announcedTrue = DaysFromEvent(kMassacreGroup, kMassacreAnnouncedTrue);
    const i32 announcedFalse = DaysFromEvent(kMassacreGroup, kMassacreAnnouncedFalse);
    const i32 captiveDied = DaysFromEvent(kClimaxGroup, kClimaxCaptiveDied);
    const i32 captiveTaken = DaysFromEvent(kClimaxGroup, kClimaxCaptiveTaken);
    const bool announced = announcedTrue >= 0 || announcedFalse >= 0;
    const bool climaxOver = captiveDied >= 0 || captiveTaken >= 0;
    if (announced && !climaxOver)
        return;
    const i32 daysSinceClimax = std::max(captiveDied, captiveTaken);
    if (daysSinceClimax >= 0 && daysSinceClimax < kQuietDaysAfterClimax)
        return;

    const u32 today = GetDravonGlobalState().GetCurrentDay();
    for (i32 k = 0; k < m_attackRules.Size(); ++k)
    {
        const ShelterAttackRule& rule = m_attackRules[k];
        if (today < rule.m_validFromDay || today > rule.m_validToDay)
            continue;
        if (rule.m_enabledAfterEvent.IsSet() && !rule.m_wasEventOccured)
            continue;
        outRuleIndices.Add(k);
    }
}
