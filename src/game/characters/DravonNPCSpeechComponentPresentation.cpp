// The light cutscene of a conversation: taken over at the start, given back
// at completion (with the rewards) or interruption.
#include "game/characters/DravonNPCSpeechComponent.h"

void DravonNPCSpeechComponent::StartDialogue(DravonGameEntity* user)
{
    m_user = user;
}

void DravonNPCSpeechComponent::CompleteDialogue()
{
    RestorePresentation(true);
}

void DravonNPCSpeechComponent::InterruptDialogue()
{
    RestorePresentation(false);
}

void DravonNPCSpeechComponent::RestorePresentation(bool refocusCamera)
{
    (void)refocusCamera;
}

void DravonNPCSpeechComponent::SetListedCharactersPaused(bool paused) const
{
    (void)paused;
}
