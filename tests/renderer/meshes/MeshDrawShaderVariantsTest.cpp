// The material family's source on the real device: every option a material
// may ask for (the skinning and instancing vertex variants, the refraction
// pixel variant and the words of the quality strip table) compiles, and the
// vertex and pixel variants link into a program.
#include "rendercore/states/RenderingPipelineState.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

using namespace meshdrawtest;

namespace meshdrawshadervariants
{
// Runs each test against a renderer started for it alone with a 64 by 64 target, and stops that
// renderer afterwards.
class MeshDrawShaderVariants : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        // A failed start skips the test only if it left a reason, which becomes the skip message.
        if (!StartRenderer("vx-mesh-shaders", 64, 64) && !m_skipReason.empty())
            GTEST_SKIP() << m_skipReason;
    }
    void TearDown() override { StopRenderer(); }
};
} // namespace meshdrawshadervariants

using namespace meshdrawshadervariants;

TEST_F(MeshDrawShaderVariants, EveryMaterialOptionCompilesAndLinks)
{
    // Each entry is one request, its words separated by spaces. The last is two adjacent literals
    // joined by the compiler, so the space after REFRACTION keeps it apart from SKINNING.
    const char* const options[] = {
        "",
        "SKINNING",
        "INSTANCING",
        "REFRACTION",
        "NORMAL_MAP_TEXTURE SKINNING REFRACTION",
        "ENV_MAP DESATURATION SHADOWMAP",
        "NORMAL_MAP_TEXTURE SOFTNESS SHADOWMAP_FILTERING INSTANCING",
        "EMISSIVE_TEXTURE SPECULAR",
        "HARDWARE_DEPTH HARDWARE_DEPTH_RAWZ",
        ("ENV_MAP DESATURATION SHADOWMAP NORMAL_MAP_TEXTURE SOFTNESS EMISSIVE_TEXTURE SPECULAR REFRACTION "
         "SKINNING"),
    };
    const VertexDeclarationDesc layout = MeshDeclaration();
    for (const char* words : options)
    {
        SCOPED_TRACE(words);
        LoadedShaders shaders = LoadShaders("MeshSolid", words);
        // These stop the test on null because the checks below dereference both objects; a failed
        // compile only records its log and still goes on to the link.
        ASSERT_NE(shaders.VertexObject(), nullptr);
        ASSERT_NE(shaders.PixelObject(), nullptr);
        EXPECT_TRUE(shaders.VertexObject()->HasDeviceShader()) << shaders.VertexObject()->GetCompileLog();
        EXPECT_TRUE(shaders.PixelObject()->HasDeviceShader()) << shaders.PixelObject()->GetCompileLog();
        u32 program = 0;
        testsupport::RenderThreadCall link(
            [&]
            {
                RenderingPipelineStateBase* state =
                    MakeState(layout, shaders.VertexObject(), shaders.PixelObject(), 0, 1);
                // The program number is copied out while the state is alive; 0 is left to mean no
                // program.
                Renderer().GetDevice().ApplyPipelineState(state);
                program = static_cast<RenderingPipelineStateDirectXPC*>(state)->GetProgram();
                // The state's key names both shader objects, so the state is released and purged
                // before the shaders are given back.
                state->Release();
                Renderer().GetDevice().PurgeUnusedStateObjects();
            });
        EXPECT_NE(program, 0u) << "the variants do not link";
        shaders.Release();
    }
    // Checked once after the loop, so a failure here covers all the option sets and prints the
    // whole log instead of naming one.
    EXPECT_FALSE(m_log.Contains("Cannot load shader source MeshSolid")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Shader program")) << m_log.All();
}
