// The running scene's rooms: the walking graph they lay out and the
// refreshing of their construction places.
#include "core/math/BoundingBox4.h"
#include "game/config/DravonRoomDisablePoint.h"
#include "game/config/DravonRoomWalkLink.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/movement/DravonWalkingGraph.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"

namespace
{
// The point at `fractions` of `box` on each axis.
Vector RoomBoxPoint(const BoundingBox4& box, const Vector& fractions)
{
    return Vector(box.min.x + fractions.x * (box.max.x - box.min.x),
                  box.min.y + fractions.y * (box.max.y - box.min.y),
                  box.min.z + fractions.z * (box.max.z - box.min.z), 1.0f);
}

// The node laid within the merge distance of `point`; -1 when none.
i32 RoomNodeAt(const DravonWalkingGraph& graph, const Vector& point)
{
    const i32 node = graph.FindClosestWalkingNode(point.x, point.y, point.z, false);
    if (node < 0)
        return -1;
    const Vector offset = graph.GetNodePosition(node) - point;
    return offset.Length3() <= DravonScene::kWalkNodeMergeDistance ? node : -1;
}

i32 RoomNodeFor(DravonWalkingGraph& graph, const Vector& point)
{
    const i32 node = RoomNodeAt(graph, point);
    return node >= 0 ? node : graph.AddNode(point);
}
} // namespace

void DravonScene::FillWalkingGraph()
{
    DravonWalkingGraph& graph = GetDravonWalkingGraph();
    graph.Clear();
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonRoomEntity* room = DravonRoomEntity::From(m_gameEntities[i].Get());
        if (room == nullptr)
            continue;
        const BoundingBox4 floor = DravonRoomEntity::GetBaseChild(*room)->ComputeWorldBounds();
        for (const DravonRoomWalkLink& link : room->GetRoomWalkLinks())
        {
            const i32 from = RoomNodeFor(graph, RoomBoxPoint(floor, link.m_linkFrom));
            const i32 to = RoomNodeFor(graph, RoomBoxPoint(floor, link.m_linkTo));
            graph.AddLink(from, to);
        }
    }
    // After every room's links: a disable point may lie on another room's
    // node (a door between two rooms).
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonRoomEntity* room = DravonRoomEntity::From(m_gameEntities[i].Get());
        if (room == nullptr)
            continue;
        const BoundingBox4 floor = DravonRoomEntity::GetBaseChild(*room)->ComputeWorldBounds();
        for (const DravonRoomDisablePoint& point : room->GetRoomDisablePoints())
            graph.SetNodeDisabled(RoomNodeAt(graph, RoomBoxPoint(floor, point.m_disablePoint)), true);
    }
}

void DravonScene::UpdateRoomOccupation()
{
    RecordGameSystemCall("DravonScene::UpdateRoomOccupation");
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonRoomEntity* room = DravonRoomEntity::From(m_gameEntities[i].Get());
        const EntityTemplate* roomTemplate = room != nullptr ? room->GetTemplate() : nullptr;
        if (roomTemplate == nullptr || roomTemplate->GetTypeId() != DRAVON_TEMPLATE_ROOMENTITY)
            continue;
        if (room->IsConstructionEnabled())
            room->UpdateOccupation();
    }
}
