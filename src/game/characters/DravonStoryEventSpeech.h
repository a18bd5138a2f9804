#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// One comment a character could make about a story event: the text key, the
// names for the text's "CharacterName" placeholder (each followed by its
// terminating zero), whether the speaker and the event's character are
// friends, that character's form and how much the comment matters.
struct DravonStoryEventSpeech
{
    NameString TextId;
    DynarraySafe<unichar> CharacterName;
    bool AreFriends = false;
    bool IsMale = true;
    float Priority = 0.0f;
};

// The payload of DRAVON_EVENT_GETSTORYEVENTSPEECHES: at most `maximumCount`
// comments are wanted; the answering components append them, best first.
struct DravonStoryEventSpeechesQuery
{
    i32 maximumCount = 1;
    DynarraySafe<DravonStoryEventSpeech> speeches;
};
