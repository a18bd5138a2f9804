// A location state's quest modules: made by class name, told of containers
// in order, owned by the state so that every copy owns copies of its own,
// and saved with the state.
#include "LocationSceneFiles.h"
#include "game/config/DravonQuestModule.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace locationmodulestest
{
// AddQuestModule answers the new module's index, or -1 when it makes none. The same class may be
// added more than once, and each call gives a separate module.
TEST(LocationStateModules, ModulesAreMadeByClassNameAndReachedByIndex)
{
    DravonLocationStateInfo state;
    LogCapture log;
    EXPECT_EQ(state.AddQuestModule("DravonQuestModuleThief"), 0);
    EXPECT_EQ(state.AddQuestModule("DravonQuestModuleThief"), 1);
    // The base class name, a name in the wrong case and an empty name are all refused, so the
    // lookup is exact. Each refusal logs the name it was given.
    for (const char* unknown : {"DravonQuestModule", "dravonquestmodulethief", ""})
    {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(state.AddQuestModule(unknown), -1);
        EXPECT_TRUE(log.Contains(std::string("Quest module [") + unknown + "] not found!")) << log.All();
    }
    EXPECT_EQ(state.AddQuestModule(nullptr), -1);
    // The refused names and the null one must leave no empty slot behind, so the count is still 2.
    ASSERT_EQ(state.GetQuestModuleCount(), 2);
    for (i32 index : {0, 1})
    {
        DravonQuestModule* module = state.GetQuestModuleByIndex(index);
        ASSERT_NE(module, nullptr);
        EXPECT_STREQ(module->GetClassName(), "DravonQuestModuleThief");
        // A module points back to its state. Each copy or load of a state has to set this again
        // for its own modules, as the tests below check.
        EXPECT_EQ(module->GetOwner(), &state);
    }
    EXPECT_EQ(state.GetQuestModuleByIndex(-1), nullptr);
    EXPECT_EQ(state.GetQuestModuleByIndex(2), nullptr);

    // Told without a container and without watching anything: the output
    // stays as the caller set it.
    bool taken = true;
    state.NotifyContainerOpened(nullptr);
    state.NotifyContainerClosed(nullptr, taken);
    state.NotifyLocationSaved();
    EXPECT_TRUE(taken);
}

// Covers copy construction, assignment over a state that already has modules, self-assignment and
// assignment from a temporary. Each must leave the state with modules it alone owns, or two states
// would delete the same one.
TEST(LocationStateModules, EveryCopyOwnsModulesOfItsOwn)
{
    // Kept on the heap so that it can be destroyed in the middle of the test, while both copies
    // are still in use.
    auto original = std::make_unique<DravonLocationStateInfo>();
    original->m_config.m_sceneName.Set("Depot");
    original->m_initialTotalValue = 12.0f;
    original->m_descriptionText.Add(u'x');
    ASSERT_EQ(original->AddQuestModule("DravonQuestModuleThief"), 0);
    DravonQuestModule* originalModule = original->GetQuestModuleByIndex(0);

    DravonLocationStateInfo copied(*original);
    DravonLocationStateInfo assigned;
    // The target starts with two modules and the source has one. A count of 1 afterwards shows
    // that assignment replaces the modules and does not append to them.
    ASSERT_EQ(assigned.AddQuestModule("DravonQuestModuleThief"), 0);
    ASSERT_EQ(assigned.AddQuestModule("DravonQuestModuleThief"), 1);
    assigned = *original;
    for (DravonLocationStateInfo* copy : {&copied, &assigned})
    {
        ASSERT_EQ(copy->GetQuestModuleCount(), 1);
        DravonQuestModule* module = copy->GetQuestModuleByIndex(0);
        ASSERT_NE(module, nullptr);
        EXPECT_NE(module, originalModule) << "a module of its own";
        EXPECT_STREQ(module->GetClassName(), "DravonQuestModuleThief") << "made by the module's class";
        // The owner must be the copy. A pointer taken over from the original would dangle once the
        // original is destroyed.
        EXPECT_EQ(module->GetOwner(), copy);
        EXPECT_EQ(copy->m_config.m_sceneName, NameString("Depot"));
        EXPECT_FLOAT_EQ(copy->m_initialTotalValue, 12.0f);
        EXPECT_EQ(copy->m_descriptionText.Size(), 1) << "unsaved fields are copied too";
    }

    // The original goes first; the copies' modules live on and are deleted
    // once each, with their states (the address sanitizer build checks it).
    original.reset();
    EXPECT_EQ(copied.GetQuestModuleByIndex(0)->GetOwner(), &copied);
    const DravonLocationStateInfo& same = assigned;
    // An assignment that deleted the target's modules before copying the source's would find none
    // left here, as both are the same state.
    assigned = same;
    EXPECT_EQ(assigned.GetQuestModuleCount(), 1) << "assigning a state to itself keeps its modules";
    // The temporary has no modules, so the target's last one must go too. The temporary itself
    // ends with this statement.
    assigned = DravonLocationStateInfo();
    EXPECT_EQ(assigned.GetQuestModuleCount(), 0);
}

TEST(LocationStateModules, ASavedStateComesBackWithItsRecordVersionsAndModules)
{
    DravonLocationStateInfo state;
    // The list of all versions holds the scene versions first and the additional ones after them:
    // Day 0, Night 1, Flooded 2. Index 2 below therefore works only if the additional versions are
    // in the list again after loading.
    state.m_config = LoadedLocation("Depot", {LocationVersion("Day"), LocationVersion("Night")},
                                    {LocationVersion("Flooded")});
    state.m_visited = true;
    state.m_locationVersionIndex = 2;
    state.m_alternateLocationVersionIndex = 1;
    state.m_group = 3;
    state.m_initialTotalValue = 40.0f;
    state.m_currentTotalValue = 25.0f;
    DravonSimpleItemListEntry rags(NameString("Rags"), 4);
    state.m_lootItemPool.Add(rags);
    DravonCharacterSpawnEntry spawn;
    spawn.m_characterEntityName.Set("Guard");
    state.m_characterSpawns.Add(spawn);
    ASSERT_EQ(state.AddQuestModule("DravonQuestModuleThief"), 0);

    Dynarray<u8> image;
    ASSERT_TRUE(state.SolidSerializeToImage(image, 0));
    DravonLocationStateInfo restored;
    ASSERT_TRUE(restored.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_TRUE(restored.m_visited);
    EXPECT_EQ(restored.m_group, 3);
    EXPECT_FLOAT_EQ(restored.m_initialTotalValue, 40.0f);
    // The 25 set above does not come back. The field keeps the -1 of a new state, so it has to be
    // worked out again after a load.
    EXPECT_FLOAT_EQ(restored.m_currentTotalValue, -1.0f) << "not saved";
    EXPECT_EQ(restored.m_config.m_sceneName, NameString("Depot"));
    EXPECT_EQ(restored.m_config.m_allVersions.Size(), 3) << "rebuilt from the saved record";
    // The saved index is turned into a name through the rebuilt list, so this fails if the
    // versions come back in another order.
    EXPECT_EQ(restored.GetLocationVersionName(), NameString("Flooded"));
    EXPECT_EQ(restored.m_alternateLocationVersionIndex, 1);
    ASSERT_EQ(restored.m_lootItemPool.Size(), 1);
    EXPECT_EQ(restored.m_lootItemPool[0].m_count, 4u);
    ASSERT_EQ(restored.m_characterSpawns.Size(), 1);
    ASSERT_EQ(restored.GetQuestModuleCount(), 1);
    EXPECT_STREQ(restored.GetQuestModuleByIndex(0)->GetClassName(), "DravonQuestModuleThief");
    // The modules are made anew while reading and must belong to the state that reads them, not to
    // the one that was saved.
    EXPECT_EQ(restored.GetQuestModuleByIndex(0)->GetOwner(), &restored);

    // Read again into the same state: the modules are replaced, not added.
    ASSERT_TRUE(restored.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_EQ(restored.GetQuestModuleCount(), 1);
    EXPECT_EQ(restored.m_config.m_allVersions.Size(), 3);
}
} // namespace locationmodulestest
