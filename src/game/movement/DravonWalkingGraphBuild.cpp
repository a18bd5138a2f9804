// Building the walking graph from the rooms' walk links and disable points.
#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonRoomDisablePoint.h"
#include "game/config/DravonRoomWalkLink.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"

#include <cmath>

namespace
{
// Which pools one room's build has already reported exhausted: each is
// reported once per room, whatever else that room asks of it.
struct GraphBuildReports
{
    const DravonRoomEntity* room = nullptr;
    bool nodes = false;
    bool cells = false;
    bool linkIds = false;
    bool evaluatorSets = false;
    bool badPoints = false;

    void Report(bool& reported, const char* what)
    {
        if (reported)
            return;
        reported = true;
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[ERROR] [Dravon] The walking graph has no %s left for room %s: the "
                                       "room's further ones are left out",
                                       what, room->GetName().c_str());
    }

    // A walk link or disable point whose points are not finite, or a walk
    // link of more pieces than the node pool could ever hold.
    void ReportBadPoint()
    {
        if (badPoints)
            return;
        badPoints = true;
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[ERROR] [Dravon] Room %s has walk links or disable points that are not "
            "finite or too long: they are left out",
            room->GetName().c_str());
    }
};

bool GraphIsFinite(const Vector& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// The world point at `fractions` of the box per axis.
Vector GraphBoxPoint(const BoundingBox4& box, const Vector& fractions)
{
    return Vector(box.min.x + fractions.x * (box.max.x - box.min.x),
                  box.min.y + fractions.y * (box.max.y - box.min.y),
                  box.min.z + fractions.z * (box.max.z - box.min.z), 1.0f);
}

// The node at the point, made when none is near; -1 (reported) once the
// node pool has run out or when there is no grid to file a node in.
i32 GraphNodeAt(Dravon& world, const Vector& point, GraphBuildReports& reports)
{
    const i32 node = world.FindOrCreateNode(point.x, point.y, point.z);
    if (node >= 0)
        return node;
    if (world.FreeNodes.IsEmpty())
        reports.Report(reports.nodes, "free walking node");
    else
        reports.Report(reports.cells, "grid cell to file walking nodes in");
    return node;
}

// Adds the link `from` -> `to` of `walkLink` in node `from`. Both
// directions of a piece share `currentId`: an unset one takes the last
// free id. A link that finds no id or no evaluator set is refused, as is
// a ninth link of a node.
void GraphAddLink(Dravon& world, DravonRoomEntity& room, const DravonRoomWalkLink& walkLink, i32 from, i32 to,
                  const NameString& scriptClass, i32& currentId, GraphBuildReports& reports)
{
    DravonWalkingNode& node = world.Nodes[from];
    if (node.LinkCount >= DravonWalkingNode::kMaxLinks)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Too many edges in a single graph node");
        return;
    }
    if (currentId < 0)
    {
        if (world.FreeLinkIds.IsEmpty())
        {
            reports.Report(reports.linkIds, "free link id");
            return;
        }
        currentId = world.FreeLinkIds.Last();
        world.FreeLinkIds.SetSize(world.FreeLinkIds.Size() - 1);
    }

    DravonWalkingLink& link = node.Links[node.LinkCount];
    link = DravonWalkingLink();
    DravonLinkEvaluatorSet* set = world.GetEvaluatorSet(link, true);
    if (set == nullptr)
    {
        reports.Report(reports.evaluatorSets, "room for link evaluator sets");
        link = DravonWalkingLink();
        return;
    }
    link.Target = to;
    link.CostFactor = 1.0f;
    link.Mandatory = walkLink.m_mandatory ? 1 : 0;
    link.Mask = walkLink.m_mask;
    link.Type = walkLink.GetKind();
    link.LinkId = currentId;
    set->Room = SafePointer<DravonRoomEntity>(&room);
    if (!scriptClass.IsEmpty())
    {
        // The set is looked up again once the evaluator is made: no pointer
        // into the set table is held across a call that might change it.
        if (VCDravonWalkingLinkEvaluator* evaluator = world.CreateLinkEvaluator(scriptClass))
        {
            DravonLinkEvaluatorSet* own = world.GetEvaluatorSet(link, false);
            if (own != nullptr)
                own->Evaluators.Add(SafePointer<VCDravonWalkingLinkEvaluator>(evaluator));
        }
    }
    ++node.LinkCount;
}
} // namespace

