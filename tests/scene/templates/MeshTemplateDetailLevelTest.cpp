// Detail-level selection: the fall-back to the highest level with mesh data,
// the request memory that the force flag overrides, and the fake-shadow heads
// following the new current skeleton.
#include "MeshTemplateTestKit.h"

namespace meshtemplatetest
{
namespace
{
// Mesh data on the levels whose bit is set in `levels`.
std::unique_ptr<MeshTemplate> WithMeshDataOn(u32 levels)
{
    auto made = std::make_unique<MeshTemplate>();
    for (i32 level = 0; level < MeshTemplate::kDetailLevelCount; ++level)
    {
        if ((levels & (1u << level)) != 0)
            made->SetMeshData(level, MakeMeshData());
    }
    return made;
}

TEST(MeshTemplateDetailLevel, FallsBackToTheHighestLevelWithMeshData)
{
    struct Case
    {
        u32 levels;
        i32 asked;
        i32 effective;
    };
    const Case cases[] = {
        {0x1, 0, 0}, {0x1, 1, 0},  {0x1, 3, 0}, // only level 0
        {0x3, 3, 1}, {0x3, 1, 1},  {0x3, 2, 1}, // levels 0 and 1
        {0x5, 1, 0}, {0x5, 2, 2},  {0xF, 3, 3}, // a gap, and every level
        {0xF, 9, 3}, {0xF, -2, 0},              // beyond the levels
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<MeshTemplate> mesh = WithMeshDataOn(c.levels);
        mesh->SelectDetailLevel(c.asked, false);
        EXPECT_EQ(mesh->GetRequestedDetailLevel(), c.asked) << "levels " << c.levels << " asked " << c.asked;
        EXPECT_EQ(mesh->GetEffectiveDetailLevel(), c.effective)
            << "levels " << c.levels << " asked " << c.asked;
        EXPECT_EQ(mesh->GetCurrentMeshData(), mesh->GetMeshData(c.effective));
    }
}

TEST(MeshTemplateDetailLevel, AnUnchangedRequestChangesNothingUnlessForced)
{
    std::unique_ptr<MeshTemplate> mesh = WithMeshDataOn(0x3);
    mesh->SelectDetailLevel(3, false);
    ASSERT_EQ(mesh->GetEffectiveDetailLevel(), 1);

    // Level 2 gains mesh data; the same request is not looked at again.
    mesh->SetMeshData(2, MakeMeshData());
    mesh->SelectDetailLevel(3, false);
    EXPECT_EQ(mesh->GetEffectiveDetailLevel(), 1);
    EXPECT_EQ(mesh->GetCurrentMeshData(), mesh->GetMeshData(1));

    mesh->SelectDetailLevel(3, true);
    EXPECT_EQ(mesh->GetEffectiveDetailLevel(), 2);
    EXPECT_EQ(mesh->GetCurrentMeshData(), mesh->GetMeshData(2));
}

TEST(MeshTemplateDetailLevel, WithoutLevelZeroMeshDataTheLevelNeverChanges)
{
    std::unique_ptr<MeshTemplate> mesh = WithMeshDataOn(0x6);
    mesh->SelectDetailLevel(2, true);
    EXPECT_EQ(mesh->GetRequestedDetailLevel(), 0);
    EXPECT_EQ(mesh->GetEffectiveDetailLevel(), 0);
    EXPECT_EQ(mesh->GetCurrentMeshData(), nullptr);
    EXPECT_EQ(mesh->FindShaderPresetNoCase("Default"), -1);
    EXPECT_EQ(mesh->FindSkinningPreset(NameString("Skin")), -1);
}

TEST(MeshTemplateDetailLevel, ANewEffectiveLevelBringsItsSkeletonAndItsHeads)
{
    std::unique_ptr<MeshTemplate> mesh = WithMeshDataOn(0x3);
    mesh->GetFakeShadow().m_enabled = true;
    mesh->SetHierarchy(0, MakeSkeleton(0.25f));
    mesh->SetHierarchy(1, MakeSkeleton(0.75f));
    mesh->SetHeadBone(0, NameString("Head"));
    EXPECT_EQ(mesh->GetFakeShadow().m_headAPosition, Vector(0.0f, 1.75f, 0.0f, 1.0f));

    mesh->SelectDetailLevel(1, false);
    EXPECT_EQ(mesh->GetCurrentHierarchy(), mesh->GetHierarchy(1));
    EXPECT_EQ(mesh->GetFakeShadow().m_headAPosition, Vector(0.0f, 2.25f, 0.0f, 1.0f));
    EXPECT_EQ(mesh->GetFakeShadow().m_headAPaletteIndex, 1);
}
} // namespace
} // namespace meshtemplatetest
