// The mesh context's drawing slots on the real renderer (an OpenGL device on
// a hidden window, a recorder on it): each pass the renderer calls ends in
// the mesh data's draw operation with the context's state, the fake shadow
// reaches the frame's batch, and retired data draws nothing.
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "renderer/passes/FakeShadowBatch.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "scene/animation/MeshFakeShadowDefinition.h"
#include "scene/rendering/MeshEntityRenderingContext.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace meshdrawtest;

namespace meshcontextdraw
{
// Roles of the states the data draws with, told apart by their flag byte.
enum Role : u8
{
    // Starts at 1 because DrawnRoles reports 0 for a draw without a pipeline state. The roles also
    // index m_states, whose slot 0 stays null.
    kPlain = 1,
    kShadow,
    kOutline2,
};

// Runs a real renderer with one cube mesh whose pipeline states each carry a role. States and the
// draw observer are touched only inside render thread calls; the test thread posts commands and
// flushes them before it looks at results.
class MeshContextDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-mesh-context", 64, 64, why))
            GTEST_SKIP() << why;
        // Reached only with a running renderer; after a skip m_mesh stays null and TearDown has to
        // cope with that.
        m_mesh = BuildMesh(CubeGeometry(), 2);
        MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
        preset.m_materials.Add(MakeMaterial(kMeshMaterialCategoryGBuffer, 0, 12));
        preset.m_materials[0].m_outlineIndex = 2;
        // The preset's mask has to carry the bit of its material's outline index, here bit 2.
        preset.m_outlineMask = 1u << 2;
        testsupport::RenderThreadCall make(
            [&]
            {
                const VertexDeclarationDesc layout = MeshDeclaration();
                // The role goes in as the state's flag byte, which is what DrawnRoles reads back
                // from the recorded draws.
                for (u8 role : {kPlain, kShadow, kOutline2})
                    m_states[role] = MakeState(layout, nullptr, nullptr, 0, role);
                MeshMaterial& material = m_mesh->m_shaderPresets[0].m_materials[0];
                material.m_states[kMeshStatePlain] = m_states[kPlain];
                material.m_states[kMeshStateShadow] = m_states[kShadow];
                // The outline draw for index 2 takes its state from slot 1, as the expected
                // kOutline2 draw confirms.
                m_mesh->m_outlineStates[1] = m_states[kOutline2];
                GetVornexRenderer().GetDevice().SetDrawObserver(&m_recorder);
            });
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when there is no device to clean up.
        if (!GetVornexRenderer().IsRunning())
            return;
        // The device holds a plain pointer to a member of this fixture, so it is detached before
        // anything else goes.
        testsupport::RenderThreadCall([&] { GetVornexRenderer().GetDevice().SetDrawObserver(nullptr); });
        if (m_context != nullptr)
            m_context->Destroy();
        // Null when the test has already retired the mesh itself, so RetireMesh has to accept
        // that.
        RetireMesh(m_mesh);
        // Lets the render thread finish with the context and the mesh before the states their
        // materials point at are released.
        GetVornexRenderer().FlushTasks(true);
        testsupport::RenderThreadCall(
            [&]
            {
                for (RenderingPipelineStateBase*& state : m_states)
                {
                    if (state != nullptr)
                        state->Release();
                    state = nullptr;
                }
            });
        // Comes last, since releasing the states still needs the render thread.
        m_renderer.Stop();
    }

    std::vector<u8> DrawnRoles() const
    {
        std::vector<u8> roles;
        for (const screentest::RecordedDraw& draw : m_recorder.Draws)
            roles.push_back(draw.State.PipelineState != nullptr ? draw.State.PipelineState->GetKey().stateFlag
                                                                : 0);
        return roles;
    }

    testsupport::RunningRenderer m_renderer;
    MeshTemplateRenderingData* m_mesh = nullptr;
    MeshEntityRenderingContext* m_context = nullptr;
    RenderingPipelineStateBase* m_states[4] = {};
    screentest::RecordingDrawObserver m_recorder;
};
} // namespace meshcontextdraw

using namespace meshcontextdraw;

