// The dweller controller's two target lists and the targeter widget of
// each entry.
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonTargetEntry.h"

DravonTargetEntryList* DravonDwellerControllerComponent::GetCloseTargets()
{
    return nullptr;
}

DravonTargetEntryList* DravonDwellerControllerComponent::GetRangedTargets()
{
    return nullptr;
}

void DravonDwellerControllerComponent::AddTarget(DravonGameEntity* target)
{
    (void)target;
}

void DravonDwellerControllerComponent::RemoveTarget(DravonGameEntity* target)
{
    (void)target;
}

void DravonDwellerControllerComponent::MoveTargetsFartherThan(float range, bool toRanged)
{
    (void)range;
    (void)toRanged;
}

void DravonDwellerControllerComponent::RefreshTargetIcon(DravonTargetEntry& entry)
{
    (void)entry;
}

void DravonDwellerControllerComponent::RefreshAllTargetIcons() {}

void DravonDwellerControllerComponent::SetTargetIcons(DravonTargetEntry& entry, i32 icon, i32 criticalIcon)
{
    (void)entry;
    (void)icon;
    (void)criticalIcon;
}

void DravonDwellerControllerComponent::UpdateCloseCombatOdds(DravonTargetEntry& entry, float value, bool flag)
{
    (void)entry;
    (void)value;
    (void)flag;
}

void DravonDwellerControllerComponent::ResizeOddsBar(DravonTargetEntry& entry)
{
    (void)entry;
}

void DravonDwellerControllerComponent::DestroyTargets() {}
