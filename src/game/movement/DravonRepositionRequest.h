#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_REPOSITION: the character slides (or walks
// slowly) to a nearby spot and turns to face a direction, then enters a
// state. The scene sends it to place two characters for a synchronised
// animation (DravonScene::TryToReposition).
struct DravonRepositionRequest
{
    // Where to stand (w = 1).
    Vector To = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    // The horizontal direction to face.
    Vector Facing = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    // The state entered afterwards; negative: the state the character is
    // in when the request comes.
    i32 State = 0;
    // Walk there (slowly) instead of sliding.
    u8 WalkThere = 0;
    // Play "slowwalk" while sliding.
    u8 SlowWalkAnimation = 0;
    // Keep the current action and go to its idle afterwards.
    u8 KeepAction = 0;
};
