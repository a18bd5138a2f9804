// What the renderer's loading screen asks of a screen on the render thread:
// its colour, the fade, the removal of its actions and the frame state of
// a loading frame.
#include "UIRenderSideHelpers.h"
#include "ui/UIFrameState.h"
#include "ui/UIScreen.h"
#include "ui/actions/UIAction.h"

#include <gtest/gtest.h>

using uitest::RunOnRenderThread;

TEST(UIScreenLoadingFrameTest, TheFadeIsAColourActionOnChannelZeroAndTheRemovalEndsIt)
{
    UIScreen screen;
    const UIAction* queued = nullptr;
    u32 flags = 99;
    float seconds = 0.0f;
    Vector colour;
    RunOnRenderThread(
        [&]
        {
            screen.SetLoadingColour(Vector(1, 1, 1, 0));
            colour = screen.RenderState().color;
            screen.FadeLoadingColourTo(Vector(1, 1, 1, 1), 0.3f);
            queued = screen.RenderState().actionHeads[0];
            if (queued != nullptr)
            {
                flags = queued->GetFlags();
                seconds = queued->GetDuration();
            }
        });
    EXPECT_EQ(colour, Vector(1, 1, 1, 0));
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(flags, 0u);
    EXPECT_FLOAT_EQ(seconds, 0.3f);
    const UIAction* left = queued;
    RunOnRenderThread(
        [&]
        {
            screen.RemoveAllLoadingActions();
            left = screen.RenderState().actionHeads[0];
        });
    EXPECT_EQ(left, nullptr);
}

TEST(UIScreenLoadingFrameTest, LoadingDrawParametersFitTheVirtualScreenIntoTheViewport)
{
    struct Case
    {
        float realWidth, realHeight, fitX, fitY;
    };
    // A 1280 x 720 virtual screen: the same shape, a taller viewport
    // (letterbox) and a wider one (pillarbox).
    const Case cases[] = {{1920, 1080, 1, 1}, {1920, 1200, 1, 0.9f}, {2560, 1080, 0.75f, 1}};
    for (const Case& c : cases)
    {
        UIScreen screen;
        Matrix perspective;
        perspective.LoadPerspectiveOffCenterLH(-640, 640, 360, -360, 1280, 12800);
        UIFrameState frame;
        RunOnRenderThread(
            [&]
            {
                screen.SetLoadingDrawParameters(Matrix::ONE, perspective, 1280, 720, c.realWidth,
                                                c.realHeight, Vector(1, 1, 1, 1));
                frame = GetUIFrameState();
            });
        EXPECT_FLOAT_EQ(frame.fitX, c.fitX) << c.realWidth << "x" << c.realHeight;
        EXPECT_FLOAT_EQ(frame.fitY, c.fitY) << c.realWidth << "x" << c.realHeight;
        EXPECT_FLOAT_EQ(frame.canvasWidth, 1280);
        EXPECT_EQ(frame.perspective, perspective);
        EXPECT_EQ(frame.defaultClock, frame.hardwareClock) << "one clock for all three";
        EXPECT_EQ(frame.gameplayClock, frame.hardwareClock);
        // The orthographic projection shares the frustum: the canvas corner
        // at the near plane lands where the perspective puts it.
        Vector a(-640, -360, 1280, 1);
        a.Transform(frame.orthographic);
        Vector b(-640, -360, 1280, 1);
        b.Transform(perspective);
        EXPECT_NEAR(a.x / a.w, b.x / b.w * c.fitX, 1e-4f);
        EXPECT_NEAR(a.z / a.w, b.z / b.w, 1e-4f) << "the same near plane";
    }
}
