// The sample Shelter's rooms, from the built data, lay out one walking graph
// over both storeys: the rooms stand where the scene places them, and the
// world object builds its grid and graph from their templates' walk links.
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonPathSearch.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace shelterwalktest
{
struct ShelterRoomPlace
{
    const char* name;
    const char* templatePath;
    float x;
    float z;
};

// As the Shelter scene places them: stood up (the template's y up the
// world's z, its z towards the back), on their floors in the middle.
const ShelterRoomPlace kShelterRooms[] = {
    {"HallRoom", "Shelter/HallRoom", 2.0f, 0.0f},
    {"StoreRoom", "Shelter/StoreRoom", 10.0f, 0.0f},
    {"UpperRoom", "Shelter/UpperRoom", 7.75f, 4.0f},
};

class ShelterWalkLinks : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        for (const ShelterRoomPlace& place : kShelterRooms)
        {
            Matrix location = Matrix::ONE;
            location[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
            location[2] = Vector(0.0f, -1.0f, 0.0f, 0.0f);
            location[3] = Vector(place.x, 0.0f, place.z, 1.0f);
            auto* room =
                DravonRoomEntity::From(Manager.CreateEntityInGame(place.templatePath, nullptr, location, 0));
            ASSERT_NE(room, nullptr) << place.templatePath;
            room->SetName(place.name);
            m_rooms.Add(SafePointer<DravonRoomEntity>(room));
        }
    }

    // The nodes handed out, by position (x, z in tenths), and their index.
    std::map<std::pair<int, int>, i32> UsedNodes() const
    {
        std::set<i32> free;
        for (i32 index : m_world.FreeNodes)
            free.insert(index);
        std::map<std::pair<int, int>, i32> used;
        for (i32 i = 0; i < m_world.Nodes.Size(); ++i)
        {
            if (free.count(i) == 0)
                used[Key(m_world.Nodes[i].Position[0], m_world.Nodes[i].Position[2])] = i;
        }
        return used;
    }

    static std::pair<int, int> Key(float x, float z)
    {
        return {static_cast<int>(std::lround(x * 10.0f)), static_cast<int>(std::lround(z * 10.0f))};
    }

    DynarraySafe<SafePointer<DravonRoomEntity>> m_rooms;
    Dravon m_world;
};

TEST_F(ShelterWalkLinks, TheRoomsLayOutOneGraphOverBothStoreys)
{
    const bool logsDisabling = GetDravonMainParams().m_debugLogsCrafingLocations;
    GetDravonMainParams().m_debugLogsCrafingLocations = true;
    LogCapture log;
    m_world.RecalculateWalkingGraph(m_rooms);
    GetDravonMainParams().m_debugLogsCrafingLocations = logsDisabling;

    // One node a metre at the half metres: the ground floor from inside the
    // entry to the ladder's foot, the upper floor from the stairwell's edge
    // to the hatch, and the stair run's three steps between.
    std::set<std::pair<int, int>> expected;
    for (float x = -1.5f; x < 14.0f; x += 1.0f)
        expected.insert(Key(x, 0.0f));
    for (float x = 5.5f; x < 14.0f; x += 1.0f)
        expected.insert(Key(x, 4.0f));
    for (int step = 1; step <= 3; ++step)
        expected.insert(Key(1.5f + static_cast<float>(step), static_cast<float>(step)));
    const std::map<std::pair<int, int>, i32> used = UsedNodes();
    std::set<std::pair<int, int>> laidOut;
    for (const auto& [key, index] : used)
        laidOut.insert(key);
    ASSERT_EQ(laidOut, expected);

    // Every node reaches every other.
    const i32 entry = used.at(Key(-1.5f, 0.0f));
    std::set<i32> reached{entry};
    std::vector<i32> open{entry};
    std::map<u32, i32> linksOfType;
    std::map<u32, std::set<i32>> idsOfType;
    while (!open.empty())
    {
        const DravonWalkingNode& node = m_world.Nodes[open.back()];
        open.pop_back();
        for (u16 slot = 0; slot < node.LinkCount; ++slot)
        {
            const DravonWalkingLink& link = node.Links[slot];
            ++linksOfType[link.Type];
            idsOfType[link.Type].insert(link.LinkId);
            if (reached.insert(link.Target).second)
                open.push_back(link.Target);
        }
    }
    EXPECT_EQ(reached.size(), used.size());
    // Both ways of every piece: 23 floor pieces, the stair run's four
    // sharing one passage, one ladder.
    EXPECT_EQ(linksOfType,
              (std::map<u32, i32>{
                  {DRAVON_LINKKIND_SIMPLE, 46}, {DRAVON_LINKKIND_STAIRS, 8}, {DRAVON_LINKKIND_LADDER, 2}}));
    EXPECT_EQ(idsOfType[DRAVON_LINKKIND_SIMPLE].size(), 23u);
    EXPECT_EQ(idsOfType[DRAVON_LINKKIND_STAIRS].size(), 1u);
    EXPECT_EQ(m_world.Nodes[used.at(Key(1.5f, 0.0f))].LinkCount, 3)
        << "the stair run's foot on the hall floor";
    EXPECT_EQ(m_world.Nodes[used.at(Key(13.5f, 4.0f))].LinkCount, 2) << "the ladder's top at the hatch";

    // No node is switched off: each floor is a single line of nodes, and a
    // disabled node on it would cut the way along it.
    for (const auto& [key, index] : used)
        EXPECT_EQ(m_world.Nodes[index].DisableCount, 0) << key.first << "," << key.second;
    EXPECT_EQ(log.Count("due to RoomDisablePoint"), 0) << log.All();

    // From the store, the upper floor by the hatch is reached up the
    // ladder, not round by the hall's stairs.
    Dynarray<DravonRoutePoint> route;
    ASSERT_TRUE(DravonPathSearch::FindPath(m_world, Vector(8.0f, 0.0f, 0.0f, 1.0f),
                                           Vector(11.9f, 0.0f, 4.0f, 1.0f), route, 0, 1.0f, true, false,
                                           nullptr, -1, nullptr, false));
    std::vector<u32> kinds;
    for (const DravonRoutePoint& point : route)
        kinds.push_back(static_cast<u32>(point.LinkType));
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), DRAVON_LINKKIND_LADDER), kinds.end());
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), DRAVON_LINKKIND_STAIRS), kinds.end());
}
} // namespace shelterwalktest
