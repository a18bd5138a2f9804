// Corner cutting on a finished route.
#include "game/movement/Dravon.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/DravonRouteLengths.h"

#include <cmath>

namespace
{
// Both segments of a corner must be level within this height.
constexpr float kSimplifyPathLevelTolerance = 0.1f;
// A corner is cut when the absolute cosine of its turn is below this: the
// two segments stand nearly at right angles.
constexpr float kSimplifyPathCornerCosine = 0.1f;

// Whether the route point's link is gated by script evaluators (a set
// outside the table, or an empty one, gates nothing).
bool SimplifyPathHasEvaluators(const Dravon& world, i32 set)
{
    const DravonLinkEvaluatorSet* evaluators = world.GetEvaluatorSet(set);
    return evaluators != nullptr && !evaluators->Evaluators.IsEmpty();
}
} // namespace

void DravonPathSearch::SimplifyPath(const Dravon& world, Dynarray<DravonRoutePoint>& route)
{
    DravonRouteRemainingLengths(route);
    for (i32 k = 2; k < route.Size();)
    {
        const DravonRoutePoint& p0 = route[k - 2];
        const DravonRoutePoint& p1 = route[k - 1];
        DravonRoutePoint& p2 = route[k];
        const Vector in = (p1.Position - p0.Position).XYZ0();
        const Vector out = (p2.Position - p1.Position).XYZ0();
        const float lengths = std::sqrt(in.LengthSquared3() * out.LengthSquared3());
        // A segment of no length turns no corner.
        const bool corner =
            lengths > 0.0f && std::fabs(Vector::Dot3(in, out) / lengths) < kSimplifyPathCornerCosine;
        if (p1.LinkFlag == 0 && p2.LinkFlag == 0 && !SimplifyPathHasEvaluators(world, p1.EvaluatorList) &&
            std::fabs(p1.Position.z - p0.Position.z) < kSimplifyPathLevelTolerance &&
            std::fabs(p2.Position.z - p1.Position.z) < kSimplifyPathLevelTolerance && corner)
        {
            p2.LinkIndex = p1.LinkIndex;
            p2.LinkType = p1.LinkType;
            route.RemoveAt(k - 1);
            continue;
        }
        ++k;
    }
}
