// The player's attack orders: forced targets, crosshair clicks, injected
// attacks, recent opponents and target priorities.
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonTargetEntry.h"

void DravonDwellerControllerComponent::SetForcedTarget(DravonGameEntity* target, bool run)
{
    (void)target;
    (void)run;
}

void DravonDwellerControllerComponent::SetForcedCloseCombatTarget(DravonGameEntity* target, bool run,
                                                                  bool fromBack)
{
    (void)target;
    (void)run;
    (void)fromBack;
}

void DravonDwellerControllerComponent::OnTargetWidgetClicked(UIEventInfo& info, bool run)
{
    (void)info;
    (void)run;
}

void DravonDwellerControllerComponent::InjectAttack(DravonGameEntity* target)
{
    (void)target;
}

void DravonDwellerControllerComponent::NoteOpponent(DravonGameEntity* opponent)
{
    (void)opponent;
}

void DravonDwellerControllerComponent::AgeRecentOpponents(float seconds)
{
    (void)seconds;
}

i32 DravonDwellerControllerComponent::ComputeTargetPriority(const DravonTargetEntry& entry) const
{
    (void)entry;
    return 0;
}
