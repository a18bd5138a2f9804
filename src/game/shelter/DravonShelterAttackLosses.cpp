// A raid's resolution: the loss row applied (wounds spread over the
// dwellers, items stolen by priority and then at random), the attacking
// rule's bans and caps, the next raids planned and the diary entries.
#include "game/shelter/DravonShelterAttackSystem.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "online/GamerProfile.h"

#include <algorithm>
#include <functional>

namespace ShelterAttackLosses
{
constexpr const char* kWoundedParameter = "Wounded";
constexpr const char* kAvoidTheWorstAchievement = "AVOID_THE_WORST";
// A defence this far above the attack is a raid well fought off.
constexpr float kWellDefendedLoss = 3.0f;

// The item value of a stack; 0 without a definition.
float StackValue(const DravonInventoryElement& stack)
{
    const DravonItemElementConfig* definition = stack.GetDefinition();
    return definition != nullptr ? definition->m_value : 0.0f;
}

u32 StolenCount(const DynarraySafe<DravonSimpleItemListEntry>& stolen, const NameString& name)
{
    for (const DravonSimpleItemListEntry& entry : stolen)
    {
        if (entry.m_name == name)
            return entry.m_count;
    }
    return 0;
}

// Gives the largest wounds, one each, to the dwellers from a random one on
// in list order; wounds beyond the dwellers are dropped.
void DealWounds(DravonShelterAttackSystem& system, const ShelterAttackLossEntry& entry)
{
    DynarraySafe<float> wounds;
    wounds.Assign(entry.m_wounds);
    std::sort(wounds.begin(), wounds.end(), std::greater<float>());

    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    if (DravonScene* scene = GetRunningDravonScene())
        scene->CopyDwellers(dwellers);
    const i32 count = dwellers.Size();
    if (count <= 0)
        return;
    const i32 start = static_cast<i32>(RandomMWC() % static_cast<u32>(count));
    const NameString wounded(kWoundedParameter);
    for (i32 i = 0; i < wounds.Size() && i < count; ++i)
    {
        DravonItemEntity* dweller = DravonItemEntity::From(dwellers[(start + i) % count].Get());
        if (dweller == nullptr)
            continue;
        const float wound = wounds[i];
        system.m_woundsTotal += wound;
        dweller->SetParameterValue(wounded, dweller->GetParameterValue(wounded) + wound);
        dweller->SolveParameterDependency(false);
        system.m_woundedDwellers.Add(dweller->GetGUID());
    }
}

class Thief
{
public:
    Thief(DravonShelterAttackSystem& system, float budget)
        : m_system(system), m_stock(GetDravonGlobalState().GetGlobalInventory()), m_budget(budget)
    {
    }

    // Takes the items of the steal table in force, highest priority first,
    // each as long as the budget allows.
    void StealByPriority()
    {
        const DynarraySafe<DravonStolenItemDefinition>& table =
            GetDravonGlobalState().GetCurrentStealTable().m_stolenItemsDefinitions;
        i32 i = 0;
        while (m_budget > 0.0f && m_stock.GetElements().Size() > 0 && i < table.Size())
        {
            const NameString name = table[i].m_name;
            const i32 stackIndex = m_stock.FindOrAddElement(name, false);
            if (stackIndex < 0)
            {
                ++i;
                continue;
            }
            const float value = StackValue(m_stock.GetElements()[stackIndex]);
            // A negative value would add to the budget: such an item is
            // never taken.
            if (value < 0.0f || m_budget - value < 0.0f || !IsAllowed(name) ||
                !TakeOne(stackIndex, name, value))
                ++i;
        }
    }

    // Takes pieces of stacks picked at random until the budget is spent,
    // a pick costs more than is left, or as many picks as stacks found
    // nothing to take.
    void StealAtRandom()
    {
        i32 tries = 0;
        while (m_budget > 0.0f && m_stock.GetElements().Size() - tries > 0)
        {
            const i32 stackIndex =
                static_cast<i32>(RandomMWC() % static_cast<u32>(m_stock.GetElements().Size()));
            const DravonInventoryElement& stack = m_stock.GetElements()[stackIndex];
            const NameString name = stack.GetName();
            const float value = StackValue(stack);
            if (value <= 0.0f)
                ++tries;
            else if (m_budget - value < 0.0f)
                return;
            else if (!IsAllowed(name) || !TakeOne(stackIndex, name, value))
                ++tries;
        }
    }

private:
    // Neither banned by the attacking rule nor at its cap.
    bool IsAllowed(const NameString& name) const
    {
        if (!m_system.CanBeStolen(name))
            return false;
        const i32 cap = m_system.GetMaxStealableCount(name);
        return cap < 0 || StolenCount(m_system.m_stolenItems, name) < static_cast<u32>(cap);
    }

