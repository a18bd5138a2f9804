#include "game/entities/DravonScavengableItemEntity.h"
#include "game/entities/DravonScavengableItemTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/RTTIClass.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// Loot markers turned into items when the running scene sets a location up
// for the first time, and deleted at every set-up.
namespace scavengetest
{
constexpr const char* kLocation = "Warehouse";

struct LootEntry
{
    const char* name;
    const char* itemClass;
    i32 count;
};

class ScavengableItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        GetDravonGlobalState().Clear();
        // A template read from a file takes its kind from the file.
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Free();
        const struct
        {
            const char* name;
            const char* itemClass;
        } definitions[] = {{"Wood", "Material"}, {"Rifle", "Gun"}, {"Pistol", "Gun"}, {"Shotgun", "Gun"}};
        for (const auto& d : definitions)
        {
            DravonItemElementConfig definition;
            definition.m_name = NameString(d.name);
            definition.m_class = NameString(d.itemClass);
            entries.Add(definition);
        }
    }
    void TearDown() override
    {
        Manager.Close();
        DravonScene::StartNew();
        GetDravonItemConfig().GetEntries().Free();
        GetDravonGlobalState().Clear();
    }

    void SetLoot(std::initializer_list<LootEntry> loot)
    {
        m_template.GetEquipment().Clear();
        for (const LootEntry& entry : loot)
        {
            DravonItemEntityEquipmentEntry record;
            record.m_name = NameString(entry.name);
            record.m_class = NameString(entry.itemClass);
            record.m_count = entry.count;
            m_template.GetEquipment().Add(record);
        }
    }

    // An item entity of the scene (of the item kind) at (x, 0, z); with `scavenge` it has an
    // action tagged "Scavenge".
    DravonItemEntity* AddItem(const char* name, float x, float z, bool scavenge)
    {
        auto* item = static_cast<DravonItemEntity*>(m_itemTemplate.CreateEntity());
        item->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        item->SetParent(Manager.GetRootEntity());
        item->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        if (scavenge)
        {
            VCDravonItemAction* search = item->AddAction("ScavengeAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_NE(search, nullptr);
            if (search != nullptr)
                search->AddTag(NameString("Scavenge"));
        }
        return item;
    }

    // A marker of the test's template under `parent` (null: the scene
    // root) at (x, 0, z).
    Entity* AddMarker(float x, float z, Entity* parent = nullptr)
    {
        Entity* marker = m_template.CreateEntity();
        marker->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        marker->SetName("LootMarker");
        marker->SetParent(parent != nullptr ? parent : Manager.GetRootEntity());
        marker->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        return marker;
    }

    static i32 Count(DravonItemEntity* item, const char* name)
    {
        return item->GetInventoryContainer().GetItemCount(NameString(name));
    }

    EntityManager& Manager = GetEntityManager();
    DravonItemEntityTemplate m_itemTemplate;
    DravonScavengableItemTemplate m_template;
    LogCapture m_log;
};

TEST_F(ScavengableItems, TheTemplateAndTheEntityAreOfTheMarkerKind)
{
    const TemplateTypeEntry& entry = GetTemplateTypeTable()[DRAVON_TEMPLATE_SCAVENGABLEITEM];
    EXPECT_STREQ(entry.m_className, "DravonScavengableItemTemplate");
    EXPECT_EQ(entry.m_parent, static_cast<u32>(ENTITY_COMPOUND));
    EXPECT_EQ(m_template.GetTypeId(), static_cast<u32>(DRAVON_TEMPLATE_SCAVENGABLEITEM));
    EXPECT_STREQ(m_template.GetRTTIClass()->GetBaseClass()->GetClassName(), "CompoundTemplate");
    EXPECT_NE(m_template.GetRTTIClass()->FindProperty("Equipment"), nullptr);
    EXPECT_TRUE(m_template.GetEquipment().IsEmpty());
    Entity* marker = AddMarker(0.0f, 0.0f);
    EXPECT_STREQ(marker->GetRTTIClass()->GetBaseClass()->GetClassName(), "CompoundEntity");
    EXPECT_NE(DravonScavengableItemEntity::From(marker), nullptr);
    EXPECT_TRUE(marker->IsKindOf(ENTITY_COMPOUND));
}

TEST_F(ScavengableItems, AMarkerFillsItsItemParentEvenWithAScavengeSpotNearer)
{
    SetLoot({{"Wood", "", 3}});
    DravonItemEntity* cupboard = AddItem("Cupboard", 10.0f, 0.0f, false);
    DravonItemEntity* crate = AddItem("Crate", 0.0f, 0.0f, true);
    const SafePointer<Entity> marker(AddMarker(0.5f, 0.0f, cupboard));

    DravonScene::StartNew(NameString(kLocation));

    EXPECT_EQ(Count(cupboard, "Wood"), 3);
    EXPECT_EQ(Count(crate, "Wood"), 0);
    EXPECT_TRUE(marker.IsNull()) << "the set-up deletes the marker";
}

