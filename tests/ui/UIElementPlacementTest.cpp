// Placement on the render side: at a projected world point (command 25), as
// a bar between two elements (command 29) and as a tooltip at the pointer.
#include "UIRenderSideHelpers.h"
#include "ui/UIElementCommands.h"
#include "ui/UIFrameState.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <cmath>

using uitest::RunOnRenderThread;

namespace
{
constexpr u32 kHidden = UIElementRenderState::kRenderStateHiddenByPlacement;

class UIElementPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override { m_misread = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread) << "a payload was misread";
    }

    // The frame's canvas and fit, the pointer normalised over the canvas.
    static void SetFrame(float width, float height, float fitX, float fitY,
                         const Vector& pointer = Vector(0, 0, 0, 1))
    {
        RunOnRenderThread(
            [&]
            {
                GetUIFrameState().Set(Matrix::ONE, Matrix::ONE, Time(), Time(), Time(), width, height, fitX,
                                      fitY, pointer);
            });
    }

private:
    u64 m_misread = 0;
};
} // namespace

TEST_F(UIElementPlacementTest, ProjectedPositionsFollowTheTrackingFlags)
{
    struct Case
    {
        const char* name;
        float fitX;
        Vector projected;
        u32 flags;
        float x, y;
        bool hidden;
    };
    // A 1000 x 500 canvas; the element is 100 x 50 with its anchor at its
    // top-left corner.
    const Case cases[] = {
        {"centre", 1.0f, Vector(0, 0, 0, 1), 0, 500, 250, false},
        {"divided by w", 1.0f, Vector(1, 1, 0, 2), 0, 750, 125, false},
        {"border-only inside hides", 1.0f, Vector(0.5f, 0.5f, 0, 1), UIScreen::kTrackBorderOnly, 750, 125,
         true},
        // The ray to (2, 0) meets the right edge of the allowed box (1 - 100
        // units) at 0.4 of its length.
        {"border-only outside shows on the border", 1.0f, Vector(2, 0, 0, 1), UIScreen::kTrackBorderOnly, 900,
         250, false},
        {"stays on screen at the top", 1.0f, Vector(0, 3, 0, 1), UIScreen::kTrackStayOnScreen, 500, 0, false},
        {"stays on screen without clamping inside", 1.0f, Vector(0.5f, 0, 0, 1), UIScreen::kTrackStayOnScreen,
         750, 250, false},
        // Half the display's width is the canvas: the visible width is 2000;
        // centred on its anchor and clamped into the visible area.
        {"anchor in centre clamped", 0.5f, Vector(-3, 0, 0, 1),
         UIScreen::kTrackAnchorInCenter | UIScreen::kTrackStayOnScreen, 0, 225, false},
        {"anchor in centre", 0.5f, Vector(0, 0, 0, 1), UIScreen::kTrackAnchorInCenter, 950, 225, false},
        {"health bar far outside", 1.0f, Vector(3, 0, 0, 1), UIScreen::kTrackHealthBarMode, 2000, 250, true},
        {"health bar inside", 1.0f, Vector(0, 0, 0, 1), UIScreen::kTrackHealthBarMode, 500, 250, false},
    };
    for (const Case& c : cases)
    {
        SetFrame(1000, 500, c.fitX, 1.0f);
        UIElement element;
        element.SetSize(100, 50);
        element.SetTrackedPosition(c.projected, 1.0f, c.flags);
        RenderTaskStream::FlushTasks(true);
        const UIElementRenderState& render = element.RenderState();
        EXPECT_NEAR(render.position.x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(render.position.y, c.y, 1e-3f) << c.name;
        EXPECT_EQ((render.state & kHidden) != 0, c.hidden) << c.name;
    }
}

TEST_F(UIElementPlacementTest, BehindTheEyeHidesWithoutMovingAndInFrontShowsAgain)
{
    SetFrame(1000, 500, 1.0f, 1.0f);
    UIElement element;
    element.SetPosition(10, 20);
    element.SetTrackedPosition(Vector(0, 0, 0, -1), 1.0f, 0);
    RenderTaskStream::FlushTasks(true);
    EXPECT_NE(element.RenderState().state & kHidden, 0u);
    EXPECT_EQ(element.RenderState().position.x, 10.0f);
    element.SetTrackedPosition(Vector(0, 0, 0, 1), 1.0f, 0);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(element.RenderState().state & kHidden, 0u);
}

TEST_F(UIElementPlacementTest, PerspectiveScaleAndRotationTowardsTheTarget)
{
    SetFrame(1000, 500, 1.0f, 1.0f);
    UIElement scaled;
    scaled.SetTrackedPosition(Vector(0, 0, 0, 4), 2.0f, UIScreen::kTrackPerspectiveScale);
    // Straight up on the screen (y upwards in clip space) is -90 degrees in
    // the canvas, whose y runs down.
    UIElement turned;
    turned.SetTrackedPosition(Vector(0, 1, 0, 1), 1.0f, UIScreen::kTrackRotateTowardsTarget);
    // w = 0 lies in the eye plane: a finite scale, not an infinite one.
    UIElement flat;
    flat.SetTrackedPosition(Vector(0, 0, 0, 0), 1.0f, UIScreen::kTrackPerspectiveScale);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(scaled.RenderState().scale, Vector(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(turned.RenderState().rotation.z, -90.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(flat.RenderState().scale.x));
}

TEST_F(UIElementPlacementTest, AConnectorSpansTheTwoElementsCentredOnTheLine)
{
    struct Case
    {
        Vector a, b;
        float length, degrees, x, y;
    };
    // A bar 10 high: moved by half its height along the line's normal.
    const Case cases[] = {
        {Vector(0, 0, 0, 1), Vector(10, 0, 0, 1), 10, 0, 0, -5},
        {Vector(0, 0, 0, 1), Vector(0, 10, 0, 1), 10, 90, 5, 0},
        {Vector(3, 4, 0, 1), Vector(3, 4, 0, 1), 0, 0, 3, 4},
    };
    for (const Case& c : cases)
    {
        UIElement a, b, bar;
        a.SetPosition(c.a);
        b.SetPosition(c.b);
        bar.SetSize(1, 10);
        bar.MorphIntoConnectionBetween(&a, &b);
        RenderTaskStream::FlushTasks(true);
        const UIElementRenderState& render = bar.RenderState();
        EXPECT_NEAR(render.size.x, c.length, 1e-4f);
        EXPECT_EQ(render.size.y, 10.0f);
        EXPECT_NEAR(render.rotation.z, c.degrees, 1e-3f);
        EXPECT_NEAR(render.position.x, c.x, 1e-4f);
        EXPECT_NEAR(render.position.y, c.y, 1e-4f);
    }
}

TEST_F(UIElementPlacementTest, ATooltipFlipsToThePointersOtherSideAtTheEdges)
{
    const float width = UIScreen::GetUIScreenWidth();
    const float height = UIScreen::GetUIScreenHeight();
    struct Case
    {
        float px, py;
        float x, y;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.5f * width, 0.5f * height},
        {0.99f, 0.5f, 0.99f * width - 100, 0.5f * height},
        {0.1f, 0.99f, 0.1f * width, 0.99f * height - 40},
    };
    for (const Case& c : cases)
    {
        SetFrame(width, height, 1.0f, 1.0f, Vector(c.px, c.py, 0, 1));
        UIElement tooltip;
        tooltip.SetSize(100, 40);
        RenderTaskStream::FlushTasks(true);
        RunOnRenderThread([&] { tooltip._PlaceAtPointer(); });
        EXPECT_NEAR(tooltip.RenderState().position.x, c.x, 1e-2f);
        EXPECT_NEAR(tooltip.RenderState().position.y, c.y, 1e-2f);
    }
}
