#pragma once
#include "core/containers/Dynarray.h"
#include "game/shelter/ShelterAttackRule.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonShelterAttackRuleSet;
class ShelterAttackLossData;

// The raids on the shelter. Each morning the rules of the run's rule set
// decide whether raiders came in the night; if so the shelter's defence
// (the adults at home, their night duties, the weapons and ammunition of the
// shelter stock and the home's "Defense") is set against the attack's power,
// the nearest row of the loss table is applied (wounds, stolen items), the
// diary records the raid and the next one is planned.
//
// One global object, saved with the game as its shelter-attack part:
// "LastAttackDay" and "Attack Rules" (every rule with its "NextAttackOn" and
// "WasEventOccured"). Random decisions draw from the program-wide MWC and
// LCG generators in the order the steps below give.
//
// Main thread only.
class DravonShelterAttackSystem : public RTTIReflected<DravonShelterAttackSystem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterAttackSystem";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterAttackSystem>& builder);

    // A run starts (`newGame`) or is continued with the game set-up's rule
    // set (kept, not owned; may be null). Nothing at all while the scenarios
    // configuration's attack configuration is disabled. A new game copies
    // the set's rules; a continued game keeps the rules its save brought.
    // Then the next attacks are planned.
    void SetRuleSet(const DravonShelterAttackRuleSet* ruleSet, bool newGame);

    // ---- Morning and scheduling (DravonShelterAttackMorning.cpp) ----
    // Once each morning, before the visitors' morning and the scavengers'
    // return: clears yesterday's results, applies the story-event windows
    // that have opened, and resolves the attack of the first valid rule due
    // today (if any).
    void OnDayBegin();
    // Recomputes "NextAttackOn" of every rule; logs "DAY: %d". Day sums
    // are taken in 64 bits and held at the last day, so no data wraps a
    // raid into the past; a rule inside its window is never set for today
    // or earlier, unless its window is that one day.
    void ScheduleNextAttacks();
    // The indices of the rules that may attack today, in rule order: none
    // in the second episode between the brewery announcement and the
    // climax's outcome, nor on the climax's day and the two after it.
    void SelectValidRules(Dynarray<i32>& outRuleIndices) const;
    // ---- End of morning and scheduling ----

    // ---- Resolution (DravonShelterAttackLosses.cpp) ----
    // Resolves the attack of the rule at m_ruleIndex with the power at
    // m_powerIndex: defence, loss row, wounds, stealing, the next attacks
    // and the diary entry. Indices outside the rules or their powers log an
    // error and change nothing but "LastAttackDay".
    void ResolveAttack();
    // Whether the attacking rule lets the raiders take `itemName`; true
    // without an attacking rule.
    bool CanBeStolen(const NameString& itemName) const;
    // The attacking rule's cap on pieces of `itemName` taken in one attack;
    // -1 when it sets none (or there is no attacking rule).
    i32 GetMaxStealableCount(const NameString& itemName) const;
    // Records today's raid in the diary, and the child's entry when the
    // child was left without a living adult.
    void WriteAttackDiaryEntry();
    // ---- End of resolution ----

    // ---- Defence (DravonShelterAttackDefence.cpp) ----
    // The shelter's defence against the attack: fills m_loss, m_ammoLoss,
    // the defender counts and m_usedItems, uses the ammunition; answers the
    // loss row nearest to the defence result (an exact one first, else the
    // first of the nearest), or null without loss rows or without an
    // attacking power (then nothing is touched).
    const ShelterAttackLossData* ComputeDefence();
    // ---- End of defence ----

    // The rule at m_ruleIndex, or null outside the rules.
    const ShelterAttackRule* GetAttackingRule() const;
    // The power at m_powerIndex of that rule, or null.
    const ShelterAttackPower* GetAttackingPower() const;

    // Empties the rules and today's lists; the game's close calls it.
    void Clear();

    const DravonShelterAttackRuleSet* GetRuleSet() const { return m_ruleSet; }
    DynarraySafe<ShelterAttackRule>& GetAttackRules() { return m_attackRules; }
    const DynarraySafe<ShelterAttackRule>& GetAttackRules() const { return m_attackRules; }
    u32 GetLastAttackDay() const { return m_lastAttackDay; }

    // ---- Today's attack: valid from the morning's resolution to the next morning ----
    const DravonShelterAttackRuleSet* m_ruleSet = nullptr;
    u32 m_lastAttackDay = 0;
    i32 m_powerIndex = -1;
    i32 m_ruleIndex = 0;
    // Defence level minus attack power.
    float m_loss = 0.0f;
    float m_realStealLoss = 0.0f;
    float m_woundsTotal = 0.0f;
    i32 m_peopleWithWeapons = 0;
    i32 m_peopleWithNoWeapons = 0;
    i32 m_ammoLoss = 0;
    DynarraySafe<SimpleGUID> m_woundedDwellers;
    DynarraySafe<DravonSimpleItemListEntry> m_stolenItems;
    DynarraySafe<DravonSimpleItemListEntry> m_usedItems;
    // The run's own copy of the rules, with their state.
    DynarraySafe<ShelterAttackRule> m_attackRules;
};

// The game's one shelter-attack system, built before main and destroyed at
// exit.
DravonShelterAttackSystem& GetDravonShelterAttackSystem();
