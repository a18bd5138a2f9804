#include "scene/rendering/MeshEntityRenderingContext.h"

#include "scene/rendering/RenderThreadScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace rendertest;

namespace
{
// Stand-ins for the template-owned objects the context only points at.
const auto* const kMeshData = reinterpret_cast<const MeshTemplateRenderingData*>(0x1000);
const auto* const kOtherMeshData = reinterpret_cast<const MeshTemplateRenderingData*>(0x2000);
const auto* const kFakeShadow = reinterpret_cast<const MeshFakeShadowDefinition*>(0x3000);

BonePaletteMatrix Palette(float seed)
{
    BonePaletteMatrix m;
    for (int r = 0; r < 3; ++r)
        m.rows[r] = Vector(seed + r, seed + r + 0.25f, seed + r + 0.5f, seed + r + 0.75f);
    return m;
}

void ExpectPalette(const Dynarray<BonePaletteMatrix>& actual, const std::vector<float>& seeds)
{
    ASSERT_EQ(actual.Size(), static_cast<i32>(seeds.size()));
    for (size_t i = 0; i < seeds.size(); ++i)
    {
        const BonePaletteMatrix expected = Palette(seeds[i]);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(actual[static_cast<i32>(i)].rows[r], expected.rows[r]) << i << "," << r;
    }
}

class MeshContextCommands : public RenderThreadTest
{
protected:
    void TearDown() override
    {
        Context->Destroy();
        RenderThreadTest::TearDown();
    }

    MeshEntityRenderingContext* Context =
        new MeshEntityRenderingContext(4, nullptr, 0, kMeshData, 2, 1, Vector(0.5f, 0.25f, 1.0f, 1.0f));
};
} // namespace

TEST_F(MeshContextCommands, StartsFromItsCreationArguments)
{
    EXPECT_EQ(Context->GetCategory(), 1u);
    EXPECT_EQ(Context->GetEntityId(), 4u);
    EXPECT_EQ(Context->GetMeshData(), kMeshData);
    EXPECT_EQ(Context->GetShaderPreset(), 2);
    EXPECT_EQ(Context->GetSkinningPreset(), 1);
    EXPECT_EQ(Context->GetLinearLocalColor(), Vector(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_TRUE(Context->GetMaterialColors().IsEmpty());
    EXPECT_EQ(Context->GetFakeShadow(), nullptr);
}

// Each sub-command's record has the size its data gives (20 bytes of call
// header and context, then the data), and the real handler, on the render
// thread, reads exactly those bytes (the fixture checks no task misread).
TEST_F(MeshContextCommands, EachCommandIsDecodedByTheHandlerOnTheRenderThread)
{
    struct Size
    {
        const char* command;
        u32 expected;
        u32 actual;
    };
    std::vector<Size> sizes;
    auto note = [&](const char* command, u32 expected) {
        sizes.push_back({command, expected, RenderTaskStream::GetLastTaskPayloadBytes()});
    };

    Context->PostMeshData(kOtherMeshData);
    note("mesh data", 28);
    Context->PostShaderPreset(7);
    note("shader preset", 21);
    Context->PostSkinningPreset(-1);
    note("skinning preset", 24);
    Context->PostOutlineIndex(3);
    note("outline index", 24);
    const BonePaletteMatrix palette[2] = {Palette(1.0f), Palette(10.0f)};
    Context->PostBoneMatrices(palette, 2);
    note("bone matrices", 24 + 2 * 48);
    Context->PostLightmapMapping(Vector(0.5f, 0.5f, 0.25f, 0.75f), 6);
    note("lightmap mapping", 40);
    Context->PostOutlineState(2);
    note("outline state", 24);
    Context->PostFakeShadow(kFakeShadow);
    note("fake shadow", 28);
    Context->PostFakeShadowStrength(0.375f);
    note("fake shadow strength", 24);
    const Vector colours[3] = {Vector(1.0f, 0.0f, 0.0f, 1.0f), Vector(0.0f, 1.0f, 0.0f, 0.5f),
                               Vector(0.0f, 0.0f, 1.0f, 0.25f)};
    Context->PostMaterialColors(colours, 3);
    note("material colours", 24 + 3 * 16);
    Sync();

    for (const Size& size : sizes)
        EXPECT_EQ(size.actual, size.expected) << size.command;
    EXPECT_EQ(Context->GetMeshData(), kOtherMeshData);
    EXPECT_EQ(Context->GetShaderPreset(), 7);
    EXPECT_EQ(Context->GetSkinningPreset(), -1);
    EXPECT_EQ(Context->GetOutlineIndex(), 3);
    ExpectPalette(Context->GetBoneMatrices(), {1.0f, 10.0f});
    EXPECT_EQ(Context->GetLightmapUVMulAdd(), Vector(0.5f, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(Context->GetLightmapId(), 6u);
    EXPECT_EQ(Context->GetOutlineState(), 2);
    EXPECT_EQ(Context->GetFakeShadow(), kFakeShadow);
    EXPECT_EQ(Context->GetFakeShadowStrength(), 0.375f);
    ASSERT_EQ(Context->GetMaterialColors().Size(), 3);
    for (i32 i = 0; i < 3; ++i)
        EXPECT_EQ(Context->GetMaterialColors()[i], colours[i]) << i;
}

TEST_F(MeshContextCommands, ArraysFollowEachPostedCountAndZeroMeansNone)
{
    const BonePaletteMatrix three[3] = {Palette(1.0f), Palette(2.0f), Palette(3.0f)};
    Context->PostBoneMatrices(three, 3);
    Sync();
    ExpectPalette(Context->GetBoneMatrices(), {1.0f, 2.0f, 3.0f});

    // Same count: copied over; fewer: the array shrinks to the new count.
    const BonePaletteMatrix two[2] = {Palette(5.0f), Palette(6.0f)};
    Context->PostBoneMatrices(two, 2);
    Sync();
    ExpectPalette(Context->GetBoneMatrices(), {5.0f, 6.0f});

    const Vector colour(0.1f, 0.2f, 0.3f, 1.0f);
    Context->PostMaterialColors(&colour, 1);
    Sync();
    ASSERT_EQ(Context->GetMaterialColors().Size(), 1);

    // "No colours": the materials' own colours are drawn again.
    Context->PostMaterialColors(nullptr, 0);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 24u);
    Context->PostBoneMatrices(nullptr, 5); // no matrices: count 0
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 24u);
    Sync();
    EXPECT_TRUE(Context->GetMaterialColors().IsEmpty());
    EXPECT_TRUE(Context->GetBoneMatrices().IsEmpty());
}

TEST_F(MeshContextCommands, BaseCommandsStillReachTheBaseHandler)
{
    Context->PostSetLayer(5);
    Context->PostSetVisible(false);
    Sync();
    EXPECT_EQ(Context->GetLayer(), 5);
    EXPECT_TRUE(Context->IsHidden());
}

TEST_F(MeshContextCommands, AnUnknownSubCommandIsLoggedAndChangesNothing)
{
    LogCapture log;
    RenderTaskWriter writer =
        RenderTaskStream::BeginDeferredCall(&MeshEntityRenderingContext::DispatchCommand, 9, 8);
    writer.WritePointer(Context);
    Sync();
    EXPECT_TRUE(log.Contains("Unknown mesh context command 9"));
    EXPECT_EQ(Context->GetShaderPreset(), 2);
}
