/*
 * Checks which entities a vicinity monitor reports as having come near a set of test positions, or
 * gone far from them, since its previous calculation. A round adds positions, calculates and then
 * reads the two change lists; the positions are used up, while the near set carries over to the
 * next round. The fixture places five entities around two positions so that distance, radius edge
 * and group mask each decide at least one of them. Two further tests build their own scene to look
 * at group bits alone.
 */
#include "scene/spatial/EntitiesVicinityMonitor.h"

#include "GridTestScene.h"

#include <gtest/gtest.h>

#include <set>

using gridtest::GridScene;

namespace
{
constexpr u32 kVicinityGroup = 0x2;
const Vector kFirst(50.0f, 0.0f, 50.0f, 1.0f);
// Overlaps the first: an entity near both is examined and reported once.
const Vector kSecond(55.0f, 0.0f, 50.0f, 1.0f);
constexpr float kRadius = 3.0f;

using VicinityEntitySet = std::set<Entity*>;

// Collecting into a set drops order and duplicates, so a test that cares about an entity being
// listed twice must compare the count as well. A dead entity's entry shows up as a null member.
VicinityEntitySet ChangedToNear(const EntitiesVicinityMonitor& monitor)
{
    VicinityEntitySet entities;
    for (i32 i = 0; i < monitor.GetEntitiesChangedToNearNumber(); ++i)
        entities.insert(monitor.GetEntityChangedToNear(i));
    return entities;
}

VicinityEntitySet ChangedToFar(const EntitiesVicinityMonitor& monitor)
{
    VicinityEntitySet entities;
    for (i32 i = 0; i < monitor.GetEntitiesChangedToFarNumber(); ++i)
        entities.insert(monitor.GetEntityChangedToFar(i));
    return entities;
}

// A scene with a monitor of kVicinityGroup and, around the two test positions,
// three entities that are near and two that are not.
class VicinityMonitor : public ::testing::Test
{
protected:
    void SetUp() override { Monitor.Init(kVicinityGroup); }

    // The two circles have radii 3 and 2 and centres 5 apart, so they meet at x = 53, where
    // AtRadius stands. Passing false runs a round with no positions at all.
    void Calculate(bool withPositions = true)
    {
        if (withPositions)
        {
            Monitor.AddTestPosition(kFirst, kRadius);
            Monitor.AddTestPosition(kSecond, 2.0f);
        }
        Monitor.CalculateEntitiesVicinityChange();
    }

    // Members are initialised in declaration order: the monitor takes the scene's grid and the
    // entities are placed through the scene, so Scene must stay first. All five are in the grid
    // before SetUp gives the monitor its mask.
    GridScene Scene;
    EntitiesVicinityMonitor Monitor{Scene.Grid};
    Entity* Centre = Scene.Place(kFirst, kVicinityGroup);
    // Exactly at both radii horizontally, far above: height never matters.
    Entity* AtRadius = Scene.Place(Vector(53.0f, 9.0f, 50.0f, 1.0f), kVicinityGroup | 0x100);
    // 3.5 from the first position, against a radius of 3, and about 6.1 from the second.
    Entity* Beyond = Scene.Place(Vector(50.0f, 0.0f, 53.5f, 1.0f), kVicinityGroup);
    Entity* OtherGroup = Scene.Place(Vector(51.0f, 0.0f, 50.0f, 1.0f), 0x1);
    // About 1.4 from the second position but 6.1 from the first, so the second alone makes it
    // near.
    Entity* NearSecond = Scene.Place(Vector(56.0f, 0.0f, 51.0f, 1.0f), kVicinityGroup);
};
} // namespace

TEST_F(VicinityMonitor, FirstCalculationReportsEveryNearEntityAsNearThenOnlyChanges)
{
    Calculate();
    EXPECT_EQ(ChangedToNear(Monitor), (VicinityEntitySet{Centre, AtRadius, NearSecond}));
    EXPECT_EQ(Monitor.GetEntitiesChangedToNearNumber(), 3) << "each entity once";
    EXPECT_TRUE(ChangedToFar(Monitor).empty());
    EXPECT_EQ(Monitor.GetTestPositionCount(), 0) << "positions hold for one calculation";

    Calculate();
    EXPECT_TRUE(ChangedToNear(Monitor).empty());
    EXPECT_TRUE(ChangedToFar(Monitor).empty());

    // Centre ends up 10 units from the first position and Beyond 2 units, so one leaves and one
    // enters while the other two near entities stay unreported.
    Scene.MoveTo(*Centre, Vector(40.0f, 0.0f, 50.0f, 1.0f));
    Scene.MoveTo(*Beyond, Vector(50.0f, 0.0f, 52.0f, 1.0f));
    Calculate();
    EXPECT_EQ(ChangedToNear(Monitor), VicinityEntitySet{Beyond});
    EXPECT_EQ(ChangedToFar(Monitor), VicinityEntitySet{Centre});

    // After a reset everything near is news again.
    Monitor.Reset();
    Calculate();
    EXPECT_EQ(ChangedToNear(Monitor), (VicinityEntitySet{Beyond, AtRadius, NearSecond}));
}

