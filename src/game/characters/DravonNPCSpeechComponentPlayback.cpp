// Saying the lines: skips, the finished test and the next due line.
#include "game/characters/DravonNPCSpeechComponent.h"

void DravonNPCSpeechComponent::UpdateDialogue(float actionTime)
{
    (void)actionTime;
}

void DravonNPCSpeechComponent::SpeakLine(i32 index)
{
    (void)index;
}
