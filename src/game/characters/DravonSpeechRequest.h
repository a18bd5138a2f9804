#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;

// The payload of DRAVON_EVENT_SPEAK: what a character is asked to say. The
// sender fills what it needs over the constructor's defaults and keeps the
// record (usually a local) until the event returns; the speech component
// copies what it keeps.
//
// Least form: only the fields the game entity's speech requests fill. The
// speech component brings the rest of the request.
struct DravonSpeechRequest
{
    // Text keys (literal texts when Localized is false).
    DynarraySafe<NameString> Texts;
    // False leaves the bubble fully transparent for its whole time.
    bool ShowBubble = true;
    // Refused while a bubble of higher priority is shown.
    i32 Priority = 0;
    // Texts are string-table keys; false means literal texts.
    bool Localized = true;
    // The listener, or null.
    SafePointer<DravonGameEntity> Target;
    // Skip the recency filters.
    bool KeepRepeats = false;
    // Tag the speaker "DuringSpeech" while the bubble shows.
    bool MarkDuringSpeech = false;
    // Lower bound of the bubble time in seconds when above 0.
    float MinVisibleTime = 0.0f;
};
