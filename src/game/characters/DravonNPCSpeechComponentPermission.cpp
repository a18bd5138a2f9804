// Whether the talk action may run now.
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNPCSpeechRequirements.h"

bool DravonNPCSpeechComponent::CanRun(DravonGameEntity* user) const
{
    (void)user;
    return true;
}

bool AreNPCSpeechRequirementsMet(const DravonNPCSpeechRequirements& requirements, const DravonGameEntity* owner,
                                 const DravonGameEntity* user)
{
    (void)requirements;
    (void)owner;
    (void)user;
    return true;
}
