// The graph's drawing: bookkeeping in the flags, path distances and the
// geometry of every connection.
#include "core/containers/Dynarray.h"
#include "scene/FlagEntity.h"
#include "scene/FlagPathPoints.h"
#include "scene/GraphEntity.h"
#include "scene/GraphGeometry.h"
#include "scene/rendering/GraphEntityRenderingContext.h"
#include "scene/spatial/VisitedEntityMask.h"
#include "scene/templates/GraphTemplate.h"

#include <cmath>

namespace
{
FlagEntity* LiveDestination(const FlagEntityConnection& connection)
{
    // AsFlag turns a null destination, or one that is not a flag, into null, so callers need a
    // single test.
    return GraphEntity::AsFlag(connection.GetDestination());
}

// Calls `visit` (flag, connection, destination) for every connection of the
// graph's flags whose destination is a live flag, in child and connection
// order.
template <class Visit> void ForEachLiveConnection(const GraphEntity& graph, Visit&& visit)
{
    for (i32 i = 0; i < graph.GetChildCount(); ++i)
    {
        FlagEntity* flag = GraphEntity::AsFlag(graph.GetChild(i));
        if (flag == nullptr)
            continue;
        for (const FlagEntityConnection& connection : flag->GetConnections())
        {
            if (FlagEntity* destination = LiveDestination(connection))
                visit(*flag, connection, *destination);
        }
    }
}

Vector Lifted(const Vector& point)
{
    return point + Vector(0.0f, GraphEntity::kLineLift, 0.0f, 0.0f);
}

// `direction` scaled to unit length over x, y and z; unchanged when it has
// no length (flags on top of each other), so no NaN reaches the renderer.
Vector UnitDirection(const Vector& direction)
{
    const float length = direction.Length3();
    // The negated test also catches a NaN length, which a test for length <= 0 would let through
    // to the division.
    if (!(length > 0.0f))
        return direction;
    return direction * (1.0f / length);
}
} // namespace

GraphEntityRenderingContext* GraphEntity::BuildGeometry()
{
    // The passes below depend on their order: counts and predecessors are reset, then gathered
    // from all connections, then used to choose a root and compute distances. Drawing comes last
    // because it reads all three from both ends of a connection.
    auto* geometry = new GraphGeometry();

    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        if (FlagEntity* flag = AsFlag(GetChild(i)))
        {
            // Without this reset, a second build would add to the counts of the first and keep
            // predecessors that may no longer lead here.
            flag->SetIncomingCount(0);
            flag->SetPredecessor(nullptr);
        }
    }
    ForEachLiveConnection(*this,
                          [](FlagEntity& flag, const FlagEntityConnection&, FlagEntity& destination)
                          {
                              // The count covers every incoming connection, but the first one in
                              // child order supplies the predecessor. If A and B both lead to C
                              // and A is the earlier child, C gets count 2 and predecessor A.
                              destination.SetIncomingCount(destination.GetIncomingCount() + 1);
                              if (destination.GetPredecessor() == nullptr)
                                  destination.SetPredecessor(&flag);
                          });

    ComputeGraphDistances();

    ForEachLiveConnection(
        *this,
        [this, geometry](FlagEntity& flag, const FlagEntityConnection& connection, FlagEntity& destination)
        {
            // A one-way connection is drawn from its source whatever the addresses, with a forward
            // arrow only. A two-way pair gets both arrows on its single drawing.
            const bool twoWay = destination.FindConnectionTo(&flag) != nullptr;
            // A two-way pair is one path: drawn once, from the lower address.
            if (twoWay && &destination < &flag)
                return;
            DrawConnection(*geometry, flag, connection, true, twoWay);
        });

    return new GraphEntityRenderingContext(GetReusableId(), this, geometry);
}

void GraphEntity::ComputeGraphDistances()
{
    // The first child with no incoming connection becomes the root; the loop condition stops the
    // search there, and also skips the fallback search below.
    FlagEntity* root = nullptr;
    for (i32 i = 0; i < GetChildCount() && root == nullptr; ++i)
    {
        FlagEntity* flag = AsFlag(GetChild(i));
        if (flag != nullptr && flag->GetIncomingCount() == 0)
            root = flag;
    }
    // A network where every flag is entered (loops): start at a path end.
    for (i32 i = 0; i < GetChildCount() && root == nullptr; ++i)
    {
        FlagEntity* flag = AsFlag(GetChild(i));
        if (flag != nullptr && flag->GetNeighbourCount() == 1)
            root = flag;
    }
    // With no root, for example in a closed ring where each flag has two neighbours, the distances
    // stay as they were.
    if (root == nullptr)
        return;

    VisitedEntityMask visited;
    Dynarray<FlagEntity*> queue;
    root->SetGraphDistance(0.0f);
    // The root is marked before the walk so that a loop leading back to it cannot overwrite its
    // distance of 0.
    visited.TestAndMark(root->GetReusableId());
    queue.Add(root);
    for (i32 next = 0; next < queue.Size(); ++next)
    {
        FlagEntity* flag = queue[next];
        for (const FlagEntityConnection& connection : flag->GetConnections())
        {
            FlagEntity* destination = LiveDestination(connection);
            if (destination == nullptr)
                continue;
            const u32 id = destination->GetReusableId();
            // The first visit fixes the distance, so a flag is measured along a route with the
            // fewest connections, not necessarily the shortest one. A chain with lengths 3 and 4
            // gives distances 0, 3 and 7.
            if (visited.TestAndMark(id))
                continue;
            destination->SetGraphDistance(flag->GetGraphDistance() + connection.GetLength());
            // An id past the mask is never marked: such a flag is measured
            // but not walked from, so a loop cannot queue it forever.
            if (id < VisitedEntityMask::kIdCount)
                queue.Add(destination);
        }
    }
}

