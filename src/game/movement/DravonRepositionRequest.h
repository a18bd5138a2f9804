#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_REPOSITION: one of two characters placed for
// a synchronised animation (DravonScene::TryToReposition) is asked to step
// to its target and face its partner.
struct DravonRepositionRequest
{
    // Where to stand (w = 1).
    Vector TargetPosition = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    // Unit direction towards the partner's target.
    Vector FacingDirection = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    // 0 in the first character's request, -1 in the second's.
    i32 PartnerSlot = 0;
    // 1: turn to face the partner on arrival.
    u8 Turn = 0;
    u8 Reserved = 0;
    // Passed through from the caller.
    u8 Value = 0;
};
