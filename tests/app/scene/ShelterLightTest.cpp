#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "reflection/TemplateTypeTable.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/lighting/RendererLightWrapper.h"
#include "scene/EntityManager.h"
#include "scene/LightEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/templates/LightTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// The Shelter scene's lights, loaded from the built data as the game loads
// them: the hall light and the daylight that lights the ambient cube, both
// from the camera's side of the house (+y in the side view).

namespace
{
class ShelterLight : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    LogCapture m_log;
};

TEST_F(ShelterLight, LoadsAsAPointLightReachingItsLargerFalloff)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("BinaryScene:")) << m_log.All();

    LightEntity* light = LightEntity::From(Manager.FindEntityByName("HallLight"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetEntityKind(), static_cast<u32>(ENTITY_LIGHT));
    EXPECT_EQ(light->GetParent(), Manager.GetRootEntity());
    ASSERT_NE(LightTemplate::Of(light->GetTemplate()), nullptr);
    EXPECT_EQ(light->GetLightType(), static_cast<u32>(kLightTypePoint));

    // The saved falloffs are 4 and 1.5: the loaded light reaches 4.
    EXPECT_EQ(light->GetLocalBounds().min, Vector(-4.0f, -4.0f, -4.0f, 1.0f));
    EXPECT_EQ(light->GetLocalBounds().max, Vector(4.0f, 4.0f, 4.0f, 1.0f));
    RenderTaskStream::FlushTasks(true);
    const RendererLightData& sent = light->GetRendererLight()->GetData();
    EXPECT_EQ(sent.kind, static_cast<u32>(kLightKindPoint));
    EXPECT_FLOAT_EQ(sent.startFalloff, 1.5f);
    EXPECT_FLOAT_EQ(sent.endFalloff, 4.0f);
    // It hangs in the hall under the porch roof, in front of the lamp and
    // the stove (on the camera's side, +y).
    EXPECT_EQ(sent.transform.rows[3], Vector(1.6f, 0.8f, 2.2f, 1.0f));
    EXPECT_GT(sent.colour.x, sent.colour.z) << "a warm light";
}

TEST_F(ShelterLight, DaylightIsADirectionalAmbientLightShiningDownFromTheCamerasSide)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    LightEntity* light = LightEntity::From(Manager.FindEntityByName("Daylight"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetLightType(), static_cast<u32>(kLightTypeDirectionalAmbient));

    RenderTaskStream::FlushTasks(true);
    const RendererLightData& sent = light->GetRendererLight()->GetData();
    EXPECT_EQ(sent.kind, static_cast<u32>(kLightKindDirectionalAmbient));
    EXPECT_TRUE(sent.inAmbientList);
    EXPECT_EQ(sent.twoSidedMode, kLightTwoSidedSingle);
    EXPECT_FLOAT_EQ(sent.wrapAroundFactor, 0.2f);
    // The light's axis points down (-z) and away from the camera (-y).
    EXPECT_NEAR(sent.transform.rows[2].x, 0.0f, 1e-6f);
    EXPECT_NEAR(sent.transform.rows[2].y, -0.6f, 1e-6f);
    EXPECT_NEAR(sent.transform.rows[2].z, -0.8f, 1e-6f);
    EXPECT_GT(sent.colour.x, sent.colour.z) << "warm sunlight";
}
} // namespace
