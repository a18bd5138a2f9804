// The walk's drawing read back from the renderer's headless device: window
// alignment and aspect scaling on displays of the canvas's shape, narrower
// and wider; colour modes and parent fades; nested scissor and stencil clips.
// Pixel probes at places computed from the canvas's fit.
#include "UIWalkFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using uiwalk::Canvas;
using uiwalk::CanvasOnDisplay;
using uiwalk::UIWalkTest;
using uiwalk::WalkProbe;

namespace
{
// The back buffer stores sRGB: what a linear value in 0..1 reads back as.
int SrgbByte(float linear)
{
    const float s = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(s * 255.0f));
}

std::string RgbAt(const testsupport::RgbaImage& picture, i32 x, i32 y)
{
    const u8* p = picture.At(static_cast<u32>(x), static_cast<u32>(y));
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

void ExpectRgbNear(const testsupport::RgbaImage& picture, i32 x, i32 y, int r, int g, int b,
                   const std::string& what)
{
    const u8* p = picture.At(static_cast<u32>(x), static_cast<u32>(y));
    EXPECT_NEAR(p[0], r, 3) << what << " at " << x << "," << y << ": " << RgbAt(picture, x, y);
    EXPECT_NEAR(p[1], g, 3) << what << " at " << x << "," << y << ": " << RgbAt(picture, x, y);
    EXPECT_NEAR(p[2], b, 3) << what << " at " << x << "," << y << ": " << RgbAt(picture, x, y);
}

// Canvases on the 640 x 360 display: the same shape (fit 1), a wider one
// (letterbox, fit y 0.8) and a narrower one (pillarbox, fit x 0.75).
struct CanvasShape
{
    const char* name;
    float width;
    float height;
};
constexpr CanvasShape kCanvasShapes[] = {
    {"same shape", 640, 360}, {"letterbox", 800, 360}, {"pillarbox", 480, 360}};
} // namespace

TEST_F(UIWalkTest, AlignedPanelsReachTheDisplayEdgesOnEveryDisplayShape)
{
    for (const CanvasShape& shape : kCanvasShapes)
    {
        const Canvas canvas = CanvasOnDisplay(shape.width, shape.height);
        const float w = canvas.width;
        const float h = canvas.height;
        const float ox = 1.0f - canvas.fitX;
        const float oy = 1.0f - canvas.fitY;
        struct Square
        {
            const char* name;
            u32 alignment;
            float x, y;
            Vector colour;
            float dx, dy; // the alignment offset it takes
        };
        const Square squares[] = {
            {"left", UIWINDOWALIGNMENT_LEFT, 10, 170, Vector(1, 0, 0, 1), -ox, 0},
            {"right", UIWINDOWALIGNMENT_RIGHT, w - 30, 170, Vector(0, 1, 0, 1), ox, 0},
            {"top", UIWINDOWALIGNMENT_TOP, w * 0.5f - 10, 10, Vector(0, 0, 1, 1), 0, oy},
            {"bottom", UIWINDOWALIGNMENT_BOTTOM, w * 0.5f - 10, h - 30, Vector(1, 1, 0, 1), 0, -oy},
            {"left top", UIWINDOWALIGNMENT_LEFTTOP, 10, 10, Vector(1, 0, 1, 1), -ox, oy},
            {"right bottom", UIWINDOWALIGNMENT_RIGHTBOTTOM, w - 30, h - 30, Vector(0, 1, 1, 1), ox, -oy},
            {"none", UIWINDOWALIGNMENT_NONE, w * 0.5f - 10, h * 0.5f - 10, Vector(1, 1, 1, 1), 0, 0},
        };
        UIScreen screen;
        int label = 0;
        for (const Square& square : squares)
            Add(screen, ++label, square.x, square.y, 20, 20, square.colour)
                .SetWindowAlignment(square.alignment);
        // A left-aligned panel (drawn nothing itself) with a left and a top
        // child: the left one moves once, with the panel; the top one moves
        // up as well.
        WalkProbe& panel = Add(screen, ++label, 60, 100, 80, 80);
        panel.RaiseFlag(UIFLAG_TRANSPARENT);
        panel.SetWindowAlignment(UIWINDOWALIGNMENT_LEFT);
        Add(panel, ++label, 0, 0, 20, 20, Vector(1, 0, 0, 1)).SetWindowAlignment(UIWINDOWALIGNMENT_LEFT);
        Add(panel, ++label, 40, 40, 20, 20, Vector(0, 0, 1, 1)).SetWindowAlignment(UIWINDOWALIGNMENT_TOP);

        testsupport::RgbaImage picture(640, 360);
        DrawScreen(screen, canvas, &picture);
        auto expectSquare =
            [&](const std::string& name, float x, float y, float dx, float dy, const Vector& colour)
        {
            const i32 px = Canvas::PixelX(canvas.NdcX(x + 10, dx));
            const i32 py = Canvas::PixelY(canvas.NdcY(y + 10, dy));
            ExpectRgbNear(picture, px, py, SrgbByte(colour.x), SrgbByte(colour.y), SrgbByte(colour.z),
                          std::string(shape.name) + ", " + name);
        };
        for (const Square& square : squares)
            expectSquare(square.name, square.x, square.y, square.dx, square.dy, square.colour);
        expectSquare("left child of the left panel", 60, 100, -ox, 0, Vector(1, 0, 0, 1));
        expectSquare("top child of the left panel", 100, 140, -ox, oy, Vector(0, 0, 1, 1));
        m_elements.clear();
    }
}

