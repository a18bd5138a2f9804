// The screen clip stack: its pixel rectangles, and on the real renderer and
// device the scissor changes of nested pushes and pops.
#include "renderer/screen/ScreenClipStack.h"
#include "renderer/screen/ScreenDrawingFixture.h"

#include <gtest/gtest.h>

namespace
{
TEST(ScreenClipStackPixels, EdgesAreCutTowardTheirOriginAndKeptOnTheTarget)
{
    struct Case
    {
        const char* Name;
        Vector Rectangle;
        i32 OffsetX;
        i32 OffsetY;
        ScreenClipStack::PixelRect Expected;
    };
    // A 640 x 360 viewport: one pixel is 2 / 640 wide and 2 / 360 high.
    const float px = 2.0f / 640.0f;
    const float py = 2.0f / 360.0f;
    const Case cases[] = {
        {"the whole viewport", Vector(-1, 1, 1, -1), 0, 0, {0, 0, 640, 360}},
        {"partial pixels",
         Vector(-1 + 10.6f * px, 1 - 4.5f * py, -1 + 100.4f * px, 1 - 50.9f * py),
         0,
         0,
         {10, 4, 100, 50}},
        {"a left edge at -1.3 pixels becomes 0, a right edge at 0 becomes 1",
         Vector(-1 - 1.3f * px, 1, -1, -1),
         0,
         0,
         {0, 0, 1, 360}},
        {"a top above the target becomes 0, a bottom at 0 becomes 1",
         Vector(-1, 1 + 2.5f * py, 1, 1),
         0,
         0,
         {0, 0, 640, 1}},
        {"the letterbox offset moves the rectangle", Vector(-1, 1, 0, 0), 80, 0, {80, 0, 400, 180}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const ScreenClipStack::PixelRect pixels =
            ScreenClipStack::ToPixels(c.Rectangle, c.OffsetX, c.OffsetY, 640, 360);
        EXPECT_EQ(pixels.left, c.Expected.left);
        EXPECT_EQ(pixels.top, c.Expected.top);
        EXPECT_EQ(pixels.right, c.Expected.right);
        EXPECT_EQ(pixels.bottom, c.Expected.bottom);
    }
}

class ScreenClipStackTest : public ScreenDrawingTest
{
};

// Parent 100..300 x 50..150 pixels; a child inside it, then one wholly to
// its right; each pop goes back to the rectangle below, the last switches the
// scissor test off.
TEST_F(ScreenClipStackTest, NestedRectanglesIntersectCollapseOutsideTheParentAndTheLastPopSwitchesTheTestOff)
{
    ScreenClipStack& stack = GetScreenClipStack();
    Vector top;
    bool emptyAtEnd = false;
    float collapsedWidth = -1.0f;
    DrawFrame(
        [&]
        {
            stack.Push(PixelPlacement(100, 50), Vector(200, 100, 0, 0));
            stack.Push(PixelPlacement(250, 100), Vector(200, 200, 0, 0)); // overlaps the parent's corner
            stack.Pop();
            stack.Push(PixelPlacement(400, 60), Vector(50, 50, 0, 0)); // wholly right of the parent
            ASSERT_TRUE(stack.GetTop(top));
            collapsedWidth = top.z - top.x;
            stack.Pop();
            stack.Pop();
            emptyAtEnd = !stack.GetTop(top);
        });
    EXPECT_TRUE(emptyAtEnd);
    EXPECT_EQ(collapsedWidth, 0.0f);
    ASSERT_EQ(m_recorder.Scissors.size(), 7u);
    const auto& s = m_recorder.Scissors;
    EXPECT_TRUE(s[0].Test && s[0].Enabled);
    const auto rect = [](const screentest::RecordedScissor& r) {
        return std::vector<i32>{r.Left, r.Top, r.Right, r.Bottom};
    };
    EXPECT_EQ(rect(s[1]), (std::vector<i32>{100, 50, 300, 150}));
    EXPECT_EQ(rect(s[2]), (std::vector<i32>{250, 100, 300, 150}));
    EXPECT_EQ(rect(s[3]), (std::vector<i32>{100, 50, 300, 150}));
    // Nothing can be drawn through a collapsed rectangle.
    EXPECT_EQ(s[4].Right - s[4].Left, 0);
    EXPECT_EQ(rect(s[5]), (std::vector<i32>{100, 50, 300, 150}));
    EXPECT_TRUE(s[6].Test && !s[6].Enabled);
}

// Quads added under one rectangle are drawn before it changes, so each is
// clipped by its own; a pop on an empty stack only logs.
TEST_F(ScreenClipStackTest, PendingQuadsAreDrawnBeforeTheScissorChangesAndAnEmptyPopOnlyLogs)
{
    ScreenClipStack& stack = GetScreenClipStack();
    DrawFrame(
        [&]
        {
            VornexRenderer& r = Renderer();
            ScreenQuadBatch& batch = r.GetQuadBatch(0);
            r._SetQuadBatchState(batch, 0, VornexRenderer::kUIKindColour, nullptr, 0, nullptr, 0);
            r._AddQuad(batch, PixelRect(50, 50, 10, 10), Vector(1, 1, 1, 1), false, {1, 1}, {0, 0});
            stack.Push(PixelPlacement(0, 0), Vector(100, 100, 0, 0));
            r._AddQuad(batch, PixelRect(60, 60, 10, 10), Vector(1, 1, 1, 1), false, {1, 1}, {0, 0});
            stack.Pop();
            stack.Pop();
        });
    using Event = screentest::RecordingDrawObserver::Event;
    std::vector<Event> order;
    for (Event e : m_recorder.Events)
        if (e != Event::Constants)
            order.push_back(e);
    EXPECT_EQ(order,
              (std::vector<Event>{Event::Draw, Event::Scissor, Event::Scissor, Event::Draw, Event::Scissor}));
    EXPECT_TRUE(m_log.Contains("Screen clip stack popped while empty"));
}
} // namespace
