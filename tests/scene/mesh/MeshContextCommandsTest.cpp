#include "scene/rendering/MeshEntityRenderingContext.h"

#include "core/random/RandomLCG.h"
#include "rendercore/thread/RenderThread.h"
#include "scene/rendering/RenderThreadScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace rendertest;

namespace meshcontextcommands
{
// A stand-in for the template-owned definition the context only points at.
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

// Mesh data as a template owns it: retired through Destroy, after which the
// render thread deletes it.
MeshTemplateRenderingData* MakeData(u8 castsShadows, u8 litByProbes, u8 flag40)
{
    auto* data = new MeshTemplateRenderingData();
    data->m_castsShadows = castsShadows;
    data->m_litByLightProbes = litByProbes;
    data->m_contextFlag40 = flag40;
    return data;
}

class MeshContextCommands : public RenderThreadTest
{
protected:
    void TearDown() override
    {
        Context->Destroy();
        for (MeshTemplateRenderingData* data : {Data, OtherData})
            data->Destroy(true, false);
        RenderThreadTest::TearDown();
    }

    MeshTemplateRenderingData* Data = MakeData(1, 0, 1);
    MeshTemplateRenderingData* OtherData = MakeData(0, 1, 0);
    MeshEntityRenderingContext* Context =
        new MeshEntityRenderingContext(4, nullptr, 0, Data, 2, 1, Vector(0.5f, 0.25f, 1.0f, 1.0f));
};
} // namespace meshcontextcommands

using namespace meshcontextcommands;

