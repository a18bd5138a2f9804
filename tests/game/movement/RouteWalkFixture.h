#pragma once
// Characters of the sample data walking the two-storey graph of
// TwoStoreyGraph.h: the movement fixture's running scene (sample Civilian
// mesh, manual clocks) with that graph laid on the scene's own world, so
// that a go-to searches it as it would a shelter's.
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/movement/GraphRoomFixture.h"
#include "game/movement/MovementComponentFixture.h"
#include "game/movement/TwoStoreyGraph.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The node names G, U and S are the graph's own (TwoStoreyNodes). Walkers
// are updated only by Step, in the order they were spawned; nothing else
// (the scene's update, the dwellers' behaviour trees) runs.
class RouteWalkFixture : public MovementComponentFixture, protected twostoreygraph::TwoStoreyNodes
{
protected:
    static constexpr i32 kStairsLinkId = twostoreygraph::kStairsLinkId;
    static constexpr i32 kLadderLinkId = twostoreygraph::kLadderLinkId;
    // The frame Step takes unless told.
    static constexpr float kFrame = 1.0f / 30.0f;

    // A spawned character and its movement.
    struct Walker
    {
        DravonGameEntity* entity = nullptr;
        Movement* movement = nullptr;
    };

    void SetUp() override
    {
        MovementComponentFixture::SetUp();
        if (HasFatalFailure())
            return;
        DravonMainParams& params = GetDravonMainParams();
        m_savedCellSizeX = params.m_cellSizeX;
        m_savedCellSizeZ = params.m_cellSizeZ;
        params.m_cellSizeX = 1.0f;
        params.m_cellSizeZ = 1.0f;
        m_cellSizesSet = true;

        DravonRoomEntity* room =
            graphfixture::CreateRoom(m_roomTemplate, "Block", twostoreygraph::TwoStoreyRoomBox());
        DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
        rooms.Add(SafePointer<DravonRoomEntity>(room));
        World().RecalculateWalkingGraph(rooms);
        m_door = std::make_unique<DravonGameEntity>();
        m_door->SetName("CellarDoor");
        static_cast<twostoreygraph::TwoStoreyNodes&>(*this) = twostoreygraph::LayTwoStoreyGraph(World(), *m_door);
        m_log.Clear();
    }

    void TearDown() override
    {
        m_walkers.clear();
        // The manager takes the room and the characters, the fresh scene the
        // world; the door outlives the world's pointer to it.
        MovementComponentFixture::TearDown();
        m_door.reset();
        if (m_cellSizesSet)
        {
            GetDravonMainParams().m_cellSizeX = m_savedCellSizeX;
            GetDravonMainParams().m_cellSizeZ = m_savedCellSizeZ;
        }
    }

    // The running scene's world, on which the graph lies.
    Dravon& World() const { return *m_scene->GetDravonObject(); }

    // The node's position (depth included).
    Vector PositionOf(i32 node) const { return twostoreygraph::NodePosition(World(), node); }
    // The link from a to b; fails the test when there is none.
    const DravonWalkingLink& LinkOf(i32 a, i32 b) const { return twostoreygraph::LinkBetween(World(), a, b); }
    void Disable(i32 node, bool disabled = true) { World().GetNode(node)->DisableCount = disabled ? 1 : 0; }

    // A dweller standing on `node`, initialised by the running scene and
    // updated by Step from now on; fails the test without one (both fields
    // then null).
    Walker SpawnAtNode(i32 node)
    {
        Walker walker;
        walker.entity = SpawnDweller(PositionOf(node));
        walker.movement = walker.entity != nullptr ? MovementOf(*walker.entity) : nullptr;
        EXPECT_NE(walker.movement, nullptr) << "no movement on the dweller spawned at node " << node;
        if (walker.movement == nullptr)
            return Walker();
        m_walkers.push_back(walker);
        return walker;
    }
    // One dweller on each of `nodes`, in order.
    std::vector<Walker> SpawnAtNodes(const std::vector<i32>& nodes)
    {
        std::vector<Walker> spawned;
        for (const i32 node : nodes)
            spawned.push_back(SpawnAtNode(node));
        return spawned;
    }

    // A request to walk to `node`'s position with the request's defaults
    // (walking, doors left open).
    DravonMoveRequest RequestTo(i32 node) const
    {
        DravonMoveRequest request;
        request.DestinationTransform[3] = PositionOf(node);
        return request;
    }
    // Sends `request` through the character's host as every sender does
    // (the movement writes its answers into it); answers PathFound.
    static bool SendGoTo(const Walker& walker, DravonMoveRequest& request)
    {
        if (walker.entity == nullptr)
            return false;
        walker.entity->SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, true);
        return request.PathFound;
    }
    bool SendGoTo(const Walker& walker, i32 node) const
    {
        DravonMoveRequest request = RequestTo(node);
        return SendGoTo(walker, request);
    }

    // One frame of `seconds` on both clocks, then every walker's update.
    void Step(float seconds = kFrame)
    {
        Advance(seconds);
        for (const Walker& walker : m_walkers)
            Access::UpdateMovement(*walker.movement, 0.0f);
    }
    // Frames of `seconds` until `done` holds (asked before each frame) or
    // `maxFrames` have run; answers whether it held.
    bool StepUntil(const std::function<bool()>& done, i32 maxFrames = 900, float seconds = kFrame)
    {
        for (i32 frame = 0; frame < maxFrames; ++frame)
        {
            if (done())
                return true;
            Step(seconds);
        }
        return done();
    }

    // The route of `walker` replaced by one point per node, each reached by
    // the graph's link from the node before it (the first by none); the
    // rest of the movement is left as it is.
    void LayRoute(const Walker& walker, const std::vector<i32>& nodes)
    {
        Dynarray<DravonRoutePoint>& route = Access::route(*walker.movement);
        route.Clear();
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            DravonRoutePoint point;
            point.Position = PositionOf(nodes[i]);
            point.Node = nodes[i];
            if (i > 0)
            {
                const DravonWalkingLink& link = LinkOf(nodes[i - 1], nodes[i]);
                point.LinkType = static_cast<i32>(link.Type);
                point.LinkIndex = link.LinkId;
            }
            route.Add(point);
        }
    }

    // What the movement holds.
    static i32 StateOf(const Walker& walker) { return Access::movementState(*walker.movement); }
    static const Dynarray<DravonRoutePoint>& RouteOf(const Walker& walker) { return Access::route(*walker.movement); }
    static i32 RouteIndexOf(const Walker& walker) { return Access::routeIndex(*walker.movement); }
    // The route's nodes in order (-1 for points off a node).
    static std::vector<i32> RouteNodesOf(const Walker& walker)
    {
        std::vector<i32> nodes;
        const Dynarray<DravonRoutePoint>& route = RouteOf(walker);
        for (i32 i = 0; i < route.Size(); ++i)
            nodes.push_back(route[i].Node);
        return nodes;
    }
    // The walking node nearest the character's position (-1 without one).
    i32 NearestNodeOf(const Walker& walker) const
    {
        const Vector position = walker.entity->GetGlobalPosition();
        return World().FindClosestWalkingNode(position.x, position.y, position.z, false);
    }

    std::vector<Walker> m_walkers;

private:
    DravonRoomEntityTemplate m_roomTemplate;
    std::unique_ptr<DravonGameEntity> m_door;
    float m_savedCellSizeX = 1.0f;
    float m_savedCellSizeZ = 1.0f;
    bool m_cellSizesSet = false;
};
