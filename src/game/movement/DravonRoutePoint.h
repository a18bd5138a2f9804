#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// One point of a walker's route: where to walk, and the link by which the
// walker arrives there. The path search appends them; the movement
// component walks them in order and keeps its own bits in Flags.
//
// DRAVON_EVENT_GETMOVEMENTPATH asks a walker for its route: the payload is
// a `const Dynarray<DravonRoutePoint>*`, null on sending, which the
// movement sets to the address of its route.
//
// A point grown without values (Dynarray::Grow with reset) is this default:
// no node, link type 0, no link, no evaluator set, the rest 0.
struct DravonRoutePoint
{
    // Node position or a point on a link, w = 1.
    Vector Position;
    // Walking node of the point; -1 none.
    i32 Node = -1;
    // Type of the link that reaches the point (0 when none).
    i32 LinkType = 0;
    // That link's LinkId; -1 none.
    i32 LinkIndex = -1;
    // Route length from this point to the last one.
    float RemainingLength = 0.0f;
    // That link's EvaluatorSet; -1 none.
    i32 EvaluatorList = -1;
    // That link's Mandatory.
    u8 LinkFlag = 0;
    // 0 from the search; the movement component's own bits.
    i32 Flags = 0;
};
