// The binary mesh block after the template's reflected data: per level the
// mesh-data and hierarchy flags (with the hierarchy), then four values that
// are never byte-swapped.
#include "MeshTemplateTestKit.h"

#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"

#include <cstring>

namespace meshtemplatetest
{
namespace
{
const u32 kBlockValues[4] = {1, 2, 0x01020304, 0xDEADBEEF};

std::vector<u8> SavedBlock(MeshTemplate& mesh, u32 mode)
{
    Dynarray<u8> record;
    EXPECT_TRUE(mesh.SaveBinaryExtra(record, mode));
    return std::vector<u8>(record.begin(), record.end());
}

bool LoadBlock(MeshTemplate& mesh, const std::vector<u8>& bytes)
{
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), kModeNoReferenceBatch);
    return mesh.LoadBinaryExtra(reader, kBinaryTemplateVersion);
}

// Levels 0 and 2 carry skeletons, the four values are set.
std::unique_ptr<MeshTemplate> SkeletonsOnLevelsZeroAndTwo()
{
    auto mesh = std::make_unique<MeshTemplate>();
    mesh->SetHierarchy(0, MakeSkeleton(0.25f));
    mesh->SetHierarchy(2, MakeSkeleton(0.75f));
    for (i32 i = 0; i < MeshTemplate::kMeshBlockValueCount; ++i)
        mesh->SetMeshBlockValue(i, kBlockValues[i]);
    return mesh;
}

TEST(MeshTemplateBlock, RoundTripsSkeletonsAndValuesAndMakesLevelZeroCurrent)
{
    std::unique_ptr<MeshTemplate> source = SkeletonsOnLevelsZeroAndTwo();
    const std::vector<u8> bytes = SavedBlock(*source, 0);

    MeshTemplate loaded;
    loaded.GetFakeShadow().m_enabled = true;
    loaded.SetHeadBone(1, NameString("Head"));
    ASSERT_TRUE(LoadBlock(loaded, bytes));
    for (i32 level = 0; level < MeshTemplate::kDetailLevelCount; ++level)
    {
        EXPECT_EQ(loaded.GetMeshData(level), nullptr) << level;
        EXPECT_EQ(loaded.GetHierarchy(level) != nullptr, level == 0 || level == 2) << level;
    }
    EXPECT_EQ(loaded.GetCurrentHierarchy(), loaded.GetHierarchy(0));
    ASSERT_EQ(loaded.GetHierarchy(2)->GetBoneCount(), 3u);
    Matrix head;
    ASSERT_TRUE(loaded.GetHierarchy(2)->GetBindGlobalMatrix(2, head));
    EXPECT_EQ(head.rows[3], Vector(0.0f, 2.25f, 0.0f, 1.0f));
    for (i32 i = 0; i < MeshTemplate::kMeshBlockValueCount; ++i)
        EXPECT_EQ(loaded.GetMeshBlockValue(i), kBlockValues[i]) << i;
    // The heads are computed from the level-0 skeleton just read.
    EXPECT_EQ(loaded.GetFakeShadow().m_headBPosition, Vector(0.0f, 1.75f, 0.0f, 1.0f));
    EXPECT_EQ(loaded.GetFakeShadow().m_headBPaletteIndex, 1);

    // Written again, the block is the same bytes.
    EXPECT_EQ(SavedBlock(loaded, 0), bytes);
}

TEST(MeshTemplateBlock, FlagsAndValuesKeepTheirBytesWhenTheWriterSwaps)
{
    std::unique_ptr<MeshTemplate> mesh = SkeletonsOnLevelsZeroAndTwo();
    const std::vector<u8> plain = SavedBlock(*mesh, 0);
    const std::vector<u8> swapped = SavedBlock(*mesh, kModeByteSwap);
    ASSERT_EQ(swapped.size(), plain.size());
    EXPECT_NE(swapped, plain) << "the skeletons are written swapped";
    // Level 0 opens with its two flags; the values close the block as they lie
    // in memory.
    ASSERT_GE(swapped.size(), 18u);
    EXPECT_EQ(swapped[0], 0);
    EXPECT_EQ(swapped[1], 1);
    EXPECT_EQ(std::memcmp(swapped.data() + swapped.size() - 16, kBlockValues, 16), 0);
    EXPECT_EQ(std::memcmp(plain.data() + plain.size() - 16, kBlockValues, 16), 0);
}

