// The reader's version gates: a small block written at every data version
// is read whole, each field taking the stored value from its first version
// on and its default before; constant blocks of other lengths; texture
// records and the resources they ask for.
#include "MeshBlockTestKit.h"
#include "OldMeshBlock.h"

#include "filesystem/reader/PhysicalFileReader.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"

namespace meshblocktest
{
namespace
{
// Both values are worked out before the call, so nested calls give a three-way choice: Since(v,
// 34, a, Since(v, 22, b, c)) is c up to version 21, b from 22 to 33 and a from 34 on. Both must
// have one type, which Since<u8> names where the literals would be ints.
template <typename T> T Since(u32 version, u32 firstVersion, T stored, T absent)
{
    return version >= firstVersion ? stored : absent;
}

TEST(MeshDataBlockVersions, EveryVersionReadsWholeWithItsGatesAndDefaults)
{
    // Runs up to and including the current version, so raising kMeshDataVersion brings the new
    // version under test by itself.
    for (u32 v = 1; v <= kMeshDataVersion; ++v)
    {
        SCOPED_TRACE(testing::Message() << "version " << v);
        OldMeshBlock block;
        block.version = v;
        const std::vector<u8> bytes = block.Build();
        LogCapture log;
        MeshDataPtr data = NewMeshData();
        u32 consumed = 0;
        // A failed read ends the whole test, not just this version, because the checks below index
        // into arrays that the reader fills.
        ASSERT_TRUE(ReadBlock(*data, bytes, v, "Crate", &consumed)) << log.All();
        // A gate that opens one version early or late shifts the fields after it, so the byte
        // count catches a field read or skipped wrongly even where its value is not checked.
        EXPECT_EQ(consumed, bytes.size());
        // Compared as a bool, so the warning must also be absent in versions 1, 2 and 10 onwards.
        EXPECT_EQ(log.Contains("Collision info for Crate outdated. Please use mesh editor to refresh it"),
                  v >= 3 && v <= 9);

        EXPECT_EQ(data->m_positionOffset, Since(v, 25, Vector(0.5f, 0, 0, 1), Vector(0, 0, 0, 1)));
        EXPECT_EQ(data->m_secondScale, Since(v, 44, Vector(1, 1, 3, 1), Vector(1, 1, 1, 1)));
        EXPECT_EQ(data->m_instancingDeclarationDesc.elements[0].type, Since<u8>(v, 23, 2, 17));
        EXPECT_EQ(data->m_instancingDeclarationDesc.stride0, 12u);
        EXPECT_EQ(data->m_instancingDeclarationDesc.stride1, 64u);
        EXPECT_EQ(data->m_vertexCount, 4u);
        EXPECT_EQ(data->m_boneCount, Since(v, 6, 3u, 0u));
        // Guards the read of index 5, the last of the six.
        ASSERT_EQ(data->m_collisionIndexCount, 6u);
        EXPECT_EQ(data->m_collisionIndices[5], 1u);
        // The collision copy is built from version 10 on.
        EXPECT_EQ(data->m_collisionVertices != nullptr, v >= 10);
        EXPECT_EQ(data->m_collisionVertexStride, Since(v, 10, 12u, 0u));

        // The two arrays pair up by position, so a new switch goes into both at the same place and
        // raises the loop's count of 8. Stored values differ from the defaults, or a wrong gate
        // would go unseen; the 5 also shows that a byte is kept as stored, not reduced to 0 or 1.
        const u8 switches[] = {
            data->m_drawnInGBufferPass, data->m_drawnInForwardPass, data->m_drawnInSolidNonDeferredPass,
            data->m_contextFlag40,      data->m_reservedSwitch,     data->m_hasOutlines,
            data->m_castsShadows,       data->m_litByLightProbes};
        const u8 expected[] = {Since<u8>(v, 20, 0, 1), Since<u8>(v, 20, 1, 0), Since<u8>(v, 27, 1, 0),
                               Since<u8>(v, 49, 1, 0), Since<u8>(v, 31, 5, 0), Since<u8>(v, 22, 1, 0),
                               Since<u8>(v, 24, 0, 1), Since<u8>(v, 48, 1, 0)};
        for (u32 i = 0; i < 8; ++i)
            EXPECT_EQ(switches[i], expected[i]) << "switch " << i;
        EXPECT_EQ(data->m_skinningPresets.Size(), Since(v, 61, 1, 0));

        ASSERT_EQ(data->m_shaderPresets.Size(), Since(v, 11, 1, 0));
        // There is no preset to look into before version 11, so the rest is left out for those
        // versions.
        if (v < 11)
            continue;
        const MeshShaderPreset& preset = data->m_shaderPresets[0];
        // Version 11 has a preset but no stored name yet, so its name is empty.
        EXPECT_STREQ(preset.m_name.c_str(), Since(v, 12, "Default", ""));
        // Before version 34 the mask is made from the outline indices.
        EXPECT_EQ(preset.m_outlineMask, Since(v, 34, 0x40u, Since(v, 22, 1u << 3, 0u)));
        ASSERT_EQ(preset.m_materials.Size(), 1);
        const MeshMaterial& material = preset.m_materials[0];
        EXPECT_STREQ(material.m_shaderName.c_str(), Since(v, 5, "MeshGlass", "MeshSolid"));
        EXPECT_STREQ(material.m_shaderOptions.c_str(), Since(v, 5, "REFRACTION SPECULAR", ""));
        ASSERT_EQ(material.m_textures.Size(), Since(v, 14, 1, 0));
        // The texture array is empty before version 14, so its first element may be read only from
        // there on.
        if (v >= 14)
        {
            EXPECT_EQ(material.m_textures[0].stage, 5u);
            EXPECT_EQ(material.m_textures[0].linearColor, Since<u8>(v, 55, 1, 0));
            EXPECT_EQ(material.m_textures[0].samplerMode, 9u);
            EXPECT_EQ(material.m_textures[0].texture, nullptr) << "empty name";
        }
        EXPECT_EQ(material.m_pixelConstants[1], Since<u8>(v, 57, OldMeshBlock::PixelConstantByte(1), 0));
        EXPECT_EQ(material.m_blendMode, Since<u8>(v, 18, 3, 0));
        EXPECT_EQ(material.m_cullMode, Since<u8>(v, 56, 1, 0));
        EXPECT_EQ(material.m_depthBias, Since(v, 19, -0.5f, 0.0f));
        EXPECT_EQ(material.m_depthWriteMode, Since(v, 37, 2u, 0u));
        EXPECT_EQ(material.m_depthRead, Since(v, 38, 0u, 1u));
        // The frame-animation bit is masked out, so the check covers the other bits only.
        EXPECT_EQ(material.m_flags & ~kMeshMaterialFrameAnimation, Since(v, 17, 0x80001u, 0u));
        // Up to version 58 the first index is stored as a triangle number.
        EXPECT_EQ(material.m_firstIndex, Since(v, 59, 1u, 3u));
        EXPECT_EQ(material.m_triangleCount, 1u);
        EXPECT_EQ(material.m_reserved[1], Since<u16>(v, 37, 0x2222, 0));
        EXPECT_EQ(material.m_firstScalar, Since(v, 41, 0.75f, 2.0f));
        EXPECT_EQ(material.m_secondScalar, Since(v, 41, 4.0f, 1.0f));
        EXPECT_EQ(material.m_exponentTerms[2], Since(v, 45, 8.0f, 64.0f));
        // The first term is worked out from the third as term * 1.4426950 + 1.1180886: a stored 8
        // gives about 12.66, and the default 64 gives 93.450569. The second term is the first one
        // negated, which is exact and so compared without tolerance.
        EXPECT_FLOAT_EQ(material.m_exponentTerms[0],
                        Since(v, 45, 8.0f * 1.4426950f + 1.1180886f, 93.450569f));
        EXPECT_EQ(material.m_exponentTerms[1], -material.m_exponentTerms[0]);
        // This index 3 also gives the preset's mask of 1 << 3 = 8 in versions 22 to 33; from 34 on
        // the mask is a stored value of its own, 0x40.
        EXPECT_EQ(material.m_outlineIndex, Since<u8>(v, 22, 3, 0));
        // The default is 255 rather than 0, since 0 could be mistaken for a bone's index.
        EXPECT_EQ(material.m_boneIndex, Since<u8>(v, 30, 7, 255));
        EXPECT_EQ(material.m_materialValue, Since(v, 29, 99u, 0u));
        EXPECT_EQ(material.m_mappingScale, Since(v, 21, Vector(2, 2, 1, 1), Vector(1, 1, 1, 1)));
        EXPECT_EQ(material.m_mappingDrift, Since(v, 21, Vector(0.125f, 0, 0, 0), Vector()));
        EXPECT_EQ(material.m_framesDown, Since<u8>(v, 53, 3, 1));
        EXPECT_EQ(material.m_frameTime, Since(v, 53, 0.25f, 1.0f));
        EXPECT_EQ(material.m_randomColor, Since(v, 60, Vector(0.1f, 0.2f, 0.3f, 1.0f), Vector()));
    }
}

TEST(MeshDataBlockVersions, ConstantBlocksFillTheirSlotsAndSkipTheRest)
{
    // The vertex slot checked below has 48 bytes: 48 fill it, 64 leave 16 to skip, 16 leave its
    // last 32 bytes zero, and 0 leaves it all zero.
    const struct
    {
        u32 pixelBytes;
        u32 vertexBytes;
    } cases[] = {{176, 48}, {200, 64}, {100, 16}, {0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pixelBytes << " and " << c.vertexBytes << " bytes");
        OldMeshBlock block;
        block.version = kMeshDataVersion;
        block.pixelConstantBytes = c.pixelBytes;
        block.vertexConstantBytes = c.vertexBytes;
        const std::vector<u8> bytes = block.Build();
        MeshDataPtr data = NewMeshData();
        u32 consumed = 0;
        ASSERT_TRUE(ReadBlock(*data, bytes, kMeshDataVersion, "Crate", &consumed));
        // Bytes beyond a slot must still be consumed, or the fields after the constants would be
        // read from the wrong place.
        EXPECT_EQ(consumed, bytes.size());
        const MeshMaterial& material = data->m_shaderPresets[0].m_materials[0];
        for (u32 i = 0; i < MeshMaterial::kPixelBlockBytes; ++i)
            ASSERT_EQ(material.m_pixelConstants[i], i < c.pixelBytes ? OldMeshBlock::PixelConstantByte(i) : 0)
                << i;
        const u8* vertexBlock = reinterpret_cast<const u8*>(material.m_vertexConstants);
        // The sample's bytes count up from 0x80, so a shifted copy shows at once; the last, 0x80 +
        // 47 = 0xAF, still fits a byte.
        for (u32 i = 0; i < 48; ++i)
            ASSERT_EQ(vertexBlock[i], i < c.vertexBytes ? 0x80 + i : 0) << i;
    }
}

// Texture records resolve their names in the texture pool: the colour-space
// flags unless the record says linear, nothing for an empty name.
TEST(MeshDataBlockVersions, TextureRecordsAskForTheirResources)
{
    // The file reader is started before the resource manager and stopped after it has closed.
    PhysicalFileReader::Get().Start();
    ASSERT_TRUE(ResourceManager::Get().Init(false));
    const struct
    {
        const char* name;
        u8 linear;
        bool resource;
        // The flags are compared under the mask 20, which is the bits 16 and 4: a colour texture
        // must have both, a linear one neither. For the empty name they are not looked at.
        u32 flags;
    } cases[] = {{"", 0, false, 0}, {"Meshes/Bark.dds", 0, true, 20}, {"Meshes/Normals.dds", 1, true, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OldMeshBlock block;
        block.version = kMeshDataVersion;
        block.textureName = c.name;
        block.linearColor = c.linear;
        // Declared inside the loop, so the pointer is gone after each case and before the manager
        // closes.
        MeshDataPtr data = NewMeshData();
        LogCapture log;
        ASSERT_TRUE(ReadBlock(*data, block.Build(), kMeshDataVersion));
        const MeshMaterialTexture& texture = data->m_shaderPresets[0].m_materials[0].m_textures[0];
        EXPECT_EQ(texture.stage, 5u);
        EXPECT_EQ(texture.samplerMode, 9u);
        // Stops here on a mismatch, as the checks below go through the pointer.
        ASSERT_EQ(texture.texture != nullptr, c.resource);
        if (c.resource)
        {
            EXPECT_STREQ(texture.texture->GetName(), c.name);
            EXPECT_EQ(texture.texture->GetFlags() & 20u, c.flags);
            // Only asks that loading has been set off, so the test need not wait for it to finish.
            EXPECT_NE(texture.texture->GetLoadState(), kResourceNotLoaded) << "loaded at once";
        }
    }
    ResourceManager::Get().Close();
    PhysicalFileReader::Get().Stop();
}
} // namespace
} // namespace meshblocktest
