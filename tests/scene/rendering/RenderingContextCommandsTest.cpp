#include "RenderThreadScene.h"

#include "core/math/ColorSpace.h"
#include "filesystem/FileSystem.h"
#include "renderer/lighting/RendererSceneData.h"
#include "support/LightProbeFileBytes.h"
#include "support/TempHome.h"

#include <cmath>
#include <filesystem>

using namespace rendertest;

namespace
{
class RenderingContextCommands : public RenderThreadTest
{
protected:
    void TearDown() override
    {
        for (EntityRenderingContext* context : m_contexts)
            context->Destroy();
        RenderThreadTest::TearDown();
    }
    ProbeContext* Make(u32 id, u32 flags = 0)
    {
        ProbeContext* context = new ProbeContext(id, flags);
        m_contexts.push_back(context);
        return context;
    }

private:
    std::vector<EntityRenderingContext*> m_contexts;
};

Matrix Mirrored(float x, float z)
{
    Matrix m = At(x, z);
    m.rows[0] = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    return m;
}
} // namespace

// Must show: each sub-command's record has the size its data gives, and the
// real handler, running on the render thread, reads exactly those bytes and
// applies them.
TEST_F(RenderingContextCommands, EachSubCommandIsDecodedByTheHandlerOnTheRenderThread)
{
    ProbeContext* context = Make(7);
    ProbeContext* other = Make(8);

    const Matrix world = Mirrored(35.0f, 45.0f);
    Matrix inverse = Matrix::ONE;
    inverse.rows[3] = Vector(-35.0f, 0.0f, -45.0f, 1.0f);
    const BoundingBox4 bounds{Vector(-2.0f, -1.0f, -2.0f, 1.0f), Vector(2.0f, 1.0f, 2.0f, 1.0f)};
    context->PostSetLocation(world, inverse, true, bounds);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 181u);
    context->PostSetLayer(9);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 21u);
    context->PostSetWireframeColor(Vector(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 36u);
    context->PostSetVisible(false);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 21u);
    context->PostCopyPassFrom(nullptr);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 28u);
    context->PostRefreshPlacement();
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 20u);
    Sync();

    EXPECT_EQ(context->GetWorldMatrix(), world);
    EXPECT_EQ(context->GetInverseWorldMatrix(), inverse);
    EXPECT_TRUE(context->IsMirrored());
    EXPECT_EQ(context->GetLocalBounds(), bounds);
    EXPECT_EQ(context->GetLayer(), 9);
    EXPECT_EQ(context->GetWireframeColor(), Vector(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_TRUE(context->IsHidden());
    EXPECT_EQ(context->GetRenderingPass(), 0u);
    // Placement (sub-commands 3 and 0) entered the grid from the render
    // thread: x 33..37 and z 43..47 lie in cells 3 and 4.
    EXPECT_EQ(CellsOf(context), Rect(3, 4, 4, 5));
    EXPECT_EQ(context->GridUpdates.load(), 2);
    EXPECT_EQ(context->OffThreadUpdates.load(), 0);

    context->PostSetVisible(true);
    context->PostCopyPassFrom(other);
    Sync();
    EXPECT_FALSE(context->IsHidden());
    EXPECT_EQ(context->GetRenderingPass(), other->GetRenderingPass());
    EXPECT_EQ(context->GetRenderingPass(), 1u);
}

TEST_F(RenderingContextCommands, ColourMultiplierKeepsALinearCopy)
{
    ProbeContext* context = Make(1);
    const bool wasLinear = IsLinearColorSpace();
    SetLinearColorSpace(false);
    context->PostSetColorMultiplier(Vector(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 36u);
    Sync();
    const float linear = std::pow(0.5f, 2.2f);
    EXPECT_EQ(context->GetColorMultiplier(), Vector(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(context->GetLinearColorMultiplier().x, linear);
    EXPECT_FLOAT_EQ(context->GetLinearColorMultiplier().y, linear);
    EXPECT_FLOAT_EQ(context->GetLinearColorMultiplier().z, linear);
    EXPECT_FLOAT_EQ(context->GetLinearColorMultiplier().w, 1.0f);

    // A renderer already in linear colour takes the colour as it is.
    SetLinearColorSpace(true);
    context->PostSetColorMultiplier(Vector(0.5f, 0.25f, 1.0f, 0.5f));
    Sync();
    EXPECT_EQ(context->GetLinearColorMultiplier(), Vector(0.5f, 0.25f, 1.0f, 0.5f));
    SetLinearColorSpace(wasLinear);
}

TEST_F(RenderingContextCommands, DestroyDeletesTheContextOnTheRenderThreadAndLeavesItsCells)
{
    std::atomic<int> deleted{0};
    ProbeContext* context = new ProbeContext(3, 0, &deleted);
    context->PostSetLocation(At(50.0f, 50.0f), Matrix::ONE, false,
                             BoundingBox4{Vector(-6.0f, -1.0f, -6.0f, 1.0f), Vector(6.0f, 1.0f, 6.0f, 1.0f)});
    Sync();
    ASSERT_EQ(CellsOf(context), Rect(4, 4, 6, 6));

    context->Destroy();
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 20u);
    Sync();
    EXPECT_EQ(deleted.load(), 1);
    EXPECT_TRUE(CellsOf(context).empty());
}

namespace
{
// The scene's probe map, loaded from a file of a fixture "scenes" mount by
// the render thread as the scene switch has it loaded: one cell whose probe
// in layer l has red 10 x (side + 1) + 60 x l, green 100 and blue 30 x side.
class ContextProbeLighting : public RenderingContextCommands
{
protected:
    void SetUp() override
    {
        RenderingContextCommands::SetUp();
        const std::string scenes = m_home.Path() + "/scenes";
        std::filesystem::create_directories(scenes);
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", ("/" + scenes).c_str()));
        LightProbeFileBytes file;
        file.width = 1;
        file.depth = 1;
        file.bounds[2] = 100.0f;
        file.bounds[3] = 100.0f;
        for (u32 layer = 0; layer < 4; ++layer)
        {
            LightProbeFileBytes::Probe probe;
            for (u32 side = 0; side < 6; ++side)
            {
                probe[side * 3] = static_cast<u8>(10 * (side + 1) + 60 * layer);
                probe[side * 3 + 1] = 100;
                probe[side * 3 + 2] = static_cast<u8>(30 * side);
            }
            file.layers[layer].probes = {probe};
            file.layers[layer].cells = {0};
        }
        ASSERT_TRUE(testsupport::WriteFileBytes(scenes + "/ContextProbes.lpd", file.Text()));
        PostProbeMapCall(kLoadProbeMap);
        Sync();
        ASSERT_FALSE(GetRendererSceneData().GetLightProbeMap().IsEmpty());
    }
    void TearDown() override
    {
        PostProbeMapCall(kClearProbeMap);
        Sync();
        FileSystem::Get().UnmountAll();
        RenderingContextCommands::TearDown();
    }

    static constexpr u32 kLoadProbeMap = 0;
    static constexpr u32 kClearProbeMap = 1;
    static void PostProbeMapCall(u32 call)
    {
        RenderTaskStream::BeginDeferredCall(
            [](u32 which, RenderTaskReader&)
            {
                LightProbeMap& map = GetRendererSceneData().GetLightProbeMap();
                if (which == kLoadProbeMap)
                    map.Load("ContextProbes", nullptr);
                else
                    map.Clear();
            },
            call, 0);
    }

private:
    testsupport::TempHome m_home;
};
} // namespace

TEST_F(ContextProbeLighting, PlacementSamplesTheScenesProbeMapOnTheRenderThread)
{
    constexpr float k = 2.0f / 255.0f;
    ProbeContext* lit = Make(1, kContextCreationProbeLighting);
    ProbeContext* unlit = Make(2);
    // Placed at the origin, where a context that was never lit must not
    // take its first sampling for one it may keep.
    ProbeContext* atOrigin = Make(3, kContextCreationProbeLighting);
    // Halfway between the two lowest layers (heights 5 and 15).
    Matrix raised = At(5.0f, 5.0f);
    raised.rows[3].y = 10.0f;
    lit->PostSetLocation(raised, Matrix::ONE, false, kUnitBox);
    unlit->PostSetLocation(raised, Matrix::ONE, false, kUnitBox);
    atOrigin->PostRefreshPlacement();
    Sync();

    const LightProbeLighting& lighting = lit->GetProbeLighting();
    EXPECT_EQ(lighting.centre, Vector(5.0f, 10.0f, 5.0f, 1.0f));
    for (u32 side = 0; side < 6; ++side)
    {
        const Vector expected(static_cast<float>(10 * (side + 1) + 30) * k, 100.0f * k, 30.0f * side * k,
                              0.0f);
        EXPECT_NEAR(lighting.cube[side].x, expected.x, 1e-5f) << side;
        EXPECT_NEAR(lighting.cube[side].y, expected.y, 1e-5f) << side;
        EXPECT_NEAR(lighting.cube[side].z, expected.z, 1e-5f) << side;
    }
    // Red of the up colour rises by 60 per 10 units of height.
    EXPECT_NEAR(lighting.gradients[1].x, 6.0f * k, 1e-4f);
    EXPECT_NEAR(lighting.gradients[0].x, 0.0f, 1e-6f);
    for (const Vector& colour : unlit->GetProbeLighting().cube)
        EXPECT_EQ(colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    // The lowest layer's probe: red 40 on the up side.
    EXPECT_NEAR(atOrigin->GetProbeLighting().cube[3].x, 40.0f * k, 1e-5f);

    // Without a map the lit context turns white; the unlit one hands its
    // argument back.
    PostProbeMapCall(kClearProbeMap);
    Sync();
    EXPECT_FALSE(lit->UpdateLighting(true));
    EXPECT_EQ(lit->GetProbeLighting().cube[3], Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(unlit->UpdateLighting(true));
    EXPECT_FALSE(unlit->UpdateLighting(false));
}

TEST(RenderTaskStreamFraming, AHandlerThatMisreadsItsRecordIsCounted)
{
    static u32 seen = 0;
    const u64 before = RenderTaskStream::GetMisreadTaskCount();
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32 subCommand, RenderTaskReader& reader) { seen = subCommand + reader.Read<u32>(); }, 5, 8);
    writer.Write(u32{10});
    writer.Write(u32{0});
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(seen, 15u);
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), before + 1);
}
