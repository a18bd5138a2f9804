/*
 * Builds spawn point entities from short specifications, sends them a gather request and compares
 * the names of the candidates they leave in it. The scene's list of points drives the order, and
 * one request passes through all of them, so an earlier answer can affect a later one. The last
 * test goes through PlaceAtSpawnPoint instead and reads the chosen point from the entity's new
 * position.
 */
#include "SpawnComponentsFixture.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonGatherSpawnPointsRequest.h"
#include "game/entities/components/DravonSpawnPointComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Spawn points: what they register with the scene and which of them answer a
// request for a group and an entity name, asked in the scene's order as the
// game entity's placement asks them.
namespace spawntest
{
namespace
{
// One spawn point of a case: its name, and either its group or the names it
// is reserved for (useGroup false).
struct PointSpec
{
    const char* name;
    bool useGroup;
    const char* group;
    // Left empty, the list does not open the point to a named entity; it then answers only a
    // request whose entity name is empty.
    std::vector<std::string> entityNames;
};

class SpawnPointComponentTest : public SpawnComponentsTest
{
protected:
    DravonGameEntity* PlacePoint(const PointSpec& spec, float x)
    {
        // All three properties are written whatever the mode. A point reserved for A gets Use
        // Group 0, an empty group name and one Entity Names entry.
        const std::string properties = Prop("Use Group", spec.useGroup ? "1" : "0") +
                                       Prop("Group name", spec.group) +
                                       NameList("Entity Names", spec.entityNames);
        DravonGameEntityTemplate* pointTemplate =
            MakeTemplate(nullptr, ConfigEntry("DravonSpawnPointComponentConfig", properties));
        return Place(pointTemplate, spec.name, At(x, 0.0f, 0.0f));
    }

    // The names of the candidates the scene's spawn points give for the
    // request, each point asked with recursion in the scene's order.
    std::vector<std::string> Gather(const char* group, const char* entityName)
    {
        DynarraySafe<SafePointer<Entity>> candidates;
        DravonGatherSpawnPointsRequest request;
        request.firstName.Set(group);
        request.secondName.Set(entityName);
        // The request only points at the local array, so the points append to it directly and it
        // has to outlive the loop below.
        request.spawnPoints = &candidates;
        for (const SafePointer<Entity>& point : Scene->GetSpawnPoints())
        {
            if (DravonGameEntity* entity = DravonGameEntity::From(point.Get()))
                entity->SendGameEvent(DRAVON_EVENT_GATHERSPAWNPOINTS, &request, true);
        }
        std::vector<std::string> names;
        // A candidate whose entity no longer exists shows up as (gone), which fails the comparison
        // instead of dereferencing null.
        for (const SafePointer<Entity>& candidate : candidates)
            names.push_back(candidate.Get() != nullptr ? candidate->GetName().c_str() : "(gone)");
        return names;
    }
};

TEST_F(SpawnPointComponentTest, AttachingListsThePointWithTheSceneAndTagsIt)
{
    DravonGameEntity* yard = PlacePoint({"Yard", true, "Yard", {}}, 0.0f);
    DravonGameEntity* cellar = PlacePoint({"Cellar", false, "", {"Anna"}}, 5.0f);
    // No game step has run, so placing the entities is enough to list them. The ASSERT also guards
    // the two index accesses that follow.
    ASSERT_EQ(Scene->GetSpawnPoints().Size(), 2);
    EXPECT_EQ(Scene->GetSpawnPoints()[0].Get(), yard);
    EXPECT_EQ(Scene->GetSpawnPoints()[1].Get(), cellar);
    for (DravonGameEntity* point : {yard, cellar})
        EXPECT_TRUE(point->HasTag("SpawnPoint")) << point->GetName().c_str();
}

TEST_F(SpawnPointComponentTest, ReservedPointsWinOverGroupPointsAndFreePointsTakeAnyone)
{
    struct Case
    {
        const char* label;
        std::vector<PointSpec> points;
        const char* group;
        const char* entityName;
        std::vector<std::string> candidates;
    };
    // In the first case G matches Yard and is asked first, yet R1 alone remains: a reserved point
    // displaces group candidates, and R2 comes too late. In the fourth, R2 matches on its second
    // name, while R3 with no names stays out because the request names C.
    const Case cases[] = {
        {"the first point reserved for A, after a group point, is the only one",
         {{"G", true, "Yard", {}}, {"R1", false, "", {"A"}}, {"R2", false, "", {"A"}}},
         "Yard",
         "A",
         {"R1"}},
        {"group points of the group, in scene order",
         {{"G1", true, "Yard", {}}, {"G2", true, "Cellar", {}}, {"G3", true, "Yard", {}}},
         "Yard",
         "B",
         {"G1", "G3"}},
        {"an empty entity name is taken by every point without Use Group",
         {{"R", false, "", {"A"}}, {"G", true, "Yard", {}}, {"F", false, "", {}}},
         "Cellar",
         "",
         {"R", "F"}},
        {"a point reserved for others adds nothing",
         {{"R1", false, "", {"A"}}, {"R2", false, "", {"B", "C"}}, {"R3", false, "", {}}},
         "",
         "C",
         {"R2"}},
        {"once reserved, later group points add nothing",
         {{"R", false, "", {"A"}}, {"G", true, "Yard", {}}},
         "Yard",
         "A",
         {"R"}},
        {"no point serves the request",
         {{"G", true, "Yard", {}}, {"R", false, "", {"A"}}},
         "Cellar",
         "B",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::vector<DravonGameEntity*> placed;
        float x = 0.0f;
        for (const PointSpec& spec : c.points)
        {
            placed.push_back(PlacePoint(spec, x));
            x += 5.0f;
        }
        EXPECT_EQ(Gather(c.group, c.entityName), c.candidates);
        for (DravonGameEntity* point : placed)
            Manager.DestroyEntity(point);
        // Gather and Place work on Scene, so it must be pointed at the new scene; the next case
        // then starts without the points of this one.
        Scene = &DravonScene::StartNew();
    }
}

TEST_F(SpawnPointComponentTest, AnEntityIsPlacedAtThePointReservedForIt)
{
    PlacePoint({"Yard", true, "", {}}, 5.0f);
    // Bunk and Loft both list Anna, and Bunk wins by being placed first. The x values tell the
    // outcomes apart: 10 is Bunk, 5 would be Yard, 15 Loft, and -40 an entity that never moved.
    PlacePoint({"Bunk", false, "", {"Anna"}}, 10.0f);
    PlacePoint({"Loft", false, "", {"Anna"}}, 15.0f);
    DravonGameEntity* anna = Place(MakeTemplate(nullptr, ""), "Anna", At(-40.0f, 0.0f, 0.0f));
    ASSERT_NE(anna, nullptr);

    anna->PlaceAtSpawnPoint();

    EXPECT_FLOAT_EQ(anna->GetGlobalLocationMatrix().rows[3].x, 10.0f);
    EXPECT_FALSE(Log.Contains("Entity has no associated spawn points")) << Log.All();
}
} // namespace
} // namespace spawntest
