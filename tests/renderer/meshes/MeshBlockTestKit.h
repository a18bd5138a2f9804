/*
 * Builds one fixed mesh in system memory, turns it into block bytes, reads such bytes back into a
 * mesh and compares two meshes field by field. SampleMesh fills its mesh, its raw buffers and its
 * texts in the constructor, and Write hands them all to the block writer. ReadBlock takes the
 * opposite path through LoadBinary, and ExpectSameMeshData then walks presets, materials and
 * skinning switches. The buffer records point into SampleMesh's own vectors, so those must keep
 * their contents and size once the constructor is done.
 */
#pragma once
// A small mesh for the mesh data block tests, written through the block
// writer from system-memory buffers, with its texts stored on the side, and
// the comparisons of two meshes' loaded fields.
#include "reflection/SolidStream.h"
#include "rendercore/device/D3DNumbers.h"
#include "renderer/meshes/MeshDataBlockWriter.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace meshblocktest
{
// Retires mesh data as its owners do: the render thread deletes it after
// the tasks written before.
struct RetireMeshData
{
    // unique_ptr skips its deleter for a null pointer, so the null test matters only when the
    // functor is called directly.
    void operator()(MeshTemplateRenderingData* data) const
    {
        if (data != nullptr)
            data->Destroy(true, false);
    }
};
using MeshDataPtr = std::unique_ptr<MeshTemplateRenderingData, RetireMeshData>;

// The mesh is owned from the moment it exists, so an ASSERT that leaves a test early still retires
// it through RetireMeshData.
inline MeshDataPtr NewMeshData()
{
    return MeshDataPtr(new MeshTemplateRenderingData());
}

// The texts a material's record holds, taken from the material's own fields
// and a list of texture names per material (by its pixel constant byte 0).
class StoredTexts final : public MeshMaterialTexts
{
public:
    // Both outputs are replaced whole. Going through c_str() means a text ends at its first zero
    // byte.
    void GetShaderTexts(const MeshMaterial& material, std::string& name, std::string& options) const override
    {
        name = material.m_shaderName.c_str();
        options = material.m_shaderOptions.c_str();
    }
    // An unknown list or index yields an empty name instead of a read out of range; the list is
    // tested first because the second test indexes with it. With SampleMesh's lists, material byte
    // 0 = 0 and index 0 give "Textures/Crate.dds", while byte 0 = 2 finds an empty list and gives
    // "".
    std::string GetTextureName(const MeshMaterial& material, u32 textureIndex) const override
    {
        const u32 list = material.m_pixelConstants[0];
        return list < textureNames.size() && textureIndex < textureNames[list].size()
                   ? textureNames[list][textureIndex]
                   : std::string();
    }
    // The outer index is the material's tag, the inner one the texture's place in that material's
    // m_textures.
    std::vector<std::vector<std::string>> textureNames;
};

// Four skinned, textured vertices (position FLOAT3, blend indices, blend
// weights, one texture coordinate pair: 28 bytes), two triangles and two
// lines; presets "Default" (two materials) and "Blue" (one), a skinning
// preset that keeps material 1 rigid, and every switch set.
struct SampleMesh
{
    // 12 bytes of position + 4 of indices + 4 of weights + 8 of texture coordinates. The element
    // offsets and the sizes appended per vertex in the constructor must change together with it.
    static constexpr u32 kStride = 28;
    static constexpr u32 kVertexCount = 4;

    // The order matters: the byte vectors are filled before the records take their data() and
    // size(), since a later insert could move the storage and leave a record with a stale pointer
    // and length.
    SampleMesh()
    {
        MeshTemplateRenderingData& mesh = *data;
        mesh.m_positionOffset = Vector(0.5f, 1.0f, -2.0f, 1.0f);
        mesh.m_positionScale = Vector(2.0f, 3.0f, 4.0f, 1.0f);
        mesh.m_secondOffset = Vector(0.25f, 0.0f, 0.0f, 1.0f);
        mesh.m_secondScale = Vector(1.0f, 1.5f, 1.0f, 1.0f);
        // Each offset is the sum of the sizes before it: 0, 12, 12 + 4 = 16, 16 + 4 = 20.
        VertexElement* elements = mesh.m_vertexDeclarationDesc.elements;
        elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
        elements[1] = VertexElement::Make(0, 12, d3d::kDeclUByte4, d3d::kUsageBlendIndices);
        elements[2] = VertexElement::Make(0, 16, d3d::kDeclUByte4N, d3d::kUsageBlendWeight);
        elements[3] = VertexElement::Make(0, 20, d3d::kDeclFloat2, d3d::kUsageTexCoord);
        mesh.m_vertexDeclarationDesc.stride0 = kStride;
        // Copied once the four elements and stride0 are set, so the instancing declaration repeats
        // stream 0 exactly. The next free slot, 4, then adds one element from stream 1, whose
        // stride is set apart in stride1.
        mesh.m_instancingDeclarationDesc = mesh.m_vertexDeclarationDesc;
        mesh.m_instancingDeclarationDesc.elements[4] =
            VertexElement::Make(1, 0, d3d::kDeclFloat4, d3d::kUsageTexCoord, 4);
        mesh.m_instancingDeclarationDesc.stride1 = 64;
        // The counts use different units: 6 is indices (two triangles), while 2 is whole lines
        // (four indices). The vertex count times the stride must equal the vertex bytes, 4 * 28 =
        // 112, or the load is refused.
        mesh.m_vertexCount = kVertexCount;
        mesh.m_triangleIndexCount = 6;
        mesh.m_lineCount = 2;
        mesh.m_boneCount = 2;
        mesh.m_drawnInGBufferPass = 0;
        mesh.m_drawnInForwardPass = 1;
        mesh.m_drawnInSolidNonDeferredPass = 1;
        mesh.m_contextFlag40 = 1;
        // A 7 here shows that the byte travels unchanged; a reader that reduced it to 0 or 1 would
        // fail the switch comparison in ExpectSameMeshData.
        mesh.m_reservedSwitch = 7;
        mesh.m_hasOutlines = 1;
        mesh.m_castsShadows = 0;
        mesh.m_litByLightProbes = 1;

        for (u32 v = 0; v < kVertexCount; ++v)
        {
            // The low bit of v gives x and the next bit y, so the four vertices are the corners of
            // a unit square, with z rising by 0.25: v = 3 gives (1, 1, 0.75).
            const float position[3] = {float(v & 1), float(v >> 1), 0.25f * float(v)};
            // Four bone indices, then four weights. Bones 0 and 1 lie within m_boneCount, and 200
            // + 55 = 255 makes the normalized weights add up to 1.
            const u8 blend[8] = {0, 1, 0, 0, 200, 55, 0, 0};
            const float uv[2] = {float(v & 1), float(v >> 1)};
            const u8* parts[] = {reinterpret_cast<const u8*>(position), blend,
                                 reinterpret_cast<const u8*>(uv)};
            // Same order as `parts`; the sum must stay kStride, or the vertices after the first
            // drift away from the declared offsets.
            const size_t sizes[] = {12, 8, 8};
            for (u32 p = 0; p < 3; ++p)
                vertices.insert(vertices.end(), parts[p], parts[p] + sizes[p]);
        }
        // Each index becomes two bytes, low byte first, so index 3 is stored as 3, 0. The constant
        // high byte holds only while indices stay below 256. Six indices make 12 bytes.
        for (u16 index : {0, 1, 2, 2, 1, 3})
        {
            triangles.push_back(static_cast<u8>(index));
            triangles.push_back(0);
        }
        // The lines run from 0 to 1 and from 1 to 3, stored in the same two-byte form: 8 bytes.
        for (u16 index : {0, 1, 1, 3})
        {
            lines.push_back(static_cast<u8>(index));
            lines.push_back(0);
        }
        // The records keep raw pointers into this object's vectors. The unique_ptr member `data`
        // makes SampleMesh non-copyable, so no copy can end up pointing into another object's
        // storage.
        vertexRecord = {100, 6, 8, 1, 0x152, vertices.data(), static_cast<u32>(vertices.size())};
        triangleRecord = {101, 7, 8, 1, 0, triangles.data(), static_cast<u32>(triangles.size())};
        lineRecord = {101, 7, 0, 1, 0, lines.data(), static_cast<u32>(lines.size())};

        MeshShaderPreset preset;
        preset.m_name.Set("Default");
        // Bit 2 goes with the outline index 2 given to the second material below.
        preset.m_outlineMask = 1u << 2;
        // The two materials split the index buffer: this one draws indices 0 to 2, the second 3 to
        // 5. A range past index 6 would make the load fail.
        MeshMaterial first = Material(0, 0, 1);
        first.m_flags = kMeshMaterialCategoryGBuffer | kMeshMaterialDrift;
        // One object serves for both entries; linearColor is set only for the second, so the first
        // carries the default.
        MeshMaterialTexture texture;
        texture.stage = 0;
        texture.samplerMode = 3;
        first.m_textures.Add(texture);
        texture.stage = 2;
        texture.samplerMode = 12;
        texture.linearColor = 1;
        first.m_textures.Add(texture);
        preset.m_materials.Add(first);
        MeshMaterial second = Material(1, 3, 1);
        second.m_flags = kMeshMaterialSkinned | kMeshMaterialColorVariation;
        second.m_outlineIndex = 2;
        second.m_framesAcross = 2;
        second.m_framesDown = 2;
        second.m_frameTime = 0.5f;
        preset.m_materials.Add(second);
        mesh.m_shaderPresets.Add(preset);
        // The same preset object is used again, so name, mask and material list must all be reset;
        // without Clear, "Blue" would also hold the two materials of "Default".
        preset.m_name.Set("Blue");
        preset.m_outlineMask = 0;
        preset.m_materials.Clear();
        // Draws all six indices, the same triangles that "Default" divides between two materials.
        // Tag 2 selects the third list of texture names.
        MeshMaterial blue = Material(2, 0, 2);
        blue.m_boneIndex = 1;
        blue.m_cullMode = 2;
        preset.m_materials.Add(blue);
        mesh.m_shaderPresets.Add(preset);
        // One list per tag. Only the material with tag 0 has textures, and its second name is
        // empty, which covers a texture entry that loads without a resource.
        texts.textureNames = {{"Textures/Crate.dds", ""}, {}, {}};

        MeshSkinningPreset skinning;
        skinning.m_name.Set("Rigid arm");
        // The 1 sits at index 1, the material that stays rigid.
        const u8 switches[] = {0, 1};
        skinning.m_switches.Append(switches, 2);
        mesh.m_skinningPresets.Add(skinning);
    }

    // A material whose every stored field differs from the defaults; `tag`
    // (pixel constant byte 0) names its texture list in `texts`.
    static MeshMaterial Material(u8 tag, u32 firstIndex, u32 triangleCount)
    {
        MeshMaterial material;
        // Byte i holds i * 7 + tag, cut to 8 bits: with tag 1, byte 2 is 15. As 7 is odd, the
        // values repeat only after 256 bytes, so a block read back shifted by a few bytes does not
        // match.
        for (u32 i = 0; i < MeshMaterial::kPixelBlockBytes; ++i)
            material.m_pixelConstants[i] = static_cast<u8>(i * 7 + tag);
        // StoredTexts looks up the texture list by this byte. The pattern already gives 0 * 7 +
        // tag, and the line keeps the key right should the pattern change.
        material.m_pixelConstants[0] = tag;
        // x tells the rows apart and w the materials, so a swapped row or material shows in the
        // comparison.
        for (u32 i = 0; i < MeshMaterial::kVertexBlockVectors; ++i)
            material.m_vertexConstants[i] = Vector(float(i), 0.5f, -1.0f, float(tag));
        material.m_shaderName.Set("MeshSolid");
        // Only tag 0 has options, so both a filled and an empty text pass through the block.
        material.m_shaderOptions.Set(tag == 0 ? "SPECULAR SHADOWMAP" : "");
        material.m_blendMode = 3;
        material.m_cullMode = 1;
        material.m_depthBias = -0.002f;
        material.m_depthWriteMode = 2;
        material.m_depthRead = 0;
        material.m_firstIndex = firstIndex;
        material.m_triangleCount = triangleCount;
        material.m_reserved[0] = 0x1234;
        material.m_reserved[1] = 0xBEEF;
        material.m_firstScalar = 0.75f;
        material.m_secondScalar = 3.0f;
        material.m_exponentTerms[2] = 16.0f;
        material.m_boneIndex = kMeshMaterialNoBone;
        material.m_materialValue = 0xA5A5u + tag;
        material.m_mappingScale = Vector(2.0f, 0.5f, 1.0f, 1.0f);
        material.m_mappingOffset = Vector(0.25f, 0.125f, 0.0f, 0.0f);
        material.m_mappingDrift = Vector(0.1f, -0.2f, 0.0f, 0.0f);
        material.m_randomColor = Vector(0.9f, 0.1f, 0.2f, 1.0f);
        return material;
    }

    // The buffer contents come from the records' system memory, so no device buffer is needed. A
    // failed write is reported without ending the test, and the bytes written so far are returned.
    std::vector<u8> Write(u32 modeFlags) const
    {
        Dynarray<u8> out;
        EXPECT_TRUE(
            WriteMeshDataBlock(out, *data, vertexRecord, triangleRecord, lineRecord, texts, modeFlags));
        return std::vector<u8>(out.begin(), out.end());
    }

    // The initializer runs before the constructor's body, which already dereferences the mesh.
    MeshDataPtr data = NewMeshData();
    std::vector<u8> vertices;
    std::vector<u8> triangles;
    std::vector<u8> lines;
    MeshBufferRecord vertexRecord;
    MeshBufferRecord triangleRecord;
    MeshBufferRecord lineRecord;
    StoredTexts texts;
};

// Reads `bytes` as one block; `consumed` (may be null) receives the bytes
// the reader took.
inline bool ReadBlock(MeshTemplateRenderingData& data, const std::vector<u8>& bytes, u32 version,
                      const char* templateName = "Crate", u32* consumed = nullptr)
{
    // An empty vector is passed as null with size 0, the form in which a block cut down to nothing
    // reaches the reader.
    SolidReader reader(bytes.empty() ? nullptr : bytes.data(), static_cast<u32>(bytes.size()), 0);
    const bool read = data.LoadBinary(reader, version, templateName);
    // The position is taken after a failed load too, so a caller can check how far the reader went
    // before it gave up.
    if (consumed != nullptr)
        *consumed = reader.GetPosition();
    return read;
}

// Shader texts are compared with `shaderTexts`: a block written from a live
// material holds the texts rebuilt from its loaded shaders instead.
inline void ExpectSameMaterial(const MeshMaterial& expected, const MeshMaterial& actual, bool shaderTexts)
{
    EXPECT_EQ(
        std::memcmp(expected.m_pixelConstants, actual.m_pixelConstants, sizeof(actual.m_pixelConstants)), 0);
    for (u32 i = 0; i < MeshMaterial::kVertexBlockVectors; ++i)
        EXPECT_EQ(expected.m_vertexConstants[i], actual.m_vertexConstants[i]) << i;
    // ASSERT leaves only this function: it guards the indexing below, and the caller goes on with
    // the next material.
    ASSERT_EQ(expected.m_textures.Size(), actual.m_textures.Size());
    for (i32 i = 0; i < actual.m_textures.Size(); ++i)
    {
        EXPECT_EQ(expected.m_textures[i].stage, actual.m_textures[i].stage) << i;
        EXPECT_EQ(expected.m_textures[i].samplerMode, actual.m_textures[i].samplerMode) << i;
        EXPECT_EQ(expected.m_textures[i].linearColor, actual.m_textures[i].linearColor) << i;
    }
    if (shaderTexts)
    {
        EXPECT_STREQ(expected.m_shaderName.c_str(), actual.m_shaderName.c_str());
        EXPECT_STREQ(expected.m_shaderOptions.c_str(), actual.m_shaderOptions.c_str());
    }
    EXPECT_EQ(expected.m_blendMode, actual.m_blendMode);
    EXPECT_EQ(expected.m_cullMode, actual.m_cullMode);
    // Floats are compared exactly, here and below: a value such as -0.002f is already rounded in
    // the source, and storing and loading must not change its bits.
    EXPECT_EQ(expected.m_depthBias, actual.m_depthBias);
    EXPECT_EQ(expected.m_depthWriteMode, actual.m_depthWriteMode);
    EXPECT_EQ(expected.m_depthRead, actual.m_depthRead);
    // The frame animation bit is left out on both sides: the sample sets 2 by 2 frames without
    // setting it, so a difference in that bit alone does not count.
    EXPECT_EQ(expected.m_flags & ~kMeshMaterialFrameAnimation, actual.m_flags & ~kMeshMaterialFrameAnimation);
    EXPECT_EQ(expected.m_firstIndex, actual.m_firstIndex);
    EXPECT_EQ(expected.m_triangleCount, actual.m_triangleCount);
    EXPECT_EQ(expected.m_reserved[0], actual.m_reserved[0]);
    EXPECT_EQ(expected.m_reserved[1], actual.m_reserved[1]);
    EXPECT_EQ(expected.m_firstScalar, actual.m_firstScalar);
    EXPECT_EQ(expected.m_secondScalar, actual.m_secondScalar);
    EXPECT_EQ(expected.m_exponentTerms[2], actual.m_exponentTerms[2]);
    EXPECT_EQ(expected.m_outlineIndex, actual.m_outlineIndex);
    EXPECT_EQ(expected.m_boneIndex, actual.m_boneIndex);
    EXPECT_EQ(expected.m_materialValue, actual.m_materialValue);
    EXPECT_EQ(expected.m_mappingScale, actual.m_mappingScale);
    EXPECT_EQ(expected.m_mappingOffset, actual.m_mappingOffset);
    EXPECT_EQ(expected.m_mappingDrift, actual.m_mappingDrift);
    EXPECT_EQ(expected.m_framesAcross, actual.m_framesAcross);
    EXPECT_EQ(expected.m_framesDown, actual.m_framesDown);
    EXPECT_EQ(expected.m_frameTime, actual.m_frameTime);
    EXPECT_EQ(expected.m_randomColor, actual.m_randomColor);
}

// Every field a block carries.
inline void ExpectSameMeshData(const MeshTemplateRenderingData& expected,
                               const MeshTemplateRenderingData& actual, bool shaderTexts = true)
{
    EXPECT_EQ(expected.m_positionOffset, actual.m_positionOffset);
    EXPECT_EQ(expected.m_positionScale, actual.m_positionScale);
    EXPECT_EQ(expected.m_secondOffset, actual.m_secondOffset);
    EXPECT_EQ(expected.m_secondScale, actual.m_secondScale);
    EXPECT_EQ(
        VertexDeclarationDesc::Compare(expected.m_vertexDeclarationDesc, actual.m_vertexDeclarationDesc), 0);
    EXPECT_EQ(VertexDeclarationDesc::Compare(expected.m_instancingDeclarationDesc,
                                             actual.m_instancingDeclarationDesc),
              0);
    EXPECT_EQ(expected.m_vertexCount, actual.m_vertexCount);
    EXPECT_EQ(expected.m_triangleIndexCount, actual.m_triangleIndexCount);
    EXPECT_EQ(expected.m_lineCount, actual.m_lineCount);
    EXPECT_EQ(expected.m_boneCount, actual.m_boneCount);
    // Both arrays must list the switches in the same order, since memcmp pairs them by position. A
    // mismatch is reported once for all eight.
    const u8 expectedSwitches[] = {
        expected.m_drawnInGBufferPass, expected.m_drawnInForwardPass, expected.m_drawnInSolidNonDeferredPass,
        expected.m_contextFlag40,      expected.m_reservedSwitch,     expected.m_hasOutlines,
        expected.m_castsShadows,       expected.m_litByLightProbes};
    const u8 actualSwitches[] = {
        actual.m_drawnInGBufferPass, actual.m_drawnInForwardPass, actual.m_drawnInSolidNonDeferredPass,
        actual.m_contextFlag40,      actual.m_reservedSwitch,     actual.m_hasOutlines,
        actual.m_castsShadows,       actual.m_litByLightProbes};
    EXPECT_EQ(std::memcmp(expectedSwitches, actualSwitches, sizeof(actualSwitches)), 0);
    // Equal sizes are required before the loop, which indexes both lists with the actual mesh's
    // count.
    ASSERT_EQ(expected.m_shaderPresets.Size(), actual.m_shaderPresets.Size());
    for (i32 p = 0; p < actual.m_shaderPresets.Size(); ++p)
    {
        const MeshShaderPreset& want = expected.m_shaderPresets[p];
        const MeshShaderPreset& got = actual.m_shaderPresets[p];
        EXPECT_EQ(want.m_name, got.m_name);
        EXPECT_EQ(want.m_outlineMask, got.m_outlineMask);
        ASSERT_EQ(want.m_materials.Size(), got.m_materials.Size());
        for (i32 m = 0; m < got.m_materials.Size(); ++m)
        {
            SCOPED_TRACE(testing::Message() << "preset " << p << " material " << m);
            ExpectSameMaterial(want.m_materials[m], got.m_materials[m], shaderTexts);
        }
    }
    ASSERT_EQ(expected.m_skinningPresets.Size(), actual.m_skinningPresets.Size());
    for (i32 p = 0; p < actual.m_skinningPresets.Size(); ++p)
    {
        const MeshSkinningPreset& want = expected.m_skinningPresets[p];
        const MeshSkinningPreset& got = actual.m_skinningPresets[p];
        EXPECT_EQ(want.m_name, got.m_name);
        ASSERT_EQ(want.m_switches.Size(), got.m_switches.Size());
        // Reading both sides with one length is valid because the sizes were just asserted equal.
        EXPECT_EQ(std::memcmp(want.m_switches.Data, got.m_switches.Data, size_t(got.m_switches.Size())), 0);
    }
}
} // namespace meshblocktest
