#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;

// The payload of DRAVON_EVENT_SPEAK: what a character is asked to say. The
// sender fills what it needs over the constructor's defaults and keeps the
// record (usually a local) until the event returns; the speech component
// copies what it keeps (a delayed request is copied whole).
//
// A dispatch with float results gives the speech component a slot for its
// answer: 0 when nothing was said or the request was only queued, 1.0 when
// it was refused or there was no screen to show it on, else the bubble's
// time in seconds.
struct DravonSpeechRequest
{
    // ---- Copying ----
    // The delayed queue keeps whole copies; the arrays copy element by
    // element.
    DravonSpeechRequest() = default;
    DravonSpeechRequest(const DravonSpeechRequest& other);
    DravonSpeechRequest& operator=(const DravonSpeechRequest& other);
    DravonSpeechRequest(DravonSpeechRequest&&) noexcept = default;
    DravonSpeechRequest& operator=(DravonSpeechRequest&&) noexcept = default;
    ~DravonSpeechRequest() = default;
    // ---- End of copying ----

    // Text keys (literal texts when Localized is false).
    DynarraySafe<NameString> Texts;
    // Gesture animations; one is drawn and played.
    DynarraySafe<NameString> Animations;
    // False leaves the bubble fully transparent for its whole time.
    bool ShowBubble = true;
    // Every string under each key, without the speech-tag selection
    // (dialogue lines).
    bool ExactKeys = false;
    // Refused while a bubble of higher priority is shown.
    i32 Priority = 0;
    // Texts are string-table keys; false means literal texts.
    bool Localized = true;
    // Seconds of gameplay time the request waits before it is spoken.
    float Delay = 0.0f;
    // The class of the speeches configuration whose least interval applies.
    NameString SpeechClass;
    // Ask the speaker's components for story-event comments first.
    bool EventText = false;
    i32 EventTextsToFetch = 1;
    // The listener, or null.
    SafePointer<DravonGameEntity> Target;
    // Choose by SequenceIndex instead of at random; with SequenceLoop the
    // index wraps round the candidates.
    bool Sequenced = false;
    bool SequenceLoop = false;
    // Skip the recency filters.
    bool KeepRepeats = false;
    i32 SequenceIndex = 0;
    // Zero-terminated name for the placeholder "CharacterName" when there is
    // no Target, and that character's form selector.
    DynarraySafe<unichar> CharacterName;
    u32 CharacterIsFemale = 0;
    // Block the Target from speaking while this text shows.
    bool TargetBlockingSpeech = false;
    // Tag the speaker "DuringSpeech" until 2 s after the bubble time.
    bool MarkDuringSpeech = false;
    // Bounds of the bubble time in seconds, each when above 0 (the maximum
    // is applied last).
    float MinVisibleTime = 0.0f;
    float MaxVisibleTime = 0.0f;
};
