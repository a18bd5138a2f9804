// A block that breaks its bounds fails the load with an error naming the
// template, and nothing is read past it; too many bones load unskinned.
#include "MeshBlockTestKit.h"
#include "OldMeshBlock.h"

#include "support/LogCapture.h"

#include <functional>

namespace meshblocktest
{
namespace
{
// Each case alters a single field of the default block before it is built, so the logged text can
// be tied to that one bound.
TEST(MeshDataBlockBounds, ABlockBreakingItsBoundsFailsNamingTheTemplate)
{
    // One byte over the longest accepted text of 259. The lambdas capture it by reference, so it
    // is declared before the table and outlives it.
    const std::string longName(260, 'x');
    const struct
    {
        const char* what;
        // A plain function pointer would not do, as some of the lambdas capture longName.
        std::function<void(OldMeshBlock&)> change;
        // Part of the expected message. The end of an index range is exclusive: first index 4 plus
        // 3 gives 7, beyond 6. For 0x80000000 triangles it is 1 + 3 * 2147483648 = 6442450945; in
        // 32 bits the product would wrap to 2147483648, so the text also proves that the sum is
        // made in a wider type.
        const char* logged;
    } cases[] = {
        {"16 declaration elements", [](OldMeshBlock& b) { b.declarationCount = 16; },
         "a declaration of 16 elements (at most 15)"},
        {"a texture name of 260 bytes", [&](OldMeshBlock& b) { b.textureName = longName; },
         "a texture name of 260 bytes (at most 259)"},
        {"a shader name of 260 bytes", [&](OldMeshBlock& b) { b.shaderName = longName; },
         "a shader name of 260 bytes"},
        {"shader options of 260 bytes", [&](OldMeshBlock& b) { b.shaderOptions = longName; },
         "shader options of 260 bytes (at most 259)"},
        {"vertex data short of count x stride", [](OldMeshBlock& b) { b.vertexDataBytes = 36; },
         "36 bytes of vertex data for 4 vertices of 12 bytes"},
        {"vertex data beyond count x stride", [](OldMeshBlock& b) { b.vertexCount = 3; },
         "48 bytes of vertex data for 3 vertices of 12 bytes"},
        {"a material range beyond the indices", [](OldMeshBlock& b) { b.firstIndex = 4; },
         "material 0 of shader preset 0 draws indices 4 to 7 of 6"},
        {"a triangle count beyond the indices", [](OldMeshBlock& b) { b.triangleCount = 0x80000000u; },
         "draws indices 1 to 6442450945 of 6"},
        {"a line count beyond the line indices", [](OldMeshBlock& b) { b.lineCount = 1; },
         "1 lines beyond the 0 bytes of line indices"},
        {"a preset count beyond the bytes left", [](OldMeshBlock& b) { b.presetCount = 0x10000000; },
         "268435456 shader presets cannot fit"},
        {"a texture count beyond the bytes left", [](OldMeshBlock& b) { b.textureCount = 1000; },
         "1000 textures cannot fit"},
        {"skinning switches beyond the bytes left", [](OldMeshBlock& b) { b.skinningSwitchCount = 3; },
         "3 skinning switches cannot fit in the 2 bytes left"},
        {"a buffer size beyond the bytes left", [](OldMeshBlock& b) { b.vertexSizeField = 0x7FFFFFF0; },
         "2147483632 bytes of buffer data beyond"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OldMeshBlock block;
        block.version = kMeshDataVersion;
        c.change(block);
        const std::vector<u8> bytes = block.Build();
        // Created anew for each case and before the load, so the count below covers this load
        // alone.
        LogCapture log;
        MeshDataPtr data = NewMeshData();
        u32 consumed = 0;
        EXPECT_FALSE(ReadBlock(*data, bytes, kMeshDataVersion, "Crate", &consumed));
        EXPECT_LE(consumed, bytes.size());
        // Exactly one message: a damaged block is reported once, not again by each level that
        // passes the failure on.
        EXPECT_EQ(log.Count("Mesh data of Crate is damaged"), 1) << log.All();
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_FALSE(data->IsReady());
    }
}

// The cuts run from 0 bytes to one byte short of the whole, for the current version and two older
// ones. The texture name is filled in so that cuts also fall inside a text.
TEST(MeshDataBlockBounds, EveryCutOfAValidBlockFailsWithoutReadingPastIt)
{
    for (u32 version : {kMeshDataVersion, 40u, 8u})
    {
        OldMeshBlock block;
        block.version = version;
        block.textureName = "Bark.dds";
        const std::vector<u8> whole = block.Build();
        for (size_t size = 0; size < whole.size(); ++size)
        {
            // A copy of exactly the cut, so a read past it would be caught.
            const std::vector<u8> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            LogCapture log;
            MeshDataPtr data = NewMeshData();
            u32 consumed = 0;
            // ASSERT stops at the first wrong cut, and its message gives the version and size
            // needed to repeat it.
            ASSERT_FALSE(ReadBlock(*data, cut, version, "Crate", &consumed)) << version << " cut at " << size;
            ASSERT_LE(consumed, size);
            ASSERT_EQ(log.Count("Mesh data of Crate is damaged"), 1) << log.All();
        }
    }
}

// 64 is the last count kept. With 65 the load still succeeds, but the mesh gets 0 bones and the
// log says why, unlike the broken bounds above, which fail the load.
TEST(MeshDataBlockBounds, MoreBonesThanTheShadersSkinLoadUnskinned)
{
    for (u32 bones : {64u, 65u})
    {
        OldMeshBlock block;
        block.version = kMeshDataVersion;
        block.boneCount = bones;
        LogCapture log;
        MeshDataPtr data = NewMeshData();
        ASSERT_TRUE(ReadBlock(*data, block.Build(), kMeshDataVersion));
        EXPECT_EQ(data->m_boneCount, bones == 64 ? 64u : 0u);
        EXPECT_EQ(log.Contains("Mesh data of Crate has 65 bones, more than the 64 the shaders skin"),
                  bones == 65)
            << log.All();
    }
}

// Version 58 stores the start of a material as a triangle, not an index. 0x60000000 is triangle
// 1610612736, and three times that is 4831838208, past the 32-bit range; wrapped, it would be
// 536870912, so the value has to be refused before it is converted.
TEST(MeshDataBlockBounds, AnOldFirstTriangleBeyondAnyIndexFails)
{
    OldMeshBlock block;
    block.version = 58;
    block.firstIndex = 0x60000000;
    LogCapture log;
    MeshDataPtr data = NewMeshData();
    EXPECT_FALSE(ReadBlock(*data, block.Build(), 58));
    EXPECT_TRUE(log.Contains("first triangle 1610612736 beyond any index data")) << log.All();
}
} // namespace
} // namespace meshblocktest
