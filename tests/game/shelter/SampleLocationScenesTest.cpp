// The sample's scenes as the campaign enters them, loaded from the built data
// into the real entity manager and layer system and started as the running
// scene: the Shelter's set-ups under the scenarios' parent group, the
// Warehouse's entrance, spawn points, template characters, containers, loot
// marker and choppable stack against its own location record, and the quiet
// house's entrance, containers and residents against its record.
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonDLCConfig.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonGatherSpawnPointsRequest.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonLootGenerator.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationConfigTable.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/layers/EntityLayerTable.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace samplelocationscenestest
{
class SampleLocationScenes : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        m_savedLCG = ReadRandomLCGSeed();
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        GetDravonGlobalState().Clear();
    }
    void TearDown() override
    {
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonDLCConfig().Reset();
        GetDravonGlobalState().Clear();
        SeedRandomMWC(m_savedZ, m_savedW);
        SeedRandomLCG(m_savedLCG);
        BuiltDataFixture::TearDown();
    }

    // The built scene loaded as the game loads it, before its start-up.
    void Load(const char* sceneName)
    {
        Manager.NewScene();
        EXPECT_TRUE(Manager.LoadBinaryScene(sceneName, "scenes", kSceneLoadGame, 0, kSceneFilterAll))
            << m_log.All();
        EXPECT_FALSE(m_log.Contains("Unable to find template")) << m_log.All();
    }
    // Loaded and started as the running scene: its entities in the game, its
    // spawn points listed.
    DravonScene& Enter(const char* sceneName)
    {
        Load(sceneName);
        return DravonScene::StartNew(NameString(sceneName));
    }

    EntityLayerGroup& Root() { return Manager.GetLayerSystem()->GetRoot(); }

    // The layer group named `name` among `parent`'s direct children; null
    // when there is none.
    static EntityLayerGroup* ChildGroup(EntityLayerGroup& parent, const char* name)
    {
        const i32 index = parent.FindChildGroupIndex(name);
        return index >= 0 ? parent.GetChild(index) : nullptr;
    }

    // The names of the spawn points of the running scene that answer a
    // character's query, asked in the scene's order as the set-up asks.
    static std::vector<std::string> Answering(const DravonScene& scene, const NameString& group,
                                              const NameString& character)
    {
        DynarraySafe<SafePointer<Entity>> answered;
        DravonGatherSpawnPointsRequest request;
        request.firstName = group;
        request.secondName = character;
        request.spawnPoints = &answered;
        for (const SafePointer<Entity>& point : scene.GetSpawnPoints())
        {
            if (DravonGameEntity* entity = DravonGameEntity::From(point.Get()))
                entity->SendGameEvent(DRAVON_EVENT_GATHERSPAWNPOINTS, &request, true);
        }
        std::vector<std::string> names;
        for (const SafePointer<Entity>& point : answered)
            names.push_back(point.Get() != nullptr ? point->GetName().c_str() : "(gone)");
        return names;
    }

    const DravonLocationConfig& WarehouseRecord() { return Record("Warehouse"); }
    // The location record of `sceneName`, read as the scene report reads it.
    const DravonLocationConfig& Record(const char* sceneName)
    {
        DravonLocationConfigTable& table = m_tables[sceneName];
        if (table.GetCount() == 0)
            table.LoadLocationConfig(sceneName);
        EXPECT_EQ(table.GetCount(), 1) << sceneName;
        return *table.GetConfig(0);
    }

    LogCapture m_log;
    std::map<std::string, DravonLocationConfigTable> m_tables;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
    u32 m_savedLCG = 0;
};

