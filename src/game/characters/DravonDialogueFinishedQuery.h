#pragma once
#include "platform/Types.h"

// The payload of DRAVON_EVENT_ISDIALOGUE_FINISHED: whether the character's
// dialogue DialogueId has finished.
struct DravonDialogueFinishedQuery
{
    bool* Finished = nullptr;
    i32 DialogueId = 0;
};
