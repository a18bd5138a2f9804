#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_SUFFER: a character is asked to play the
// suffering sequence Name + "-enter", "-idle", "-exit". The handler answers
// in Accepted; the other fields are the sender's.
struct DravonSufferRequest
{
    NameString Name;
    // Seconds of the looped "-idle"; 0 or less: neither looped nor timed.
    float Duration = -1.0f;
    // Afterwards the character goes back to what it was doing.
    u8 ContinueAction = 0;
    // Set by the handler when it takes the request.
    u8 Accepted = 0;
    // With NoSufferState: played as a push after a shot instead.
    u8 AsPush = 0;
    // The character does not enter the suffer states: it goes on in the
    // state it continues with at once.
    u8 NoSufferState = 0;
    // A go-to request ends timed suffering at once.
    u8 Interruptible = 0;
    // Accepted also while a run starts, stops or turns (states 54 to 58).
    u8 DuringRunStartOrStop = 0;
};
