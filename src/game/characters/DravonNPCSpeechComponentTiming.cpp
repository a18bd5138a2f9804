// Timing the lines of a conversation.
#include "game/characters/DravonNPCSpeechComponent.h"

void DravonNPCSpeechComponent::ComputeDurations()
{
    m_dialogueDuration = 0.0f;
    m_dialogueTimeOffset = 0.0f;
    m_lineStartTime = 0.0f;
    m_dialogueFinished = false;
}
