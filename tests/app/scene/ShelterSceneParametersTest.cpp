#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "filesystem/stream/FileReader.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderingTexture.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "resources/texture/ResourceTexture.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/SceneParametersEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "support/LogCapture.h"
#include "support/SceneParameterFrames.h"

#include <gtest/gtest.h>

// The project's scene-parameter set, built from data/: the Shelter scene's
// active box and the UI's parameters.

namespace
{
class ShelterSceneParameters : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        // The project names ShelterLook as the UI's set too; a run of the
        // engine earlier in the program leaves its GUID in the global
        // config. Each test names the UI's set itself, so that no UI set
        // holds the box's values or textures unless the test made it so.
        m_savedUITemplate = g_projectConfig.m_uiSceneParamTemplate;
        g_projectConfig.m_uiSceneParamTemplate.Clear();
    }
    void TearDown() override
    {
        g_projectConfig.m_uiSceneParamTemplate = m_savedUITemplate;
        BuiltDataFixture::TearDown();
    }

    // Constructed first, closed last: the render side outlives the sets.
    testsupport::SceneDataSession m_session;
    LogCapture m_log;
    SimpleGUID m_savedUITemplate;
};
} // namespace

TEST_F(ShelterSceneParameters, TheSceneActivatesItsBoxAtOnceWhenItLoads)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("BinaryScene:")) << m_log.All();

    SceneParametersEntity* box = SceneParametersEntity::From(Manager.FindEntityByName("ShelterLook"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetEntityKind(), static_cast<u32>(ENTITY_SCENEPARAMBOX));
    const SceneEntity* root = SceneParametersEntity::GetSceneRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetActiveSceneParamBox(), box->GetGUID());

    SceneParametersTemplate* parameters = SceneParametersTemplate::Of(box->GetTemplate());
    ASSERT_NE(parameters, nullptr);
    ASSERT_NE(parameters->GetRendererData(), nullptr) << "built when the template loaded";
    EXPECT_EQ(parameters->GetAttackTime(), 2.0f);
    const SceneParametersWrapper& values = *parameters->GetRendererData();
    EXPECT_TRUE(values.Affects.Sun);
    EXPECT_GT(values.Sun.ShadowStrength, 0.0f) << "the sun casts shadows";
    // The sun shines into the side view from high above and from the
    // camera's side (+y).
    EXPECT_LT(values.Sun.SunDirection.z, -0.7f) << "from high above";
    EXPECT_LT(values.Sun.SunDirection.y, -0.3f) << "from the camera's side";
    // A fog along the engine's y, far behind the house in the side view's
    // depth: the house itself stays clear.
    EXPECT_EQ(values.Post.FogAndGlow.x, -40.0f);
    EXPECT_EQ(values.Post.FogAndGlow.y, -10.0f);

    // The scene showed it at once, with no blend and no override; the fog
    // vector follows at the next frame.
    testsupport::PostFrameAfter(0.0);
    const RendererSceneData& shown = testsupport::SceneDataSession::Settled();
    EXPECT_FALSE(shown.IsBlendActive());
    EXPECT_FALSE(shown.IsOverrideActive());
    EXPECT_EQ(shown.GetCurrentSet()->Post.FogAndGlow, values.Post.FogAndGlow);
    EXPECT_EQ(shown.GetCurrentSet()->Sun.SunDirection, values.Sun.SunDirection);
    EXPECT_NEAR(shown.GetFogScaleOffset().x, 1.0f / 30.0f, 1e-6f);
    EXPECT_NEAR(shown.GetFogScaleOffset().y, 40.0f / 30.0f, 1e-6f);

    // Any edit takes the textures again for the current names; the set holds
    // the texture's render-side object with a reference of its own, and the
    // active box shows an edited set at once, its texture with it.
    ASSERT_TRUE(parameters->SetPropertyFromString("Affects texture and color", "1"));
    ASSERT_TRUE(parameters->SetPropertyFromString("Cloud texture file name", "Checker_16x16"));
    parameters->OnPropertyChanged("Cloud texture file name");
    ASSERT_NE(parameters->GetCloudTexture(), nullptr);
    RenderingTexture* const texture =
        static_cast<ResourceTexture*>(parameters->GetCloudTexture())->GetRenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(parameters->GetRendererData()->CloudTexture, texture);
    const RendererSceneData& edited = testsupport::SceneDataSession::Settled();
    EXPECT_EQ(edited.GetCurrentSet()->CloudTexture, texture);
    EXPECT_EQ(texture->GetRefCount(), 3) << "the resource's, the template set's and the current set's";
    parameters->OnPropertyChanged("Fog start");
    EXPECT_NE(parameters->GetCloudTexture(), nullptr) << "held again after an edit of another property";
    ASSERT_TRUE(parameters->SetPropertyFromString("Cloud texture file name", ""));
    parameters->OnPropertyChanged("Cloud texture file name");
    EXPECT_EQ(parameters->GetCloudTexture(), nullptr);
}

TEST_F(ShelterSceneParameters, TheProjectNamesTheSetTheUIUses)
{
    ProjectConfig project;
    FileReader reader("Project", "ConfigBin", "common", 0);
    ASSERT_TRUE(reader.IsOpen());
    ASSERT_TRUE(project.SolidDeserializeFromReader(reader, 0));
    ASSERT_FALSE(project.m_uiSceneParamTemplate.IsNull());

    // The UI set's fog end tells which set reached it: the project's is -10.
    auto uiFogEnd = [] { return testsupport::SceneDataSession::Settled().GetUISet()->Post.FogAndGlow.y; };
    ASSERT_EQ(uiFogEnd(), 0.0f);
    g_projectConfig.m_uiSceneParamTemplate = project.m_uiSceneParamTemplate;
    TemplateManager::Get().ApplyGlobalSceneParameters();
    EXPECT_EQ(uiFogEnd(), -10.0f) << m_log.All();

    EntityTemplate* named = TemplateManager::Get().GetTemplateByGUID(project.m_uiSceneParamTemplate, false);
    ASSERT_NE(SceneParametersTemplate::Of(named), nullptr);
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();

    // A GUID that names nothing, or a template of another kind, is not applied.
    SceneParametersWrapper defaults;
    defaults.Reset();
    GetRendererSceneData().SetUISceneParameters(&defaults);
    ASSERT_EQ(uiFogEnd(), 0.0f);
    for (const char* other : {"5A1E7C30-0B4D-4E21-9A6F-3C2D8E0FFFFF", "5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F1A02"})
    {
        ASSERT_TRUE(g_projectConfig.m_uiSceneParamTemplate.FromString(other));
        TemplateManager::Get().ApplyGlobalSceneParameters();
        EXPECT_EQ(uiFogEnd(), 0.0f) << other;
    }
}
