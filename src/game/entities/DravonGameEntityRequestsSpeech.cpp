/*
 * Turns a call to speak into a DRAVON_EVENT_SPEAK event sent through the entity's own
 * SendGameEvent, with a speech request as its payload. The entry points differ in how many texts
 * they add and in which request fields they override. None of them returns a result, so a caller
 * does not learn here whether anything was said.
 */
#include "game/entities/DravonGameEntity.h"

#include "game/characters/DravonSpeechRequest.h"

// Every speech request shows its bubble; what is not set here keeps the
// request's defaults. The request is a local: the speech component copies
// what it keeps before the event returns.

void DravonGameEntity::Speak(const NameString& textKey, DravonGameEntity* listener)
{
    DravonSpeechRequest request;
    request.Texts.Add(textKey);
    request.ShowBubble = true;
    request.Target = listener;
    SendGameEvent(DRAVON_EVENT_SPEAK, &request, true);
}

// No listener can be passed here, so Target keeps its default; SpeakWithAllOptions takes a
// priority and a listener together.
void DravonGameEntity::SpeakWithOptions(const NameString& textKey, i32 priority, bool markDuringSpeech,
                                        bool keepRepeats)
{
    DravonSpeechRequest request;
    request.Texts.Add(textKey);
    request.ShowBubble = true;
    request.Priority = priority;
    request.MarkDuringSpeech = markDuringSpeech;
    request.KeepRepeats = keepRepeats;
    SendGameEvent(DRAVON_EVENT_SPEAK, &request, true);
}

void DravonGameEntity::SpeakWithAllOptions(const NameString& textKey, i32 priority, bool markDuringSpeech,
                                           bool keepRepeats, float minVisibleTime, bool localized,
                                           DravonGameEntity* listener)
{
    DravonSpeechRequest request;
    request.Texts.Add(textKey);
    request.ShowBubble = true;
    request.Priority = priority;
    request.MarkDuringSpeech = markDuringSpeech;
    request.KeepRepeats = keepRepeats;
    request.MinVisibleTime = minVisibleTime;
    request.Localized = localized;
    request.Target = listener;
    SendGameEvent(DRAVON_EVENT_SPEAK, &request, true);
}

void DravonGameEntity::SpeakTexts(const DynarraySafe<NameString>& textKeys)
{
    DravonSpeechRequest request;
    // Keys go in list order, duplicates included. An empty list still sends the event, with no
    // text added to the request.
    for (i32 i = 0; i < textKeys.Size(); ++i)
        request.Texts.Add(textKeys[i]);
    request.ShowBubble = true;
    SendGameEvent(DRAVON_EVENT_SPEAK, &request, true);
}
