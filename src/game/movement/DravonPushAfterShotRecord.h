#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_PUSHAFTERSHOT: the reaction of a character
// that was shot. Animation is the reaction to play (a name containing "back"
// throws the character forwards instead of backwards); FollowState is the
// movement state entered when the reaction ends: 0 stands the character,
// TurnInPlace (11) also turns it back to where it was turning before.
struct DravonPushAfterShotRecord
{
    NameString Animation;
    i32 FollowState = 0;
};
