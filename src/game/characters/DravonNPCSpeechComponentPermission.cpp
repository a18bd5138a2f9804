// Whether the talk action may run now.
#include "game/characters/DravonNPCSpeechComponent.h"

bool DravonNPCSpeechComponent::CanRun(DravonGameEntity* user) const
{
    (void)user;
    return true;
}