TEST_F(UIWalkTest, AspectScaledStripsSpanTheDisplayWhereThePlainOnesSpanTheCanvas)
{
    for (const CanvasShape& shape : kCanvasShapes)
    {
        const Canvas canvas = CanvasOnDisplay(shape.width, shape.height);
        const float w = canvas.width;
        const float h = canvas.height;
        UIScreen screen;
        // Horizontal strips across the canvas, vertical strips down it; the
        // scaled ones reach the display's edges.
        Add(screen, 1, 0, h * 0.25f, w, 10, Vector(1, 0, 0, 1))
            .SetAspectScaling(UIWINDOWASPECTSCALING_HORIZONTAL);
        Add(screen, 2, 0, h * 0.75f, w, 10, Vector(0, 1, 0, 1));
        Add(screen, 3, w * 0.25f, 0, 10, h, Vector(0, 0, 1, 1))
            .SetAspectScaling(UIWINDOWASPECTSCALING_VERTICAL);
        Add(screen, 4, w * 0.75f, 0, 10, h, Vector(1, 1, 0, 1));
        testsupport::RgbaImage picture(640, 360);
        DrawScreen(screen, canvas, &picture);

        const std::string name = shape.name;
        // The strips' middles: scaled about the canvas centre, so the
        // scaled strips' lines stay where the canvas puts them.
        const i32 redRow = Canvas::PixelY(canvas.NdcY(h * 0.25f + 5));
        const i32 greenRow = Canvas::PixelY(canvas.NdcY(h * 0.75f + 5));
        const i32 blueColumn = Canvas::PixelX(canvas.NdcX(w * 0.25f + 5));
        const i32 yellowColumn = Canvas::PixelX(canvas.NdcX(w * 0.75f + 5));
        ExpectRgbNear(picture, 1, redRow, 255, 0, 0, name + ", scaled strip at the left edge");
        ExpectRgbNear(picture, 638, redRow, 255, 0, 0, name + ", scaled strip at the right edge");
        ExpectRgbNear(picture, 1, 1, 0, 0, 0, name + ", corner stays black");
        const bool pillarbox = canvas.fitX < 1.0f;
        const bool letterbox = canvas.fitY < 1.0f;
        ExpectRgbNear(picture, 1, greenRow, 0, pillarbox ? 0 : 255, 0,
                      name + ", plain strip at the left edge");
        ExpectRgbNear(picture, yellowColumn, 1, letterbox ? 0 : 255, letterbox ? 0 : 255, 0,
                      name + ", plain column at the top edge");
        ExpectRgbNear(picture, blueColumn, 1, 0, 0, 255, name + ", scaled column at the top edge");
        ExpectRgbNear(picture, blueColumn, 358, 0, 0, 255, name + ", scaled column at the bottom edge");
        m_elements.clear();
    }
}

