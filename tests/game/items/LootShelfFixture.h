#pragma once
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonLootGeneratorConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/components/DravonLootComponent.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonLootGenerator.h"
#include "game/shelter/DravonGlobalState.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <map>
#include <string>

// Item definitions of the test's own in the game's item configuration (the
// one the loot generator and the containers look in), fixed seeds for both
// shared generators, and a scene world of item entities that answer what
// loot they like through real loot components. Everything is emptied again
// afterwards: the configuration, the entities, the run's set-up and the
// scenarios' timelines.
class LootShelf : public ::testing::Test
{
protected:
    static constexpr u32 kSeedZ = 4321;
    static constexpr u32 kSeedW = 8765;
    static constexpr u32 kSeedLCG = 2468;

    void SetUp() override
    {
        GetDravonItemConfig().GetEntries().Free();
        GetDravonGlobalState().Clear();
        GetDravonScenariosConfig().Reset();
        SeedRandomMWC(kSeedZ, kSeedW);
        SeedRandomLCG(kSeedLCG);
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
    }
    void TearDown() override
    {
        Manager.Close();
        GetDravonItemConfig().GetEntries().Free();
        GetDravonGlobalState().Clear();
        // Clear keeps the stock's settings: back to a fresh container's.
        GetDravonGlobalState().GetGlobalInventory() = DravonInventoryContainer();
        GetDravonScenariosConfig().Reset();
    }

    // Appends a definition; `group` is its MinLootLocationGroup (0 = "A").
    static void Shelve(const char* name, float value, std::initializer_list<const char*> tags, u8 group = 0)
    {
        DravonItemElementConfig definition;
        definition.m_name.Set(name);
        definition.m_value = value;
        definition.m_minLootLocationGroup = group;
        for (const char* tag : tags)
            definition.m_tags.Add(NameString(tag));
        GetDravonItemConfig().GetEntries().Add(definition);
    }
    static const DravonItemElementConfig& Definition(const char* name)
    {
        return *GetDravonItemConfig().FindEntry(NameString(name));
    }

    // A fixed pool entry of `definition`.
    template <class Tags = std::initializer_list<const char*>>
    static void AddFixed(DravonLootGeneratorConfig& definition, const char* name, const Tags& tags,
                         u32 minimum, u32 maximum, bool byValue = false)
    {
        DravonItemPoolItemEntry& entry = definition.m_fixedPool[definition.m_fixedPool.Grow(1, true)];
        entry.m_name.Set(name);
        for (const char* tag : tags)
            entry.m_tags.Add(NameString(tag));
        entry.m_minQuantity = minimum;
        entry.m_maxQuantity = maximum;
        entry.m_useValueInsteadOfQuantity = byValue;
    }
    // A random pool entry of `definition`.
    template <class Tags = std::initializer_list<const char*>>
    static void AddRandom(DravonLootGeneratorConfig& definition, const char* name, const Tags& tags)
    {
        DravonRandomItemPoolItemEntry& entry = definition.m_randomPool[definition.m_randomPool.Grow(1, true)];
        entry.m_name.Set(name);
        for (const char* tag : tags)
            entry.m_tags.Add(NameString(tag));
    }
    static void AddMultiplier(DravonLootGeneratorConfig& definition, const char* name, float factor)
    {
        DravonItemPoolItemValueEntry entry;
        entry.m_name.Set(name);
        entry.m_valueMul = factor;
        definition.m_valueMultipliers.Add(entry);
    }

    // Item name -> count of a generated or placed list.
    using Counts = std::map<std::string, u32>;
    static Counts CountsOf(const DynarraySafe<DravonItemCountEntry>& items)
    {
        Counts counts;
        for (const DravonItemCountEntry& entry : items)
            counts[entry.m_name.c_str()] += entry.m_count;
        return counts;
    }
    static Counts Generated(const DravonLootGeneratorConfig& definition,
                            u8 group = DravonLootGenerator::kAnyLootGroup)
    {
        DynarraySafe<DravonItemCountEntry> items;
        DravonLootGenerator(&definition, group).Generate(items);
        return CountsOf(items);
    }

    // One pool entry of a container: an item name, or a tag.
    struct Liking
    {
        const char* name;
        bool tag;
        u32 weight;
    };
    // An item entity of the scene with a loot component liking `pool`, at
    // most `maxTotalValue` worth of named items. Without a pool it has no
    // loot component at all.
    DravonItemEntity* AddContainer(const char* name, float maxTotalValue, std::initializer_list<Liking> pool,
                                   bool withComponent = true)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(Manager.GetRootEntity());
        if (withComponent)
        {
            DravonLootComponentConfig& config = LootConfigs.emplace_back();
            config.m_maxTotalValue = maxTotalValue;
            for (const Liking& liking : pool)
            {
                DravonLootItemEntry entry;
                entry.m_name.Set(liking.name);
                entry.m_tag = liking.tag;
                entry.m_weight = liking.weight;
                config.m_itemPool.Add(entry);
            }
            entity->AddComponent(config.CreateComponent(0));
        }
        return entity;
    }
    static i32 Held(DravonItemEntity* container, const char* item)
    {
        return container->GetEquipmentContainer().GetItemCount(NameString(item));
    }

    EntityManager& Manager = GetEntityManager();
    DravonItemEntityTemplate ItemTemplate;
    // Kept for the components' lifetime; a deque never moves its elements.
    std::deque<DravonLootComponentConfig> LootConfigs;
};
