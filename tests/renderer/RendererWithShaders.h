/*
 * Prepares a temporary home once per suite, then gives a derived fixture two calls, StartRenderer
 * and StopRenderer, to put around its tests. Neither is called from a SetUp or TearDown here, so
 * the derived fixture must do both. The start sets one flag for each stage it passes, and the stop
 * closes only flagged stages, so a start that ended early can still be undone. Because the stop
 * also clears the flags, one test may stop the renderer and start it again.
 */
#pragma once
// The program's renderer on a hidden window with the shader manager started
// on the shipped definitions and shader sources (in a "common" folder of
// the suite's own), the scene's lighting data and the post-processor's
// shaders, as the engine starts them; the renderer's pass states made
// (render task 3). Tests skip when the machine gives no OpenGL device.
#include "filesystem/FileSystem.h"
#include "support/SourcePaths.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/post/PostProcessor.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/RunningRenderer.h"
#include "support/ShippedShaderDefinitions.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class RendererWithShaders : public ::testing::Test
{
protected:
    // A failure is not reported here but kept in s_ready and s_error, which StartRenderer turns
    // into a failure of each test that calls it.
    static void SetUpTestSuite()
    {
        s_home = std::make_unique<testsupport::TempHome>();
        const std::filesystem::path shaders = std::filesystem::path(s_home->Path()) / "common" / "Shaders";
        std::filesystem::create_directories(shaders);
        std::filesystem::create_directories(std::filesystem::path(s_home->Path()) / "project");
        std::string definitions;
        // The && keeps the order: the definitions are written only once they have been built, and
        // s_error is filled by the building step.
        s_ready = testsupport::ShippedShaderDefinitions(testsupport::DataSourceDir(), definitions, s_error) &&
                  testsupport::WriteFileBytes((shaders / "Shaders.DefBin").string(), definitions);
        // Copies the sources one folder deep, without descending into subfolders; files with
        // another extension are left out.
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(testsupport::DataSourceDir()) / "common" / "Shaders"))
        {
            if (entry.path().extension() == ".glsl")
                std::filesystem::copy_file(entry.path(), shaders / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }
    static void TearDownTestSuite() { s_home.reset(); }

    // False (the test skips or fails) when the renderer could not start.
    bool StartRenderer(const char* title, i32 width, i32 height)
    {
        // Returns with m_skipReason still empty, which is how a caller tells this failure from a
        // machine that cannot run the test.
        EXPECT_TRUE(s_ready) << s_error;
        if (!s_ready)
            return false;
        std::string why;
        if (!m_renderer.Start(title, width, height, why))
        {
            m_skipReason = why;
            return false;
        }
        PhysicalFileReader::Get().Start();
        // Flags are set even when the expectation of their stage failed, since EXPECT_TRUE lets
        // the code run on; StopRenderer then closes that stage as well.
        m_filesStarted = true;
        EXPECT_TRUE(FileSystem::Get().MountDirectory("common", ("/" + s_home->Path() + "/common").c_str()));
        EXPECT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + s_home->Path() + "/project").c_str()));
        EXPECT_TRUE(ResourceManager::Get().Init(true));
        m_resourcesStarted = true;
        EXPECT_TRUE(GetShaderManager().Init(true)) << m_log.All();
        m_shadersStarted = true;
        GetRendererSceneData().Init();
        m_sceneDataStarted = true;
        GetPostProcessor().LoadShaders();
        m_postShadersLoaded = true;
        Renderer().CreatePassStates();
        // Flushed so that the pass-state work is not still queued when the test begins to draw.
        Renderer().FlushTasks(true);
        return !HasFailure();
    }

    // Everything started, in reverse order.
    void StopRenderer()
    {
        if (m_sceneDataStarted)
            GetRendererSceneData().Close();
        m_sceneDataStarted = false;
        // Runs before the shaders, resources and files are closed, while there is still a render
        // thread to carry out the release; a renderer that never started skips it.
        if (Renderer().IsRunning())
        {
            Renderer().ReleaseDeviceObjects();
            Renderer().FlushTasks(true);
        }
        if (m_postShadersLoaded)
            GetPostProcessor().ReleaseShaders();
        m_postShadersLoaded = false;
        if (m_shadersStarted)
            GetShaderManager().Close();
        m_shadersStarted = false;
        if (m_resourcesStarted)
            ResourceManager::Get().Close();
        m_resourcesStarted = false;
        if (m_filesStarted)
        {
            FileSystem::Get().UnmountAll();
            PhysicalFileReader::Get().Stop();
        }
        m_filesStarted = false;
        m_renderer.Stop();
    }

    static VornexRenderer& Renderer() { return GetVornexRenderer(); }
    platform::Window& GetWindow() { return m_renderer.GetWindow(); }

    LogCapture m_log;
    std::string m_skipReason;

private:
    // Shared by all suites derived from this class in one program; each suite's set-up replaces
    // the values.
    static inline std::unique_ptr<testsupport::TempHome> s_home;
    static inline bool s_ready = false;
    static inline std::string s_error;

    testsupport::RunningRenderer m_renderer;
    bool m_filesStarted = false;
    bool m_resourcesStarted = false;
    bool m_shadersStarted = false;
    bool m_sceneDataStarted = false;
    bool m_postShadersLoaded = false;
};
