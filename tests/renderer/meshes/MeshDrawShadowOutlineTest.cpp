// The mesh's other draws on the recording device: into the shadow map, into
// the outline channels and its debug edges.
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/meshes/MeshDrawFixture.h"

#include <gtest/gtest.h>

using namespace meshdrawtest;

namespace meshdrawshadowoutline
{
using MeshDrawShadowOutline = MeshDrawTest;

float WordOf(const std::vector<u8>& bytes, u32 word)
{
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + word * 4, sizeof(value));
    return value;
}
} // namespace meshdrawshadowoutline

using namespace meshdrawshadowoutline;

// Every material that casts shadows is drawn into the shadow map, also one
// kept out of the scene passes; flags 0x40 and 0x4000 keep a material out.
// A skinned mesh skins every material its skinning preset does not exclude,
// whatever the material's flags; windings are the materials' own.
TEST_F(MeshDrawShadowOutline, ShadowsDrawEveryCastingMaterialWithItsOwnWinding)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    const u32 flags[] = {kMeshMaterialNotInScenePasses, kMeshMaterialNoShadow, kMeshMaterialNoShadowToo, 0,
                         0};
    for (u32 i = 0; i < 5; ++i)
        AddMaterial(preset, flags[i], 2 * i, 2).m_cullMode = 1;
    preset.m_materials[4].m_states[kMeshStateShadowSkinned] = nullptr;
    MeshSkinningPreset skinning;
    for (u8 byte : {0, 0, 0, 1})
        skinning.m_switches.Add(byte);
    m_mesh->m_skinningPresets.Add(skinning);

    OnRenderThread(
        [&]
        {
            m_mesh->DrawShadow(Matrix::ONE, true, 0, 0, IdentityPalette(), 2);
            m_mesh->DrawShadow(Matrix::ONE, false, 0, 0, nullptr, 0);
        });
    EXPECT_EQ(DrawnRoles(), (std::vector<u8>{kShadowSkinned, kShadow, kShadow, kShadow, kShadow, kShadow}));
    ASSERT_EQ(m_recorder.Draws.size(), 6u);
    const u32 starts[] = {0, 18, 24, 0, 18, 24};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(m_recorder.Draws[i].State.Start, starts[i]) << i;
        EXPECT_EQ(m_recorder.Draws[i].State.CullMode, 1u) << i;
    }
}

// A shadow draw's per-object block is the model-view-projection matrix with
// the material's first two vertex vectors; its pixel block the material
// pixel block's 22nd and 23rd words, then zeros.
TEST_F(MeshDrawShadowOutline, ShadowConstantsCarryTheMaterialsDistortionMappingAndAlphaTest)
{
    MeshMaterial& material = AddMaterial(AddPreset(*m_mesh, "Default"), 0);
    material.m_vertexConstants[0] = Vector(0.25f, 0.5f, 0.0f, 0.0f);
    material.m_vertexConstants[1] = Vector(2.0f, 2.0f, 0.5f, 0.5f);
    const float alphaTest[4] = {7.0f, 0.375f, 0.625f, 9.0f};
    std::memcpy(material.m_pixelConstants + 80, alphaTest, sizeof(alphaTest));
    Matrix world;
    world.LoadTranslation(1.0f, 2.0f, 3.0f);
    Matrix viewProjection;
    OnRenderThread(
        [&]
        {
            m_mesh->DrawShadow(world, false, 0, -1, nullptr, 0);
            viewProjection = Renderer().GetDevice().GetCameraMatrix(5);
        });
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    const screentest::RecordedConstants* vertex = ConstantsBefore(0, false, kShaderBlockPerObject);
    const screentest::RecordedConstants* pixel = ConstantsBefore(0, true, kShaderBlockPerObject);
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(pixel, nullptr);
    Matrix expected;
    expected.Mul(viewProjection, world);
    EXPECT_EQ(vertex->Bytes.size(), 96u);
    EXPECT_TRUE(NearlyEqual(MatrixOf(*vertex), expected));
    EXPECT_EQ(VectorOf(*vertex, 4), material.m_vertexConstants[0]);
    EXPECT_EQ(VectorOf(*vertex, 5), material.m_vertexConstants[1]);
    ASSERT_EQ(pixel->Bytes.size(), 16u);
    EXPECT_EQ(VectorOf(*pixel, 0), Vector(0.375f, 0.625f, 0.0f, 0.0f));
}

