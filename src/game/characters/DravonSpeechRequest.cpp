#include "game/characters/DravonSpeechRequest.h"

DravonSpeechRequest::DravonSpeechRequest(const DravonSpeechRequest& other)
{
    *this = other;
}

DravonSpeechRequest& DravonSpeechRequest::operator=(const DravonSpeechRequest& other)
{
    if (this == &other)
        return *this;
    Texts.Assign(other.Texts);
    Animations.Assign(other.Animations);
    ShowBubble = other.ShowBubble;
    ExactKeys = other.ExactKeys;
    Priority = other.Priority;
    Localized = other.Localized;
    Delay = other.Delay;
    SpeechClass = other.SpeechClass;
    EventText = other.EventText;
    EventTextsToFetch = other.EventTextsToFetch;
    Target = other.Target;
    Sequenced = other.Sequenced;
    SequenceLoop = other.SequenceLoop;
    KeepRepeats = other.KeepRepeats;
    SequenceIndex = other.SequenceIndex;
    CharacterName.Assign(other.CharacterName);
    CharacterIsFemale = other.CharacterIsFemale;
    TargetBlockingSpeech = other.TargetBlockingSpeech;
    MarkDuringSpeech = other.MarkDuringSpeech;
    MinVisibleTime = other.MinVisibleTime;
    MaxVisibleTime = other.MaxVisibleTime;
    return *this;
}
