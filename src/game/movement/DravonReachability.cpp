// Which nodes, and which floor areas of the running scene, a walker can
// reach from a point.
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonEdgeEvaluator.h"
#include "game/movement/DravonNodeSet.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonScene.h"

namespace
{
// The index of the running scene's floor area under the node (its depth
// left at 0), as the debug lines print it: -1 reads as the largest number.
u32 ReachAreaUnder(const DravonWalkingNode& node)
{
    const DravonScene* scene = GetRunningDravonScene();
    const i32 area = scene != nullptr
                         ? scene->FindFloorAreaIndexAt(Vector(node.Position[0], 0.0f, node.Position[2], 1.0f))
                         : -1;
    return static_cast<u32>(area);
}

// What one floor area's probe found, worked out once per call: the ends of
// the start link nearest the area's floor middle.
struct ReachAreaProbe
{
    bool Probed = false;
    i32 Source = -1;
    i32 Target = -1;
};
} // namespace

void Dravon::CollectReachableNodes(float x, float z, u32 ignoreMask, DravonEdgeEvaluator* evaluator,
                                   DravonNodeSet& reachable) const
{
    if (!reachable.Reset(GetNodeCount()))
        return;
    const i32 start = FindClosestWalkingNode(x, 0.0f, z, true);
    if (start < 0)
        return;
    const bool debugLogs = GetDravonMainParams().m_debugLogsCrafingLocations;

    // The next node is always the first entry, the last moving into its
    // place; every node enters the list once, when it is first marked.
    Dynarray<i32> work;
    work.Add(start);
    reachable.Insert(start);
    while (!work.IsEmpty())
    {
        const i32 index = work[0];
        work[0] = work.Last();
        work.RemoveAt(work.Size() - 1);
        const DravonWalkingNode& node = Nodes[index];

        if (!node.IsEnabled())
        {
            // Reachable, but nobody walks on from it.
            if (debugLogs)
            {
                for (u16 l = 0; l < node.LinkCount; ++l)
                    GameConsole::PrintMessage(
                        kLogDefault, kChannelGeneral,
                        "DebugLogsCrafingLocations Room %u unreachable because node %d (at %f, %f, %f) is "
                        "disabled",
                        ReachAreaUnder(node), index, static_cast<double>(node.Position[0]),
                        static_cast<double>(node.Position[1]), static_cast<double>(node.Position[2]));
            }
            continue;
        }
        for (u16 l = 0; l < node.LinkCount; ++l)
        {
            const DravonWalkingLink& link = node.Links[l];
            const DravonWalkingNode* target = GetNode(link.Target);
            if (target == nullptr)
                continue;
            if ((link.Mask & ignoreMask) != 0)
            {
                if (debugLogs)
                    GameConsole::PrintMessage(
                        kLogDefault, kChannelGeneral,
                        "DebugLogsCrafingLocations Room %u unreachable because node %d is masked",
                        ReachAreaUnder(node), index);
                continue;
            }
            if (evaluator != nullptr && !evaluator->CanPass(link, node, *target))
            {
                if (debugLogs)
                    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                              "DebugLogsCrafingLocations Room %u unreachable because node %d "
                                              "does not evaulate as allowed",
                                              ReachAreaUnder(node), index);
                continue;
            }
            if (reachable.Insert(link.Target))
                work.Add(link.Target);
        }
    }
}

void Dravon::CollectReachableFloorAreas(float x, float z, u32 ignoreMask, Dynarray<i32>& areas,
                                        DravonEdgeEvaluator* evaluator) const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    DravonNodeSet reachable;
    CollectReachableNodes(x, z, ignoreMask, evaluator, reachable);
    const DynarraySafe<FloorArea>& floorAreas = scene->GetFloorAreas();
    Dynarray<ReachAreaProbe> probes;
    if (!probes.SetSize(floorAreas.Size()))
        return;
    for (ReachAreaProbe& probe : probes)
        probe = ReachAreaProbe();
    // Areas with a reachable node under them that did not count (yet), in
    // the order they were first met.
    Dynarray<i32> missed;

    for (i32 i = 0; i < GetNodeCount(); ++i)
    {
        if (!reachable.Contains(i))
            continue;
        const DravonWalkingNode& node = Nodes[i];
        const i32 area = scene->FindFloorAreaIndexAt(Vector(node.Position[0], 0.0f, node.Position[2], 1.0f));
        if (area < 0 || area >= probes.Size())
            continue;
        // The area counts when the link a walker would start on at the
        // middle of its floor has this node at one end.
        ReachAreaProbe& probe = probes[area];
        if (!probe.Probed)
        {
            const BoundingBox4& box = floorAreas[area].Box;
            const Vector middle((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f,
                                box.min.z + 1.0f, 1.0f);
            const DravonPointNodes ends = DravonPathSearch::FindNodesForPoint(*this, middle, true, true);
            probe.Probed = true;
            probe.Source = ends.Source;
            probe.Target = ends.Target;
        }
        if (probe.Source == i || probe.Target == i)
        {
            if (areas.Find(area) < 0)
                areas.Add(area);
        }
        else if (missed.Find(area) < 0)
        {
            missed.Add(area);
        }
    }

    // Only areas that stayed out are reported: one reached through a later
    // node of it is reachable after all.
    if (!GetDravonMainParams().m_debugLogsCrafingLocations)
        return;
    for (const i32 area : missed)
    {
        if (areas.Find(area) >= 0)
            continue;
        GameConsole::PrintMessage(
            kLogDefault, kChannelGeneral,
            "DebugLogsCrafingLocations Room %u is not reachable; closest walking links are "
            "%d and %d",
            static_cast<u32>(area), probes[area].Source, probes[area].Target);
    }
}
