/*
 * Answers whether a segment is blocked, in two stages. The gathering stage walks the grid cells
 * along the segment and records entities whose local box it enters; the testing stage sorts them
 * by entry and asks each for its true hit until none left can be nearer. Both measure positions as
 * fractions of the segment, so entries and hits compare directly. The candidate buffer is held
 * from before the gathering until the answer is ready.
 */
#include "scene/spatial/LineOfSight.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCounters.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/LOSCandidateArray.h"
#include "scene/spatial/LOSResult.h"
#include "scene/spatial/SegmentCellWalk.h"
#include "scene/spatial/VisitedEntityMask.h"

#include <algorithm>
#include <cfloat>

namespace
{
Vector Transformed(const Vector& point, const Matrix& m)
{
    Vector out = point;
    out.Transform3D(m);
    return out;
}

// Where the segment enters the entity's local box, as a fraction of the
// segment; false when it misses the box.
bool EntryFraction(Entity& entity, const Vector& from, const Vector& to, const Vector& direction,
                   float inverseLength, float& fraction)
{
    // The local bounds are axis-aligned only in the entity's own space, so the segment is brought
    // there for the test.
    const Matrix& inverse = entity.GetInversedGlobalLocationMatrix();
    Vector hit(0.0f, 0.0f, 0.0f, 1.0f);
    if (!entity.GetLocalBounds().CollidesWithSegment3D(Transformed(from, inverse), Transformed(to, inverse),
                                                       hit))
        return false;
    // The hit returns to world space because `direction` and `inverseLength` are measured there.
    // On a segment 10 long, a hit 4 units along gives 4 * 0.1 = 0.4.
    const Vector world = Transformed(hit, entity.GetGlobalLocationMatrix());
    fraction = Vector::Dot3(world - from, direction) * inverseLength;
    return true;
}

void NormaliseNormal(Vector& normal)
{
    // A zero normal is left as it is, which avoids dividing by zero.
    const float length = normal.Length3();
    if (length > 0.0f)
        normal = normal * (1.0f / length);
}
} // namespace

u32 GatherLOSCandidates(const EntityGrid& grid, const Vector& from, const Vector& to, LOSCandidate* out,
                        u32 capacity)
{
    SegmentCellWalk walk(grid, from, to);
    if (!walk.StartsInGrid())
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "LOS check must begin in a point within the scene bounds");
        return 0;
    }
    const Vector delta = (to - from).XYZ0();
    const float length = delta.Length3();
    // The negated test also stops a NaN length before it is inverted.
    if (!(length > 0.0f))
        return 0;
    const float inverseLength = 1.0f / length;
    const Vector direction = delta * inverseLength;

    VisitedEntityMask visited;
    u32 count = 0;
    // The start cell is searched before the first step, so a segment that stays within one cell
    // still finds its entities.
    do
    {
        for (const EntityGridEntry& entry : grid.GetCell(walk.X(), walk.Z()).QueryEntries)
        {
            // An entity is listed in each cell its rectangle covers. Marking it before the box
            // test means that a miss is not tested again in the next cell.
            if (visited.TestAndMark(entry.EntityId) || count >= capacity)
                continue;
            float fraction = 0.0f;
            if (EntryFraction(*entry.Object, from, to, direction, inverseLength, fraction))
                out[count++] = LOSCandidate{entry.Object, fraction};
        }
    } while (walk.Next());
    return count;
}

bool TestLineOfSight(const EntityGrid& grid, LOSCandidateArray& candidates, const Vector& from,
                     const Vector& to, u32 flags, LOSResult& result, u32 mask, const Entity* ignored1,
                     const Entity* ignored2)
{
    ProfilerScope timing(GetProfiler(), kCounterLOS);
    result.Result = LOSRESULT_NONE;
    result.Entity = nullptr;

    LOSCandidate* records = candidates.Take();
    // There is no GiveBack here: when the refusal comes from an outer query, that query is still
    // reading the records, and releasing them would let another overwrite them.
    if (records == nullptr)
        return true;
    const u32 count = GatherLOSCandidates(grid, from, to, records, LOSCandidateArray::kCapacity);
    std::sort(records, records + count,
              [](const LOSCandidate& a, const LOSCandidate& b) { return a.EntryFraction < b.EntryFraction; });

    const Vector delta = (to - from).XYZ0();
    // A zero-length segment makes this infinite, but it also yields no candidates, so the loop
    // that uses it does not run.
    const float inverseLength = 1.0f / delta.Length3();
    const Vector direction = delta * inverseLength;
    LOSResult scratch;
    float best = FLT_MAX;
    bool clear = true;
    // A candidate's entry lies at or before its true hit, so once the best
    // hit lies before the next entry no later candidate can beat it.
    for (u32 i = 0; i < count && best > records[i].EntryFraction; ++i)
    {
        Entity* entity = records[i].Object;
        if (entity == ignored1 || entity == ignored2)
            continue;
        // TestLOS returns true when the entity lets the segment pass. Its hit goes to `scratch` so
        // that a farther one cannot overwrite the best result.
        if (entity->TestLOS(from, to, flags, mask, scratch))
            continue;
        const float fraction = Vector::Dot3(scratch.Point - from, direction) * inverseLength;
        // If A enters at 0.2 and hits at 0.5, and B enters at 0.3 and hits at 0.4, B replaces A. A
        // third entry at 0.45 then ends the loop, since 0.4 is not greater.
        if (fraction < best)
        {
            result = scratch;
            clear = false;
            best = fraction;
            if ((flags & LOSFLAG_BINARY) != 0)
                break;
        }
    }
    if (!clear)
        NormaliseNormal(result.Normal);
    // Leaving the loop early also leads here. A return added after Take must give the buffer back
    // too, or later queries are refused.
    candidates.GiveBack();
    return clear;
}

bool EntityManager::LOS(const Vector& from, const Vector& to, u32 flags, LOSResult& result, u32 mask,
                        const Entity* ignored1, const Entity* ignored2)
{
    return TestLineOfSight(*m_grid, m_losCandidates, from, to, flags, result, mask, ignored1, ignored2);
}
