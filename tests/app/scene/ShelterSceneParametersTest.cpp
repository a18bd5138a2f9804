#include "support/BuiltDataFixture.h"

#include "filesystem/stream/FileReader.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/SceneParametersWrapper.h"
#include "renderer/SceneRenderSettings.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/SceneParametersEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "support/LogCapture.h"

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
        BuildAndMount(VX_DATA_SOURCE_DIR);
        m_savedUITemplate = g_projectConfig.m_uiSceneParamTemplate;
    }
    void TearDown() override
    {
        g_projectConfig.m_uiSceneParamTemplate = m_savedUITemplate;
        BuiltDataFixture::TearDown();
    }

    LogCapture m_log;
    SimpleGUID m_savedUITemplate;
};
} // namespace

TEST_F(ShelterSceneParameters, TheSceneActivatesItsBoxAtOnceWhenItLoads)
{
    SceneRenderSettings& settings = GetSceneRenderSettings();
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
    const SceneParameterValues& values = parameters->GetRendererData()->GetValues();
    EXPECT_TRUE(values.Affects.Sun);
    EXPECT_EQ(values.Post.FogAndGlow.x, 40.0f);
    EXPECT_EQ(values.Post.FogAndGlow.y, 160.0f);

    EXPECT_EQ(settings.GetLastSceneParametersRequest().Parameters, parameters->GetRendererData());
    EXPECT_EQ(settings.GetLastSceneParametersRequest().Flags,
              static_cast<u32>(ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY));
    EXPECT_EQ(settings.GetLastSceneParametersRequest().BlendTime, 0.0f);

    // Any edit takes the textures again for the current names.
    ASSERT_TRUE(parameters->SetPropertyFromString("Cloud texture file name", "Checker_16x16"));
    parameters->OnPropertyChanged("Cloud texture file name");
    EXPECT_NE(parameters->GetCloudTexture(), nullptr);
    EXPECT_EQ(parameters->GetRendererData()->GetValues().CloudTexture, parameters->GetCloudTexture());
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

    SceneRenderSettings& settings = GetSceneRenderSettings();
    g_projectConfig.m_uiSceneParamTemplate = project.m_uiSceneParamTemplate;
    const u32 before = settings.GetUISceneParametersRequestCount();
    TemplateManager::Get().ApplyGlobalSceneParameters();
    ASSERT_EQ(settings.GetUISceneParametersRequestCount(), before + 1) << m_log.All();

    EntityTemplate* named = TemplateManager::Get().GetTemplateByGUID(project.m_uiSceneParamTemplate, false);
    ASSERT_NE(SceneParametersTemplate::Of(named), nullptr);
    EXPECT_EQ(settings.GetLastUISceneParameters(), SceneParametersTemplate::Of(named)->GetRendererData());
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();

    // A GUID that names nothing, or a template of another kind, is not applied.
    for (const char* other : {"5A1E7C30-0B4D-4E21-9A6F-3C2D8E0FFFFF", "5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F1A02"})
    {
        ASSERT_TRUE(g_projectConfig.m_uiSceneParamTemplate.FromString(other));
        TemplateManager::Get().ApplyGlobalSceneParameters();
        EXPECT_EQ(settings.GetUISceneParametersRequestCount(), before + 1) << other;
    }
}
