#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// What the campaign keeps of one scavenge location once it has been
// entered: the location (its scene's name), how often it was entered and
// the day it was last left.
//
// Least record until the campaign enters and leaves locations: it carries
// only what the location descriptions read, and saved games do not carry
// it yet.
struct DravonScavengeLocationState
{
    NameString m_locationId;
    u32 m_visitedOnDay = 0;
    u32 m_visitCount = 0;
};
