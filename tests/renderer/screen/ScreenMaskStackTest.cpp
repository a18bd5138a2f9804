// The screen mask stack on the real renderer and device: the stencil states
// each draw uses through nested pushes and pops, nested masks intersecting
// on screen, and the depth limit.
#include "renderer/screen/ScreenMaskStack.h"
#include "rendercore/states/DepthStencilKey.h"
#include "rendercore/states/DepthStencilState.h"
#include "renderer/screen/ScreenDrawingFixture.h"

#include <gtest/gtest.h>

namespace
{
class ScreenMaskStackTest : public ScreenDrawingTest
{
protected:
    // A full-screen white quad through batch 2 (drawn at once).
    static void DrawEverywhere(const Vector& colour)
    {
        VornexRenderer& r = Renderer();
        ScreenQuadBatch& batch = r.GetQuadBatch(2);
        r._SetQuadBatchState(batch, 0, VornexRenderer::kUIKindColour, nullptr, 0, nullptr, 0);
        r._AddQuad(batch, PixelRect(320, 180, 640, 360), colour, false, {1, 1}, {0, 0});
        r._FlushQuadBatch(batch);
    }
    static std::vector<u8> KeyBytes(const DepthStencilStateBase* state)
    {
        if (state == nullptr)
            return {};
        const DepthStencilKey& key = state->GetKey();
        const u8* bytes = reinterpret_cast<const u8*>(&key);
        return std::vector<u8>(bytes, bytes + sizeof(key));
    }
};

TEST_F(ScreenMaskStackTest, EachLevelMarksTestsAndClearsItsOwnBitAndOnlyTheFirstPushClearsTheStencil)
{
    ScreenMaskStack& masks = GetScreenMaskStack();
    DepthStencilStateBase* defaultState = nullptr;
    DrawFrame(
        [&]
        {
            DrawEverywhere(Vector(0, 0, 0, 1)); // with the default entry
            defaultState = m_recorder.Draws.back().State.DepthStencilState;
            m_recorder.Clear();
            masks.Push(PixelPlacement(10, 10), Vector(300, 200, 0, 0));
            DrawEverywhere(Vector(1, 0, 0, 1));
            masks.Push(PixelPlacement(100, 50), Vector(300, 200, 0, 0));
            DrawEverywhere(Vector(0, 1, 0, 1));
            masks.Pop();
            DrawEverywhere(Vector(0, 0, 1, 1));
            masks.Pop();
            DrawEverywhere(Vector(1, 1, 1, 1));
        });
    EXPECT_EQ(m_recorder.StencilClears, 1u);
    // The clear comes before the first level is marked.
    using Event = screentest::RecordingDrawObserver::Event;
    const auto& events = m_recorder.Events;
    EXPECT_LT(std::find(events.begin(), events.end(), Event::ClearStencil) - events.begin(),
              std::find(events.begin(), events.end(), Event::Draw) - events.begin());
    // Draws in order: mark 1, red, mark 2, green, unmark 2, blue, unmark 1,
    // white; as {stencil function, read mask, write mask, pass operation}.
    const std::vector<std::vector<u8>> keys = {
        {0, 0, 0, 0xFF, 0x01, 0, 0, 2}, {0, 1, 0, 0x01, 0, 0, 0, 0},    {0, 1, 0, 0x01, 0x02, 0, 0, 2},
        {0, 1, 0, 0x02, 0, 0, 0, 0},    {0, 1, 0, 0x02, 0x02, 0, 0, 1}, {0, 1, 0, 0x01, 0, 0, 0, 0},
        {0, 1, 0, 0x01, 0x01, 0, 0, 1},
    };
    ASSERT_EQ(m_recorder.Draws.size(), 8u);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "draw " << i);
        EXPECT_EQ(KeyBytes(m_recorder.Draws[i].State.DepthStencilState), keys[i]);
        EXPECT_EQ(m_recorder.Draws[i].State.StencilReference, 255u);
    }
    EXPECT_EQ(m_recorder.Draws[7].State.DepthStencilState, defaultState);
    // The level rectangles change no colour.
    for (size_t i : {0u, 2u, 4u, 6u})
        EXPECT_EQ(m_recorder.Draws[i].State.PipelineState,
                  Renderer()._GetUIPipelineState(0, VornexRenderer::kUIKindStencilOnly));
    EXPECT_EQ(masks.GetDepth(), 0u);
}

