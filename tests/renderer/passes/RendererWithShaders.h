#pragma once
// A fixture for tests that draw through the real renderer with its engine
// shaders: an OpenGL device on a hidden window of the test's size, the shader
// manager started on the shipped definitions and shader sources (copied into
// a "common" folder of the suite's own), and the pass states made (render
// task 3). Skipped, saying why, where no OpenGL 3.3 core device can be made.
//
//     class MyTest : public passtest::RendererWithShaders
//     { protected: MyTest() : RendererWithShaders(640, 360) {} };
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/RunningRenderer.h"
#include "support/ShippedShaderDefinitions.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace passtest
{
class RendererWithShaders : public ::testing::Test
{
protected:
    RendererWithShaders(i32 width, i32 height) : m_width(width), m_height(height) {}

    void SetUp() override
    {
        m_home = std::make_unique<testsupport::TempHome>();
        const std::filesystem::path root(m_home->Path());
        const std::filesystem::path shaders = root / "common" / "Shaders";
        std::filesystem::create_directories(shaders);
        std::filesystem::create_directories(root / "project");
        std::string definitions;
        std::string error;
        ASSERT_TRUE(testsupport::ShippedShaderDefinitions(VX_DATA_SOURCE_DIR, definitions, error)) << error;
        ASSERT_TRUE(testsupport::WriteFileBytes((shaders / "Shaders.DefBin").string(), definitions));
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(VX_DATA_SOURCE_DIR) / "common" / "Shaders"))
            if (entry.path().extension() == ".glsl")
                std::filesystem::copy_file(entry.path(), shaders / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);

        std::string why;
        if (!m_renderer.Start("vx-renderer-shaders", m_width, m_height, why))
            GTEST_SKIP() << why;
        PhysicalFileReader::Get().Start();
        m_filesStarted = true;
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", ("/" + m_home->Path() + "/common").c_str()));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + m_home->Path() + "/project").c_str()));
        ASSERT_TRUE(ResourceManager::Get().Init(true));
        m_resourcesStarted = true;
        ASSERT_TRUE(GetShaderManager().Init(true)) << m_log.All();
        m_shadersStarted = true;
        Renderer().CreatePassStates();
        Renderer().FlushTasks(true);
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            Renderer().ReleaseDeviceObjects();
            Renderer().FlushTasks(true);
        }
        if (m_shadersStarted)
            GetShaderManager().Close();
        if (m_resourcesStarted)
            ResourceManager::Get().Close();
        if (m_filesStarted)
        {
            FileSystem::Get().UnmountAll();
            PhysicalFileReader::Get().Stop();
        }
        m_renderer.Stop();
        m_home.reset();
    }

    static VornexRenderer& Renderer() { return GetVornexRenderer(); }

    LogCapture m_log;
    i32 m_width;
    i32 m_height;

private:
    std::unique_ptr<testsupport::TempHome> m_home;
    testsupport::RunningRenderer m_renderer;
    bool m_filesStarted = false;
    bool m_resourcesStarted = false;
    bool m_shadersStarted = false;
};
} // namespace passtest
