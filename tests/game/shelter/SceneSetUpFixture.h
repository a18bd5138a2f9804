#pragma once
#include "core/random/Rand.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/components/DravonLootComponent.h"
#include "game/entities/components/SpawnComponentsFixture.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/crafting/DravonChoppingComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A small location scene "Depot" over the program's entity manager and the
// campaign's real location state: spawn points with real spawn-point
// components, template characters on the "Design" group's characters layer,
// item containers with real loot and chopping components. The scene is
// started empty under the location's name; the test builds its entities and
// then runs the set-up steps itself. Item definitions, the location states,
// winter, both random generators and the scene are put back afterwards.
namespace scenesetuptest
{
using namespace spawntest;

constexpr const char* kLocation = "Depot";
constexpr const char* kCharactersLayer = "Depot_Characters";
// The layer ids of the test: the characters layer and a plain one.
constexpr u8 kCharactersLayerId = 210;
constexpr u8 kPlainLayerId = 211;

class SceneSetUpTest : public SpawnComponentsTest
{
protected:
    void SetUp() override
    {
        SpawnComponentsTest::SetUp();
        m_savedRand = ReadRandSeed();
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        SeedRand(7);
        SeedRandomMWC(1234, 5678);
        m_savedDebugWinter = GetDravonWinterConfig().m_debugWinter;
        GetDravonWinterConfig().m_debugWinter = false;
        GetDravonItemConfig().GetEntries().Free();
        GetDravonGlobalState().Clear();
        for (const char* name : {"Can", "Rope"})
        {
            DravonItemElementConfig definition;
            definition.m_name.Set(name);
            definition.m_value = 1.0f;
            GetDravonItemConfig().GetEntries().Add(definition);
        }
        BuildLayers();
        // Started before the location has its state: the test runs the
        // set-up steps itself.
        Scene = &DravonScene::StartNew(NameString(kLocation));
        DravonLocationStateInfo& state = GetDravonGlobalState().m_locationStates[
            GetDravonGlobalState().m_locationStates.Grow(1, true)];
        state.m_config.m_sceneName.Set(kLocation);
        state.m_config.m_charactersLayer.Set(kCharactersLayer);
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        CharacterTemplate = MakeTemplate(nullptr, "");
    }
    void TearDown() override
    {
        SpawnComponentsTest::TearDown();
        if (EntityLayerSystem* layers = Manager.GetLayerSystem())
            layers->GetRoot().Clear();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().GetEntries().Free();
        GetDravonWinterConfig().m_debugWinter = m_savedDebugWinter;
        SeedRand(m_savedRand);
        SeedRandomMWC(m_savedZ, m_savedW);
    }

    // The scene's layers: the "Design" group holding the characters layer,
    // and a plain layer at the root. A new scene of the manager starts
    // without them.
    void BuildLayers()
    {
        EntityLayerSystem* layers = Manager.GetLayerSystem();
        ASSERT_NE(layers, nullptr);
        auto* design = new EntityLayerGroup();
        design->SetName("Design");
        auto* characters = new EntityLayer();
        characters->SetName(kCharactersLayer);
        characters->SetId(kCharactersLayerId);
        ASSERT_TRUE(design->AddLayer(characters));
        ASSERT_TRUE(layers->GetRoot().AddChild(design));
        auto* plain = new EntityLayer();
        plain->SetName("Depot_Props");
        plain->SetId(kPlainLayerId);
        ASSERT_TRUE(layers->GetRoot().AddLayer(plain));
    }

    DravonLocationStateInfo& State() { return GetDravonGlobalState().m_locationStates[0]; }

    // A spawn point of `group` (or, with names, reserved for them) at x.
    DravonGameEntity* AddSpawnPoint(const char* name, const char* group, float x,
                                    const std::vector<std::string>& reservedFor = {})
    {
        const bool useGroup = reservedFor.empty();
        const std::string properties = Prop("Use Group", useGroup ? "1" : "0") + Prop("Group name", group) +
                                       NameList("Entity Names", reservedFor);
        DravonGameEntityTemplate* pointTemplate =
            MakeTemplate(nullptr, ConfigEntry("DravonSpawnPointComponentConfig", properties));
        DravonGameEntity* point = Place(pointTemplate, name, At(x, 0.0f, 0.0f));
        if (point != nullptr)
            point->SetLayer(kPlainLayerId);
        return point;
    }

    // A template character of the editor on the characters layer, far off.
    DravonGameEntity* AddTemplateCharacter(const char* name)
    {
        DravonGameEntity* character = Place(CharacterTemplate, name, At(-50.0f, 0.0f, 0.0f));
        if (character != nullptr)
            character->SetLayer(kCharactersLayerId);
        return character;
    }

    DravonCharacterSpawnEntry& AddSpawnEntry(const char* group, const char* character)
    {
        DynarraySafe<DravonCharacterSpawnEntry>& spawns = State().m_characterSpawns;
        DravonCharacterSpawnEntry& entry = spawns[spawns.Grow(1, true)];
        entry.m_spawnerGroupName.Set(group);
        entry.m_characterEntityName.Set(character);
        return entry;
    }

    // An item entity of the scene holding `count` pieces of `item`; with
    // `loot` it takes placed loot of any item, with `choppable` it can be
    // chopped away.
    DravonItemEntity* AddContainer(const char* name, const char* item, i32 count, bool loot = false,
                                   bool choppable = false)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(Manager.GetRootEntity());
        if (loot)
        {
            DravonLootComponentConfig& config = LootConfigs.emplace_back();
            DravonLootItemEntry entry;
            entry.m_name.Set("Can");
            entry.m_weight = 1;
            config.m_itemPool.Add(entry);
            entity->AddComponent(config.CreateComponent(0));
        }
        if (choppable)
            entity->AddComponent(ChoppingConfigs.emplace_back().CreateComponent(0));
        Scene->AddEntity(entity);
        if (item != nullptr && count > 0)
            entity->GetInventoryContainer().AddItems(NameString(item), count);
        return entity;
    }
    static i32 Held(DravonItemEntity* container, const char* item)
    {
        return container->GetInventoryContainer().GetItemCount(NameString(item));
    }

    static float X(const Entity* entity) { return entity->GetGlobalPosition().x; }

    DravonItemEntityTemplate ItemTemplate;
    DravonGameEntityTemplate* CharacterTemplate = nullptr;
    std::deque<DravonLootComponentConfig> LootConfigs;
    std::deque<DravonChoppingComponentConfig> ChoppingConfigs;

private:
    u32 m_savedRand = 0;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
    bool m_savedDebugWinter = false;
};
} // namespace scenesetuptest
