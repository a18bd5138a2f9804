#pragma once
// Rooms built in code over a real entity manager, and a world object built
// from them, for the walking-graph tests. Each room has a template of its
// own, its box given in world space (unturned, centred on its place).
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonRoomDisablePoint.h"
#include "game/config/DravonRoomWalkLink.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace graphfixture
{
inline Vector At(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

inline BoundingBox4 WorldBox(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    BoundingBox4 box;
    box.min = At(minX, minY, minZ);
    box.max = At(maxX, maxY, maxZ);
    return box;
}

// A walk link between two points in box fractions.
inline DravonRoomWalkLink WalkLink(const Vector& from, const Vector& to, u32 kind = 0, u32 mask = 0,
                                   bool mandatory = false)
{
    DravonRoomWalkLink link;
    link.m_linkFrom = from;
    link.m_linkTo = to;
    link.SetKind(kind);
    link.m_mask = mask;
    link.m_mandatory = mandatory;
    return link;
}

inline DravonRoomDisablePoint DisablePoint(const Vector& point)
{
    DravonRoomDisablePoint disable;
    disable.m_disablePoint = point;
    return disable;
}

// The nodes in use in index order, each as "index (x,y,z) > target#linkid
// ..." (links in slot order), nodes separated by " | ".
inline std::string DescribeGraph(const Dravon& world)
{
    std::string text;
    for (i32 i = 0; i < world.GetNodeCount(); ++i)
    {
        bool used = true;
        for (i32 f = 0; f < world.FreeNodes.Size(); ++f)
            used = used && world.FreeNodes[f] != i;
        if (!used)
            continue;
        const DravonWalkingNode& node = *world.GetNode(i);
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%d (%g,%g,%g) >", i, node.Position[0], node.Position[1],
                      node.Position[2]);
        if (!text.empty())
            text += " | ";
        text += buffer;
        for (u16 l = 0; l < node.LinkCount; ++l)
        {
            std::snprintf(buffer, sizeof buffer, " %d#%d", node.Links[l].Target, node.Links[l].LinkId);
            text += buffer;
        }
    }
    return text;
}

// A room entity named `name` filling `box` (world space, unturned) under
// the entity manager's root, made from `roomTemplate`, which the caller
// keeps alive for as long as the room lives; the manager owns the room.
template <typename Room = DravonRoomEntity>
Room* CreateRoom(DravonRoomEntityTemplate& roomTemplate, const char* name, const BoundingBox4& box)
{
    const Vector half((box.max.x - box.min.x) * 0.5f, (box.max.y - box.min.y) * 0.5f,
                      (box.max.z - box.min.z) * 0.5f, 0.0f);
    BoundingBox4 local;
    local.min = At(-half.x, -half.y, -half.z);
    local.max = At(half.x, half.y, half.z);
    roomTemplate.SetStaticBounds(local);

    auto* room = new Room();
    room->InitFromTemplate(&roomTemplate, CompoundEntity::kCreationFlagNoParts);
    room->SetName(name);
    room->SetParent(GetEntityManager().GetRootEntity());
    room->SetLocalBoundingBox(local);
    Matrix world = Matrix::ONE;
    world[3] = At(box.min.x + half.x, box.min.y + half.y, box.min.z + half.z);
    room->SetGlobalLocationMatrix(world);
    return room;
}

class GraphRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            GetEntityManager().Init(At(-2000.0f, -100.0f, -2000.0f), At(2000.0f, 100.0f, 2000.0f), 8.0f));
        m_savedCellSizeX = GetDravonMainParams().m_cellSizeX;
        m_savedCellSizeZ = GetDravonMainParams().m_cellSizeZ;
        m_savedDebugLogs = GetDravonMainParams().m_debugLogsCrafingLocations;
        GetDravonMainParams().m_cellSizeX = 1.0f;
        GetDravonMainParams().m_cellSizeZ = 1.0f;
        GetDravonMainParams().m_debugLogsCrafingLocations = false;
    }
    void TearDown() override
    {
        m_world.reset();
        // The entities before their templates.
        GetEntityManager().Close();
        m_rooms.clear();
        m_templates.clear();
        GetDravonMainParams().m_cellSizeX = m_savedCellSizeX;
        GetDravonMainParams().m_cellSizeZ = m_savedCellSizeZ;
        GetDravonMainParams().m_debugLogsCrafingLocations = m_savedDebugLogs;
    }

    // A room named `name` filling `box`, with a template of its own; the
    // caller adds its walk links and disable points to Template(room).
    template <typename Room = DravonRoomEntity> Room* AddRoom(const char* name, const BoundingBox4& box)
    {
        m_templates.push_back(std::make_unique<DravonRoomEntityTemplate>());
        Room* room = CreateRoom<Room>(*m_templates.back(), name, box);
        m_rooms.push_back(room);
        return room;
    }

    static DravonRoomEntityTemplate& Template(DravonRoomEntity* room) { return *room->GetRoomTemplate(); }

    // A fresh world object built over every room added, in order.
    Dravon& Build()
    {
        DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
        for (DravonRoomEntity* room : m_rooms)
            rooms.Add(SafePointer<DravonRoomEntity>(room));
        m_world = std::make_unique<Dravon>();
        m_world->RecalculateWalkingGraph(rooms);
        return *m_world;
    }

    std::unique_ptr<Dravon> m_world;
    std::vector<DravonRoomEntity*> m_rooms;
    std::vector<std::unique_ptr<DravonRoomEntityTemplate>> m_templates;

private:
    float m_savedCellSizeX = 1.0f;
    float m_savedCellSizeZ = 1.0f;
    bool m_savedDebugLogs = false;
};
} // namespace graphfixture
