// The sample Shelter's occluders, storeys and floor areas as its start-up
// derives them from the built data: the walls and floors of the house, the
// partition's node pair, the hall, the store and the upper room with their
// walking nodes and exits, each lit and marked by a helper entity.
#include "game/items/DravonItemConfig.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace shelterfloorareastest
{
class ShelterFloorAreas : public BuiltDataFixture
{
protected:
    void TearDown() override
    {
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
    }
    LogCapture m_log;
};

bool ShelterRectIs(const OccluderRect& rect, float minX, float minZ, float maxX, float maxZ)
{
    return std::fabs(rect.MinX - minX) < 1e-3f && std::fabs(rect.MinZ - minZ) < 1e-3f &&
           std::fabs(rect.MaxX - maxX) < 1e-3f && std::fabs(rect.MaxZ - maxZ) < 1e-3f;
}

TEST_F(ShelterFloorAreas, TheStartUpMergesTheWallsAndBuildsTheCellarTheHallTheStoreAndTheUpperRoom)
{
    BuildAndMount(testsupport::DataSourceDir());
    ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
    GetDravonGlobalState().Clear();
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();

    DravonScene& scene = DravonScene::StartNew(NameString("ShelterFloorAreasTest"));

    // Six floors and seven walls (the civilians, the stairs, the ladders and
    // the rubble block nothing); the east wall's two storeys join (the
    // cellar's walls end under the ground floor), and the stairwell's shut
    // hatch joins the upper floor.
    EXPECT_TRUE(m_log.Contains("Dravon box occluder optimization. Initial: 13, final: 10")) << m_log.All();
    EXPECT_TRUE(m_log.Contains("Dravon FALL occluders optimization. Initial: 0, final: 0"));
    EXPECT_FALSE(m_log.Contains("Unable to find template")) << m_log.All();
    int eastWalls = 0;
    int cellarEastWalls = 0;
    int partitions = 0;
    for (const OccluderRect& rect : scene.GetBoxOccluders())
    {
        eastWalls += ShelterRectIs(rect, 14.0f, 0.0f, 14.2f, 8.0f) ? 1 : 0;
        cellarEastWalls += ShelterRectIs(rect, 14.0f, -4.0f, 14.2f, -0.1f) ? 1 : 0;
        // The partition blocks along its middle plane, its node pair.
        partitions += ShelterRectIs(rect, 6.0f, 2.5f, 6.0f, 3.9f) ? 1 : 0;
    }
    EXPECT_EQ(eastWalls, 1);
    EXPECT_EQ(cellarEastWalls, 1);
    EXPECT_EQ(partitions, 1);
    EXPECT_TRUE(scene.GetDynamicOccluders().IsEmpty());

    // The floor slabs' middles at -4.05 and 8.05: four storeys, the cellar
    // lowest, the roof's without nodes and so without areas. The entry's
    // lintel, the upper west wall and the cellar's west wall lie outside
    // their storeys' nodes and cut nothing.
    ASSERT_EQ(scene.GetLevelCount(), 4u);
    EXPECT_NEAR(scene.GetLowestLevelHeight(), -4.05f, 1e-4f);
    EXPECT_NEAR(scene.GetHighestLevelHeight(), 8.05f, 1e-4f);
    ASSERT_EQ(scene.GetFloorAreas().Size(), 4);
    ASSERT_EQ(scene.GetLevelFloorAreaCount(0), 1);
    ASSERT_EQ(scene.GetLevelFloorAreaCount(1), 2);
    ASSERT_EQ(scene.GetLevelFloorAreaCount(2), 1);
    EXPECT_EQ(scene.GetLevelFloorAreaCount(3), 0);
    const FloorArea& cellar = *scene.GetLevelFloorArea(0, 0);
    const FloorArea& hall = *scene.GetLevelFloorArea(1, 0);
    const FloorArea& store = *scene.GetLevelFloorArea(1, 1);
    const FloorArea& upper = *scene.GetLevelFloorArea(2, 0);
    EXPECT_NEAR(cellar.Box.min.x, 6.5f, 1e-4f);
    EXPECT_NEAR(cellar.Box.max.x, 14.1f, 1e-4f) << "its east wall ends the cellar";
    EXPECT_NEAR(cellar.Box.min.z, -4.05f, 1e-4f);
    EXPECT_NEAR(hall.Box.min.x, -1.5f, 1e-4f);
    EXPECT_NEAR(hall.Box.max.x, 6.0f, 1e-4f) << "the partition ends the hall";
    EXPECT_NEAR(store.Box.max.x, 13.5f, 1e-4f) << "the ladder's foot ends the store";
    // The stair run's nodes from half way up round to the upper storey:
    // the upper room reaches back over the stairwell to the middle one.
    EXPECT_NEAR(upper.Box.min.x, 3.5f, 1e-4f);
    EXPECT_NEAR(upper.Box.max.x, 14.1f, 1e-4f) << "the east wall ends the upper room";
    EXPECT_NEAR(hall.Box.min.z, -0.05f, 1e-4f);
    EXPECT_NEAR(upper.Box.min.z, 3.95f, 1e-4f);

    // Every node of the graph lies in one area.
    const Dravon& world = *scene.GetDravonObject();
    i32 assigned = 0;
    for (const FloorArea& area : scene.GetFloorAreas())
        assigned += area.Nodes.Size();
    EXPECT_EQ(assigned, world.GetNodeCount() - world.FreeNodes.Size());

    // The cellar leaves up its ladder to the store; the hall to the store
    // and up the stairs; the store back to the hall through the door place,
    // down the cellar's ladder and up the other; the upper room down both
    // ways.
    const auto leadsTo = [&](const FloorArea& area, i32 to)
    {
        for (const FloorAreaExit& exit : area.Exits)
        {
            if (exit.ToArea == to)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(leadsTo(cellar, 2));
    EXPECT_FALSE(leadsTo(cellar, 1));
    EXPECT_TRUE(leadsTo(hall, 2));
    EXPECT_TRUE(leadsTo(hall, 3));
    EXPECT_TRUE(leadsTo(store, 0));
    EXPECT_TRUE(leadsTo(store, 1));
    EXPECT_TRUE(leadsTo(store, 3));
    EXPECT_TRUE(leadsTo(upper, 1));
    EXPECT_TRUE(leadsTo(upper, 2));

    // The shelter lights every area, and each has its helper entity a unit
    // above its floor.
    for (const FloorArea& area : scene.GetFloorAreas())
    {
        EXPECT_TRUE(area.Lit);
        EXPECT_FALSE(area.Seen);
        const Entity* helper = area.AreaEntity.Get();
        ASSERT_NE(helper, nullptr);
        EXPECT_NEAR(helper->GetGlobalPosition().z, area.Box.min.z + 1.0f, 1e-4f);
        EXPECT_NEAR(helper->GetGlobalPosition().x, (area.Box.min.x + area.Box.max.x) * 0.5f, 1e-4f);
    }
    EXPECT_EQ(scene.GetLevelIndexAt(Vector(3.0f, 0.0f, 4.0f, 1.0f)), 2);
    EXPECT_EQ(scene.GetLevelIndexAt(Vector(9.0f, 0.0f, -4.0f, 1.0f)), 0);

    // A rebuild replaces the helper entities rather than adding a set.
    const SafePointer<Entity> oldHelper = scene.GetFloorAreas()[0].AreaEntity;
    scene.BuildFloorAreas();
    EXPECT_EQ(oldHelper.Get(), nullptr);
    ASSERT_EQ(scene.GetFloorAreas().Size(), 4);
    EXPECT_NE(scene.GetFloorAreas()[0].AreaEntity.Get(), nullptr);
}
} // namespace shelterfloorareastest
