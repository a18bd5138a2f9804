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
// them: the hall light and the daylight that lights the ambient cube.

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
    EXPECT_EQ(sent.transform.rows[3], Vector(2.0f, 3.0f, 2.0f, 1.0f));
    EXPECT_GT(sent.colour.x, sent.colour.z) << "a warm light";
}

TEST_F(ShelterLight, DaylightIsADirectionalAmbientLightShiningDown)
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
    EXPECT_EQ(sent.transform.rows[2], Vector(0.0f, -1.0f, 0.0f, 0.0f)) << "the light's axis points down";
    EXPECT_GT(sent.colour.x, sent.colour.z) << "warm sunlight";
}
} // namespace
