/*
 * Starts the engine on the fixture containers and follows the project's UI scene parameters from
 * the template named in the project configuration to the render side, comparing a few values of
 * both sets.
 */
#include "EngineTestFixture.h"

#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "resources/templates/TemplateManager.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

using enginetest::EngineTest;

// The end of the engine's start: the project's UI scene-parameter set is
// handed to the renderer.
TEST_F(EngineTest, StartAppliesTheProjectsUISceneParameters)
{
    // Created before the start so that the messages of the start itself are caught.
    testsupport::ConsoleCapture log(m_home.Path());
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    ASSERT_FALSE(g_projectConfig.m_uiSceneParamTemplate.IsNull());
    // The project configuration must name a template, and that template must be of the
    // scene-parameter kind, for there to be anything to compare.
    SceneParametersTemplate* parameters = SceneParametersTemplate::Of(
        TemplateManager::Get().GetTemplateByGUID(g_projectConfig.m_uiSceneParamTemplate, false));
    ASSERT_NE(parameters, nullptr);
    const SceneParametersWrapper* set = parameters->GetRendererData();
    ASSERT_NE(set, nullptr);
    // The render side's UI set holds a copy of the template's set.
    RenderTaskStream::FlushTasks(true);
    // Read only after the flush, since the set reaches the render side through queued tasks and
    // might not be there yet.
    const SceneParametersWrapper* ui = GetRendererSceneData().GetUISet();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui, set);
    EXPECT_EQ(ui->Post.FogAndGlow, set->Post.FogAndGlow);
    EXPECT_EQ(ui->Sun.SunDirection, set->Sun.SunDirection);
    EXPECT_EQ(ui->Post.Vignette, set->Post.Vignette);
    SceneParametersWrapper defaults;
    defaults.Reset();
    EXPECT_FALSE(set->Post.FogAndGlow == defaults.Post.FogAndGlow &&
                 set->Post.Vignette == defaults.Post.Vignette &&
                 set->Sun.SunDirection == defaults.Sun.SunDirection)
        << "the project's set must differ from the defaults for the copy to show";
    EXPECT_TRUE(log.Contains("Engine successfully initialized"));
}
