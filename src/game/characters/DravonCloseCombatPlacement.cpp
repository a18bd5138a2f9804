/*
 * Chooses where two fighters stand for a close-combat animation and tests spots against the
 * walking graph. DravonPlaceCloseCombat tries the opponent's own position first and falls back to
 * a pair around the midpoint, asking DravonIsCloseCombatSpotFree through a small lambda. Nothing
 * is kept between calls.
 */
#include "game/characters/DravonCloseCombatPlacement.h"

#include "game/config/DravonMainParams.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/DravonWalkingGraphRecords.h"

#include <cmath>

namespace DravonCloseCombatPlacementRules
{
// The position of `point` along the x/z segment from `a` to `b` (0 at a, 1
// at b); a segment of no length puts every point at 0.
float SegmentParameter(const float* a, const float* b, const Vector& point)
{
    // Height is ignored. With a at x 2, b at x 6 and the point at x 5, all at the same z, this
    // gives 3 * 4 / 16 = 0.75.
    const float dx = b[0] - a[0];
    const float dz = b[2] - a[2];
    const float lengthSquared = dx * dx + dz * dz;
    if (!(lengthSquared > 0.0f))
        return 0.0f;
    return ((point.x - a[0]) * dx + (point.z - a[2]) * dz) / lengthSquared;
}

bool LinkTypeAllowsCloseCombat(u32 type)
{
    DravonWalkLinkKind kind;
    return GetDravonMainParams().GetWalkLinkKind(type, kind) && kind.SimpleMove != 0;
}
} // namespace DravonCloseCombatPlacementRules

bool DravonIsCloseCombatSpotFree(const Dravon& world, const Vector& spot)
{
    using namespace DravonCloseCombatPlacementRules;
    const DravonPointNodes nodes = DravonPathSearch::FindNodesForPoint(world, spot, false, false);
    // A negative index means no node was found on that side, which counts as off the graph and
    // therefore free.
    if (nodes.Source < 0 || nodes.Target < 0)
        return true;
    const DravonWalkingNode* from = world.GetNode(nodes.Source);
    const DravonWalkingNode* to = world.GetNode(nodes.Target);
    if (from == nullptr || to == nullptr)
        return true;
    if (!from->IsEnabled() || !to->IsEnabled())
        return false;
    const float t = SegmentParameter(from->Position, to->Position, spot);
    // The parameter is not clamped, so a spot beyond either node shows up here; the negated test
    // also rejects NaN.
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    // Only links stored on the source node are searched, and the first one leading to the target
    // decides. The kMaxLinks bound keeps the index within the array whatever LinkCount says.
    for (u16 i = 0; i < from->LinkCount && i < DravonWalkingNode::kMaxLinks; ++i)
    {
        if (from->Links[i].Target == nodes.Target)
            return LinkTypeAllowsCloseCombat(from->Links[i].Type);
    }
    return true;
}

DravonCloseCombatSpots DravonPlaceCloseCombat(const Dravon* world, const Vector& initiator,
                                              const Vector& opponent, float range, float depth)
{
    DravonCloseCombatSpots spots;
    // Fighters at nearly the same x get +x, so the direction never becomes zero.
    const float dx = opponent.x - initiator.x;
    spots.Direction = std::fabs(dx) < 0.0001f ? Vector(1.0f, 0.0f, 0.0f, 0.0f)
                                              : Vector(dx > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f, 0.0f);
    const Vector& dir = spots.Direction;
    auto free = [world](const Vector& spot)
    { return world == nullptr || DravonIsCloseCombatSpotFree(*world, spot); };
    auto atDepth = [depth](Vector spot)
    {
        spot.y = depth;
        spot.w = 1.0f;
        return spot;
    };

    // For x 0 against x 10 and a range of 2, the initiator goes to 8 and the opponent keeps 10.
    spots.Initiator = atDepth(opponent - dir * range);
    spots.Opponent = atDepth(opponent);
    if (free(spots.Initiator))
        return spots;

    // In the same example the middle is 5, so the pair stands at 4 and 6.
    const Vector middle = (initiator + opponent) * 0.5f;
    const Vector halfStep = dir * (range * 0.5f);
    spots.Initiator = atDepth(middle - halfStep);
    spots.Opponent = atDepth(middle + halfStep);
    if (!free(spots.Initiator))
    {
        // Both move together to keep the range: 4 and 6 become 5 and 7.
        spots.Initiator = atDepth(spots.Initiator + halfStep);
        spots.Opponent = atDepth(spots.Opponent + halfStep);
    }
    // Tests the opponent where the first shift left it. From 5 and 7 the pair returns to 4 and 6;
    // without that shift it goes to 3 and 5.
    if (!free(spots.Opponent))
    {
        spots.Initiator = atDepth(spots.Initiator - halfStep);
        spots.Opponent = atDepth(spots.Opponent - halfStep);
    }
    return spots;
}