// The renderer's calls: Draw (the scene passes, with the pass's colour and
// kind), the shadow pass, the outline channels and the outline mask, and the
// fake shadow. Retired data leaves every slot drawing nothing.
TEST_F(MeshContextDraw, EachRendererSlotEndsInTheMeshDataWithTheContextsState)
{
    m_context = new MeshEntityRenderingContext(9, nullptr, 0, m_mesh, 0, -1, Vector(0.5f, 1.0f, 1.0f, 1.0f));
    m_context->PostOutlineIndex(3);
    // The context keeps only a pointer to this local, so it has to outlive the fake shadow draw
    // below.
    MeshFakeShadowDefinition definition;
    definition.m_enabled = true;
    m_context->PostFakeShadow(&definition);
    m_context->PostFakeShadowStrength(0.5f);
    // The posted values reach the context only when the render thread runs the commands, so the
    // draws must wait for this.
    GetVornexRenderer().FlushTasks(true);

    const float passColour[4] = {1.0f, 0.5f, 1.0f, 1.0f};
    u32 mask = 0;
    bool outlined = false;
    u32 fakeShadowQuads = 0;
    Vector drawnColour;
    testsupport::RenderThreadCall(
        [&]
        {
            m_recorder.Clear();
            m_context->Draw(Matrix::ONE, const_cast<float*>(passColour), 0, kMeshDrawGBuffer);
            // The one material is in the GBuffer category, so this call must add no draw: kPlain
            // is expected once, not twice.
            m_context->Draw(Matrix::ONE, const_cast<float*>(passColour), 0, kMeshDrawForward);
            if (!m_recorder.Constants.empty())
            {
                // The last matching vertex-stage upload wins. The colour is read 32 bytes into the
                // per-draw block, so this offset must follow that block's layout.
                for (const screentest::RecordedConstants& upload : m_recorder.Constants)
                    if (!upload.PixelStage && upload.BlockClass == kShaderBlockPerDrawCall)
                        std::memcpy(static_cast<void*>(&drawnColour), upload.Bytes.data() + 32,
                                    sizeof(Vector));
            }
            m_context->DrawWithMirror(false, 0, Matrix::ONE);
            // The outline mask belongs to the renderer's frame state: it is narrowed to channel 2
            // for one call and then put back.
            u32& channels = GetVornexRenderer().MutableFrameState().outlineMask;
            const u32 kept = channels;
            channels = 1u << 2;
            outlined = m_context->DrawInCurrentPass(0);
            channels = kept;
            // Joins the material's index 2 with the context's posted index 3: 4 | 8 = 12.
            mask = m_context->GetDrawMask();
            // The batch is shared, so it is emptied first to count this quad alone, and again
            // afterwards so that nothing is left for a frame to draw.
            GetFakeShadowBatch().Clear();
            m_context->DrawFakeShadow(Matrix::ONE, 0);
            fakeShadowQuads = GetFakeShadowBatch().GetQuadCount(0);
            GetFakeShadowBatch().Clear();
        });
    EXPECT_EQ(DrawnRoles(), (std::vector<u8>{kPlain, kShadow, kOutline2}));
    // The material's white times the local colour times the pass's colour.
    EXPECT_EQ(drawnColour, Vector(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_TRUE(outlined);
    EXPECT_EQ(mask, (1u << 2) | (1u << 3));
    EXPECT_EQ(fakeShadowQuads, 1u);

    RetireMesh(m_mesh);
    // Keeps TearDown from retiring the same mesh a second time.
    m_mesh = nullptr;
    // The mesh is deleted on the render thread, and the context's pointer reads null only after
    // that has run.
    GetVornexRenderer().FlushTasks(true);
    testsupport::RenderThreadCall(
        [&]
        {
            m_recorder.Clear();
            m_context->Draw(Matrix::ONE, nullptr, 0, kMeshDrawAll);
            m_context->DrawWithMirror(false, 0, Matrix::ONE);
            // Both variables still hold true and 12 from the first half, so the false and 0
            // expected below can only come from these calls.
            outlined = m_context->DrawInCurrentPass(0);
            mask = m_context->GetDrawMask();
        });
    EXPECT_EQ(m_context->GetMeshData(), nullptr);
    EXPECT_TRUE(m_recorder.Draws.empty());
    EXPECT_FALSE(outlined);
    EXPECT_EQ(mask, 0u);
}
