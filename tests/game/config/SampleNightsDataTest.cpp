// What the sample gives the nights over the built data: the barricade's
// defence slot in the Shelter (its item, its template with the defence
// component and the "~Base" look of three presets, a place the dwellers walk
// to), the main parameters' defence weapons and the four places where
// scavengers step in, and the Warehouse's safe-return box by its exit. A
// renamed item, template or entity fails here rather than leaving a raid
// without weapons or a scavenger without a place to come home to.
#include "core/math/BoundingBox4.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/equipment/DravonShelterDefenceComponent.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace samplenightsdata
{
std::string NightsTemplateFullName(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    if (entityTemplate == nullptr)
        return std::string();
    char name[260];
    entityTemplate->GetFullName(name, sizeof(name), false);
    return name;
}

class SampleNightsData : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        ASSERT_TRUE(m_params->Load()) << m_log.All();
        GetDravonGlobalState().Clear();
    }
    void TearDown() override
    {
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
    }

    void LoadScene(const char* scene)
    {
        Manager.NewScene();
        ASSERT_TRUE(Manager.LoadBinaryScene(scene, "scenes", kSceneLoadGame, 0, kSceneFilterAll)) << m_log.All();
    }

    // The scene's entities made from the template of that full name.
    std::vector<Entity*> EntitiesOf(const std::string& fullName) const
    {
        std::vector<Entity*> found;
        for (Entity* entity : GetLiveEntities())
        {
            if (entity->IsDescendantOf(Manager.GetRootEntity()) && NightsTemplateFullName(*entity) == fullName)
                found.push_back(entity);
        }
        return found;
    }

    bool IsItem(const NameString& name) { return GetDravonItemConfig().FindEntry(name) != nullptr; }

    LogCapture m_log;
    std::unique_ptr<DravonMainParams> m_params = std::make_unique<DravonMainParams>();
};

TEST_F(SampleNightsData, TheBarricadeIsADefenceBuiltAtTheWorkbenchIntoTheShelterSlotItsItemNames)
{
    const DravonItemElementConfig* barricade = GetDravonItemConfig().FindEntry(NameString("Barricade"));
    ASSERT_NE(barricade, nullptr);
    EXPECT_EQ(barricade->m_deploymentMode, DravonItemElementConfig::kDeployShelterDefence);
    EXPECT_GT(barricade->m_defenseBoost, 0);
    EXPECT_TRUE(barricade->m_itemToDeactivate.IsEmpty());
    ASSERT_EQ(barricade->m_craftingRecipes.Size(), 1);
    const DravonItemElementCraftingRecipe& recipe = barricade->m_craftingRecipes[0];
    EXPECT_EQ(recipe.m_crafterDevice, NameString("Workbench"));
    ASSERT_FALSE(recipe.m_ingredients.IsEmpty());
    for (const DravonEquipmentItemEntryCraftingIngredient& ingredient : recipe.m_ingredients)
        EXPECT_TRUE(IsItem(ingredient.m_item)) << ingredient.m_item.GetText();

    LoadScene("Shelter");
    const std::string slotTemplate = barricade->m_shelterItemName.GetText();
    const std::vector<Entity*> slots = EntitiesOf(slotTemplate);
    ASSERT_EQ(slots.size(), 1u) << slotTemplate;
    DravonItemEntity* slot = DravonItemEntity::From(slots[0]);
    ASSERT_NE(slot, nullptr) << "the slot is an item entity";
    EXPECT_STREQ(slot->GetName().GetText(), "EntryBarricade");
    // The slot finds its item by its template, as completion will.
    EXPECT_EQ(slot->GetShelterItemDefinition(), barricade);

    // The defence component, which the entity makes as the scene starts
    // and which is offered whatever else is unfinished.
    DravonScene::StartNew(NameString("Shelter"));
    DravonComponent* component =
        slot->FindComponentByClassName(NameString(DravonShelterDefenceComponent::kRTTIClassName), false);
    ASSERT_NE(component, nullptr);
    const auto* config = dynamic_cast<const DravonShelterDefenceComponentConfig*>(component->GetConfig());
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->m_lastDefense);

    // Its look: the "~Base" mesh, with a preset for each state.
    const auto* base = dynamic_cast<const MeshEntity*>(slot->GetChildByName("~Base"));
    ASSERT_NE(base, nullptr);
    for (const char* preset : {"Default", "Crafting", "Complete"})
        EXPECT_TRUE(base->HasShaderPreset(NameString(preset))) << preset;
    EXPECT_FALSE(m_log.Contains("Unable to find template")) << m_log.All();
}

