#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One strength an attack under a rule may come with.
class ShelterAttackPower : public RTTIReflected<ShelterAttackPower, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ShelterAttackPower";
    static void RegisterRTTI(RTTIClassBuilder<ShelterAttackPower>& builder);

    u32 m_attackPower = 0;
};

// A limit on the pieces of one item the raiders take in one attack: 0 forbids
// the item, a positive count caps it, a negative count sets no cap.
class MaxStealableItemPair : public RTTIReflected<MaxStealableItemPair, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MaxStealableItemPair";
    static void RegisterRTTI(RTTIClassBuilder<MaxStealableItemPair>& builder);

    NameString m_name;
    i32 m_maxCount = -1;
};

// When, how often and how hard the shelter may be attacked, within a window
// of days, optionally counted from a story event. "NextAttackOn" and
// "WasEventOccured" are run-time state, saved with the game (flag 0x2).
class ShelterAttackRule : public RTTIReflected<ShelterAttackRule, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ShelterAttackRule";
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<ShelterAttackRule>& builder);
    // The keys files of `classVersion` hold, in file order.
    static void RegisterKeys(RTTIClassBuilder<ShelterAttackRule>& builder, u32 classVersion);

    ShelterAttackRule() = default;
    ShelterAttackRule(const ShelterAttackRule& other) : RTTIReflected(other) { *this = other; }
    ShelterAttackRule& operator=(const ShelterAttackRule& other);

    // Orders "Power rules" by "Attack power", strongest first.
    void SortPowerRules();

    u32 m_validFromDay = 0;
    u32 m_validToDay = 1024;
    u32 m_nextAttackOn = 0;
    i32 m_minIntervalBetweenAttacks = 0;
    i32 m_maxIntervalBetweenAttacks = 0;
    // No power rule: the rule never attacks.
    DynarraySafe<ShelterAttackPower> m_powerRules;
    DynarraySafe<NameString> m_noStealableItems;
    // Both names set: the rule counts only once the event is in the diary.
    DravonEventDef m_enabledAfterEvent;
    u32 m_validFromDayAfterEvent = 0;
    u32 m_validToDayAfterEvent = 0;
    bool m_wasEventOccured = false;
    DynarraySafe<MaxStealableItemPair> m_maxStealableItemCount;
};