TEST(MeshTemplateBlock, AFullRecordCarriesPropertiesAndBlock)
{
    std::unique_ptr<MeshTemplate> source = SkeletonsOnLevelsZeroAndTwo();
    ASSERT_TRUE(source->SetPropertyFromString("LOS mask", "6"));
    Dynarray<u8> record;
    ASSERT_TRUE(source->WriteBinaryRecord(record));

    MeshTemplate loaded;
    ASSERT_TRUE(loaded.ReadBinaryRecord(record.Data, static_cast<u32>(record.Size())));
    EXPECT_EQ(loaded.GetLOSMask(), 6u);
    EXPECT_NE(loaded.GetHierarchy(2), nullptr);
    EXPECT_EQ(loaded.GetMeshBlockValue(3), kBlockValues[3]);
}

TEST(MeshTemplateBlock, DamagedBlocksFailTheLoadLoggedAndLeaveNoLevels)
{
    const std::vector<u8> good = SavedBlock(*SkeletonsOnLevelsZeroAndTwo(), 0);
    struct Case
    {
        const char* what;
        std::vector<u8> bytes;
        const char* logged;
    };
    std::vector<u8> meshData = good;
    meshData[0] = 1;
    std::vector<u8> badMeshFlag = good;
    badMeshFlag[0] = 2;
    std::vector<u8> badFlag = good;
    badFlag[1] = 2;
    std::vector<u8> badSkeleton = {0, 1, 0xFF, 0xFF, 0xFF, 0x7F};
    std::vector<u8> truncated(good.begin(), good.end() - 1);
    const Case cases[] = {
        {"damaged mesh data on level 0", meshData, "Mesh data of  is damaged"},
        {"a mesh data flag of 2", badMeshFlag, "mesh data flag 2"},
        {"a hierarchy flag of 2", badFlag, "hierarchy flag 2"},
        {"a damaged skeleton", badSkeleton, "hierarchy of level 0 is damaged"},
        {"a block cut short", truncated, "mesh block is cut short"},
        {"no block at all", {}, "mesh block is cut short"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        MeshTemplate mesh;
        mesh.SetHierarchy(1, MakeSkeleton());
        EXPECT_FALSE(LoadBlock(mesh, c.bytes)) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << ": " << log.All();
        for (i32 level = 0; level < MeshTemplate::kDetailLevelCount; ++level)
            EXPECT_EQ(mesh.GetHierarchy(level), nullptr) << c.what << " level " << level;
        EXPECT_EQ(mesh.GetCurrentHierarchy(), nullptr) << c.what;
    }
}

TEST(MeshTemplateBlock, MeshDataLevelsAreWrittenAndReadWithTheBlock)
{
    std::unique_ptr<MeshTemplate> source = SkeletonsOnLevelsZeroAndTwo();
    source->SetMeshData(0, MakeMeshData());
    MeshTemplateRenderingData* level1 = MakeMeshData();
    level1->m_shaderPresets[0].m_name.Set("Near");
    level1->m_castsShadows = 1;
    source->SetMeshData(1, level1);
    const std::vector<u8> bytes = SavedBlock(*source, 0);

    MeshTemplate loaded;
    ASSERT_TRUE(LoadBlock(loaded, bytes));
    EXPECT_EQ(loaded.GetCurrentMeshData(), loaded.GetMeshData(0));
    ASSERT_NE(loaded.GetMeshData(1), nullptr);
    EXPECT_EQ(loaded.GetMeshData(2), nullptr);
    EXPECT_NE(loaded.GetHierarchy(2), nullptr);
    EXPECT_EQ(loaded.FindShaderPreset(NameString("Blue")), 1);
    EXPECT_EQ(loaded.FindSkinningPreset(NameString("Skin")), 0);
    EXPECT_STREQ(loaded.GetMeshData(1)->m_shaderPresets[0].m_name.c_str(), "Near");
    EXPECT_EQ(loaded.GetMeshData(1)->m_castsShadows, 1);
    EXPECT_EQ(SavedBlock(loaded, 0), bytes);
}

TEST(MeshTemplateBlock, MeshDataWhoseBuffersCannotBeReadBackFailsTheWrite)
{
    // Geometry lives in device buffers; without the renderer there are none.
    LogCapture log;
    MeshTemplate mesh;
    MeshTemplateRenderingData* data = MakeMeshData();
    data->m_vertexCount = 3;
    data->m_vertexDeclarationDesc.stride0 = 12;
    mesh.SetMeshData(1, data);
    Dynarray<u8> record;
    EXPECT_FALSE(mesh.SaveBinaryExtra(record, 0));
    EXPECT_TRUE(log.Contains("the mesh data of level 1 cannot be written")) << log.All();
}
} // namespace
} // namespace meshtemplatetest
