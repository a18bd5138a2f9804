#pragma once
// Materials on the program's renderer with the shader manager started on the
// shipped definitions: building a material, reading the option words of the
// variants it chose, and running code on the render thread.
#include "renderer/RenderFrontEnd.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/ShaderManager.h"
#include "renderer/meshes/MeshMaterial.h"
#include "renderer/shaders/ResourceShader.h"
#include "support/RunningRenderer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Starts the renderer, or skips the test when the machine has no device.
#define MESH_START_RENDERER_OR_SKIP()                                                                        \
    do                                                                                                       \
    {                                                                                                        \
        if (!StartMeshRenderer())                                                                            \
        {                                                                                                    \
            if (!m_skipReason.empty())                                                                       \
                GTEST_SKIP() << m_skipReason;                                                                \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)

namespace meshmaterialtest
{
class MeshMaterialFixture : public RendererWithShaders
{
protected:
    void TearDown() override
    {
        RenderFrontEnd::SetQualityLevel(m_savedQuality);
        StopRenderer();
    }

    bool StartMeshRenderer()
    {
        m_savedQuality = RenderFrontEnd::GetQualityLevel();
        return StartRenderer("vx-mesh-materials", 320, 180);
    }

    static MeshMaterial Material(const char* family, const char* options, u32 flags, u8 boneIndex)
    {
        MeshMaterial material;
        material.m_shaderName.Set(family);
        material.m_shaderOptions.Set(options);
        material.m_flags = flags;
        material.m_boneIndex = boneIndex;
        return material;
    }

    // The option words of a chosen variant for its own stage, without the
    // device's depth words; "-" for no shader.
    static std::string Words(const ResourceShader* shader)
    {
        if (shader == nullptr)
            return "-";
        std::vector<std::string> words;
        if (!GetShaderManager().GetVariantOptionNames(shader->GetName(), words, true))
            return std::string("? ") + shader->GetName();
        std::string joined;
        for (const std::string& word : words)
            joined += (joined.empty() ? "" : " ") + word;
        return joined;
    }

    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

private:
    u8 m_savedQuality = 4;
};
} // namespace meshmaterialtest
