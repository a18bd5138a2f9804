#pragma once
#include "core/names/NameString.h"

// The payload of DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER (207): the
// entity's components scale how far the characters hear the gameplay sound
// EntryName started at it. The sender leaves 1.0 when no one answers.
struct DravonGameplaySoundRangeQuery
{
    NameString EntryName;
    float Multiplier = 1.0f;
};
