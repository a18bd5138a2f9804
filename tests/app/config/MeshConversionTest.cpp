/*
 * Follows one mesh source text on its way into a mesh template: it is read against a two-bone
 * skeleton, turned into vertex and index buffers, filled into rendering data and written as a
 * block. The expected numbers are worked out from that sample, so an edit to its text moves them.
 * The block is read back and compared with data filled straight from the same buffers, which ties
 * the two routes together. The last two tests look at how a template takes or refuses a mesh and
 * at which mesh data it saves.
 */
#include "MeshConversion.h"
#include "MeshSource.h"
#include "SkeletonConversion.h"

#include "rendercore/device/D3DNumbers.h"
#include "renderer/meshes/MeshBlockTestKit.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/templates/MeshTemplate.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace meshconversion_test
{
// The column after the parent is the palette index, 0 for Hips and 1 for Spine; the blend indices
// checked below are these numbers.
constexpr const char* kSkeleton = "Hips  -     0 1  0 1 0     0 0 0 1\n"
                                  "Spine Hips  1 0  0 0.5 0   0 0 0 1\n";

// A skinned body and a forward pane in two presets.
constexpr const char* kSource = "layout position skin normal texcoord\n"
                                "part Body\n"
                                "box -1 0 -1  1 2 1  bone Spine\n"
                                "part Pane\n"
                                "v 0 0 0  0 0 -1  0.25 0.75  bone Hips 0.25 Spine 0.75\n"
                                "v 0 1 0  0 0 -1  0 0  bone Hips\n"
                                "v 1 1 0  0 0 -1  1 0  bone Hips\n"
                                "tri 0 1 2\n"
                                "preset Default\n"
                                "material Body\n"
                                "  outline 3\n"
                                "material Pane\n"
                                "  category forward\n"
                                "  attach Hips\n"
                                "preset Solid\n"
                                "material Body\n"
                                "  category solid\n"
                                "  outline 1\n"
                                "skinning Rigid 1 0\n"
                                "probes on\n";

// The skeleton is read first because the source looks its bone names up in it. An ASSERT returns
// only from the function it stands in, so this one must return void, and callers wrap it in
// ASSERT_NO_FATAL_FAILURE to avoid going on with a half-read source.
void ReadSource(MeshHierarchy& skeleton, databuild::MeshSource& source)
{
    std::string error;
    ASSERT_TRUE(databuild::ReadSkeletonSource(kSkeleton, "S.skeleton", skeleton, error)) << error;
    ASSERT_TRUE(databuild::ReadMeshSource(kSource, "M.mesh", &skeleton, source, error)) << error;
}
} // namespace meshconversion_test

using namespace meshconversion_test;