// Outlines draw the materials whose channel the frame enables, with that
// channel's state (the skinned one for skinned meshes, the plain one for a
// bone-attached material), the world matrix and the position decode pair;
// a preset whose mask shares no channel with the frame's draws nothing.
TEST_F(MeshDrawShadowOutline, OutlinesDrawTheFramesChannelsOnly)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    for (u8 channel : {1, 2, 3, 0})
        AddMaterial(preset, 0, 3 * channel, 3).m_outlineIndex = channel;
    preset.m_materials[2].m_boneIndex = 1;
    preset.m_outlineMask = (1u << 1) | (1u << 2) | (1u << 3);
    MeshShaderPreset& quiet = AddPreset(*m_mesh, "Quiet");
    AddMaterial(quiet, 0).m_outlineIndex = 4;
    quiet.m_outlineMask = 1u << 4;
    for (u32 c = 0; c < 4; ++c)
    {
        m_mesh->m_outlineStates[c] = m_states[kOutline1 + c];
        m_mesh->m_skinnedOutlineStates[c] = m_states[kSkinnedOutline1 + c];
    }
    m_mesh->m_positionOffset = Vector(1.0f, 2.0f, 3.0f, 1.0f);
    m_mesh->m_positionScale = Vector(0.5f, 0.5f, 0.5f, 1.0f);
    bool drawn[4] = {};
    Matrix viewProjection;
    OnRenderThread(
        [&]
        {
            u32& channels = Renderer().MutableFrameState().outlineMask;
            const u32 kept = channels;
            channels = (1u << 1) | (1u << 3) | (1u << 4);
            drawn[0] = m_mesh->DrawOutlines(Matrix::ONE, 0, -1, nullptr, 0);
            drawn[1] = m_mesh->DrawOutlines(Matrix::ONE, 0, -1, IdentityPalette(), 2);
            channels = 1u << 2;
            drawn[2] = m_mesh->DrawOutlines(Matrix::ONE, 1, -1, nullptr, 0);
            drawn[3] = m_mesh->DrawOutlines(Matrix::ONE, 7, -1, nullptr, 0);
            channels = kept;
            viewProjection = Renderer().GetDevice().GetCameraMatrix(5);
        });
    EXPECT_TRUE(drawn[0]);
    EXPECT_TRUE(drawn[1]);
    EXPECT_FALSE(drawn[2]);
    EXPECT_FALSE(drawn[3]);
    EXPECT_EQ(DrawnRoles(), (std::vector<u8>{kOutline1, kOutline1 + 2, kSkinnedOutline1, kOutline1 + 2}));
    ASSERT_EQ(m_recorder.Draws.size(), 4u);
    EXPECT_EQ(m_recorder.Draws[0].State.Start, 9u);
    EXPECT_EQ(m_recorder.Draws[1].State.Start, 27u);
    const screentest::RecordedConstants* block = ConstantsBefore(0, false, kShaderBlockPerDrawCall);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Bytes.size(), 96u);
    EXPECT_TRUE(NearlyEqual(MatrixOf(*block), viewProjection));
    EXPECT_EQ(VectorOf(*block, 4), m_mesh->m_positionOffset);
    EXPECT_EQ(VectorOf(*block, 5), m_mesh->m_positionScale);
}

// Edges draw the line list, only for a mesh drawn in some scene pass, with
// the wireframe state (skinned with a palette), the depth-stencil entry
// (2, 1), the matrix's projection and the colour.
TEST_F(MeshDrawShadowOutline, EdgesDrawTheLineListOfMeshesOfTheScenePasses)
{
    m_mesh->m_wireframeState = m_states[kWireframe];
    m_mesh->m_skinnedWireframeState = m_states[kSkinnedWireframe];
    const Vector colour(0.25f, 0.5f, 0.75f, 1.0f);
    const DepthStencilStateBase* entry = nullptr;
    u32 drawsWithoutPass = 0;
    OnRenderThread(
        [&]
        {
            m_mesh->DrawEdges(Matrix::ONE, colour, nullptr, 0);
            drawsWithoutPass = static_cast<u32>(m_recorder.Draws.size());
            m_mesh->m_drawnInForwardPass = 1;
            m_mesh->DrawEdges(Matrix::ONE, colour, nullptr, 0);
            m_mesh->DrawEdges(Matrix::ONE, colour, IdentityPalette(), 2);
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            device.SelectDepthStencilState(0, 0);
            device.SelectDepthStencilState(2, 1);
            entry = device.GetCurrentDepthStencilState();
        });
    EXPECT_EQ(drawsWithoutPass, 0u);
    EXPECT_EQ(DrawnRoles(), (std::vector<u8>{kWireframe, kSkinnedWireframe}));
    ASSERT_EQ(m_recorder.Draws.size(), 2u);
    EXPECT_EQ(m_recorder.Draws[0].State.PrimitiveType, static_cast<u32>(d3d::kLineList));
    EXPECT_EQ(m_recorder.Draws[0].State.PrimitiveCount, 24u);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(m_recorder.Draws[0].State.DepthStencilState, entry);
    const screentest::RecordedConstants* pixel = ConstantsBefore(0, true, kShaderBlockPerDrawCall);
    ASSERT_NE(pixel, nullptr);
    EXPECT_EQ(VectorOf(*pixel, 0), colour);
    const screentest::RecordedConstants* matrix = ConstantsBefore(0, false, kShaderBlockPerObject);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->Bytes.size(), 64u);
}

// Without its buffers (a failed creation job) a mesh draws nothing.
TEST_F(MeshDrawShadowOutline, AMeshWithoutBuffersDrawsNothing)
{
    auto* empty = new MeshTemplateRenderingData();
    m_meshes.push_back(empty);
    MeshShaderPreset& preset = AddPreset(*empty, "Default");
    AddMaterial(preset, 0).m_outlineIndex = 1;
    preset.m_outlineMask = 1u << 1;
    empty->m_drawnInGBufferPass = 1;
    empty->m_lineCount = 4;
    bool outlined = true;
    OnRenderThread(
        [&]
        {
            empty->DrawPreset(Matrix::ONE, Vector(1, 1, 1, 1), false, 1, -1, 0, -1, nullptr, 0, kMeshDrawAll,
                              0, 0.0f, 0.0f, nullptr);
            empty->DrawShadow(Matrix::ONE, false, 0, -1, nullptr, 0);
            outlined = empty->DrawOutlines(Matrix::ONE, 0, -1, nullptr, 0);
            empty->DrawEdges(Matrix::ONE, Vector(1, 1, 1, 1), nullptr, 0);
        });
    EXPECT_FALSE(outlined);
    EXPECT_TRUE(m_recorder.Draws.empty());
}
