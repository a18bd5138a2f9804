#pragma once
#include "platform/Types.h"

// The payload of DRAVON_EVENT_BLOCKENTITY: Block non-zero keeps the
// character from starting movements until it is sent again with 0; StopNow
// non-zero first stops its current movement where stopping is possible.
struct DravonBlockEntityRequest
{
    u8 Block = 0;
    u8 StopNow = 0;
};