TEST(MeshConversion, VertexDataFollowsTheLayoutWithWeightsRightAfterTheBlendIndices)
{
    MeshHierarchy skeleton;
    databuild::MeshSource source;
    ASSERT_NO_FATAL_FAILURE(ReadSource(skeleton, source));
    databuild::MeshSourceBuffers buffers;
    databuild::BuildMeshSourceBuffers(source, buffers);

    struct Element
    {
        u16 offset;
        u8 type;
        u8 usage;
    };
    // Offsets add up the sizes before them: position 12, indices 4, weights 4, normal 12 and uv 8
    // bytes, so the elements start at 0, 12, 16, 20 and 32 and the stride is 40. The layout word
    // "skin" yields two elements, which is why four words give five.
    const Element expected[] = {
        {0, d3d::kDeclFloat3, d3d::kUsagePosition},      {12, d3d::kDeclUByte4, d3d::kUsageBlendIndices},
        {16, d3d::kDeclUByte4N, d3d::kUsageBlendWeight}, {20, d3d::kDeclFloat3, d3d::kUsageNormal},
        {32, d3d::kDeclFloat2, d3d::kUsageTexCoord},
    };
    for (u32 i = 0; i < 5; ++i)
    {
        const VertexElement& element = buffers.declaration.elements[i];
        EXPECT_EQ(0, element.stream) << i;
        EXPECT_EQ(expected[i].offset, element.offset) << i;
        EXPECT_EQ(expected[i].type, element.type) << i;
        EXPECT_EQ(expected[i].usage, element.usage) << i;
        EXPECT_EQ(0, element.usageIndex) << i;
    }
    EXPECT_TRUE(buffers.declaration.elements[5].IsEnd());
    EXPECT_EQ(40u, buffers.declaration.stride0);
    // Instancing: the same stream 0, then three matrix rows in stream 1.
    EXPECT_EQ(0, std::memcmp(buffers.declaration.elements, buffers.instancingDeclaration.elements,
                             5 * sizeof(VertexElement)));
    // The rows lie at 0, 16 and 32 and take 48 of the 64 bytes between instances. Their texture
    // coordinate indices, 5 to 7, stay clear of the mesh's own index 0.
    for (u32 row = 0; row < 3; ++row)
    {
        const VertexElement& element = buffers.instancingDeclaration.elements[5 + row];
        EXPECT_EQ(1, element.stream);
        EXPECT_EQ(16 * row, element.offset);
        EXPECT_EQ(d3d::kDeclFloat4, element.type);
        EXPECT_EQ(d3d::kUsageTexCoord, element.usage);
        EXPECT_EQ(5 + row, element.usageIndex);
    }
    EXPECT_EQ(40u, buffers.instancingDeclaration.stride0);
    EXPECT_EQ(64u, buffers.instancingDeclaration.stride1);

    // 24 vertices of the box and 3 of the pane, at 40 bytes each. The size has to hold before the
    // raw pointer below goes to vertex 24, at byte 960.
    ASSERT_EQ(27u * 40u, buffers.vertices.size());
    // The pane's first vertex: (0, 0, 0), Hips and Spine at 0.25 and 0.75,
    // normal -Z, uv (0.25, 0.75).
    const u8* vertex = buffers.vertices.data() + 24 * 40;
    // 0.25 * 255 = 63.75 is stored as 64 and the other weight as 191, so the bytes sum to 255.
    // Unused slots are 0 in both halves.
    const u8 blend[8] = {0, 1, 0, 0, 64, 191, 0, 0};
    EXPECT_EQ(0, std::memcmp(vertex + 12, blend, sizeof(blend)));
    // Five floats from byte 20 on: the normal in tail[0] to tail[2], then u and v.
    float tail[5];
    std::memcpy(tail, vertex + 20, sizeof(tail));
    EXPECT_EQ(-1.0f, tail[2]);
    EXPECT_EQ(0.25f, tail[3]);
    EXPECT_EQ(0.75f, tail[4]);
    EXPECT_EQ(source.triangles, buffers.triangles);
    EXPECT_EQ(source.edges, buffers.lines);
}

