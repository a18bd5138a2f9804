#include "game/characters/DravonSpeechComponent.h"

#include "app/game/Game.h"

float DravonSpeechComponent::GetGameplayStep()
{
    return GetGame().GetGameTimer().GetElapsedGameTime();
}

void DravonSpeechComponent::OnSpeak(const DravonSpeechRequest& request, float* result)
{
    if (result != nullptr)
        *result = 0.0f;
    if (request.Delay > 0.0f)
    {
        m_delayedRequests.Add(request);
        return;
    }
    if (m_bubble.Get() != nullptr && request.Priority < m_bubblePriority)
    {
        if (result != nullptr)
            *result = 1.0f;
        return;
    }
}

void DravonSpeechComponent::ScaleSpeechBoxToTextLines(VornexRenderer* renderer, u32 value, RenderTaskReader& arguments)
{
    (void)renderer;
    (void)value;
    (void)arguments;
}
