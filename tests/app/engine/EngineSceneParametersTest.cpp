#include "EngineTestFixture.h"

#include "reflection/config/ProjectConfig.h"
#include "renderer/SceneParametersWrapper.h"
#include "renderer/SceneRenderSettings.h"
#include "resources/templates/TemplateManager.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

using enginetest::EngineTest;

// The end of the engine's start: the project's UI scene-parameter set is
// handed to the renderer.
TEST_F(EngineTest, StartAppliesTheProjectsUISceneParameters)
{
    testsupport::ConsoleCapture log(m_home.Path());
    const SceneRenderSettings& settings = GetSceneRenderSettings();
    const u32 before = settings.GetUISceneParametersRequestCount();

    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    ASSERT_FALSE(g_projectConfig.m_uiSceneParamTemplate.IsNull());
    SceneParametersTemplate* parameters = SceneParametersTemplate::Of(
        TemplateManager::Get().GetTemplateByGUID(g_projectConfig.m_uiSceneParamTemplate, false));
    ASSERT_NE(parameters, nullptr);
    ASSERT_NE(parameters->GetRendererData(), nullptr);
    EXPECT_EQ(settings.GetUISceneParametersRequestCount(), before + 1);
    EXPECT_EQ(settings.GetLastUISceneParameters(), parameters->GetRendererData());
    EXPECT_TRUE(log.Contains("Engine successfully initialized"));
}
