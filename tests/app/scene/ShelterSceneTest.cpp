#include "support/BuiltDataFixture.h"

#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/walkmap/WalkMap.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// The project's default scene, built from data/ as the program gets it.

namespace
{
class ShelterScene : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(VX_DATA_SOURCE_DIR); }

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
