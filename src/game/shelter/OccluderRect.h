#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

// One x/z rectangle of the running scene that blocks sight or walking (x
// along the building, z up): the collision box of a static mesh, a box a
// game entity switches on and off, or a mesh that expands the walkable
// area. The owning entity reports its state as a key: a key other than 0
// means someone peeps through the rectangle, and the counter (seconds of
// the peep, which the field of vision runs: a real number, since frames
// add fractions of a second) restarts whenever the key changes.
struct OccluderRect
{
    float MinX = 0.0f;
    float MinZ = 0.0f;
    float MaxX = 0.0f;
    float MaxZ = 0.0f;
    // 1 while the rectangle blocks.
    u8 Enabled = 1;
    u8 StateKey = 0;
    float Counter = 0.0f;
};

// How far two edges may lie apart and still count as one when rectangles
// are merged.
inline constexpr float kOccluderMergeTolerance = 0.1f;

// Joins rectangles that continue one another, in passes until a pass joins
// nothing. Each pass weighs every pair (a, b), a before b, by the first rule
// that holds, edges matching within kOccluderMergeTolerance:
//   1. b continues a to the right (a's right edge on b's left, the same z
//      range): a reaches to b's right edge;
//   2. b continues a to the left (the same z range): a reaches to b's left;
//   3. b sits on a (a's top on b's bottom, the same x range): a reaches to
//      b's top;
//   4. b lies under a (the same x range): a reaches down to b's bottom.
// The joined b leaves the list (the last rectangle takes its slot, to be
// weighed in the next pass) and a keeps its flags, key and counter.
void MergeOccluderRects(DynarraySafe<OccluderRect>& rects);
