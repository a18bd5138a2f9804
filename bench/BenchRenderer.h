#pragma once
// The program's renderer for the drawing benches: a hidden window, the
// device, the shipped shaders (built into a temporary home), the resource
// manager, the scene data, the post-processing shaders and the pass states,
// as the program has them when it draws its first frame. Header only:
// benches that link the renderer and the data build include it.
#include "BenchRatio.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/post/PostProcessor.h"
#include "resources/ResourceManager.h"
#include "support/RunningRenderer.h"
#include "support/ShippedShaderDefinitions.h"
#include "support/TempHome.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

class BenchRenderer
{
public:
    BenchRenderer() = default;
    BenchRenderer(const BenchRenderer&) = delete;
    BenchRenderer& operator=(const BenchRenderer&) = delete;
    ~BenchRenderer() { Stop(); }

    // False, with the reason in `error`, when this machine gives no device
    // or the shaders cannot be built; Stop is still to be called then.
    bool Start(const char* title, i32 width, i32 height, std::string& error)
    {
        const std::filesystem::path home(m_home.Path());
        const std::filesystem::path shaders = home / "common" / "Shaders";
        std::filesystem::create_directories(shaders);
        std::filesystem::create_directories(home / "project");
        std::string definitions;
        if (!testsupport::ShippedShaderDefinitions(VX_DATA_SOURCE_DIR, definitions, error))
            return false;
        std::ofstream(shaders / "Shaders.DefBin", std::ios::binary) << definitions;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(VX_DATA_SOURCE_DIR) / "common" / "Shaders"))
            if (entry.path().extension() == ".glsl")
                std::filesystem::copy_file(entry.path(), shaders / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        if (!m_renderer.Start(title, width, height, error))
            return false;
        PhysicalFileReader::Get().Start();
        FileSystem::Get().MountDirectory("common", ("/" + m_home.Path() + "/common").c_str());
        FileSystem::Get().MountDirectory("project", ("/" + m_home.Path() + "/project").c_str());
        ResourceManager::Get().Init(true);
        m_started = true;
        if (!GetShaderManager().Init(true))
        {
            error = "the shader manager did not start";
            return false;
        }
        GetRendererSceneData().Init();
        GetPostProcessor().LoadShaders();
        GetVornexRenderer().CreatePassStates();
        GetVornexRenderer().FlushTasks(true);
        return true;
    }

    // Everything Start made, in reverse; the caller releases its own device
    // objects first.
    void Stop()
    {
        if (m_started)
        {
            GetRendererSceneData().Close();
            GetVornexRenderer().ReleaseDeviceObjects();
            GetVornexRenderer().FlushTasks(true);
            GetPostProcessor().ReleaseShaders();
            GetShaderManager().Close();
            ResourceManager::Get().Close();
            FileSystem::Get().UnmountAll();
            PhysicalFileReader::Get().Stop();
            m_started = false;
        }
        m_renderer.Stop();
    }

    bool IsStarted() const { return m_started; }

private:
    testsupport::TempHome m_home;
    testsupport::RunningRenderer m_renderer;
    bool m_started = false;
};
