// A zoomed scroll pane drawn by the program's renderer and read back from its
// headless device: the walk runs the pane's Render, which applies the zoom
// before the children are drawn, so they appear at their scaled places in
// the same frame.
#include "../UIWalkFixture.h"
#include "ui/elements/UIScrollPane.h"

#include <gtest/gtest.h>

#include <string>

namespace scrollpanereadback
{
using uiwalk::Canvas;
using uiwalk::CanvasOnDisplay;

bool IsRed(const testsupport::RgbaImage& picture, float canvasX, float canvasY, const Canvas& canvas)
{
    const u8* p = picture.At(static_cast<u32>(Canvas::PixelX(canvas.NdcX(canvasX))),
                             static_cast<u32>(Canvas::PixelY(canvas.NdcY(canvasY))));
    return p[0] > 200 && p[1] < 30 && p[2] < 30;
}

class ScrollPaneReadBackTest : public uiwalk::UIWalkTest
{
};

TEST_F(ScrollPaneReadBackTest, ContentZoomedAboutThePaneCentreIsDrawnAtItsScaledPlace)
{
    const Canvas canvas = CanvasOnDisplay(640, 360);
    UIScreen screen;
    UIScrollPane pane;
    screen.AddChild(&pane);
    pane.SetScrollDirection(UIScrollPane::kScrollVertical);
    pane.SetPosition(100, 50);
    pane.SetSize(200, 200);
    // A red square at (80, 80) in the pane, 20 units wide: on the canvas
    // from (180, 130) to (200, 150).
    Add(pane, 1, 80, 80, 20, 20, Vector(1, 0, 0, 1));

    testsupport::RgbaImage before(640, 360);
    DrawScreen(screen, canvas, &before);
    EXPECT_TRUE(IsRed(before, 190, 140, canvas));
    EXPECT_FALSE(IsRed(before, 170, 120, canvas));

    // Twice the size about the pane's centre (100, 100): the square runs
    // from (60, 60) to (100, 100) in the pane, (160, 110) to (200, 150) on
    // the canvas.
    pane.Zoom(2.0f);
    testsupport::RgbaImage zoomed(640, 360);
    DrawScreen(screen, canvas, &zoomed);
    struct Probe
    {
        float x, y;
        bool red;
    };
    const Probe probes[] = {
        {165, 115, true},  {195, 145, true},  {180, 130, true},  {155, 130, false},
        {180, 105, false}, {205, 140, false}, {180, 155, false},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(IsRed(zoomed, probe.x, probe.y, canvas), probe.red) << "at " << probe.x << "," << probe.y;
    RenderTaskStream::FlushTasks(true);
}
} // namespace scrollpanereadback