TEST_F(VicinityMonitor, CalculationWithoutPositionsReportsThePreviousNearSetAsFar)
{
    Calculate();
    Calculate(false);
    EXPECT_EQ(ChangedToFar(Monitor), (VicinityEntitySet{Centre, AtRadius, NearSecond}));
    EXPECT_TRUE(ChangedToNear(Monitor).empty());

    // The near set is empty now: nothing left to become far.
    Calculate(false);
    EXPECT_TRUE(ChangedToFar(Monitor).empty());
}

TEST_F(VicinityMonitor, DestroyedEntitiesAreInNeitherListAndResultsTurnNull)
{
    Calculate();
    Scene.Destroy(AtRadius);
    Calculate(false);
    EXPECT_EQ(ChangedToFar(Monitor), (VicinityEntitySet{Centre, NearSecond}));

    // An entity that dies after the calculation reads back as null, and an
    // index outside a list as none.
    Calculate();
    // The round without positions emptied the near set, so the two survivors count as newly near.
    // Destroying one now leaves the list at two entries, one of them reading as null.
    ASSERT_EQ(Monitor.GetEntitiesChangedToNearNumber(), 2);
    Scene.Destroy(Centre);
    EXPECT_EQ(ChangedToNear(Monitor), (VicinityEntitySet{nullptr, NearSecond}));
    // Index 2 is one past the end of the near list; the far list is empty, so all three indices
    // lie outside it too.
    for (i32 index : {-1, 2, 1000})
    {
        EXPECT_EQ(Monitor.GetEntityChangedToNear(index), nullptr) << index;
        EXPECT_EQ(Monitor.GetEntityChangedToFar(index), nullptr) << index;
    }
}

TEST_F(VicinityMonitor, AnEntityTakingTheIdOfANearOneIsNotNews)
{
    Calculate();
    const u32 id = Centre->GetReusableId();
    Scene.Destroy(Centre);
    // Must be set before Place, because the services hand this id to the next entity constructed
    // and then return to fresh ids. The successor stands 1 unit from the first position, so its id
    // is near in both rounds.
    Scene.Services.NextReusedId = id;
    Entity* successor = Scene.Place(Vector(49.0f, 0.0f, 50.0f, 1.0f), kVicinityGroup);
    ASSERT_EQ(successor->GetReusableId(), id);

    Calculate();
    EXPECT_TRUE(ChangedToNear(Monitor).empty());
    EXPECT_TRUE(ChangedToFar(Monitor).empty());
}

TEST(VicinityMonitorGroups, OnlyEntitiesSharingAGroupBitCount)
{
    GridScene scene;
    Entity* first = scene.Place(kFirst, 0x1);
    Entity* second = scene.Place(kFirst, 0x6);
    // One shared bit is enough: 0x4 meets 0x6 but not 0x1, 0x5 meets both, and 0x0 meets nothing.
    // Each mask gets a new monitor, so no near set carries over from the mask before.
    for (const auto& [mask, expected] :
         {std::pair<u32, VicinityEntitySet>{0x0, {}}, {0x1, {first}}, {0x4, {second}}, {0x5, {first, second}}})
    {
        EntitiesVicinityMonitor monitor(scene.Grid);
        monitor.Init(mask);
        EXPECT_EQ(monitor.GetGroupMask(), mask);
        monitor.AddTestPosition(kFirst, 1.0f);
        monitor.CalculateEntitiesVicinityChange();
        EXPECT_EQ(ChangedToNear(monitor), expected) << mask;
    }
}

TEST(VicinityMonitorGroups, AGroupChangedAfterPlacementCountsAtTheNextCalculation)
{
    GridScene scene;
    Entity* entity = scene.Place(kFirst, 0x1);
    EntitiesVicinityMonitor monitor(scene.Grid);
    monitor.Init(kVicinityGroup);
    const auto calculate = [&monitor]
    {
        monitor.AddTestPosition(kFirst, kRadius);
        monitor.CalculateEntitiesVicinityChange();
    };
    calculate();
    EXPECT_EQ(ChangedToNear(monitor), VicinityEntitySet{});
    // The entity is neither moved nor listed again by the test, so the calculation has to go by
    // the group as it is now, not as it was at placement.
    entity->SetGroup(kVicinityGroup);
    calculate();
    EXPECT_EQ(ChangedToNear(monitor), VicinityEntitySet{entity});
    entity->SetGroup(0x1);
    calculate();
    EXPECT_EQ(ChangedToFar(monitor), VicinityEntitySet{entity});
}