void Dravon::RecalculateWalkingGraph(const DynarraySafe<SafePointer<DravonRoomEntity>>& rooms)
{
    BuildGrid(rooms);
    ResetGraphStorage();
    // The characters' destination counts were kept by the old graph's node
    // indices.
    DravonMovementOccupancy::ResetDestinations();
    for (i32 i = 0; i < rooms.Size(); ++i)
    {
        if (DravonRoomEntity* room = rooms[i].Get())
            room->Init();
    }
    for (i32 i = 0; i < rooms.Size(); ++i)
    {
        DravonRoomEntity* room = rooms[i].Get();
        if (room == nullptr)
            continue;
        BuildWalkingGraph(*room);
        u8 payload = 0;
        room->SendGameEvent(DRAVON_EVENT_ONADDTODRAVON, &payload, false);
    }
}

void Dravon::ResetGraphStorage()
{
    if (!Nodes.SetSize(kNodeCount))
    {
        Nodes.Clear();
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[ERROR] [Dravon] No memory for the walking graph's nodes");
        return;
    }
    for (i32 i = 0; i < kNodeCount; ++i)
        Nodes[i] = DravonWalkingNode();
    FreeNodes.Clear();
    FreeLinkIds.Clear();
    if (!FreeNodes.SetCapacity(kNodeCount) || !FreeLinkIds.SetCapacity(kLinkIdCount))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[ERROR] [Dravon] No memory for the walking graph's pools");
        return;
    }
    for (i32 i = 0; i < kNodeCount; ++i)
        FreeNodes.Add(i);
    for (i32 i = 0; i < kLinkIdCount; ++i)
        FreeLinkIds.Add(static_cast<u16>(i));
}

