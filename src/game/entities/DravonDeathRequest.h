#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_DIE: what Die was called with, passed on
// unchanged. The movement component reads it as the death animation to play.
struct DravonDeathRequest
{
    NameString cause;
    i32 value = 0;
    u8 flag = 0;
    float amount = 0.0f;
};