TEST_F(SampleNightsData, BothDwellersWalkToTheBarricadeSlotAndTheHomeCarriesItsDefence)
{
    LoadScene("Shelter");
    DravonScene& scene = DravonScene::StartNew(NameString("Shelter"));
    const Dravon* world = scene.GetDravonObject();
    ASSERT_NE(world, nullptr);
    const Entity* slot = Manager.FindEntityByName("EntryBarricade");
    ASSERT_NE(slot, nullptr);

    // As the slot queries search: a fresh evaluator for the walker, the
    // walking-link scripts asked, no mask.
    for (const char* name : {"Guard", "Resident"})
    {
        DravonGameEntity* dweller = DravonGameEntity::From(Manager.FindEntityByName(name));
        ASSERT_NE(dweller, nullptr) << name;
        DravonNewMovementComponentEdgeEvaluator evaluator;
        evaluator.Walker = dweller;
        evaluator.UseScriptEvaluators = true;
        Dynarray<DravonRoutePoint> route;
        EXPECT_TRUE(DravonPathSearch::FindPath(*world, dweller->GetGlobalPosition(), slot->GetGlobalPosition(), route,
                                               0, -1.0f, false, false, &evaluator, -1, nullptr, false))
            << name;
        ASSERT_FALSE(route.IsEmpty()) << name;
        // The way ends on the hall's floor by the entry.
        EXPECT_NEAR(route[route.Size() - 1].Position.z, 0.0f, 1e-3f) << name;
        EXPECT_LT(route[route.Size() - 1].Position.x, -1.0f) << name;
    }

    // Completion adds to the home's "Defense", which the raids read.
    DravonItemEntity* home = DravonItemEntity::From(Manager.FindEntityByName("Home"));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsParameterSet(NameString("Defense")));
    EXPECT_GT(home->GetParameterValue(NameString("Defense")), 0.0f);
}

TEST_F(SampleNightsData, TheDefenceWeaponsAreSampleItemsAndTheReturnPlacesStandInTheShelter)
{
    EXPECT_GT(m_params->m_baseDwellerDefense, 0.0f);
    EXPECT_GT(m_params->m_sleepingDwellerDefenseMult, 0.0f);
    EXPECT_LE(m_params->m_sleepingDwellerDefenseMult, 1.0f);
    EXPECT_LE(m_params->m_minDefenseAmmunition, m_params->m_maxDefenseAmmunition);
    ASSERT_FALSE(m_params->m_defenseWeapons.IsEmpty());
    ASSERT_FALSE(m_params->m_defenseMeleeWeapons.IsEmpty());
    LogCapture lookups;
    for (const auto* weapons : {&m_params->m_defenseWeapons, &m_params->m_defenseMeleeWeapons})
    {
        for (const NameString& weapon : *weapons)
            EXPECT_TRUE(IsItem(weapon)) << weapon.GetText();
    }
    EXPECT_FALSE(lookups.Contains("not found")) << lookups.All();

    // The delay of a late scavenger lies between the bounds plus one day.
    EXPECT_GT(m_params->m_scavengeReturnInDaysMin, 0.0f);
    EXPECT_LE(m_params->m_scavengeReturnInDaysMin, m_params->m_scavengeReturnInDaysMax);

    LoadScene("Shelter");
    const NameString places[] = {m_params->m_backFromScavengeSpawnPoint, m_params->m_lateBackFromScavengeSpawnPoint,
                                 m_params->m_protectorBackFromScavengeSpawnPoint,
                                 m_params->m_protectorBackFromScavengeChildSpawnPoint};
    for (const NameString& place : places)
    {
        ASSERT_FALSE(place.IsEmpty());
        const Entity* entity = Manager.FindEntityByName(place.GetText());
        ASSERT_NE(entity, nullptr) << place.GetText();
        // Inside the house on the hall's floor, in the characters' plane.
        EXPECT_NEAR(entity->GetGlobalPosition().z, 0.0f, 1e-4f) << place.GetText();
        EXPECT_NEAR(entity->GetGlobalPosition().y, m_params->m_depthOfMovement, 1e-4f) << place.GetText();
        EXPECT_GE(entity->GetGlobalPosition().x, -2.0f) << place.GetText();
        EXPECT_LE(entity->GetGlobalPosition().x, 6.0f) << place.GetText();
    }
    EXPECT_STREQ(m_params->m_backFromScavengeSpawnPoint.GetText(), "Entrance");
}

TEST_F(SampleNightsData, TheWarehouseSafeReturnBoxHoldsItsExitAndNotTheHall)
{
    LoadScene("Warehouse");
    const Entity* safe = Manager.FindEntityByName("SafeReturnTrigger");
    ASSERT_NE(safe, nullptr);
    // The box as the scavengers' return takes it: the entity's box under
    // its global placement.
    BoundingBox4 box;
    safe->GetLocalBounds().Transform3D(box, safe->GetGlobalLocationMatrix());
    const Entity* entrance = Manager.FindEntityByName("Entrance");
    const Entity* exitCell = Manager.FindEntityByName("WarehouseExitCell");
    const Entity* crate = Manager.FindEntityByName("WarehouseCrate");
    ASSERT_NE(entrance, nullptr);
    ASSERT_NE(exitCell, nullptr);
    ASSERT_NE(crate, nullptr);
    // Where the scavenger is put and walks to on the way home, on the
    // floor in the characters' plane.
    for (const Entity* point : {entrance, exitCell})
    {
        Vector at = point->GetGlobalPosition();
        at.y = 0.0f;
        at.z = 0.0f;
        EXPECT_TRUE(box.Inside3D(at)) << point->GetName().GetText();
    }
    Vector hall = crate->GetGlobalPosition();
    hall.y = 0.0f;
    hall.z = 0.0f;
    EXPECT_FALSE(box.Inside3D(hall));
}
} // namespace samplenightsdata
