#include "game/shelter/ShelterAttackRule.h"

#include "reflection/SerializationMode.h"

#include <algorithm>

static const RTTIRegistration<ShelterAttackPower> s_shelterAttackPowerRegistration;
static const RTTIRegistration<MaxStealableItemPair> s_maxStealableItemPairRegistration;
static const RTTIRegistration<ShelterAttackRule> s_shelterAttackRuleRegistration;

namespace
{
// Run-time state of a rule, saved with the game.
constexpr u32 kShelterAttackRuleStateFlag = 0x2;
} // namespace

void ShelterAttackPower::RegisterRTTI(RTTIClassBuilder<ShelterAttackPower>& builder)
{
    builder.Add("Attack power", &ShelterAttackPower::m_attackPower);
}

void MaxStealableItemPair::RegisterRTTI(RTTIClassBuilder<MaxStealableItemPair>& builder)
{
    builder.Add("Name", &MaxStealableItemPair::m_name);
    builder.Add("MaxCount", &MaxStealableItemPair::m_maxCount);
}

void ShelterAttackRule::RegisterRTTI(RTTIClassBuilder<ShelterAttackRule>& builder)
{
    using R = ShelterAttackRule;
    builder.SetVersion(kClassVersion);
    builder.Add("Valid from (Day)", &R::m_validFromDay);
    builder.Add("Valid to (Day)", &R::m_validToDay);
    builder.Add("Min interval between attacks (Day)", &R::m_minIntervalBetweenAttacks);
    builder.Add("Max interval between attacks (Day)", &R::m_maxIntervalBetweenAttacks);
    builder.Add("Enabled after event", &R::m_enabledAfterEvent).SinceVersion(3);
    builder.Add("Valid from Day after Event", &R::m_validFromDayAfterEvent).SinceVersion(3);
    builder.Add("Valid to Day after event", &R::m_validToDayAfterEvent).SinceVersion(3);
    builder.Add("Power rules", &R::m_powerRules, kPropertyHintList);
    builder.Add("NextAttackOn", &R::m_nextAttackOn, kShelterAttackRuleStateFlag);
    builder.Add("WasEventOccured", &R::m_wasEventOccured, kShelterAttackRuleStateFlag).SinceVersion(3);
    builder.Add("NoStealableItems", &R::m_noStealableItems).SinceVersion(2);
    builder.Add("MaxStealableItemCount", &R::m_maxStealableItemCount).SinceVersion(3);
}

void ShelterAttackRule::SortPowerRules()
{
    std::stable_sort(m_powerRules.begin(), m_powerRules.end(),
                     [](const ShelterAttackPower& a, const ShelterAttackPower& b)
                     { return a.m_attackPower > b.m_attackPower; });
}
