/*
 * Makes the attack rule and its two list records known to the reflection system, copies rules and
 * orders their powers. One key list serves every class version, with the version passed in
 * deciding which keys it holds. Settings and run-time progress share one record, so copying a rule
 * also copies its next attack day and event mark.
 */
#include "game/shelter/ShelterAttackRule.h"

#include "game/config/VersionedKeyList.h"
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

// The copy constructor also ends here, after default-initialising the members, so a field added to
// the class but not to this list would silently keep its default in copies.
ShelterAttackRule& ShelterAttackRule::operator=(const ShelterAttackRule& other)
{
    // Keeps the list Assign calls below from reading the very list they are filling.
    if (this == &other)
        return *this;
    m_validFromDay = other.m_validFromDay;
    m_validToDay = other.m_validToDay;
    m_nextAttackOn = other.m_nextAttackOn;
    m_minIntervalBetweenAttacks = other.m_minIntervalBetweenAttacks;
    m_maxIntervalBetweenAttacks = other.m_maxIntervalBetweenAttacks;
    m_powerRules.Assign(other.m_powerRules);
    m_noStealableItems.Assign(other.m_noStealableItems);
    m_enabledAfterEvent = other.m_enabledAfterEvent;
    m_validFromDayAfterEvent = other.m_validFromDayAfterEvent;
    m_validToDayAfterEvent = other.m_validToDayAfterEvent;
    m_wasEventOccured = other.m_wasEventOccured;
    m_maxStealableItemCount.Assign(other.m_maxStealableItemCount);
    return *this;
}

void ShelterAttackRule::RegisterRTTI(RTTIClassBuilder<ShelterAttackRule>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void ShelterAttackRule::RegisterKeys(RTTIClassBuilder<ShelterAttackRule>& builder, u32 classVersion)
{
    using R = ShelterAttackRule;
    VersionedKeyList<R> keys(builder, classVersion);
    keys.Key("Valid from (Day)", &R::m_validFromDay);
    keys.Key("Valid to (Day)", &R::m_validToDay);
    keys.Key("Min interval between attacks (Day)", &R::m_minIntervalBetweenAttacks);
    keys.Key("Max interval between attacks (Day)", &R::m_maxIntervalBetweenAttacks);
    // The trailing number is the first class version with the key: a list built for version 2
    // holds NoStealableItems but neither the three event settings, WasEventOccured nor
    // MaxStealableItemCount.
    keys.Key("Enabled after event", &R::m_enabledAfterEvent, 3);
    keys.Key("Valid from Day after Event", &R::m_validFromDayAfterEvent, 3);
    keys.Key("Valid to Day after event", &R::m_validToDayAfterEvent, 3);
    keys.Key("Power rules", &R::m_powerRules, 0, kPropertyHintList);
    keys.Key("NextAttackOn", &R::m_nextAttackOn, 0, kShelterAttackRuleStateFlag);
    keys.Key("WasEventOccured", &R::m_wasEventOccured, 3, kShelterAttackRuleStateFlag);
    keys.Key("NoStealableItems", &R::m_noStealableItems, 2);
    keys.Key("MaxStealableItemCount", &R::m_maxStealableItemCount, 3);
}

void ShelterAttackRule::SortPowerRules()
{
    // Powers 2, 5, 3 become 5, 3, 2; equal powers keep their order. The comparison must stay
    // strict, since the sort requires that equal elements compare false.
    std::stable_sort(m_powerRules.begin(), m_powerRules.end(),
                     [](const ShelterAttackPower& a, const ShelterAttackPower& b)
                     { return a.m_attackPower > b.m_attackPower; });
}
