// The scene's loot generator: set and cleared by the loot-generator
// component, and run over the scene's real containers at the first set-up;
// the first set-up's event to the scene's entities.
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/LootShelfFixture.h"
#include "game/items/equipment/DravonLootGeneratorComponent.h"
#include "game/shelter/DravonScene.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace sceneloottest
{
// Records which of the scene set-up events its entity hears, in order.
class SetUpEventRecorder : public DravonComponent
{
public:
    explicit SetUpEventRecorder(std::vector<i32>& heard) : m_heard(heard)
    {
        SubscribeTo(DRAVON_EVENT_ONAFTERFIRSTSCENEINIT);
        SubscribeTo(DRAVON_EVENT_ONAFTERSCENEINIT);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void*, void*) override
    {
        m_heard.push_back(eventId);
    }

private:
    std::vector<i32>& m_heard;
};

class SceneLoot : public LootShelf
{
protected:
    void SetUp() override
    {
        LootShelf::SetUp();
        DravonScene::DestroyRunning();
        auto& generators = GetDravonLootGeneratorListConfig().m_lootGenerators;
        for (const char* name : {"Cellar", "Attic"})
            generators[generators.Grow(1, true)].m_name.Set(name);
        Shelve("Beans", 2, {"Food", "Scavengable"});
        AddFixed(generators[0], "Beans", {}, 3, 3);
    }
    void TearDown() override
    {
        Scene.reset();
        // No scene of this test outlives it.
        DravonScene::DestroyRunning();
        LootShelf::TearDown();
        GetDravonLootGeneratorListConfig().Reset();
    }
    static const DravonLootGeneratorConfig* Generator(const char* name)
    {
        return GetDravonLootGeneratorListConfig().FindLootGenerator(NameString(name));
    }
    // A game entity carrying a loot-generator component naming `name`.
    DravonGameEntity* AddGeneratorEntity(const char* name)
    {
        DravonLootGeneratorComponentConfig& config = GeneratorConfigs.emplace_back();
        config.m_lootGeneratorName.Set(name);
        auto* entity = new DravonGameEntity();
        entity->SetParent(Manager.GetRootEntity());
        entity->AddComponent(config.CreateComponent(0));
        return entity;
    }

    // A game entity of the scene made from a template whose loot-generator
    // component names "Cellar": the component attaches as the scene sets
    // the entity up.
    DravonGameEntity* AddStockEntity()
    {
        if (StockTemplate.GetComponents().IsEmpty())
        {
            StockTemplate.SetTypeId(DRAVON_TEMPLATE_GAMEENTITY);
            auto* config = new DravonLootGeneratorComponentConfig();
            config->m_lootGeneratorName.Set("Cellar");
            StockTemplate.GetComponents().Add(config);
        }
        auto* entity = new DravonGameEntity();
        entity->InitFromTemplate(&StockTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName("Stock");
        entity->SetParent(Manager.GetRootEntity());
        return entity;
    }

    std::unique_ptr<DravonScene> Scene;
    std::deque<DravonLootGeneratorComponentConfig> GeneratorConfigs;
    DravonGameEntityTemplate StockTemplate;
};

TEST_F(SceneLoot, TheComponentSetsTheSceneGeneratorAndClearsOnlyItsOwn)
{
    // Without a scene there is nothing to set.
    DravonGameEntity* early = AddGeneratorEntity("Cellar");
    early->RemoveAllComponents();

    Scene = std::make_unique<DravonScene>();
    EXPECT_EQ(Scene->GetLootGenerator(), nullptr);
    DravonGameEntity* cellar = AddGeneratorEntity("Cellar");
    ASSERT_NE(Generator("Cellar"), nullptr);
    EXPECT_EQ(Scene->GetLootGenerator(), Generator("Cellar"));
    cellar->RemoveAllComponents();
    EXPECT_EQ(Scene->GetLootGenerator(), nullptr);

    DravonGameEntity* again = AddGeneratorEntity("Cellar");
    Scene->SetLootGenerator(Generator("Attic"));
    again->RemoveAllComponents();
    EXPECT_EQ(Scene->GetLootGenerator(), Generator("Attic")) << "another generator stays";

    AddGeneratorEntity("Nowhere");
    EXPECT_EQ(Scene->GetLootGenerator(), nullptr) << "an unknown name gives none";
}

TEST_F(SceneLoot, TheSceneGeneratorFillsTheContainersWithNoGroupRestriction)
{
    Shelve("Saw", 5, {"Tool", "Scavengable"}, 25);
    AddFixed(GetDravonLootGeneratorListConfig().m_lootGenerators[0], "Saw", {}, 1, 1);
    DravonItemEntity* pantry = AddContainer("Pantry", 100, {{"Food", true, 1}, {"Tool", true, 1}});
    Scene = std::make_unique<DravonScene>();
    Scene->GenerateSceneLoot();
    EXPECT_EQ(Held(pantry, "Beans"), 0) << "no generator yet";

    AddGeneratorEntity("Cellar");
    Scene->GenerateSceneLoot();
    EXPECT_EQ(Held(pantry, "Beans"), 3);
    EXPECT_EQ(Held(pantry, "Saw"), 1);
}
TEST_F(SceneLoot, TheStartUpPlacesTheSceneLootOnlyTheFirstTimeTheSceneIsSetUpInTheRun)
{
    DravonItemEntity* pantry = AddContainer("Pantry", 100, {{"Food", true, 1}});
    AddStockEntity();
    DravonScene& first = DravonScene::StartNew(NameString("Farmhouse"));
    EXPECT_EQ(first.GetLootGenerator(), Generator("Cellar"));
    EXPECT_EQ(Held(pantry, "Beans"), 3);

    // The scene loaded again for a later visit: its entities come back, its
    // loot does not.
    DravonScene::DestroyRunning();
    pantry = AddContainer("Pantry", 100, {{"Food", true, 1}});
    AddStockEntity();
    DravonScene& later = DravonScene::Create(NameString("Farmhouse"));
    later.InitScene();
    later.SetUpScene(false);
    EXPECT_EQ(Held(pantry, "Beans"), 0);

    DravonScene::DestroyRunning();
    pantry = AddContainer("Pantry", 100, {{"Food", true, 1}});
    AddStockEntity();
    DravonScene::StartNew(NameString("Mill"));
    EXPECT_EQ(Held(pantry, "Beans"), 3);
}

// The first set-up of a location in the run reaches every entity with its
// own event before the scene's hook; later set-ups of it only run the hook.
TEST_F(SceneLoot, OnlyTheFirstSetUpOfALocationTellsItsEntitiesSoBeforeTheirSceneHook)
{
    const i32 first = DRAVON_EVENT_ONAFTERFIRSTSCENEINIT;
    const i32 hook = DRAVON_EVENT_ONAFTERSCENEINIT;
    struct Case
    {
        const char* location;
        bool firstVisit;
        std::vector<i32> expected;
    };
    const Case cases[] = {
        {"Farmhouse", true, {first, hook}}, {"Farmhouse", false, {hook}}, {"Mill", true, {first, hook}}};
    // Each set-up gets an entity of its own; the earlier ones stay in the
    // world until the fixture closes it, so their records stay alive too.
    std::deque<std::vector<i32>> records;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        DravonScene::DestroyRunning();
        std::vector<i32>& heard = records.emplace_back();
        auto* entity = new DravonGameEntity();
        entity->SetParent(Manager.GetRootEntity());
        entity->AddComponent(new SetUpEventRecorder(heard));
        DravonScene& scene = DravonScene::Create(NameString(c.location));
        scene.InitScene();
        scene.SetUpScene(c.firstVisit);
        EXPECT_EQ(heard, c.expected);
    }
}
} // namespace sceneloottest
