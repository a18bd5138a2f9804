// Which nodes, and which floor areas of the running scene, a walker can
// reach from a point.
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonEdgeEvaluator.h"
#include "game/movement/DravonNodeSet.h"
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