TEST(MeshConversion, RenderingDataTakesPresetsRangesSwitchesAndBones)
{
    MeshHierarchy skeleton;
    databuild::MeshSource source;
    ASSERT_NO_FATAL_FAILURE(ReadSource(skeleton, source));
    databuild::MeshSourceBuffers buffers;
    databuild::BuildMeshSourceBuffers(source, buffers);
    MeshTemplateRenderingData data;
    ASSERT_TRUE(databuild::FillMeshData(source, buffers, data));

    EXPECT_EQ(0, VertexDeclarationDesc::Compare(buffers.declaration, data.m_vertexDeclarationDesc));
    EXPECT_EQ(
        0, VertexDeclarationDesc::Compare(buffers.instancingDeclaration, data.m_instancingDeclarationDesc));
    EXPECT_EQ(27u, data.m_vertexCount);
    // The units differ: 39 counts indices, 36 of the box and 3 of the pane, while 12 counts whole
    // lines, each two entries of the line list. The pane has no edge statement and adds none.
    EXPECT_EQ(39u, data.m_triangleIndexCount);
    EXPECT_EQ(12u, data.m_lineCount);
    EXPECT_EQ(2u, data.m_boneCount);

    ASSERT_EQ(2, data.m_shaderPresets.Size());
    const MeshShaderPreset& preset = data.m_shaderPresets[0];
    EXPECT_STREQ("Default", preset.m_name.c_str());
    // One bit per outline channel in use: channel 3 gives 8 here and channel 1 gives 2 in the
    // second preset. The pane names no channel and adds no bit.
    EXPECT_EQ(1u << 3, preset.m_outlineMask);
    ASSERT_EQ(2, preset.m_materials.Size());
    const MeshMaterial& body = preset.m_materials[0];
    EXPECT_EQ(0u, body.m_firstIndex);
    EXPECT_EQ(12u, body.m_triangleCount);
    EXPECT_EQ(kMeshMaterialCategoryGBuffer | kMeshMaterialSkinned, body.m_flags);
    EXPECT_STREQ("MeshSolid", body.m_shaderName.c_str());
    const MeshMaterial& pane = preset.m_materials[1];
    // Counted in indices and not in triangles: the box's 12 triangles take 0 to 35.
    EXPECT_EQ(36u, pane.m_firstIndex);
    EXPECT_EQ(1u, pane.m_triangleCount);
    EXPECT_EQ(u32{kMeshMaterialCategoryForward}, pane.m_flags) << "attached: not skinned";
    EXPECT_EQ(0, pane.m_boneIndex);
    EXPECT_EQ(1u << 1, data.m_shaderPresets[1].m_outlineMask);

    ASSERT_EQ(1, data.m_skinningPresets.Size());
    EXPECT_STREQ("Rigid", data.m_skinningPresets[0].m_name.c_str());
    ASSERT_EQ(2, data.m_skinningPresets[0].m_switches.Size());
    EXPECT_EQ(1, data.m_skinningPresets[0].m_switches[0]);

    // Every category some material has: G-buffer, forward and solid.
    EXPECT_EQ(1, data.m_drawnInGBufferPass);
    EXPECT_EQ(1, data.m_drawnInForwardPass);
    // Solid occurs in the second preset alone, so the flags must be gathered over both presets and
    // not just the first.
    EXPECT_EQ(1, data.m_drawnInSolidNonDeferredPass);
    // The sample has no statement for outlines or shadows, so this value and the next are
    // defaults. A material's outline channel doesn't switch m_hasOutlines on.
    EXPECT_EQ(0, data.m_hasOutlines);
    EXPECT_EQ(1, data.m_castsShadows);
    EXPECT_EQ(1, data.m_litByLightProbes);
    EXPECT_EQ(0, data.m_contextFlag40);
}

TEST(MeshConversion, TheWrittenBlockReadsBackWithTheSourcesFieldsAndCollisionCopies)
{
    MeshHierarchy skeleton;
    databuild::MeshSource source;
    ASSERT_NO_FATAL_FAILURE(ReadSource(skeleton, source));
    databuild::MeshSourceBuffers buffers;
    databuild::BuildMeshSourceBuffers(source, buffers);
    // The reference for the comparison: filled from the buffers without passing through a block.
    meshblocktest::MeshDataPtr filled = meshblocktest::NewMeshData();
    ASSERT_TRUE(databuild::FillMeshData(source, buffers, *filled));

    Dynarray<u8> block;
    std::string error;
    ASSERT_TRUE(databuild::WriteMeshSourceBlock(source, "M.mesh", block, error)) << error;
    const std::vector<u8> bytes(block.begin(), block.end());
    LogCapture log;
    meshblocktest::MeshDataPtr read = meshblocktest::NewMeshData();
    u32 consumed = 0;
    ASSERT_TRUE(meshblocktest::ReadBlock(*read, bytes, kMeshDataVersion, "Sample", &consumed)) << log.All();
    // The reader must stop exactly at the block's end; a smaller count would mean that the writer
    // adds bytes the reader doesn't take.
    EXPECT_EQ(bytes.size(), consumed);
    meshblocktest::ExpectSameMeshData(*filled, *read);

    // The ray tests' copies: positions with the blend data right after them.
    EXPECT_EQ(kMeshCollisionPositionsFloat3 | kMeshCollisionBlendData, read->m_collisionVertexFormat);
    // 12 bytes of position and 8 of blend data. Stride and count are asserted because the pane's
    // offset, 24 * 20 = 480, is right only if both hold.
    ASSERT_EQ(20u, read->m_collisionVertexStride);
    ASSERT_EQ(27u, read->m_collisionVertexCount);
    const u8* pane = read->m_collisionVertices + 24 * 20;
    float position[3];
    std::memcpy(position, pane, sizeof(position));
    EXPECT_EQ(0.0f, position[0]);
    EXPECT_EQ(0.0f, position[1]);
    const u8 blend[8] = {0, 1, 0, 0, 64, 191, 0, 0};
    EXPECT_EQ(0, std::memcmp(pane + 12, blend, sizeof(blend)));
    // Guards the comparison below, which reads 39 indices through a raw pointer.
    ASSERT_EQ(39u, read->m_collisionIndexCount);
    EXPECT_EQ(0, std::memcmp(source.triangles.data(), read->m_collisionIndices, 39 * sizeof(u16)));
}

