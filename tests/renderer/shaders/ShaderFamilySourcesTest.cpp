// The shipped shader sources on the real renderer: the sample data built by
// the data tool and mounted as the program mounts it, an OpenGL device on a
// hidden window, and the shader manager started on the built definitions.
// Every built-in variant of a family that has a source compiles on the
// device and links into a program, and "SimpleShader" with TEXTURE draws the
// texels a small known texture predicts.
#include "DataBuild.h"
#include "support/SourcePaths.h"
#include "core/math/Matrix.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/BufferCreationJobs.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/shaders/ResourceShader.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
// The families whose sources data/common/Shaders holds. Each is checked for
// every variant the built-in table asks for; a family gets its line here
// when its source is written.
const char* const kFamiliesWithSources[] = {
    "SimpleShader",
    "UI",
    "Font",
    "Video",
    "BlurComposition",
    "LightCubeGeneration",
    "Light",
    "LightFinalComponents",
    "MeshShadowMap",
    "MeshWireframe",
    "MeshOutlines",
    "CollisionVis",
    "DeferredComposition",
};

bool HasFamilySource(const std::string& family)
{
    return std::find(std::begin(kFamiliesWithSources), std::end(kFamiliesWithSources), family) !=
           std::end(kFamiliesWithSources);
}

// The family of a variant resource name ("<family>/<digits>.<profile>").
std::string FamilyOfVariant(const ResourceShader* shader)
{
    const std::string name = shader->GetName();
    return name.substr(0, name.find('/'));
}

// Position (three floats) and texture coordinates 0 (two floats).
struct FamilyTexturedVertex
{
    float x, y, z, u, v;
};

VertexDeclarationDesc FamilyTexturedDeclaration()
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclFloat2, d3d::kUsageTexCoord);
    description.stride0 = sizeof(FamilyTexturedVertex);
    return description;
}

class ShaderFamilySourcesTest : public ::testing::Test
{
protected:
    // The sample data is built once for the suite: building it is the
    // slow part and no test changes it.
    static void SetUpTestSuite()
    {
        s_home = new testsupport::TempHome();
        std::string error;
        s_built = databuild::BuildData(testsupport::DataSourceDir(), Output(), error);
        s_buildError = error;
    }
    static void TearDownTestSuite()
    {
        delete s_home;
        s_home = nullptr;
    }
    static std::string Output() { return s_home->Path() + "/build"; }

    void SetUp() override
    {
        ASSERT_TRUE(s_built) << s_buildError;
        std::string why;
        if (!m_renderer.Start("vx-shader-sources", 32, 32, why))
            GTEST_SKIP() << why;
        PhysicalFileReader::Get().Start();
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            const std::string path = "/" + Output() + "/" + spec.containerName + ".dat";
            ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                         kContainerHashMultiplier, 8))
                << path;
        }
        // The compiled-shader cache goes to the program's own folder.
        std::filesystem::create_directories(m_project.Path() + "/project");
        ASSERT_TRUE(
            FileSystem::Get().MountDirectory("project", ("/" + m_project.Path() + "/project").c_str()));
        ASSERT_TRUE(ResourceManager::Get().Init(true));
        m_resourcesStarted = true;
        ASSERT_TRUE(GetShaderManager().Init(true)) << m_log.All();
    }

    void TearDown() override
    {
        GetShaderManager().Close();
        if (m_resourcesStarted)
            ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
        m_renderer.Stop();
    }

    // A pipeline state of a built-in pair over `declaration`, made by the
    // render thread; one reference for the caller.
    static RenderingPipelineStateBase* MakeState(const ShaderPair& pair,
                                                 const VertexDeclarationDesc& declaration)
    {
        PipelineStateKey key;
        key.vertexShader = pair.vertexObject;
        key.pixelShader = pair.pixelObject;
        key.SetColorWriteMask(15);
        VornexRendererPipelineStateCreationJob job("family test", &key, &declaration);
        job.Post(true);
        return job.GetPipelineState();
    }

    static RenderingDeviceDirectXPC& Device() { return GetVornexRenderer().GetDevice(); }

    static testsupport::TempHome* s_home;
    static bool s_built;
    static std::string s_buildError;

    LogCapture m_log;
    testsupport::TempHome m_project;
    testsupport::RunningRenderer m_renderer;
    bool m_resourcesStarted = false;
};

testsupport::TempHome* ShaderFamilySourcesTest::s_home = nullptr;
bool ShaderFamilySourcesTest::s_built = false;
std::string ShaderFamilySourcesTest::s_buildError;
} // namespace