    // One piece of the stack, equipped ones included; false when none
    // could be removed.
    bool TakeOne(i32 stackIndex, const NameString& name, float value)
    {
        if (m_stock.RemoveItemsAt(stackIndex, 1, false) <= 0)
            return false;
        Record(name);
        m_budget -= value;
        m_system.m_realStealLoss += value;
        return true;
    }

    void Record(const NameString& name)
    {
        for (DravonSimpleItemListEntry& entry : m_system.m_stolenItems)
        {
            if (entry.m_name == name)
            {
                ++entry.m_count;
                return;
            }
        }
        m_system.m_stolenItems.Add(DravonSimpleItemListEntry(name, 1));
    }

    DravonShelterAttackSystem& m_system;
    DravonInventoryContainer& m_stock;
    float m_budget;
};
} // namespace ShelterAttackLosses

void DravonShelterAttackSystem::ResolveAttack()
{
    using namespace ShelterAttackLosses;
    m_lastAttackDay = GetDravonGlobalState().GetCurrentDay();
    if (GetAttackingPower() == nullptr)
    {
        GameConsole::PrintErrorMessage(0, "[ERROR] [DravonShelterAttackSystem] No attack power %d in rule %d",
                                       m_powerIndex, m_ruleIndex);
        return;
    }

    const ShelterAttackLossData* row = ComputeDefence();
    if (row == nullptr)
    {
        ScheduleNextAttacks();
        return;
    }
    if (row->m_lossEntries.IsEmpty())
    {
        GameConsole::PrintWarningMessage(0, "Attemping to attack shelter but no LossEntries specified");
        return;
    }

    DravonScene* scene = GetRunningDravonScene();
    if (m_loss > kWellDefendedLoss)
    {
        if (scene != nullptr && scene->GetAliveChild() != nullptr)
            GetDravonAchievementList().Unlock(kAvoidTheWorstAchievement);
        if (GamerProfile* profile = GetDravonGameDelegate().GetLoggedInProfile())
            profile->PassValues(1, 1);
    }

    const ShelterAttackLossEntry& entry =
        row->m_lossEntries[static_cast<i32>(RandomMWC() % static_cast<u32>(row->m_lossEntries.Size()))];
    DealWounds(*this, entry);

    Thief thief(*this, entry.m_stolenItemsValue);
    thief.StealByPriority();
    thief.StealAtRandom();

    ScheduleNextAttacks();
    WriteAttackDiaryEntry();
}

bool DravonShelterAttackSystem::CanBeStolen(const NameString& itemName) const
{
    const ShelterAttackRule* rule = GetAttackingRule();
    if (rule == nullptr)
        return true;
    if (GetMaxStealableCount(itemName) == 0)
        return false;
    return rule->m_noStealableItems.Find(itemName) < 0;
}

i32 DravonShelterAttackSystem::GetMaxStealableCount(const NameString& itemName) const
{
    const ShelterAttackRule* rule = GetAttackingRule();
    if (rule == nullptr)
        return -1;
    for (const MaxStealableItemPair& pair : rule->m_maxStealableItemCount)
    {
        if (pair.m_name == itemName)
            return pair.m_maxCount;
    }
    return -1;
}

void DravonShelterAttackSystem::WriteAttackDiaryEntry()
{
    const ShelterAttackPower* power = GetAttackingPower();
    auto* entry = new DravonDiaryEntryShelterAttacked();
    entry->m_loss = m_loss;
    entry->m_realStealLoss = m_realStealLoss;
    entry->m_woundsTotal = m_woundsTotal;
    entry->m_attackPower = power != nullptr ? power->m_attackPower : 0;
    entry->m_ammoLoss = m_ammoLoss;
    entry->m_peopleWithWeapons = m_peopleWithWeapons;
    entry->m_peopleWithNoWeapons = m_peopleWithNoWeapons;
    entry->m_items.Assign(m_stolenItems);
    entry->m_usedAmmo.Assign(m_usedItems);
    entry->m_woundedDwellers.Assign(m_woundedDwellers);
    GetDravonDiary().AddEntry(entry, false);

    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    DravonGameEntity* child = scene->GetAliveChild();
    if (child != nullptr && scene->GetAliveAdultDwellerCount() == 0)
        GetDravonDiary().LogShelterAttackedWithChildAlone(child, 0);
}
