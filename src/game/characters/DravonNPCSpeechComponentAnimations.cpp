// The talk animations of one line: listener, speaker and the reset.
#include "game/characters/DravonNPCSpeechComponent.h"

void DravonNPCSpeechComponent::PlayLineAnimations(i32 index)
{
    (void)index;
}