void GraphEntity::DrawConnection(GraphGeometry& geometry, const FlagEntity& source,
                                 const FlagEntityConnection& connection, bool forwardArrow,
                                 bool backwardArrow) const
{
    const FlagEntity* destination = LiveDestination(connection);
    if (destination == nullptr)
        return;
    const Vector start = source.GetPathPosition();
    const Vector end = destination->GetPathPosition();
    const float startDistance = source.GetGraphDistance();
    const float endDistance = destination->GetGraphDistance();
    const i32 count = connection.GetControlPointCount();

    Vector middle;
    Vector direction;
    if (count == 0)
    {
        const Vector liftedStart = Lifted(start);
        const Vector liftedEnd = Lifted(end);
        geometry.AddLine(liftedStart, liftedEnd, startDistance, endDistance);
        middle = (liftedStart + liftedEnd) * 0.5f;
        direction = liftedEnd - liftedStart;
    }
    else
    {
        const GraphTemplate* graphTemplate = GetGraphTemplate();
        const bool cut = graphTemplate != nullptr && graphTemplate->CutsOffNastyEnds();

        // The bend into the source from the one flag that leads to it.
        Vector before = start;
        // The template's cut applies only while this end has no continuation; finding one below
        // turns it off. Until then the phantom point is the start itself.
        bool cutStart = cut;
        const FlagEntity* predecessor = source.GetPredecessor();
        // Exactly one incoming connection is required, since with several there is no single bend
        // to follow. A predecessor that is also the destination is just the way back of a two-way
        // pair, not a continuation.
        if (source.GetIncomingCount() == 1 && predecessor != nullptr && predecessor != destination)
        {
            if (const FlagEntityConnection* into = predecessor->FindConnectionTo(&source))
            {
                // The neighbouring point on the incoming path is its last control point, the one
                // nearest to this flag, or the predecessor itself when that path is straight.
                const i32 intoCount = into->GetControlPointCount();
                before = intoCount > 0 ? into->m_controlPoints[intoCount - 1].GetPoint()
                                       : predecessor->GetPathPosition();
                cutStart = false;
            }
        }

        // The bend out of the destination along its continuation.
        Vector after = end;
        bool cutEnd = cut;
        if (const FlagEntityConnection* continuation = destination->FindContinuationFrom(&source))
        {
            const FlagEntity* further = LiveDestination(*continuation);
            // Mirrors the start: the first control point of the continuation is the one nearest to
            // the destination.
            if (continuation->GetControlPointCount() > 0)
                after = continuation->m_controlPoints[0].GetPoint();
            else if (further != nullptr)
                after = further->GetPathPosition();
            cutEnd = false;
        }

        const FlagPathPoints path{connection, before, start, end, after};
        const auto point = [&path](i32 index) { return path.At(index); };
        const auto distanceAt = [&](i32 index) -> float
        {
            if (index == 0)
                return startDistance;
            // Control point distances count from the start of the connection, so the source's
            // distance is added. The final point takes the destination's own distance, so pieces
            // meeting at that flag carry the same value there.
            if (index <= count)
                return startDistance + connection.m_controlPoints[index - 1].m_distance;
            return endDistance;
        };

        // With n control points there are n + 1 segments, so the last index is count itself.
        for (i32 segment = 0; segment <= count; ++segment)
        {
            if ((segment == 0 && cutStart) || (segment == count && cutEnd))
                continue;
            geometry.AddCurve(point(segment - 1), point(segment), point(segment + 1), point(segment + 2),
                              distanceAt(segment), distanceAt(segment + 1));
        }

        // Picks the middle segment, or the earlier of the two middle ones: 1 control point gives
        // segment 0, 2 give 1, 3 give 1 and 4 give 2. The choice ignores cut ends, so the arrows
        // are added even where a segment was left out.
        const i32 arrowSegment = (count + 2) / 2 - 1;
        const Vector p0 = point(arrowSegment - 1);
        const Vector p1 = point(arrowSegment);
        const Vector p2 = point(arrowSegment + 1);
        const Vector p3 = point(arrowSegment + 2);
        middle.LoadCatmullRom(0.5f, p0, p1, p2, p3);
        direction.GetCatmullRomTangent(0.5f, p0, p1, p2, p3);
    }

    direction = UnitDirection(direction);
    // Clearing w keeps the offsets below from changing the w of the arrow positions. For a middle
    // at x = 5 and a direction along +x, the forward arrow sits at 5.6 and the backward one at
    // 4.4, each pointing away from the middle.
    direction.w = 0.0f;
    if (forwardArrow)
        geometry.AddArrow(middle + direction * kArrowOffset, direction);
    if (backwardArrow)
        geometry.AddArrow(middle - direction * kArrowOffset, -direction);
}
