#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_GET_WALKER_MISC_CONFIG: a walker's footstep
// and fall sounds and its path-finding options. The movement component fills
// it with these defaults (the walker misc configuration's own) before it
// asks, and takes whatever it holds afterwards.
struct DravonWalkerMiscInfo
{
    NameString RunSound{"Run"};
    NameString WalkSound{"Walk"};
    NameString FallSound{"Fall"};
    // Doors do not matter to this walker's paths.
    bool IgnoreDoors = false;
    bool OneAtATime = true;
    // Link kinds added to the walker's ignore mask in path searches.
    u32 AddIgnoreMask = 0;
};
