// The player's attack orders: forced targets, crosshair clicks, injected
// attacks, recent opponents and target priorities.
#include "app/game/Game.h"
#include "game/characters/DravonCombatQueries.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/characters/DravonTargetEntry.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/characters/DravonNonAttackableComponent.h"
#include "game/movement/DravonTargetingRequest.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

#include <cstring>

namespace dwellerattackorders
{
// How long a fight keeps an opponent among the recent ones.
constexpr float kRecentOpponentSeconds = 10.0f;
constexpr i32 kRecentOpponentPriority = 10000;
constexpr i32 kHostilePriority = 1000;
constexpr i32 kWarriorPriority = 300;
constexpr i32 kRetreatingWarriorPriority = 200;
constexpr i32 kCowardPriority = 100;

// An order on a target carrying "UNATTACKABLE" is no order: the target's
// protection hears of the attempt and the character may say so. True when
// the target is protected so (whether or not it has the component).
bool RefuseUnattackable(DravonGameEntity& attacker, DravonGameEntity& target)
{
    static const NameString s_unattackable("UNATTACKABLE");
    if (!target.HasTagName(s_unattackable))
        return false;
    static const NameString s_className("DravonNonAttackableComponent");
    auto* protection =
        static_cast<DravonNonAttackableComponent*>(target.FindComponentByClassName(s_className, true));
    if (protection == nullptr)
        return true;
    const NameString text = protection->TakeAttackAttemptText();
    if (!text.IsEmpty())
        attacker.Speak(text, nullptr);
    return true;
}

const DravonTargetEntry* FindEntryOf(DravonTargetEntryList* list, const DravonGameEntity* target)
{
    if (list == nullptr)
        return nullptr;
    for (const DravonTargetEntry& entry : list->entries)
    {
        if (entry.target.Get() == target)
            return &entry;
    }
    return nullptr;
}

// "Attitude" of the target's blackboard; a target without the variable is
// not asked (asking would create it).
bool HasBadAttitude(DravonGameEntity& target)
{
    static constexpr const char* kAttitude = "Attitude";
    AIBlackboard& blackboard = target.GetAIBlackboard();
    if (blackboard.FindVariable(kAttitude) == nullptr)
        return false;
    const DravonBlackboardText* text = GetTextVariable(blackboard, kAttitude);
    return text != nullptr && std::strcmp(text->Get(), "Bad") == 0;
}

// The integer part of a parameter value; a value no priority can hold (not
// a number, or out of range) adds nothing.
i32 WholePart(float value)
{
    constexpr float kLimit = 1.0e6f;
    if (!(value > -kLimit && value < kLimit))
        return 0;
    return static_cast<i32>(value);
}
} // namespace dwellerattackorders

void DravonDwellerControllerComponent::SetForcedTarget(DravonGameEntity* target, bool run)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr || target == nullptr || dwellerattackorders::RefuseUnattackable(*entity, *target))
        return;
    DravonTargetOrder* order = GetForcedTargetVariable(entity->GetAIBlackboard());
    if (order == nullptr)
        return;
    order->entity = target;
    order->run = run ? 1 : 0;
    DravonTargetingRequest request;
    request.Target = target;
    RaiseOnSelf(DRAVON_EVENT_BEGINTARGETING, &request);
}

void DravonDwellerControllerComponent::SetForcedCloseCombatTarget(DravonGameEntity* target, bool run,
                                                                  bool fromBack)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr || target == nullptr || dwellerattackorders::RefuseUnattackable(*entity, *target))
        return;
    DravonTargetOrder* order = GetForcedCloseCombatTargetVariable(entity->GetAIBlackboard());
    if (order == nullptr)
        return;
    order->entity = target;
    order->run = run ? 1 : 0;
    // Hooks of the query may remove the target: keep a weak hold on it.
    const SafePointer<DravonGameEntity> watched(target);
    DravonInRangeQuery sight;
    sight.Subject = entity;
    target->SendGameEvent(DRAVON_EVENT_ISINRANGE, &sight, true);
    ++order->orderCounter;

    // Once set, the shadow attack runs out on its own timer.
    if (!m_attackingFromShadow && watched.Get() != nullptr)
    {
        const float distance =
            DravonCombatQueries::PlaneDistance(entity->GetGlobalPosition(), target->GetGlobalPosition());
        m_attackingFromShadow = m_twoSidedCover &&
                                distance < GetDravonMainParams().m_closeCombatAttackFromShadowRange &&
                                !sight.TrulySeen;
        if (m_attackingFromShadow)
            m_attackingFromShadowTimer = 0.0f;
    }
    m_attackedFromBack = fromBack;
    entity->AddAnimationTag(NameString("Attack"));
}

