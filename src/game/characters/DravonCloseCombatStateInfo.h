#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class Entity;

// The payload of DRAVON_EVENT_ENTERCLOSECOMBATSTATE: how one fighter takes
// part in a close-combat animation.
struct DravonCloseCombatStateInfo
{
    // The other fighter; null when there is none.
    Entity* Opponent = nullptr;
    // Where this fighter stands for the animation.
    Vector Spot;
    // The unit x direction this fighter faces.
    Vector Facing{1.0f, 0.0f, 0.0f, 0.0f};
    bool Winner = false;
    // 0 normal, 1 initial push, 2 back attack with kill, 3 back attack.
    i32 Mode = 0;
};
