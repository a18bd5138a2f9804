#include "game/shelter/DravonShelterAttackSystem.h"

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
    builder.Add("LastAttackDay", &DravonShelterAttackSystem::m_lastAttackDay);
    builder.Add("Attack Rules", &DravonShelterAttackSystem::m_attackRules);
}

void DravonShelterAttackSystem::SetRuleSet(const DravonShelterAttackRuleSet* ruleSet, bool newGame)
{
    RecordGameSystemCall("DravonShelterAttackSystem::SetRuleSet");
    if (!GetDravonScenariosConfig().m_shelterAttackConfig.m_enabled)
        return;
    m_ruleSet = ruleSet;
    (void)newGame;
}

void DravonShelterAttackSystem::Clear()
{
    RecordGameSystemCall("DravonShelterAttackSystem::Clear");
    m_attackRules.Free();
    m_woundedDwellers.Free();
    m_stolenItems.Free();
    m_usedItems.Free();
}

// ---- Morning ----

void DravonShelterAttackSystem::OnDayBegin()
{
    RecordGameSystemCall("DravonShelterAttackSystem::OnDayBegin");
}

void DravonShelterAttackSystem::ScheduleNextAttacks() {}

void DravonShelterAttackSystem::SelectValidRules(Dynarray<i32>& outRuleIndices) const
{
    outRuleIndices.Clear();
}

// ---- Resolution ----

void DravonShelterAttackSystem::ResolveAttack() {}

const ShelterAttackLossData* DravonShelterAttackSystem::ComputeDefence()
{
    return nullptr;
}

bool DravonShelterAttackSystem::CanBeStolen(const NameString& itemName) const
{
    (void)itemName;
    return true;
}

i32 DravonShelterAttackSystem::GetMaxStealableCount(const NameString& itemName) const
{
    (void)itemName;
    return -1;
}

void DravonShelterAttackSystem::WriteAttackDiaryEntry() {}