TEST_F(ShaderFamilySourcesTest, EveryBuiltInVariantOfAFamilyWithASourceCompilesAndLinks)
{
    const ShaderManager& shaders = GetShaderManager();
    VertexDeclarationDesc declaration = FamilyTexturedDeclaration();
    std::set<std::string> checked;
    for (u32 index = 0; index < kBuiltInShaderCount; ++index)
    {
        const ShaderPair& pair = shaders.GetBuiltInShader(index);
        if (pair.vertex == nullptr || !HasFamilySource(FamilyOfVariant(pair.vertex)))
            continue;
        SCOPED_TRACE(::testing::Message() << "built-in entry " << index << ": " << pair.vertex->GetName()
                                          << " + " << pair.pixel->GetName());
        checked.insert(FamilyOfVariant(pair.vertex));
        ASSERT_TRUE(pair.IsReady());
        EXPECT_TRUE(pair.vertexObject->HasDeviceShader());
        EXPECT_TRUE(pair.pixelObject->HasDeviceShader());

        RenderingPipelineStateBase* state = MakeState(pair, declaration);
        ASSERT_NE(state, nullptr);
        u32 program = 0;
        testsupport::RenderThreadCall apply(
            [&]
            {
                Device().ApplyPipelineState(state);
                program = static_cast<RenderingPipelineStateDirectXPC*>(state)->GetProgram();
                state->Release();
                Device().PurgeUnusedStateObjects();
            });
        EXPECT_NE(program, 0u) << "the pair does not link";
    }
    EXPECT_EQ(checked.size(), std::size(kFamiliesWithSources))
        << "a family with a source has no built-in entry";
    EXPECT_FALSE(m_log.Contains("HLSL error while compiling")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Shader program")) << m_log.All();
    for (const char* family : kFamiliesWithSources)
        EXPECT_FALSE(m_log.Contains(std::string("Cannot load shader source ") + family)) << m_log.All();
}

TEST_F(ShaderFamilySourcesTest, TexturedSimpleShaderDrawsThePredictedTexels)
{
    const ShaderPair& pair = GetShaderManager().GetBuiltInShader(kShaderSimpleTexture);
    ASSERT_TRUE(pair.IsReady());
    RenderingPipelineStateBase* state = MakeState(pair, FamilyTexturedDeclaration());
    ASSERT_NE(state, nullptr);

    // A 4 x 2 texture of distinct colours (r, g, b, a per texel), stored as
    // A8R8G8B8 (bytes b, g, r, a).
    const u8 texels[2][4][4] = {
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}},
        {{0, 255, 255, 255}, {255, 0, 255, 255}, {128, 64, 32, 255}, {255, 255, 255, 255}},
    };
    u8 stored[2][4][4];
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const u8* texel = texels[row][column];
            const u8 bgra[4] = {texel[2], texel[1], texel[0], texel[3]};
            std::copy(bgra, bgra + 4, stored[row][column]);
        }

    // Rows of a row-vector matrix: x' = 0.5 x - 0.5, so the quad covers the
    // left half of the target; the mapping takes the right half of the
    // texture (u' = 0.5 u + 0.5); the colour halves green.
    struct SimpleConstants
    {
        float matrix[16];
        float mapping[4];
        float color[4];
    } constants = {
        {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.5f, 0, 0, 1}, {0.5f, 1, 0.5f, 0}, {1, 0.5f, 1, 1}};
    static_assert(sizeof(SimpleConstants) == 96, "the SimpleVertexPerDrawCall block");

    const FamilyTexturedVertex quad[4] = {
        {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> image;
    testsupport::RenderThreadCall draw(
        [&]
        {
            RenderingDeviceDirectXPC& device = Device();
            device.GetTargetSize(RenderingDeviceBase::kTargetBackBufferSize, width, height);
            RenderingTexture* texture = nullptr;
            device.CreateTexture(texture, 4, 2, 1, d3d::kFormatA8R8G8B8, false, 0);
            if (texture == nullptr)
                return;
            device.UploadTextureLevel(texture, 0, 0, 4, 2, 16, stored);
            glBindFramebuffer(GL_FRAMEBUFFER, device.GetBackBufferFramebuffer());
            device.SetViewportSize(width, height);
            device.ClearFrame(0, 0, 0, 1);
            device.ApplyPipelineState(state);
            device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants), nullptr,
                                            Matrix::ONE);
            device.SetTexture(0, texture, 3); // clamped, point sampled
            device.SetClientQuadGeometry(state->GetVertexDeclaration(), quad);
            device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);

            image.resize(static_cast<size_t>(width) * height * 4);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                         GL_UNSIGNED_BYTE, image.data());

            device.UnbindAllTextures();
            texture->Release();
            state->Release();
            device.PurgeUnusedStateObjects();
        });
    ASSERT_GE(width, 8u);
    ASSERT_GE(height, 4u);
    ASSERT_EQ(image.size(), static_cast<size_t>(width) * height * 4) << "no texture was made";

    // Rows are read top first. A pixel of the quad (left half) at column x
    // maps to u = 0.5 + 0.5 (x + 0.5) / (width / 2), v = (y + 0.5) / height.
    int mismatches = 0;
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
        {
            u8 expected[4] = {0, 0, 0, 255};
            if (x < width / 2)
            {
                const float u = 0.5f + 0.5f * (static_cast<float>(x) + 0.5f) / static_cast<float>(width / 2);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
                const u8* texel = texels[static_cast<int>(v * 2)][static_cast<int>(u * 4)];
                expected[0] = texel[0];
                expected[1] = static_cast<u8>((texel[1] + 1) / 2); // 0.5 x, rounded
                expected[2] = texel[2];
                expected[3] = texel[3];
            }
            const u8* got = &image[(static_cast<size_t>(y) * width + x) * 4];
            for (int channel = 0; channel < 4; ++channel)
                if (std::abs(got[channel] - expected[channel]) > 1 && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << channel << " is "
                                  << int(got[channel]) << ", expected " << int(expected[channel]);
        }
    EXPECT_EQ(mismatches, 0);
}
