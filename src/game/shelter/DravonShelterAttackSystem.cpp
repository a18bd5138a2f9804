/*
 * Starts and ends a run's raids and looks up the current one. SetRuleSet fills m_attackRules for a
 * new game and then plans the attacks, while Clear empties the rules and the day's lists. The two
 * getters turn m_ruleIndex and m_powerIndex, which OnDayBegin sets, into pointers into
 * m_attackRules, so such a pointer must not be kept across a call that frees or refills that list.
 */
#include "game/shelter/DravonShelterAttackSystem.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonRecordCopy.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonShelterAttackRuleSet.h"

static const RTTIRegistration<DravonShelterAttackSystem> s_shelterAttackSystemRegistration;

namespace
{
DravonShelterAttackSystem g_shelterAttackSystem;
} // namespace

DravonShelterAttackSystem& GetDravonShelterAttackSystem()
{
    return g_shelterAttackSystem;
}

void DravonShelterAttackSystem::RegisterRTTI(RTTIClassBuilder<DravonShelterAttackSystem>& builder)
{
    // m_ruleSet is not among the saved keys, so a continued game gets it back only through
    // SetRuleSet.
    builder.Add("LastAttackDay", &DravonShelterAttackSystem::m_lastAttackDay);
    builder.Add("Attack Rules", &DravonShelterAttackSystem::m_attackRules);
}

void DravonShelterAttackSystem::SetRuleSet(const DravonShelterAttackRuleSet* ruleSet, bool newGame)
{
    RecordGameSystemCall("DravonShelterAttackSystem::SetRuleSet");
    if (!GetDravonScenariosConfig().m_shelterAttackConfig.m_enabled)
        return;
    m_ruleSet = ruleSet;
    if (newGame)
    {
        m_attackRules.Free();
        // Rules hold lists, so each is copied whole through its record.
        if (ruleSet != nullptr && !AppendDravonRecordCopies(ruleSet->m_rules, m_attackRules))
        {
            GameConsole::PrintErrorMessage(0, "[ERROR] [DravonShelterAttackSystem] Cannot copy the %d attack rules",
                                           ruleSet->m_rules.Size());
            // After a failed copy the run has no rules at all, rather than part of the set.
            m_attackRules.Free();
        }
    }
    ScheduleNextAttacks();
}

void DravonShelterAttackSystem::Clear()
{
    RecordGameSystemCall("DravonShelterAttackSystem::Clear");
    m_attackRules.Free();
    m_woundedDwellers.Free();
    m_stolenItems.Free();
    m_usedItems.Free();
}

const ShelterAttackRule* DravonShelterAttackSystem::GetAttackingRule() const
{
    if (m_ruleIndex < 0 || m_ruleIndex >= m_attackRules.Size())
        return nullptr;
    return &m_attackRules[m_ruleIndex];
}

const ShelterAttackPower* DravonShelterAttackSystem::GetAttackingPower() const
{
    const ShelterAttackRule* rule = GetAttackingRule();
    // OnDayBegin resets both indices to 0, so on a day without a raid this can still return the
    // first rule's first power; a non-null result does not prove a raid.
    if (rule == nullptr || m_powerIndex < 0 || m_powerIndex >= rule->m_powerRules.Size())
        return nullptr;
    return &rule->m_powerRules[m_powerIndex];
}
