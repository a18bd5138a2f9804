#pragma once
// A two-storey shelter for the item placement modes: rooms of different
// widths and construction tags over a real entity manager and grid, in the
// running scene with its walking graph and floor areas, an occupied room,
// a room nobody can reach, ghosts of a chosen width with their item
// definition, and a game input controller over the scripted services.
//
// x runs along the building, z up (storeys 4 apart), y is the depth. Every
// room stands on its floor (its origin at the floor's height, its box from
// 0 to 3.8 up), so a room's construction place is its floor middle plus its
// offset:
//
//   upper floor (z 4):  Attic [0 3] Workshop | Loft [3 5] Bedroom
//                       | Closet [5 6] no construction |   | Tower [8 10]
//                       Workshop, unreachable
//   ground (z 0):       Kitchen [0 2] Workshop | Hall [2 5] Workshop
//                       | Pantry [5 7] Workshop | Store [7 10] Storage,
//                       occupied by the Crate (1 wide, at 8.5)
//
// Walking nodes lie 1 apart at the rooms' floors (x 0.5, 1.5, ...): the
// ground row to 9.5, the upper row to 5.5, stairs from ground 4.5 to upper
// 5.5; the tower's nodes (8.5 to 9.5) join nothing else. Floor areas: 0
// the ground, 1 the upper floor, 2 the tower (all seen).
//
// Ada stands in the Kitchen (1, 0, 0), Bram in the Attic (1, 0, 4).
#include "InputTestSupport.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/FloorArea.h"
#include "game/ui/input/DravonGameInputController.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace placementfixture
{
inline Vector At(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

inline BoundingBox4 LocalBox(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    BoundingBox4 box;
    box.min = At(minX, minY, minZ);
    box.max = At(maxX, maxY, maxZ);
    return box;
}

// The floors' heights and the rooms' height.
constexpr float kGroundZ = 0.0f;
constexpr float kUpperZ = 4.0f;
constexpr float kRoomHeight = 3.8f;

// A shelter item template whose full name is its resource name.
struct NamedItemTemplate : DravonItemEntityTemplate
{
    explicit NamedItemTemplate(const char* name) { SetResourceName(name); }
};

class PlacementRoomFixture : public inputtest::InputFixture
{
protected:
    // The ghosts' template (the placed item's) and its definition's name.
    static constexpr const char* kBenchTemplate = "PlacementTestBench";
    static constexpr const char* kBenchDefinition = "PlacementTestBench";
    static constexpr const char* kWorkshopTag = "Workshop";

    void SetUp() override
    {
        InputFixture::SetUp();
        ASSERT_TRUE(GetEntityManager().Init(At(-50.0f, -10.0f, -50.0f), At(50.0f, 10.0f, 50.0f), 2.0f));
        DravonMainParams& params = GetDravonMainParams();
        m_savedCellSizeX = params.m_cellSizeX;
        m_savedCellSizeZ = params.m_cellSizeZ;
        m_savedDebugLogs = params.m_debugLogsCrafingLocations;
        params.m_cellSizeX = 1.0f;
        params.m_cellSizeZ = 1.0f;
        params.m_debugLogsCrafingLocations = false;
        m_savedEntryCount = GetDravonItemConfig().GetEntries().Size();

        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        ItemTemplate.m_collidesWithConstruction = true;
        BenchTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        BenchTemplate.m_collidesWithConstruction = true;
        BenchDefinitionIndex = AddDefinition(kBenchDefinition, kBenchTemplate, kWorkshopTag);

        AddRoom("Kitchen", 0.0f, 2.0f, kGroundZ, {kWorkshopTag});
        AddRoom("Hall", 2.0f, 5.0f, kGroundZ, {kWorkshopTag});
        AddRoom("Pantry", 5.0f, 7.0f, kGroundZ, {kWorkshopTag});
        AddRoom("Store", 7.0f, 10.0f, kGroundZ, {"Storage"});
        AddRoom("Attic", 0.0f, 3.0f, kUpperZ, {kWorkshopTag});
        AddRoom("Loft", 3.0f, 5.0f, kUpperZ, {"Bedroom"});
        AddRoom("Closet", 5.0f, 6.0f, kUpperZ, {kWorkshopTag}, false);
        AddRoom("Tower", 8.0f, 10.0f, kUpperZ, {kWorkshopTag});

        DravonScene& scene = Scene();
        Dravon& world = *scene.GetDravonObject();
        DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
        for (const auto& [name, room] : m_roomsByName)
            rooms.Add(SafePointer<DravonRoomEntity>(room));
        world.BuildGrid(rooms);
        world.ResetGraphStorage();
        const i32 groundStairs = AddNodeRow(0.5f, 9.5f, kGroundZ, 4.5f);
        const i32 upperStairs = AddNodeRow(0.5f, 5.5f, kUpperZ, 5.5f);
        AddNodeRow(8.5f, 9.5f, kUpperZ, -1.0f);
        Link(groundStairs, upperStairs, DRAVON_LINKKIND_STAIRS);

        scene.AddFloorArea(FloorArea(LocalBox(0.0f, -2.0f, -0.1f, 10.0f, 2.0f, 3.9f), 0, true));
        scene.AddFloorArea(FloorArea(LocalBox(0.0f, -2.0f, 3.9f, 6.0f, 2.0f, 7.9f), 1, true));
        scene.AddFloorArea(FloorArea(LocalBox(8.0f, -2.0f, 3.9f, 11.0f, 2.0f, 7.9f), 1, true));

        Crate = AddItem("Crate", 8.5f, kGroundZ, 1.0f);
        scene.UpdateRoomOccupation();

        m_ada.SetGlobalPosition(At(1.0f, 0.0f, kGroundZ));
        m_bram.SetGlobalPosition(At(1.0f, 0.0f, kUpperZ));
        controller.Init();
    }

    void TearDown() override
    {
        controller.Shutdown();
        // The scene takes its entities down; then the manager, before the
        // templates its entities use.
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        m_roomsByName.clear();
        m_roomTemplates.clear();
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        while (entries.Size() > m_savedEntryCount)
            entries.RemoveAt(entries.Size() - 1);
        DravonMainParams& params = GetDravonMainParams();
        params.m_cellSizeX = m_savedCellSizeX;
        params.m_cellSizeZ = m_savedCellSizeZ;
        params.m_debugLogsCrafingLocations = m_savedDebugLogs;
        InputFixture::TearDown();
    }

    static DravonScene& Scene() { return *GetRunningDravonScene(); }

    DravonRoomEntity* Room(const char* name) const
    {
        const auto found = m_roomsByName.find(name);
        return found != m_roomsByName.end() ? found->second : nullptr;
    }

    // A construction-enabled (or refusing) room from x `minX` to `maxX` on
    // the floor at `floorZ`, with the construction tags, a template of its
    // own (no offset) and joined to the running scene.
    DravonRoomEntity* AddRoom(const char* name, float minX, float maxX, float floorZ,
                              const std::vector<const char*>& tags, bool construction = true)
    {
        const float half = (maxX - minX) * 0.5f;
        const BoundingBox4 local = LocalBox(-half, -1.0f, 0.0f, half, 1.0f, kRoomHeight);
        m_roomTemplates.push_back(std::make_unique<DravonRoomEntityTemplate>());
        DravonRoomEntityTemplate& roomTemplate = *m_roomTemplates.back();
        roomTemplate.SetStaticBounds(local);
        roomTemplate.m_enableConstruction = construction;

        auto* room = new DravonRoomEntity();
        room->InitFromTemplate(&roomTemplate, CompoundEntity::kCreationFlagNoParts);
        room->SetName(name);
        room->SetParent(GetEntityManager().GetRootEntity());
        room->SetLocalBoundingBox(local);
        for (const char* tag : tags)
            room->m_constructionTags.Add(NameString(tag));
        Matrix world = Matrix::ONE;
        world[3] = At(minX + half, 0.0f, floorZ);
        room->SetGlobalLocationMatrix(world);
        Scene().AddEntity(room);
        m_roomsByName[name] = room;
        return room;
    }

    // A placed item of the colliding item template, `width` wide, 1 deep
    // and 1 tall, standing at (x, 0, floorZ), in the scene's item list.
    DravonItemEntity* AddItem(const char* name, float x, float floorZ, float width)
    {
        DravonItemEntity* item = MakeItem(ItemTemplate, name, x, floorZ, width);
        Scene().AddItemEntity(item);
        return item;
    }

    // A ghost of the bench, `width` wide, at (x, 0, floorZ); not in the
    // scene's lists, as a placement mode makes it.
    DravonItemEntity* CreateGhost(float width, float x = 1.0f, float floorZ = kGroundZ)
    {
        return MakeItem(BenchTemplate, "Ghost", x, floorZ, width);
    }

    // The bench's deployment tag (empty: any room).
    void SetBenchDeploymentTag(const char* tag)
    {
        GetDravonItemConfig().GetEntries()[BenchDefinitionIndex].m_deploymentTag = NameString(tag);
    }

    // A definition appended to the item configuration until the test ends;
    // its index.
    static i32 AddDefinition(const char* name, const char* shelterItem, const char* deploymentTag)
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        const i32 index = entries.Grow(1, true);
        DravonItemElementConfig& definition = entries[index];
        definition.m_name = NameString(name);
        definition.m_shelterItemName = NameString(shelterItem);
        definition.m_deploymentTag = NameString(deploymentTag);
        return index;
    }

    DravonItemEntityTemplate ItemTemplate;
    NamedItemTemplate BenchTemplate{kBenchTemplate};
    i32 BenchDefinitionIndex = -1;
    DravonItemEntity* Crate = nullptr;
    DravonGameInputController controller;

private:
    static DravonItemEntity* MakeItem(DravonItemEntityTemplate& itemTemplate, const char* name, float x,
                                      float floorZ, float width)
    {
        auto* item = new DravonItemEntity();
        item->InitFromTemplate(&itemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        item->SetParent(GetEntityManager().GetRootEntity());
        item->SetCollidingWithConstruction(itemTemplate.m_collidesWithConstruction);
        item->SetLocalBoundingBox(LocalBox(-width * 0.5f, -0.5f, 0.0f, width * 0.5f, 0.5f, 1.0f));
        Matrix world = Matrix::ONE;
        world[3] = At(x, 0.0f, floorZ);
        item->SetGlobalLocationMatrix(world);
        return item;
    }

    // Nodes from `fromX` to `toX` (1 apart) at height `z`, each linked both
    // ways to the one before; the index of the node at `markX` (-1 none).
    static i32 AddNodeRow(float fromX, float toX, float z, float markX)
    {
        Dravon& world = *Scene().GetDravonObject();
        i32 previous = -1;
        i32 marked = -1;
        for (float x = fromX; x <= toX + 0.01f; x += 1.0f)
        {
            const i32 node = world.FindOrCreateNode(x, 0.0f, z);
            EXPECT_GE(node, 0);
            if (node < 0)
                return marked;
            if (previous >= 0)
                Link(previous, node, DRAVON_LINKKIND_SIMPLE);
            if (x == markX)
                marked = node;
            previous = node;
        }
        return marked;
    }

    static void Link(i32 a, i32 b, u32 kind)
    {
        Dravon& world = *Scene().GetDravonObject();
        for (const auto& [from, to] : {std::pair<i32, i32>{a, b}, std::pair<i32, i32>{b, a}})
        {
            DravonWalkingNode& node = *world.GetNode(from);
            ASSERT_LT(node.LinkCount, DravonWalkingNode::kMaxLinks);
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            link = DravonWalkingLink();
            link.Target = to;
            link.Type = kind;
        }
    }

    std::map<std::string, DravonRoomEntity*> m_roomsByName;
    std::vector<std::unique_ptr<DravonRoomEntityTemplate>> m_roomTemplates;
    float m_savedCellSizeX = 1.0f;
    float m_savedCellSizeZ = 1.0f;
    bool m_savedDebugLogs = false;
    i32 m_savedEntryCount = 0;
};
} // namespace placementfixture