TEST_F(MeshContextCommands, StartsFromItsCreationArgumentsAndTakesItsDataOnTheRenderThread)
{
    EXPECT_EQ(Context->GetCategory(), 1u);
    EXPECT_EQ(Context->GetEntityId(), 4u);
    EXPECT_EQ(Context->GetShaderPreset(), 2);
    EXPECT_EQ(Context->GetSkinningPreset(), 1);
    EXPECT_EQ(Context->GetOutlineState(), 1);
    EXPECT_EQ(Context->GetOutlineIndex(), -1);
    EXPECT_EQ(Context->GetLinearLocalColor(), Vector(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(Context->GetColorMultiplier(), Vector(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_TRUE(Context->GetMaterialColors().IsEmpty());
    EXPECT_EQ(Context->GetFakeShadow(), nullptr);
    // The data travels as the construction's first command.
    EXPECT_EQ(Context->GetMeshData(), nullptr);
    Sync();
    EXPECT_EQ(Context->GetMeshData(), Data);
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

    Context->PostMeshData(OtherData);
    note("mesh data", 28);
    Context->PostShaderPreset(-7);
    note("shader preset", 24);
    Context->PostSkinningPreset(-1);
    note("skinning preset", 24);
    Context->PostOutlineIndex(3);
    note("outline index", 24);
    const BonePaletteMatrix palette[2] = {Palette(1.0f), Palette(10.0f)};
    Context->PostBoneMatrices(palette, 2);
    note("bone matrices", 24 + 2 * 48);
    Context->PostLightmapMapping(Vector(0.5f, 0.5f, 0.25f, 0.75f), 6);
    note("lightmap mapping", 40);
    Context->PostOutlineState(0);
    note("outline state", 21);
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
    EXPECT_EQ(Context->GetMeshData(), OtherData);
    EXPECT_EQ(Context->GetShaderPreset(), -7);
    EXPECT_EQ(Context->GetSkinningPreset(), -1);
    EXPECT_EQ(Context->GetOutlineIndex(), 3);
    ExpectPalette(Context->GetBoneMatrices(), {1.0f, 10.0f});
    EXPECT_EQ(Context->GetLightmapUVMulAdd(), Vector(0.5f, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(Context->GetLightmapId(), 6u);
    EXPECT_EQ(Context->GetOutlineState(), 0);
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

// The largest palette that fits one block of the task stream goes through;
// one more bone is refused with an error and leaves the last palette.
TEST_F(MeshContextCommands, APaletteTooLargeForACommandBlockIsRefused)
{
    const u32 largest = MeshEntityRenderingContext::kMaxBoneMatricesPerCommand;
    EXPECT_LE(24 + largest * 48, RenderThread::kMaxTaskPayloadBytes);
    EXPECT_GT(24 + (largest + 1) * 48, RenderThread::kMaxTaskPayloadBytes);
    EXPECT_GE(largest, kMaxSkinningBones);

    std::vector<BonePaletteMatrix> palette(largest + 1, Palette(2.0f));
    Context->PostBoneMatrices(palette.data(), largest);
    Sync();
    EXPECT_EQ(Context->GetBoneMatrices().Size(), static_cast<i32>(largest));

    LogCapture log;
    const u64 executed = RenderTaskStream::GetExecutedTaskCount();
    Context->PostBoneMatrices(palette.data(), largest + 1);
    Sync();
    EXPECT_EQ(RenderTaskStream::GetExecutedTaskCount(), executed);
    EXPECT_TRUE(log.Contains("does not fit a render command")) << log.All();
    EXPECT_EQ(Context->GetBoneMatrices().Size(), static_cast<i32>(largest));
}

// The data's switches become the context's render flags (casts shadows
// 0x2, probe lighting 0x20, the mesh flag 0x40), each cleared by data that
// lacks it; the context's other flags stay.
TEST_F(MeshContextCommands, TheDataSwitchesSetAndClearTheRenderFlags)
{
    auto* context = new MeshEntityRenderingContext(5, nullptr, kContextCreationNoGrid, nullptr, 0, -1,
                                                   Vector(1.0f, 1.0f, 1.0f, 1.0f));
    Sync();
    EXPECT_EQ(context->GetCreationFlags(), kContextCreationNoGrid);
    context->PostMeshData(Data);
    Sync();
    EXPECT_EQ(context->GetCreationFlags(), kContextCreationNoGrid | 0x2u | 0x40u);
    EXPECT_TRUE(context->CastsShadows());
    context->PostMeshData(OtherData);
    Sync();
    EXPECT_EQ(context->GetCreationFlags(), kContextCreationNoGrid | 0x20u);
    context->PostMeshData(nullptr);
    Sync();
    EXPECT_EQ(context->GetCreationFlags(), kContextCreationNoGrid);
    context->Destroy();
}

// Retired mesh data is deleted by the render thread; the context's weak
// pointer then reads null and its operations find nothing to draw.
TEST_F(MeshContextCommands, TheWeakPointerReadsNullOnceTheDataIsRetired)
{
    MeshTemplateRenderingData* retired = MakeData(1, 0, 0);
    Context->PostMeshData(retired);
    Sync();
    ASSERT_EQ(Context->GetMeshData(), retired);

    retired->Destroy(true, false);
    Sync();
    EXPECT_EQ(Context->GetMeshData(), nullptr);
    EXPECT_EQ(Context->GetDrawMask(), 0u);
    EXPECT_FALSE(Context->DrawInCurrentPass(0));
}

TEST_F(MeshContextCommands, TheRandomValueIsTheSharedGeneratorsNextDraw)
{
    // The generator yields the old state's top 16 bits: seed 1 gives 0,
    // then 1 x 214013 + 2531011 = 2745024, whose top bits are 41.
    SeedRandomLCG(1u);
    auto* first = new MeshEntityRenderingContext(6, nullptr, 0, nullptr, 0, -1, Vector(1, 1, 1, 1));
    auto* second = new MeshEntityRenderingContext(7, nullptr, 0, nullptr, 0, -1, Vector(1, 1, 1, 1));
    EXPECT_EQ(first->GetRandomValue(), 0.0f);
    EXPECT_EQ(second->GetRandomValue(), 41.0f / 65536.0f);
    first->Destroy();
    second->Destroy();
}

TEST_F(MeshContextCommands, BaseCommandsStillReachTheBaseHandler)
{
    Context->PostSetLayer(5);
    Context->PostSetVisible(false);
    Context->PostSetColorMultiplier(Vector(0.25f, 0.5f, 0.75f, 1.0f));
    Sync();
    EXPECT_EQ(Context->GetLayer(), 5);
    EXPECT_TRUE(Context->IsHidden());
    EXPECT_EQ(Context->GetColorMultiplier(), Vector(0.25f, 0.5f, 0.75f, 1.0f));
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
