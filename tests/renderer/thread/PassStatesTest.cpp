// The renderer's pass states on the real device: made by render task 3
// where their shaders exist, one copy however often the task runs, and
// handed back to the device's caches by task 4; the composition layout's
// screen rectangle drawn where it was asked for.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/RendererWithShaders.h"

#include <vector>

namespace
{
class PassStatesTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-pass-states", 64, 32))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
        }
    }
    void TearDown() override { StopRenderer(); }

    struct CacheSizes
    {
        u32 declarations = 0;
        u32 pipelines = 0;
        u32 depthStencils = 0;
        bool operator==(const CacheSizes&) const = default;
    };
    static CacheSizes Caches()
    {
        CacheSizes sizes;
        testsupport::RenderThreadCall(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                sizes = {device.GetVertexDeclarationCacheSize(), device.GetPipelineStateCacheSize(),
                         device.GetDepthStencilCacheSize()};
            });
        return sizes;
    }
};

TEST_F(PassStatesTest, TaskThreeMakesEveryStateWhoseShadersExistOnce)
{
    VornexRenderer& renderer = Renderer();
    ASSERT_NE(renderer.GetLightingDeclaration(), nullptr);
    ASSERT_NE(renderer.GetCompositionDeclaration(), nullptr);
    for (u32 i = 0; i < VornexRenderer::kPassDepthStencilStates; ++i)
        EXPECT_NE(renderer.GetPassDepthStencilState(i), nullptr) << i;
    // The first and third share their key, and so their state.
    EXPECT_EQ(renderer.GetPassDepthStencilState(0), renderer.GetPassDepthStencilState(2));
    EXPECT_NE(renderer.GetPassDepthStencilState(0), renderer.GetPassDepthStencilState(1));

    // A lighting entry exists exactly where its pixel shader does; the
    // shipped sources give the ambient cube's pair at least.
    u32 made = 0;
    for (u32 group = 0; group < VornexRenderer::kLightingGroups; ++group)
        for (u32 entry = 0; entry < VornexRenderer::kLightingEntries; ++entry)
        {
            const ShaderPair& pair =
                GetShaderManager().GetBuiltInShader(kShaderLightFirst + 16 * group + entry);
            RenderingPipelineStateBase* state = renderer.GetLightingState(group, entry);
            EXPECT_EQ(state != nullptr, pair.pixelObject != nullptr) << group << ", " << entry;
            if (state == nullptr)
                continue;
            ++made;
            EXPECT_EQ(state->GetVertexDeclaration(), renderer.GetLightingDeclaration());
        }
    EXPECT_GE(made, 2u);
    EXPECT_NE(renderer.GetLightingState(kLightShaderCubeGeneration, 0), nullptr);
    const ShaderPair& composition = GetShaderManager().GetBuiltInShader(kShaderDeferredComposition);
    EXPECT_EQ(renderer.GetCompositionState() != nullptr, composition.pixelObject != nullptr);
    EXPECT_EQ(renderer.GetLightingState(VornexRenderer::kLightingGroups, 0), nullptr);

    // Task 3 again: the same objects, no second copy in the caches.
    const CacheSizes before = Caches();
    RenderingPipelineStateBase* cube = renderer.GetLightingState(kLightShaderCubeGeneration, 0);
    renderer.CreatePassStates();
    renderer.FlushTasks(true);
    EXPECT_EQ(Caches(), before);
    EXPECT_EQ(renderer.GetLightingState(kLightShaderCubeGeneration, 0), cube);
}

TEST_F(PassStatesTest, TaskFourHandsEveryStateBackToTheCaches)
{
    VornexRenderer& renderer = Renderer();
    renderer.ReleaseDeviceObjects();
    renderer.FlushTasks(true);
    EXPECT_EQ(renderer.GetLightingDeclaration(), nullptr);
    EXPECT_EQ(renderer.GetCompositionDeclaration(), nullptr);
    EXPECT_EQ(renderer.GetLightingState(kLightShaderCubeGeneration, 0), nullptr);
    EXPECT_EQ(renderer.GetAmbientLightState(false), nullptr);
    for (u32 i = 0; i < VornexRenderer::kPassDepthStencilStates; ++i)
        EXPECT_EQ(renderer.GetPassDepthStencilState(i), nullptr) << i;
    // Purged: nothing of the passes is left (the depth-stencil table of the
    // device itself stays).
    const CacheSizes after = Caches();
    EXPECT_EQ(after.declarations, 0u);
    EXPECT_EQ(after.pipelines, 0u);

    // Made again by the next task 3.
    renderer.CreatePassStates();
    renderer.FlushTasks(true);
    EXPECT_NE(renderer.GetLightingState(kLightShaderCubeGeneration, 0), nullptr);
}

// DrawScreenRect through the composition layout with the plain "Simple"
// shader: the left half of the back buffer white, the right half as
// cleared.
TEST_F(PassStatesTest, AScreenRectangleCoversWhatItWasAskedFor)
{
    std::vector<u8> pixels;
    testsupport::RenderThreadCall(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            const ShaderPair& pair = GetShaderManager().GetBuiltInShader(kShaderSimple);
            if (!pair.IsReady())
                return;
            VertexDeclarationDesc declaration;
            declaration.Init();
            declaration.elements[0].stream = 0;
            declaration.elements[0].type = d3d::kDeclFloat3;
            declaration.elements[0].usage = d3d::kUsagePosition;
            declaration.elements[1].stream = 0;
            declaration.elements[1].offset = 12;
            declaration.elements[1].type = d3d::kDeclFloat2;
            declaration.elements[1].usage = d3d::kUsageTexCoord;
            declaration.stride0 = 20;
            PipelineStateKey key;
            key.vertexShader = pair.vertexObject;
            key.pixelShader = pair.pixelObject;
            RenderingPipelineStateBase* state = device.GetPipelineState(key, declaration, "ScreenRect");
            const float black[4] = {0, 0, 0, 1};
            device.BeginFrame(nullptr);
            device.BeginRenderPhase(14, black, 0);
            device.SetCullMode(0);
            device.SelectDepthStencilState(0, 0);
            device.ApplyPipelineState(state);
            // SimpleVertexPerDrawCall: identity, mapping, white.
            float constants[24] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1};
            device.SetVertexShaderConstants(kShaderBlockPerDrawCall, constants, sizeof(constants), nullptr,
                                            Matrix::ONE);
            Renderer().DrawScreenRect(-1.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
            pixels.resize(64 * 32 * 4);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            device.EndRenderPhase(14);
            device.EndFrame();
            state->Release();
            device.PurgeUnusedStateObjects();
        });
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u) << m_log.All();
    for (u32 y : {1u, 16u, 30u})
    {
        EXPECT_EQ(pixels[(y * 64 + 10) * 4], 255) << y;
        EXPECT_EQ(pixels[(y * 64 + 31) * 4], 255) << y;
        EXPECT_EQ(pixels[(y * 64 + 33) * 4], 0) << y;
        EXPECT_EQ(pixels[(y * 64 + 60) * 4], 0) << y;
    }
}
} // namespace
