#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/MeshAnimationGraphEntity.h"
#include "scene/MeshEntity.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/templates/MeshAnimationGraphTemplate.h"
#include "scene/walkmap/WalkMap.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

// The project's default scene, built from data/ as the program gets it.

namespace
{
class ShelterScene : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    LogCapture m_log;
};
} // namespace

TEST_F(ShelterScene, LoadsAsTheGameLoadsItWithoutErrors)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("BinaryScene:")) << m_log.All();

    for (const char* name : {"HallLamp", "StoreLamp", "SupplyCrate", "EntryTrigger"})
        EXPECT_EQ(Manager.FindEntityByName(name) ? Manager.FindEntityByName(name)->GetParent() : nullptr,
                  Manager.GetRootEntity())
            << name;
    Entity* barrel = Manager.FindEntityByName("CrateBarrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->GetParent(), Manager.FindEntityByName("SupplyCrate"));
    EXPECT_FLOAT_EQ(barrel->GetGlobalPosition().x, 10.0f);
    EXPECT_EQ(barrel->GetLayer(), 2);
    EXPECT_EQ(Manager.FindEntityByName("EntryTrigger")->GetEntityKind(), static_cast<u32>(ENTITY_TRIGGER));

    ASSERT_EQ(Manager.GetSetCount(), 1);
    EXPECT_STREQ(Manager.GetSet(0)->GetName(), "Supplies");
    EXPECT_TRUE(Manager.GetSet(0)->HasMember(barrel));

    EntityLayerSystem* layers = Manager.GetLayerSystem();
    ASSERT_NE(layers, nullptr);
    EntityLayer* props = layers->GetRoot().FindLayer("Props");
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->GetId(), 2);
    EXPECT_FLOAT_EQ(Manager.GetSceneBounds().max.y, 40.0f);

    const WalkMap* walkMap = Manager.GetWalkMap();
    ASSERT_NE(walkMap, nullptr);
    EXPECT_EQ(walkMap->GetWidth(), 12u);
    EXPECT_EQ(walkMap->GetHeight(), 8u);
    EXPECT_FALSE(walkMap->IsTileFree(9, 2)) << "the closed region";
    EXPECT_FALSE(walkMap->IsTileFree(10, 3));
    EXPECT_TRUE(walkMap->IsTileFree(8, 2));
    EXPECT_TRUE(walkMap->IsTileFree(0, 0));
}

TEST_F(ShelterScene, CiviliansAreMeshEntities)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    for (const char* name : {"Resident", "Guard"})
    {
        Entity* civilian = Manager.FindEntityByName(name);
        ASSERT_NE(civilian, nullptr) << name;
        EXPECT_EQ(civilian->GetEntityKind(), static_cast<u32>(ENTITY_MESH)) << name;
        EXPECT_EQ(civilian->GetParent(), Manager.GetRootEntity()) << name;
    }
    EXPECT_FLOAT_EQ(Manager.FindEntityByName("Guard")->GetGlobalPosition().z, 6.0f);
}

TEST_F(ShelterScene, TheResidentHasAnAnimationGraphOverTheCivilianAnimations)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    auto* graph = dynamic_cast<MeshAnimationGraphEntity*>(Manager.FindEntityByName("ResidentAnimationGraph"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetEntityKind(), static_cast<u32>(ENTITY_ANIMATIONGRAPH));
    auto* resident = MeshEntity::From(Manager.FindEntityByName("Resident"));
    ASSERT_NE(resident, nullptr);
    EXPECT_EQ(graph->GetParent(), resident);

    // Loaded as saved: the structure with its targets resolved, the text kept
    // line by line for the next edit.
    const MeshAnimationGraphTemplate* graphTemplate = MeshAnimationGraphTemplate::Of(graph->GetTemplate());
    ASSERT_NE(graphTemplate, nullptr);
    ASSERT_EQ(graphTemplate->GetStateCount(), 3);
    EXPECT_STREQ(graphTemplate->GetStates()[0].m_name.c_str(), "standing");
    EXPECT_EQ(graphTemplate->GetStates()[0].m_transitions[1].m_targetIndex, 2);
    ASSERT_NE(graphTemplate->GetDefinition(), nullptr);
    EXPECT_NE(std::strchr(graphTemplate->GetDefinition(), '\n'), nullptr);

    graph->SetControlledMesh(resident);
    graph->StartAnimation("idle", "walking");
    graph->StartAnimation("idle", "aiming");
    EXPECT_STREQ(graph->GetCurrentState().c_str(), "standing");
    EXPECT_TRUE(m_log.Contains("Starting transition animation idle for mesh Resident")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Couldn`t find animation")) << m_log.All();
}