TEST_F(SampleLocationScenes, TheShelterHasTheSetUpANewGameSelectsAndKeepsItsNightPlacesOutOfEverySetUp)
{
    DravonScenariosConfig scenarios;
    ASSERT_TRUE(scenarios.Load()) << m_log.All();
    // Every sample scenario starts the Shelter with the same set-up.
    ASSERT_EQ(scenarios.m_scenarios.Size(), 3);
    for (const DravonScenarioDef& scenario : scenarios.m_scenarios)
        EXPECT_EQ(scenario.m_shelterSetupName, scenarios.m_scenarios[0].m_shelterSetupName)
            << scenario.m_name.c_str();
    const DravonInitialShelterSetup* setup = scenarios.FindShelterSetup(scenarios.m_scenarios[0].m_shelterSetupName);
    ASSERT_NE(setup, nullptr);
    Enter("Shelter");

    // The parent is one of the root's own groups, as the set-up looks for
    // it, and the scenario's set-up is a group of it with a layer of its own.
    EntityLayerGroup* setups = ChildGroup(Root(), scenarios.m_shelterInitialSetupLayerParent.c_str());
    ASSERT_NE(setups, nullptr) << scenarios.m_shelterInitialSetupLayerParent.c_str();
    EntityLayerGroup* selected = ChildGroup(*setups, setup->m_sceneSetupName.c_str());
    ASSERT_NE(selected, nullptr) << setup->m_sceneSetupName.c_str();
    EXPECT_GE(selected->GetLayerCount(), 1);

    // The places the dwellers are put stand outside every set-up: no choice
    // of set-up, nor a game without one, takes them out of the Shelter.
    for (const auto* points : {&scenarios.m_shelterSpawnPoints, &scenarios.m_shelterChildrenSpawnPoints})
    {
        for (const NameString& name : *points)
        {
            Entity* point = Manager.FindEntityByName(name.c_str());
            ASSERT_NE(point, nullptr) << name.c_str();
            EXPECT_EQ(setups->FindGroupOfLayer(EntityLayerTable::Find(point->GetLayer())), nullptr)
                << name.c_str();
        }
    }
    // No entity of the Shelter lies on another set-up's layer: selecting the
    // set-up takes nothing out of the house the day sees.
    for (Entity* entity : GetLiveEntities())
    {
        const EntityLayer* layer = EntityLayerTable::Find(entity->GetLayer());
        if (layer == nullptr || setups->FindGroupOfLayer(layer) == nullptr)
            continue;
        EXPECT_EQ(setups->FindGroupOfLayer(layer), selected) << entity->GetName().c_str();
    }
}

TEST_F(SampleLocationScenes, TheWarehouseHasItsEntranceAndASpawnPointForEveryCharacterItsRecordSpawns)
{
    const DravonLocationConfig& record = WarehouseRecord();
    DravonScene& scene = Enter("Warehouse");
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
    EXPECT_EQ(Manager.FindEntityByName("Home"), nullptr) << "a location has no home";

    // The scavenger's way in and home: the entrance, an item tagged so, with
    // the cell it walks to.
    DravonItemEntity* entrance = DravonItemEntity::From(Manager.FindEntityByName("Entrance"));
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(entrance->HasTag("Entrance"));
    EXPECT_GT(entrance->GetChildCount(), 0);

    // Each character a spawn list may draw is a template on the layer the
    // record names, in the group "Design", and some spawn point answers it.
    EntityLayerGroup* design = ChildGroup(Root(), "Design");
    ASSERT_NE(design, nullptr);
    const i32 charactersLayer = design->FindLayerIndex(record.m_charactersLayer.c_str());
    ASSERT_GE(charactersLayer, 0) << record.m_charactersLayer.c_str();
    std::map<std::string, std::vector<std::string>> answers;
    int characters = 0;
    for (const DravonLocationCharacterSetDef& set : record.m_characterSets)
    {
        for (const DravonLocationCharacterSpawnDef& slot : set.m_characterSpawnList)
        {
            for (const NameString& name : slot.m_characters)
            {
                ++characters;
                Entity* found = Manager.FindEntityByName(name.c_str());
                DravonGameEntity* character = DravonGameEntity::From(found);
                ASSERT_NE(character, nullptr) << name.c_str();
                EXPECT_TRUE(character->IsInGroups(DRAVON_GROUP_ENEMY)) << name.c_str();
                EXPECT_EQ(EntityLayerTable::Find(found->GetLayer()), design->GetLayer(charactersLayer))
                    << name.c_str();
                answers[name.c_str()] = Answering(scene, slot.m_spawnerGroupName, name);
                EXPECT_FALSE(answers[name.c_str()].empty())
                    << "Spawn point group [" << slot.m_spawnerGroupName.c_str() << "] is EMPTY! for "
                    << name.c_str();
            }
        }
    }
    EXPECT_EQ(characters, 3);
    // The old scrapper has the point at the loft's foot to himself; the
    // tall one is put on one of the loft's two.
    EXPECT_EQ(answers["Warehouse_Scrapper_Old"], std::vector<std::string>{"LoftFootSpawnPoint"});
    EXPECT_EQ(answers["Warehouse_Scrapper_Tall"], (std::vector<std::string>{"LoftSpawnWest", "LoftSpawnEast"}));
    EXPECT_EQ(answers["Warehouse_Dockhand"], std::vector<std::string>{"YardSpawnPoint"});
}