TEST_F(UIWalkTest, ColourModesAndParentFadesReadBack)
{
    const Canvas canvas = CanvasOnDisplay(640, 360);
    UIScreen screen;
    // The parent draws nothing but hands its colour down.
    WalkProbe& parent = Add(screen, 1, 100, 100, 400, 100, Vector(0.25f, 1, 1, 0.5f));
    parent.RaiseFlag(UIFLAG_TRANSPARENT);
    Add(parent, 2, 0, 0, 40, 40, Vector(1, 0, 0, 1)).SetColorMode(UICOLOR_MULTIPLYBYPARENTALPHA);
    Add(parent, 3, 60, 0, 40, 40, Vector(1, 1, 1, 1)).SetColorMode(UICOLOR_MULTIPLYBYPARENTCOLOR);
    Add(parent, 4, 120, 0, 40, 40, Vector(0, 1, 0, 1)); // static
    // 20 units inside the left border with a fade distance of 40: half alpha.
    WalkProbe& fading = Add(parent, 5, 20, 50, 40, 40, Vector(1, 1, 1, 1));
    fading.RaiseFlag(UIFLAG_FADEATPARENTBORDERLEFTRIGHT);
    fading.SetExtraParamVector(40, 0, 0, 0);
    // At the border itself the fade leaves nothing.
    WalkProbe& gone = Add(parent, 6, 360, 60, 40, 40, Vector(1, 1, 1, 1));
    gone.RaiseFlag(UIFLAG_FADEATPARENTBORDERLEFTRIGHT);
    gone.SetExtraParamVector(40, 0, 0, 0);

    testsupport::RgbaImage picture(640, 360);
    DrawScreen(screen, canvas, &picture);
    auto at = [&](float x, float y) {
        return std::pair{Canvas::PixelX(canvas.NdcX(x)), Canvas::PixelY(canvas.NdcY(y))};
    };
    auto [x2, y2] = at(120, 120);
    ExpectRgbNear(picture, x2, y2, SrgbByte(0.5f), 0, 0, "times parent alpha");
    auto [x3, y3] = at(180, 120);
    ExpectRgbNear(picture, x3, y3, SrgbByte(0.125f), SrgbByte(0.5f), SrgbByte(0.5f), "times parent colour");
    auto [x4, y4] = at(240, 120);
    ExpectRgbNear(picture, x4, y4, 0, 255, 0, "static");
    auto [x5, y5] = at(140, 170);
    ExpectRgbNear(picture, x5, y5, SrgbByte(0.5f), SrgbByte(0.5f), SrgbByte(0.5f), "faded at the border");
    auto [x6, y6] = at(480, 180);
    ExpectRgbNear(picture, x6, y6, 0, 0, 0, "faded out at the border");
}

TEST_F(UIWalkTest, NestedScissorAndStencilClipsReadBack)
{
    // Without and with the hierarchical anchor on the stencil clip: both
    // clip the children by the element's own rectangle.
    for (const u32 anchorFlag : {0u, UIFLAG_HIERARCHICALANCHOR})
    {
        const Canvas canvas = CanvasOnDisplay(640, 360);
        UIScreen screen;
        // Nested scissors: only the overlap of (20..220, 20..170) and
        // (170..270, 70..170) shows the white child.
        WalkProbe& outer = Add(screen, 1, 20, 20, 200, 150);
        outer.RaiseFlag(UIFLAG_TRANSPARENT | UIFLAG_CLIPCHILDREN);
        WalkProbe& inner = Add(outer, 2, 150, 50, 100, 100);
        inner.RaiseFlag(UIFLAG_TRANSPARENT | UIFLAG_CLIPCHILDREN);
        Add(inner, 3, -300, -300, 900, 900);
        // A stencil clip turned by 45 degrees inside a scissor (320..470):
        // the square's top corner at (450, 50), its centre at (450, 120.7).
        WalkProbe& scissor = Add(screen, 4, 320, 20, 150, 300);
        scissor.RaiseFlag(UIFLAG_TRANSPARENT | UIFLAG_CLIPCHILDREN);
        WalkProbe& stencil = Add(scissor, 5, 130, 30, 100, 100);
        stencil.SetRotation(45.0f);
        stencil.RaiseFlag(UIFLAG_TRANSPARENT | UIFLAG_CLIPCHILDRENSTENCIL | anchorFlag);
        Add(stencil, 6, -300, -300, 900, 900);

        testsupport::RgbaImage picture(640, 360);
        DrawScreen(screen, canvas, &picture);
        const std::string variant = anchorFlag ? "hierarchical, " : "plain, ";
        struct PixelCheck
        {
            i32 x, y;
            bool white;
            const char* what;
        };
        const PixelCheck probes[] = {
            {195, 120, true, "inside both scissors"},
            {245, 120, false, "outside the outer scissor"},
            {150, 120, false, "outside the inner scissor"},
            {100, 30, false, "inside the outer scissor only"},
            {440, 120, true, "inside the stencil and its scissor"},
            {430, 150, true, "inside the turned square's lower half"},
            {490, 120, false, "inside the stencil, outside its scissor"},
            {400, 70, false, "inside the scissor, outside the turned square"},
            {600, 300, false, "outside everything"},
        };
        for (const PixelCheck& probe : probes)
        {
            const int v = probe.white ? 255 : 0;
            ExpectRgbNear(picture, probe.x, probe.y, v, v, v, variant + probe.what);
        }
        m_elements.clear();
    }
}