void Dravon::BuildWalkingGraph(DravonRoomEntity& room)
{
    GraphBuildReports reports;
    reports.room = &room;
    const BoundingBox4 box = DravonRoomWorldBox(room);
    // Hostile data: a room without a finite box lays nothing out.
    if (!GraphIsFinite(box.min) || !GraphIsFinite(box.max))
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[ERROR] [Dravon] Room %s has no finite box: its walk links are left out",
            room.GetName().c_str());
        return;
    }
    const Vector size(box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z, 0.0f);

    DravonWalkLinkKind kind;
    i32 currentId = -1;
    for (const DravonRoomWalkLink& walkLink : room.GetRoomWalkLinks())
    {
        const bool sharesId =
            GetDravonMainParams().GetWalkLinkKind(walkLink.GetKind(), kind) && kind.StairsMove != 0;
        const Vector start = GraphBoxPoint(box, walkLink.m_linkFrom);
        const float dx = size.x * (walkLink.m_linkTo.x - walkLink.m_linkFrom.x);
        const float dy = size.y * (walkLink.m_linkTo.y - walkLink.m_linkFrom.y);
        const float dz = size.z * (walkLink.m_linkTo.z - walkLink.m_linkFrom.z);

        // One-unit steps along x, a half going up; a link without one is a
        // single piece (a ladder).
        const float steps = std::floor((std::fabs(dx) + 0.5f) / 1.0f);
        // Hostile data: a non-finite or huge span is no walk link, never a
        // loop over billions of pieces (the pools could not hold them).
        if (!(steps <= static_cast<float>(kNodeCount)) || !std::isfinite(dy) || !std::isfinite(dz) ||
            !GraphIsFinite(start))
        {
            reports.ReportBadPoint();
            continue;
        }
        const i32 n = static_cast<i32>(steps);
        const i32 pieces = n > 0 ? n : 1;
        const float stepX = n > 0 ? (dx > 0.0f ? 1.0f : -1.0f) : 0.0f;
        const float stepY = n > 0 ? dy / static_cast<float>(n) : dy;
        const float stepZ = n > 0 ? dz / static_cast<float>(n) : dz;

        for (i32 k = 0; k < pieces; ++k)
        {
            if (!sharesId)
                currentId = -1;
            const float a = static_cast<float>(k);
            const float b = static_cast<float>(k + 1);
            const i32 nodeA = GraphNodeAt(
                *this, Vector(start.x + a * stepX, start.y + a * stepY, start.z + a * stepZ, 1.0f), reports);
            const i32 nodeB = GraphNodeAt(
                *this, Vector(start.x + b * stepX, start.y + b * stepY, start.z + b * stepZ, 1.0f), reports);
            if (nodeA < 0 || nodeB < 0)
                continue;
            GraphAddLink(*this, room, walkLink, nodeA, nodeB, walkLink.m_forwardEvaluationScript, currentId,
                         reports);
            GraphAddLink(*this, room, walkLink, nodeB, nodeA, walkLink.m_backwardEvaluationScript, currentId,
                         reports);
        }
    }

    for (const DravonRoomDisablePoint& point : room.GetRoomDisablePoints())
    {
        const Vector at = GraphBoxPoint(box, point.m_disablePoint);
        if (!GraphIsFinite(at))
        {
            reports.ReportBadPoint();
            continue;
        }
        const i32 node = GraphNodeAt(*this, at, reports);
        if (node < 0)
            continue;
        ++Nodes[node].DisableCount;
        if (GetDravonMainParams().m_debugLogsCrafingLocations)
            GameConsole::PrintMessage(
                kLogDefault, kChannelGeneral,
                "DebugLogsCrafingLocations Disabling walking node %u due to RoomDisablePoint in %s",
                static_cast<u32>(node), room.GetName().c_str());
    }
}

i32 Dravon::FindOrCreateNode(float x, float y, float z)
{
    const float quarterX = GetCellSizeX() / 4.0f;
    const float quarterZ = GetCellSizeZ() / 4.0f;
    for (i32 i = 0; i < 2; ++i)
    {
        for (i32 j = 0; j < 2; ++j)
        {
            const DravonCellDescriptor* cell =
                GetCellAt(x - quarterX + static_cast<float>(i) * 2.0f * quarterX,
                          z - quarterZ + static_cast<float>(j) * 2.0f * quarterZ, true);
            if (cell == nullptr)
                continue;
            for (i32 n = 0; n < cell->NodeList.Size(); ++n)
            {
                const i32 index = cell->NodeList[n];
                const DravonWalkingNode* node = GetNode(index);
                if (node == nullptr)
                    continue;
                const float ox = node->Position[0] - x;
                const float oy = node->Position[1] - y;
                const float oz = node->Position[2] - z;
                if (ox * ox + oy * oy + oz * oz < kNodeMergeDistanceSquared)
                    return index;
            }
        }
    }

    if (FreeNodes.IsEmpty())
        return -1;
    const i32 index = FreeNodes[0];
    if (index < 0 || index >= Nodes.Size())
        return -1;
    DravonCellDescriptor* cell = GetCellAt(x, z, true);
    // A node no cell lists could never be found again: without a grid none
    // is made.
    if (cell == nullptr || cell->NodeList.Add(index) < 0)
        return -1;
    FreeNodes.RemoveAtSwappingLast(0);

    DravonWalkingNode& node = Nodes[index];
    node.LinkCount = 0;
    node.DisableCount = 0;
    node.SpecialIndex = -1;
    node.Position[0] = x;
    node.Position[1] = y;
    node.Position[2] = z;
    return index;
}
