#pragma once
#include "platform/Types.h"

// The optional payload of DRAVON_EVENT_REQUEST_SLEEP (196). Senders that
// hand out beds pass a running index and advance it by one for every
// character that answers TookBed; a request without payload carries no bed
// index.
struct DravonSleepRequest
{
    // In: the bed the character is offered.
    i32 BedIndex = 0;
    // Out: the character sleeps in a bed and counts for the index (kids
    // never count).
    bool TookBed = false;
};
