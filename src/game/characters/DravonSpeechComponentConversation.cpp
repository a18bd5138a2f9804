#include "game/characters/DravonSpeechComponent.h"

#include "game/characters/DravonConversationRequests.h"

// Conversations and dialogue playback. Not held yet: a conversation asked
// for ends at once.

void DravonSpeechComponent::BeginConversation(const DravonBeginConversationRequest& request)
{
    (void)request;
}

void DravonSpeechComponent::AcceptConversation(const DravonConversationAcceptRequest& request)
{
    (void)request;
}

void DravonSpeechComponent::OnConversationResponse(const DravonConversationResponse& response)
{
    (void)response;
}

void DravonSpeechComponent::StartDialogue() {}

void DravonSpeechComponent::SpeakNextLine(bool skipped)
{
    (void)skipped;
}

void DravonSpeechComponent::EndConversation() {}

void DravonSpeechComponent::OnFinishConversation(DravonGameEntity* entity)
{
    (void)entity;
}

bool DravonSpeechComponent::UpdateConversation(float seconds)
{
    (void)seconds;
    return true;
}
