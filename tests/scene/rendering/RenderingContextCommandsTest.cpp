#include "RenderThreadScene.h"

#include "core/math/ColorSpace.h"

#include <cmath>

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

TEST_F(RenderingContextCommands, ProbeLightingFillsTheAmbientVectorsOnPlacement)
{
    const Vector cube[6] = {Vector(0.1f, 0.2f, 0.3f, 0.0f), Vector(0.4f, 0.5f, 0.6f, 0.0f),
                            Vector(0.7f, 0.8f, 0.9f, 0.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f),
                            Vector(0.0f, 1.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 1.0f, 0.0f)};
    RenderFrontEnd::SetUniformLightProbe(cube);
    ProbeContext* lit = Make(1, kContextCreationProbeLighting);
    ProbeContext* unlit = Make(2);
    lit->PostRefreshPlacement();
    unlit->PostRefreshPlacement();
    Sync();
    RenderFrontEnd::ClearLightProbes();

    for (i32 i = 0; i < 6; ++i)
    {
        EXPECT_EQ(lit->GetAmbientLighting(i), cube[i]) << i;
        EXPECT_EQ(unlit->GetAmbientLighting(i), Vector(1.0f, 1.0f, 1.0f, 0.0f)) << i;
    }
    for (i32 i = 6; i < 10; ++i)
        EXPECT_EQ(lit->GetAmbientLighting(i), Vector(0.0f, 0.0f, 0.0f, 0.0f)) << i;
    EXPECT_TRUE(lit->UpdateLighting(false) == false); // no probe map any more
    EXPECT_TRUE(unlit->UpdateLighting(true));         // the argument comes back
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