void DravonDwellerControllerComponent::OnTargetWidgetClicked(UIEventInfo& info, bool run)
{
    if (m_shootingSeries)
        return;
    m_attackedFromBack = false;
    DravonGameEntity* entity = GetEntity();
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (entity == nullptr || screen == nullptr)
        return;
    // A click no tap made (the screen stack's simulated click of a pad
    // press) has no position: the crosshair clicked is the one meant.
    // Otherwise every crosshair under the tap is a candidate.
    const bool simulated = info.tapId == kUINoTap;
    const Vector position = simulated ? Vector(0.0f, 0.0f, 0.0f, 0.0f)
                                      : GetGame().GetTapPosition(info.tapId, nullptr, nullptr, nullptr);

    // The pick is copied out: the order below may change the lists.
    SafePointer<DravonGameEntity> picked;
    bool pickedClose = false;
    bool pickedAware = true;
    i32 pickedPriority = 0;
    for (const bool closeList : {false, true})
    {
        DravonTargetEntryList* list = closeList ? GetCloseTargets() : GetRangedTargets();
        if (list == nullptr)
            continue;
        for (const DravonTargetEntry& entry : list->entries)
        {
            const UIElement* crosshair = entry.crosshair.Get();
            if (crosshair == nullptr || entry.target.Get() == nullptr)
                continue;
            if (simulated)
            {
                if (crosshair != info.element)
                    continue;
            }
            else if (!screen->HitAreaContainsPoint(
                         screen->FindHitAreaByElementId(static_cast<i32>(crosshair->GetId())), position))
            {
                continue;
            }
            // Equal priorities keep the earlier pick: ranged before close.
            if (picked.Get() != nullptr && entry.priority <= pickedPriority)
                continue;
            picked = entry.target.Get();
            pickedClose = closeList;
            pickedAware = entry.aware;
            pickedPriority = entry.priority;
        }
    }
    DravonGameEntity* target = picked.Get();
    if (target == nullptr)
        return;
    const bool mayRun = run && !entity->HasTag("Defective");
    if (pickedClose)
        SetForcedCloseCombatTarget(target, mayRun, !pickedAware);
    else
        SetForcedTarget(target, mayRun);
}

void DravonDwellerControllerComponent::InjectAttack(DravonGameEntity* target)
{
    if (target == nullptr || m_shootingSeries || m_targetingVisibleCounter <= 0 ||
        m_targetingEnabledCounter <= 0)
        return;
    if (target->HasTag("Dead"))
        return;
    if (dwellerattackorders::FindEntryOf(GetRangedTargets(), target) != nullptr)
    {
        SetForcedTarget(target, true);
        return;
    }
    if (const DravonTargetEntry* entry = dwellerattackorders::FindEntryOf(GetCloseTargets(), target))
        SetForcedCloseCombatTarget(target, true, !entry->aware);
}

void DravonDwellerControllerComponent::NoteOpponent(DravonGameEntity* opponent)
{
    if (opponent == nullptr)
        return;
    for (RecentOpponent& recent : m_recentOpponents)
    {
        if (recent.entity.Get() == opponent)
        {
            recent.secondsSinceFight = 0.0f;
            return;
        }
    }
    RecentOpponent recent;
    recent.entity = opponent;
    m_recentOpponents.Add(recent);
}

void DravonDwellerControllerComponent::AgeRecentOpponents(float seconds)
{
    for (i32 i = 0; i < m_recentOpponents.Size();)
    {
        RecentOpponent& recent = m_recentOpponents[i];
        recent.secondsSinceFight += seconds;
        if (recent.entity.Get() == nullptr ||
            recent.secondsSinceFight > dwellerattackorders::kRecentOpponentSeconds)
            m_recentOpponents.RemoveAtSwappingLast(i);
        else
            ++i;
    }
}

i32 DravonDwellerControllerComponent::ComputeTargetPriority(const DravonTargetEntry& entry) const
{
    DravonGameEntity* target = entry.target.Get();
    if (target == nullptr)
        return 0;
    i32 priority = 0;
    for (const RecentOpponent& recent : m_recentOpponents)
    {
        if (recent.entity.Get() == target)
        {
            priority = dwellerattackorders::kRecentOpponentPriority;
            break;
        }
    }
    if (dwellerattackorders::HasBadAttitude(*target))
        priority += dwellerattackorders::kHostilePriority;
    if (target->HasTag("Warrior"))
        priority += target->HasTag("WarriorRetreat") ? dwellerattackorders::kRetreatingWarriorPriority
                                                     : dwellerattackorders::kWarriorPriority;
    else if (target->HasTag("Coward"))
        priority += dwellerattackorders::kCowardPriority;
    if ((target->GetGroup() & DRAVON_GROUP_ITEM) != 0)
    {
        if (const DravonItemEntity* item = DravonItemEntity::From(target))
            priority += dwellerattackorders::WholePart(item->GetParameterValue(NameString("Wounded")));
    }
    return priority;
}