TEST(MeshConversion, OnlyMeshTemplatesTakeAMeshSourceAndABadOneStopsTheConversion)
{
    testsupport::TempHome home;
    const std::string folder = home.Path() + "/templates/";
    // An ofstream makes no directories, so the folder must exist first. Each temporary stream
    // closes at the end of its statement, which puts the text on disk before AttachMesh reads it.
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "Plain.mesh") << "part P\nbox 0 0 0 1 1 1\npreset D\nmaterial P\n";
    std::ofstream(folder + "Bad.mesh") << "part P\nbox 0 0 0 1 1\n";
    std::string error;

    // AttachMesh gets the template's path and goes by the .mesh file of the same name beside it.
    // The .template files themselves are not created here.
    MeshTemplate bare;
    EXPECT_TRUE(databuild::AttachMesh(bare, folder + "Bare.template", error)) << "no mesh file, no mesh";
    // Plain.mesh is a valid source, so the refusal must come from the template's type.
    EntityTemplate plain;
    EXPECT_FALSE(databuild::AttachMesh(plain, folder + "Plain.template", error));
    EXPECT_NE(error.find("Plain.mesh: " + folder + "Plain.template is no mesh template"), std::string::npos)
        << error;
    MeshTemplate bad;
    EXPECT_FALSE(databuild::AttachMesh(bad, folder + "Bad.template", error));
    EXPECT_NE(error.find("Bad.mesh:2: \"box\" needs"), std::string::npos) << error;
}

// A tool's written block stands for the level until live mesh data replaces
// it: the template then saves what it holds, not the older block.
TEST(MeshConversion, LiveMeshDataSetAfterAWrittenBlockIsWhatTheTemplateSaves)
{
    MeshHierarchy skeleton;
    databuild::MeshSource source;
    ASSERT_NO_FATAL_FAILURE(ReadSource(skeleton, source));
    Dynarray<u8> block;
    std::string error;
    ASSERT_TRUE(databuild::WriteMeshSourceBlock(source, "M.mesh", block, error)) << error;

    // The record of a template without a mesh is the yardstick, first for the size and at the end
    // for the bytes.
    MeshTemplate bare;
    Dynarray<u8> bareRecord;
    ASSERT_TRUE(bare.SaveBinaryExtra(bareRecord, 0));

    MeshTemplate mesh;
    ASSERT_TRUE(mesh.SetWrittenMeshData(0, block.Data, static_cast<u32>(block.Size())));
    Dynarray<u8> written;
    ASSERT_TRUE(mesh.SaveBinaryExtra(written, 0));
    EXPECT_EQ(bareRecord.Size() + block.Size(), written.Size()) << "the block stands for level 0";

    // Null counts as a replacement too: it drops the written block, and the record must equal the
    // bare one again.
    mesh.SetMeshData(0, nullptr);
    Dynarray<u8> cleared;
    ASSERT_TRUE(mesh.SaveBinaryExtra(cleared, 0));
    EXPECT_EQ(std::vector<u8>(bareRecord.begin(), bareRecord.end()),
              std::vector<u8>(cleared.begin(), cleared.end()));
}
