#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class Entity;
class EntityGrid;
class LOSCandidateArray;
struct LOSCandidate;
struct LOSResult;

// Every entity listed along the segment from-to (in the cells the segment
// crosses) whose local bounding box the segment enters, with the fraction
// where it enters, in the order met; each entity once. At most `capacity`
// are recorded, the rest are left out. A start outside the grid is logged
// and gives none, as does a zero-length segment.
u32 GatherLOSCandidates(const EntityGrid& grid, const Vector& from, const Vector& to, LOSCandidate* out,
                        u32 capacity);

// Whether nothing blocks the segment from-to: the candidates are asked,
// nearest entry first, whether they block (Entity::TestLOS with `flags` and
// `mask`), until the best hit so far lies before the next one's box; with
// LOSFLAG_BINARY the first blocker ends the search. When blocked, `result`
// holds the blocker with a unit-length Normal. The ignored entities (either
// may be null) never block. Takes `candidates` for the query: a query
// started inside another is logged and answered "clear".
bool TestLineOfSight(const EntityGrid& grid, LOSCandidateArray& candidates, const Vector& from,
                     const Vector& to, u32 flags, LOSResult& result, u32 mask, const Entity* ignored1,
                     const Entity* ignored2);
