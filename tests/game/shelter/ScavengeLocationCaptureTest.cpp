// A location state's capture and restore over a small scene of item
// entities and floor areas: the scavenge progress, the dead enemies, the
// preserved values and seen areas, and the campaign's two small queries of
// entering and leaving (the item stacks lying about, the dwellers taken out).
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/LootShelfFixture.h"
#include "game/shelter/DravonScavengeLocationState.h"
#include "game/shelter/DravonScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scavengelocationcapturetest
{
// One floor area: its x and z extents (its depth never counts) and whether
// it was seen.
struct Area
{
    float width;
    float height;
    bool seen;
};

class ScavengeLocationCapture : public LootShelf
{
protected:
    // The two weights are global parameters that the progress test overwrites, so they are read
    // here and put back in TearDown; otherwise a later test in the same process would run with the
    // last case's weights. A scene still running from elsewhere is destroyed before the fixture
    // makes its own.
    void SetUp() override
    {
        LootShelf::SetUp();
        DravonScene::DestroyRunning();
        Shelve("Beans", 2, {"Food"});
        Shelve("Saw", 5, {"Tool"});
        m_areaWeight = GetDravonMainParams().m_scavengeProgressAreaWeight;
        m_itemsWeight = GetDravonMainParams().m_scavengeProgressItemsWeight;
        m_scene = std::make_unique<DravonScene>();
    }
    void TearDown() override
    {
        // The scene goes before the base fixture is torn down, the reverse of the order in SetUp.
        m_scene.reset();
        GetDravonMainParams().m_scavengeProgressAreaWeight = m_areaWeight;
        GetDravonMainParams().m_scavengeProgressItemsWeight = m_itemsWeight;
        LootShelf::TearDown();
    }

    void AddAreas(const std::vector<Area>& areas)
    {
        // The areas stand side by side along x, each starting where the last one ended, so they
        // never overlap. The fixed y extent of 7 would show if it were taken for z: {2, 1} and {1,
        // 2} would weigh 14 to 7 instead of 2 to 2.
        float x = 0.0f;
        for (const Area& area : areas)
        {
            BoundingBox4 box;
            box.min = Vector(x, 0.0f, 0.0f, 1.0f);
            box.max = Vector(x + area.width, 7.0f, area.height, 1.0f);
            m_scene->AddFloorArea(FloorArea(box, 0, area.seen));
            x += area.width;
        }
    }
    // A container of the scene holding `stacks` stacks (alternately beans
    // and saws, each its own stack).
    DravonItemEntity* AddStacks(const char* name, i32 stacks)
    {
        DravonItemEntity* container = AddContainer(name, 100.0f, {}, false);
        // Stack i holds 1 + i pieces, so pieces and stacks differ in number: three stacks hold 1 +
        // 2 + 3 = 6 pieces. With 0 stacks the loop does nothing and the caller gets an empty item
        // entity, which the enemy test uses as a body.
        for (i32 i = 0; i < stacks; ++i)
            container->GetEquipmentContainer().AddNewElement(NameString(i % 2 == 0 ? "Beans" : "Saw"), 1 + i);
        return container;
    }
    // The group is added to the bits the entity already has, so a mark takes no other group away.
    static void Mark(Entity& entity, u32 group) { entity.SetGroup(entity.GetGroup() | group); }

    std::unique_ptr<DravonScene> m_scene;
    LogCapture m_log;
    float m_areaWeight = 0.0f;
    float m_itemsWeight = 0.0f;
};

TEST_F(ScavengeLocationCapture, TheProgressWeighsTheSeenFloorByItsSizeAndTheItemsTaken)
{
    struct Case
    {
        const char* name;
        std::vector<Area> areas;
        u32 originalItems;
        i32 stacksLeft;
        float areaWeight;
        float itemsWeight;
        float progress;
    };
    // The weighted parts are added and divided by the sum of the weights. First row: the floor
    // gives 2 / 4 = 0.5, the items 1 - 3 / 4 = 0.25, so (0.5 + 0.25) / 2 = 0.375. Without floor
    // areas the floor part is 1; without an original count the item part is 0, hence 0.5 in the
    // third row. With 4 stacks against 2 the item part is -1 and is not cut off at 0: (1 - 1) / 2
    // = 0. Weights summing to 0 give 0, not a division by zero.
    const Case cases[] = {
        {"half the floor seen, 3 of 4 stacks left", {{2, 1, true}, {1, 2, false}}, 4, 3, 1, 1, 0.375f},
        {"areas count by x times z", {{1, 1, true}, {3, 1, false}}, 0, 0, 1, 0, 0.25f},
        {"no floor areas, no item count", {}, 0, 5, 1, 1, 0.5f},
        {"no floor areas, every item taken", {}, 4, 0, 1, 3, 1.0f},
        {"floor areas, nothing seen, no item count", {{2, 2, false}}, 0, 2, 1, 1, 0.0f},
        {"more items than at first", {{2, 2, true}}, 2, 4, 1, 1, 0.0f},
        {"weights that sum to nothing", {{2, 2, true}}, 4, 1, 0, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs an emptied entity scene, as stacks of the case before would be counted
        // too: the fourth row expects no stacks right after the third laid out 5.
        m_scene.reset();
        Manager.NewScene();
        m_scene = std::make_unique<DravonScene>();
        AddAreas(c.areas);
        if (c.stacksLeft > 0)
            AddStacks("Shelf", c.stacksLeft);
        GetDravonMainParams().m_scavengeProgressAreaWeight = c.areaWeight;
        GetDravonMainParams().m_scavengeProgressItemsWeight = c.itemsWeight;
        GetDravonGlobalState().m_currentDay = 9;
        DravonScavengeLocationState state;
        state.m_originalItemCount = c.originalItems;
        state.Capture();
        EXPECT_FLOAT_EQ(state.m_scavengeProgress, c.progress);
        // One bit per floor area, in the order the areas were added; the rows without areas expect
        // an empty set.
        ASSERT_EQ(state.m_roomVisibilityFlags.GetBitCount(), c.areas.size());
        for (size_t i = 0; i < c.areas.size(); ++i)
            EXPECT_EQ(state.m_roomVisibilityFlags.Get(static_cast<u32>(i)), c.areas[i].seen) << "area " << i;
        EXPECT_EQ(state.m_visitedOnDay, 9u);
    }
}

TEST_F(ScavengeLocationCapture, TheItemCountLeavesOutDwellersAndCountsStacksNotPieces)
{
    AddStacks("Shelf", 3);
    AddStacks("Crate", 2);
    // Counting this dweller's 4 stacks would give 9 instead of 5, and so would counting the pieces
    // of the other two containers (6 + 3).
    Mark(*AddStacks("Scavenger", 4), DRAVON_GROUP_DWELLER);
    EXPECT_EQ(GetDravonGlobalState().CountLocationItems(), 5u);
}

TEST_F(ScavengeLocationCapture, EveryDeadEnemyIsAppendedAtEachCaptureAndTheVariablesAreCopied)
{
    DravonItemEntity* deadEnemy = AddStacks("Raider", 0);
    Mark(*deadEnemy, DRAVON_GROUP_ENEMY);
    DravonItemEntity* liveEnemy = AddStacks("Guard", 0);
    Mark(*liveEnemy, DRAVON_GROUP_ENEMY);
    DravonItemEntity* deadDweller = AddStacks("Dweller", 0);
    Mark(*deadDweller, DRAVON_GROUP_DWELLER);
    // Only the raider is both dead and an enemy. The guard is an enemy but alive, the dweller dead
    // but no enemy, so each condition is tested by itself.
    deadEnemy->SilentDie();
    deadDweller->SilentDie();
    m_scene->SetSceneVariable(NameString("DoorOpen"), NameString("yes"));
    m_scene->SetSceneVariable(NameString("Alarm"), NameString("off"));

    DravonScavengeLocationState state;
    // Three old entries stand in the list beforehand. If the capture only added to them, two
    // captures of two variables would leave 7 entries instead of 2.
    state.m_preservedAIValues.Grow(3, true);
    state.Capture();
    state.Capture();

    ASSERT_EQ(state.m_removedEntities.Size(), 2) << "listed again, not checked for an entry there";
    EXPECT_EQ(state.m_removedEntities[0], deadEnemy->GetGUID());
    EXPECT_EQ(state.m_removedEntities[1], deadEnemy->GetGUID());
    ASSERT_EQ(state.m_preservedAIValues.Size(), 2) << "emptied, then the scene's pairs in order";
    EXPECT_EQ(state.m_preservedAIValues[0].m_name, NameString("DoorOpen"));
    EXPECT_EQ(state.m_preservedAIValues[1].m_value, NameString("off"));
}

TEST_F(ScavengeLocationCapture, TheRestoreAppliesSeenAreasOnlyWhenTheCountsMatchAndKeepsAClashingVariable)
{
    struct Case
    {
        const char* name;
        i32 storedBits;
        bool applied;
    };
    const Case cases[] = {{"same count", 3, true}, {"the scene has more areas", 2, false}, {"none stored", 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_scene.reset();
        m_scene = std::make_unique<DravonScene>();
        // Only bit 0 is stored, against areas that start as clear, seen, clear. Applied, the
        // result is seen, clear, clear; refused, the areas stay as they were, so the first two
        // tell the outcomes apart.
        AddAreas({{1, 1, false}, {1, 1, true}, {1, 1, false}});
        DravonScavengeLocationState state;
        state.m_roomVisibilityFlags.Resize(static_cast<u32>(c.storedBits));
        if (c.storedBits > 0)
            state.m_roomVisibilityFlags.Set(0, true);
        state.Restore();
        const DynarraySafe<FloorArea>& areas = m_scene->GetFloorAreas();
        EXPECT_EQ(areas[0].Seen, c.applied);
        EXPECT_EQ(areas[1].Seen, !c.applied) << "a stored clear bit hides an area seen before";
        EXPECT_FALSE(areas[2].Seen);
    }

    // A variable of the scene blackboard of another type keeps its value;
    // the scene variable is still set. A new one becomes a text.
    ASSERT_NE(GetEntityVariable(m_scene->GetBlackboard(), "Guard"), nullptr);
    DravonScavengeLocationState state;
    for (const char* name : {"Guard", "Route"})
    {
        DravonPreservedAIValueEntry& entry = state.m_preservedAIValues[state.m_preservedAIValues.Grow(1, true)];
        entry.m_name = NameString(name);
        entry.m_value = NameString("North");
    }
    m_log.Clear();
    state.Restore();
    EXPECT_EQ(m_log.Count("AI blackboard type inconsistency for variable Guard"), 1) << m_log.All();
    // The total equals the count for "Guard", so "Route" raised no complaint.
    EXPECT_EQ(m_log.Count("AI blackboard type inconsistency"), 1);
    EXPECT_NE(GetEntityVariable(m_scene->GetBlackboard(), "Guard"), nullptr) << "the entity variable stays";
    EXPECT_EQ(m_scene->GetSceneVariable(NameString("Guard")), NameString("North"));
    const DravonBlackboardText* route = GetTextVariable(m_scene->GetBlackboard(), "Route");
    ASSERT_NE(route, nullptr);
    // The text variable is looked up by "Route", and its GetName gives the value it holds.
    EXPECT_EQ(route->GetName(), NameString("North"));
    EXPECT_EQ(m_scene->GetSceneVariable(NameString("Route")), NameString("North"));
}

TEST_F(ScavengeLocationCapture, TheDwellersLeaveTheSceneAndTheOthersStay)
{
    // Safe pointers read as null once their entity is destroyed, so the dwellers can still be
    // asked about after the removal.
    std::vector<SafePointer<DravonItemEntity>> dwellers;
    for (const char* name : {"Ada", "Bo"})
    {
        DravonItemEntity* dweller = AddStacks(name, 1);
        Mark(*dweller, DRAVON_GROUP_DWELLER);
        dwellers.emplace_back(dweller);
    }
    SafePointer<DravonItemEntity> shelf(AddStacks("Shelf", 1));
    m_scene->InitScene();
    // Checked beforehand so that the drop from 3 to 1 can only come from the removal.
    ASSERT_EQ(m_scene->GetGameEntities().Size(), 3);

    GetDravonGlobalState().RemoveDwellersFromScene();

    EXPECT_EQ(dwellers[0].Get(), nullptr);
    EXPECT_EQ(dwellers[1].Get(), nullptr);
    EXPECT_NE(shelf.Get(), nullptr);
    EXPECT_EQ(m_scene->GetGameEntities().Size(), 1);
}
} // namespace scavengelocationcapturetest
