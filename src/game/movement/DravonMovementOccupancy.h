#pragma once
#include "platform/Types.h"

// The two program-wide tables every character's movement shares, indexed by
// the walking graph's ids: which exclusive links are in use (one bit per
// link id, 8,192 of them), and how many characters have each node as their
// destination (one saturating byte per node index, 1,024 of them). Both
// start cleared at program start. An id outside a table reaches nothing:
// reading gives "free" / 0 and changes are ignored (and logged once per
// table, so that a graph that outgrew the tables shows in the log without
// flooding it). Main thread only; no locking.
namespace DravonMovementOccupancy
{
inline constexpr i32 kLinkCount = 8192;
inline constexpr i32 kDestinationNodeCount = 1024;

bool IsLinkOccupied(i32 linkId);
void OccupyLink(i32 linkId);
void FreeLink(i32 linkId);

u8 GetDestinationCount(i32 node);
// Counts one more character going to `node`; stays at 255 once there.
void AddDestination(i32 node);
// Counts one character fewer; stays at 0.
void RemoveDestination(i32 node);
// Sets every destination count to 0 and starts a new generation: a walking
// graph was rebuilt, its node indices mean other places now. A character
// gives a count back only in the generation it took it (see
// GetDestinationGeneration), so that no stale release lowers a count taken
// on the new graph.
void ResetDestinations();
// The current generation of the destination counts (grows by one with
// every ResetDestinations and every Clear).
u32 GetDestinationGeneration();

// Empties both tables, starts a new destination generation and lets each
// table log its next id outside it again.
void Clear();
} // namespace DravonMovementOccupancy