// Both places of the war: each container of the scene listed, and every
// piece each version's generator draws finds a container that asks for it.
TEST_F(SampleLocationScenes, EachLocationsContainersTakeEveryPieceItsVersionsGenerate)
{
    const struct
    {
        const char* scene;
        std::vector<std::string> containers;
    } places[] = {{"Warehouse", {"WarehouseCrate", "WarehouseToolChest"}},
                  {"Ruins", {"HousePantry", "HouseWoodbox"}}};
    DravonLootGeneratorListConfig generators;
    ASSERT_TRUE(generators.Load()) << m_log.All();
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.scene);
        const DravonLocationConfig& record = Record(place.scene);
        Enter(place.scene);

        DynarraySafe<DravonLootContainerInfo> containers;
        CollectLootContainers(containers);
        std::vector<std::string> names;
        for (const DravonLootContainerInfo& container : containers)
            names.push_back(container.Container.Get() != nullptr ? container.Container->GetName().c_str()
                                                                 : "(gone)");
        EXPECT_EQ(names, place.containers);

        // Seeded draws of each version's generator: every piece finds a
        // container that asks for it, none is placed at random.
        for (const DravonLocationVersionDef& version : record.m_allVersions)
        {
            if (version.m_lootGeneratorName.IsEmpty())
                continue;
            const DravonLootGeneratorConfig* definition =
                generators.FindLootGenerator(version.m_lootGeneratorName);
            ASSERT_NE(definition, nullptr) << version.m_versionName.c_str();
            for (u32 seed = 1; seed <= 20; ++seed)
            {
                SeedRandomMWC(seed, seed * 7u);
                SeedRandomLCG(seed * 11u);
                const DravonLootGenerator generator(definition, DravonLootGenerator::kAnyLootGroup);
                DynarraySafe<DravonItemCountEntry> items;
                generator.Generate(items);
                ASSERT_FALSE(items.IsEmpty());
                m_log.Clear();
                PlaceLoot(generator, items);
                EXPECT_TRUE(items.IsEmpty()) << version.m_versionName.c_str() << " seed " << seed;
                EXPECT_FALSE(m_log.Contains("has no designated container")) << m_log.All();
                EXPECT_FALSE(m_log.Contains("not found")) << m_log.All();
            }
        }
    }
}