// Level 1 covers x 0..320, level 2 x 160..480 (full height): what is drawn
// inside level 2 shows only in 160..320; after its pop, level 1 is whole
// again.
TEST_F(ScreenMaskStackTest, NestedMasksIntersectAndAPopLeavesTheParentWhole)
{
    ScreenMaskStack& masks = GetScreenMaskStack();
    testsupport::RgbaImage inner(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            masks.Push(PixelPlacement(0, 0), Vector(320, 360, 0, 0));
            masks.Push(PixelPlacement(160, 0), Vector(320, 360, 0, 0));
            DrawEverywhere(Vector(1, 0, 0, 1));
            masks.Pop();
            // Green only where red is not: the parent's area left of 160.
            DrawEverywhere(Vector(0, 1, 0, 1));
            masks.Pop();
        },
        &inner);
    const auto rgb = [&](i32 x) { return std::vector<int>{inner.At(x, 180)[0], inner.At(x, 180)[1]}; };
    EXPECT_EQ(rgb(80), (std::vector<int>{0, 255}));
    EXPECT_EQ(rgb(240), (std::vector<int>{0, 255}));
    EXPECT_EQ(rgb(400), (std::vector<int>{0, 0}));
    EXPECT_EQ(rgb(600), (std::vector<int>{0, 0}));
}

TEST_F(ScreenMaskStackTest, APushBeyondTheStencilBitsIsRefusedButCountedSoItsPopChangesNothing)
{
    ScreenMaskStack& masks = GetScreenMaskStack();
    size_t drawsBefore = 0;
    size_t drawsAfterRefusedPush = 0;
    size_t drawsAfterRefusedPop = 0;
    u32 depthAtLimit = 0;
    u32 depthOverLimit = 0;
    const DepthStencilStateBase* deepestTest = nullptr;
    const DepthStencilStateBase* afterRefusedPop = nullptr;
    DrawFrame(
        [&]
        {
            for (u32 level = 0; level < ScreenMaskStack::kMaxLevels; ++level)
                masks.Push(PixelPlacement(float(level), 0), Vector(100, 100, 0, 0));
            depthAtLimit = masks.GetDepth();
            drawsBefore = m_recorder.Draws.size();
            masks.Push(PixelPlacement(50, 50), Vector(10, 10, 0, 0));
            depthOverLimit = masks.GetDepth();
            drawsAfterRefusedPush = m_recorder.Draws.size();
            DrawEverywhere(Vector(1, 1, 1, 1));
            deepestTest = m_recorder.Draws.back().State.DepthStencilState;
            masks.Pop();
            drawsAfterRefusedPop = m_recorder.Draws.size();
            DrawEverywhere(Vector(1, 1, 1, 1));
            afterRefusedPop = m_recorder.Draws.back().State.DepthStencilState;
            for (u32 level = 0; level < ScreenMaskStack::kMaxLevels; ++level)
                masks.Pop();
        });
    EXPECT_EQ(depthAtLimit, ScreenMaskStack::kMaxLevels);
    EXPECT_EQ(depthOverLimit, ScreenMaskStack::kMaxLevels + 1);
    EXPECT_EQ(drawsAfterRefusedPush, drawsBefore);
    EXPECT_TRUE(m_log.Contains("Screen mask stack is full (8 levels)")) << m_log.All();
    // Drawn meanwhile under the deepest real mask, and the same after the
    // refused level's pop, which draws nothing.
    EXPECT_EQ(deepestTest, masks.GetTestState(ScreenMaskStack::kMaxLevels - 1));
    EXPECT_EQ(drawsAfterRefusedPop, drawsAfterRefusedPush + 1);
    EXPECT_EQ(afterRefusedPop, deepestTest);
    EXPECT_EQ(masks.GetDepth(), 0u);
}
} // namespace