TEST_F(ScavengableItems, AMarkerWithoutAnItemParentFillsTheNearestScavengeSpot)
{
    SetLoot({{"Wood", "", 2}});
    DravonItemEntity* plain = AddItem("Shelf", 1.0f, 0.0f, false);
    DravonItemEntity* first = AddItem("FirstCrate", 4.0f, 0.0f, true);
    DravonItemEntity* second = AddItem("SecondCrate", -4.0f, 0.0f, true);
    DravonItemEntity* far = AddItem("FarCrate", 0.0f, 9.0f, true);
    // Nearest of the scavenge spots, though the shelf is nearer.
    AddMarker(2.5f, 0.0f);
    // As near to both crates: the earlier one.
    AddMarker(0.0f, 0.0f);
    // Under a plain entity that is no item: the nearest spot again.
    Entity* lamp = new Entity();
    lamp->SetParent(Manager.GetRootEntity());
    AddMarker(0.0f, 8.0f, lamp);

    DravonScene::StartNew(NameString(kLocation));

    EXPECT_EQ(Count(plain, "Wood"), 0);
    EXPECT_EQ(Count(first, "Wood"), 4);
    EXPECT_EQ(Count(second, "Wood"), 0);
    EXPECT_EQ(Count(far, "Wood"), 2);
}

TEST_F(ScavengableItems, AClassEntryDrawsOneDefinitionForItsWholeCount)
{
    SetLoot({{"", "Gun", 5}, {"", "Gun", 5}, {"", "Gun", 5}, {"Wood", "", 1}, {"", "Food", 2}});
    DravonItemEntity* crate = AddItem("Crate", 0.0f, 0.0f, true);
    AddMarker(0.0f, 0.0f);

    DravonScene::StartNew(NameString(kLocation));

    // Each entry is one stack of five of one gun (stacks of the same gun
    // merge into tens or fifteen).
    const DravonInventoryContainer& inventory = crate->GetInventoryContainer();
    i32 guns = 0;
    for (const char* gun : {"Rifle", "Pistol", "Shotgun"})
    {
        const i32 count = inventory.GetItemCount(NameString(gun));
        EXPECT_EQ(count % 5, 0) << gun;
        guns += count;
    }
    EXPECT_EQ(guns, 15);
    EXPECT_EQ(Count(crate, "Wood"), 1);
    // A class without definitions adds nothing and says so.
    EXPECT_EQ(inventory.GetTotalItemCount(), 16);
    EXPECT_TRUE(m_log.Contains("no item definition of class Food")) << m_log.All();
}

TEST_F(ScavengableItems, ALocationSetUpAgainGainsNothingAndLosesItsMarkers)
{
    SetLoot({{"Wood", "", 2}});
    DravonItemEntity* crate = AddItem("Crate", 0.0f, 0.0f, true);
    AddMarker(0.0f, 0.0f);
    DravonScene::StartNew(NameString(kLocation));
    ASSERT_EQ(Count(crate, "Wood"), 2);

    // The location loaded again brings its crate and markers back (the
    // scene that ended took its game entities with it).
    DravonScene::DestroyRunning();
    EXPECT_EQ(Manager.FindEntityByName("Crate"), nullptr);
    crate = AddItem("Crate", 0.0f, 0.0f, true);
    const SafePointer<Entity> again(AddMarker(0.0f, 0.0f));
    DravonScene& later = DravonScene::Create(NameString(kLocation));
    later.InitScene();
    later.SetUpScene(false);
    EXPECT_EQ(Count(crate, "Wood"), 0);
    EXPECT_TRUE(again.IsNull());

    // Another location is set up for the first time.
    DravonScene::DestroyRunning();
    crate = AddItem("Crate", 0.0f, 0.0f, true);
    AddMarker(0.0f, 0.0f);
    DravonScene::StartNew(NameString("Hospital"));
    EXPECT_EQ(Count(crate, "Wood"), 2);

    // Without a spot to fill a marker yields nothing, and still goes.
    Manager.Close();
    ASSERT_TRUE(
        Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    const SafePointer<Entity> alone(AddMarker(0.0f, 0.0f));
    DravonScene::StartNew(NameString("Bakery"));
    EXPECT_TRUE(alone.IsNull());
}
} // namespace scavengetest