// The quiet house: its way in and home, and its two residents on the scene,
// neither of them an enemy.
TEST_F(SampleLocationScenes, TheQuietHouseHasItsEntranceAndItsHarmlessCoupleOnTheScene)
{
    const DravonLocationConfig& record = Record("Ruins");
    Enter("Ruins");
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
    EXPECT_EQ(Manager.FindEntityByName("Home"), nullptr) << "a location has no home";
    DravonItemEntity* entrance = DravonItemEntity::From(Manager.FindEntityByName("Entrance"));
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(entrance->HasTag("Entrance"));
    EXPECT_NE(Manager.FindEntityByName("HouseExitCell"), nullptr);
    EXPECT_NE(Manager.FindEntityByName("SafeReturnTrigger"), nullptr);

    const DravonLocationCharacterSetDef* couple = record.FindCharacterSet(NameString("OldCouple"));
    ASSERT_NE(couple, nullptr);
    ASSERT_EQ(couple->m_characterAdditionalInfo.Size(), 2);
    for (const DravonLocationCharacterInfoDef& info : couple->m_characterAdditionalInfo)
    {
        EXPECT_TRUE(info.m_placedOnScene) << info.m_entityName.c_str();
        DravonGameEntity* resident =
            DravonGameEntity::From(Manager.FindEntityByName(info.m_entityName.c_str()));
        ASSERT_NE(resident, nullptr) << info.m_entityName.c_str();
        EXPECT_FALSE(resident->IsInGroups(DRAVON_GROUP_ENEMY)) << info.m_entityName.c_str();
    }
}

TEST_F(SampleLocationScenes, TheWarehouseLooseScrapLiesNearestTheToolChestAndThePalletsCanBeChopped)
{
    // The marker as the scene file holds it: a set-up deletes it.
    Load("Warehouse");
    Entity* marker = Manager.FindEntityByName("WarehouseLooseScrap");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsKindOf(DRAVON_TEMPLATE_SCAVENGABLEITEM));
    EXPECT_NE(marker->GetParent(), nullptr);
    EXPECT_EQ(marker->GetParent(), Manager.GetRootEntity()) << "loose: it goes to the nearest container";
    // The nearest of the containers, which the scavenging action marks.
    const Vector& at = marker->GetGlobalPosition();
    auto squared = [&at](const Entity* entity)
    {
        const Vector& to = entity->GetGlobalPosition();
        return (to.x - at.x) * (to.x - at.x) + (to.y - at.y) * (to.y - at.y) + (to.z - at.z) * (to.z - at.z);
    };
    Entity* chest = Manager.FindEntityByName("WarehouseToolChest");
    Entity* crate = Manager.FindEntityByName("WarehouseCrate");
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(crate, nullptr);
    EXPECT_LT(squared(chest), squared(crate));

    // The stack of pallets answers the winter's chopping, so the set-up can
    // take it away; the containers do not.
    Enter("Warehouse");
    chest = Manager.FindEntityByName("WarehouseToolChest");
    ASSERT_NE(chest, nullptr);
    DravonItemEntity* pallets = DravonItemEntity::From(Manager.FindEntityByName("WarehousePallets"));
    ASSERT_NE(pallets, nullptr);
    EXPECT_TRUE(pallets->HasListeners(DRAVON_EVENT_KILL_CHOPPING_ITEM, true));
    EXPECT_FALSE(DravonItemEntity::From(chest)->HasListeners(DRAVON_EVENT_KILL_CHOPPING_ITEM, true));
}
// The gallery's painting by the loading door: a trigger of the add-on's
// tag, named after the gallery's picture, around the entrance where the
// scavenger comes in, so that the first visit finds it.
TEST_F(SampleLocationScenes, TheWarehousePaintingOfTheGalleryWaitsAtTheEntrance)
{
    ASSERT_TRUE(GetDravonDLCConfig().Load()) << m_log.All();
    Enter("Warehouse");
    auto* painting = DravonTriggerEntity::From(Manager.FindEntityByName("Graffiti_Lantern"));
    ASSERT_NE(painting, nullptr);
    EXPECT_TRUE(painting->HasTag(NameString("ArdenhallDLC")));
    EXPECT_NE(GetDravonDLCConfig().FindGraffiti(painting->GetName()), nullptr) << "a picture of the gallery";
    Entity* entrance = Manager.FindEntityByName("Entrance");
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(painting->IsPositionInside(entrance->GetTrackingWorldPosition()));
}
} // namespace samplelocationscenestest
