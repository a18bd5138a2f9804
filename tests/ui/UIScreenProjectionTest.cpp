// The canvas projection of a screen, its fit into displays of every shape,
// the pixel snap, the frame's submission and the canvas conversions.
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/VornexRenderer.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Allowed error for matrix entries and window coordinates. On a canvas 1280 wide, 1e-4 of the
// window is about 0.13 canvas units.
constexpr float kTolerance = 1e-4f;

// A screen that keeps what it was told of its last projection.
class ProjectionScreen : public UIScreen
{
public:
    // Copies everything it is given, so a test can compare the values after SubmitFrame has
    // returned.
    void OnProjectionComputed(float canvasWidth, float canvasHeight, const Matrix& view,
                              const Matrix& projection, const Matrix& pixelSnap, float fitX,
                              float fitY) override
    {
        // Counts calls, which lets a test prove that a refused frame never got as far as a
        // projection.
        ++frames;
        width = canvasWidth;
        height = canvasHeight;
        lastView = view;
        lastProjection = projection;
        lastSnap = pixelSnap;
        lastFitX = fitX;
        lastFitY = fitY;
    }
    int frames = 0;
    float width = 0.0f;
    float height = 0.0f;
    Matrix lastView;
    Matrix lastProjection;
    Matrix lastSnap;
    float lastFitX = 0.0f;
    float lastFitY = 0.0f;
};

// Holds all outputs of one ComputeProjection call, so that tests can pass them around together.
struct Projection
{
    Matrix view;
    Matrix perspective;
    Matrix orthographic;
    Matrix snap;
    float width = 0.0f;
    float height = 0.0f;
    float fitX = 0.0f;
    float fitY = 0.0f;

    // Returns false when there is nothing to project, and the members then keep their earlier
    // values. Check the result before reading them.
    bool Compute(const UIScreen& screen, u32 w, u32 h)
    {
        return screen.ComputeProjection(w, h, view, perspective, orthographic, snap, width, height, fitX,
                                        fitY);
    }
};

// The tolerance grows with the expected entry once that exceeds 1: an entry of 500 may be off by
// 0.05, while one of 0.2 may be off by 1e-4.
void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, const char* what)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], kTolerance * std::max(1.0f, std::fabs(expected[r][c])))
                << what << " row " << r << " column " << c;
    }
}

// A canvas point through view and projection to window coordinates.
Vector ProjectToWindow(const Projection& p, const Vector& canvasPoint)
{
    // Vectors are transformed as rows, so the view comes first and the projection second. The snap
    // is left out on purpose of the comparison with the unsnapped conversions.
    Vector v = canvasPoint;
    v.Transform(p.view);
    v.Transform(p.perspective);
    // The divide by w gives device coordinates from -1 to 1. The minus sign on y turns them into
    // window coordinates with 0 at the top.
    return Vector(v.x / v.w * 0.5f + 0.5f, 0.5f - v.y / v.w * 0.5f, v.z / v.w, 1.0f);
}

class UIScreenProjectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reference size is static and shared with other tests, so it is saved here and put
        // back in TearDown. The fixed 1280 by 720 is what the expected numbers in this file rest
        // on.
        m_savedWidth = UIReferenceSize::Width;
        m_savedHeight = UIReferenceSize::Height;
        UIReferenceSize::Width = 1280.0f;
        UIReferenceSize::Height = 720.0f;
        m_misread = RenderTaskStream::GetMisreadTaskCount();
    }
    void TearDown() override
    {
        // Runs the queued render tasks while the screen is still alive; as a member it is
        // destroyed only after TearDown.
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread);
        UIReferenceSize::Width = m_savedWidth;
        UIReferenceSize::Height = m_savedHeight;
    }

    ProjectionScreen screen;

private:
    float m_savedWidth = 0.0f;
    float m_savedHeight = 0.0f;
    u32 m_misread = 0;
};

TEST_F(UIScreenProjectionTest, ProjectionsFollowTheOffCentreFormulas)
{
    Projection p;
    // A display of 2560 by 1080 is wider than the canvas. At full height the canvas covers 1080 *
    // 1280 / 720 = 1920 of 2560 pixels, hence the factor 0.75.
    ASSERT_TRUE(p.Compute(screen, 2560, 1080));
    const float w = 1280.0f;
    const float h = 720.0f;
    // Both planes scale with the canvas width, so a change of the width moves them too.
    const float n = w * g_projectConfig.m_uiScreenZNearMult;
    const float f = w * g_projectConfig.m_uiScreenZFarMult;
    const float l = -w / 2;
    const float r = w / 2;
    // Bottom is positive and top negative, because canvas y runs down. This makes t - b equal -720
    // and the y scale negative, which is the flip.
    const float b = h / 2;
    const float t = -h / 2;
    const float fx = 0.75f; // pillarbox
    // The volume is symmetric, so l + r and t + b are 0 and the offset terms vanish. The fit
    // factor scales only the x column here, since the height already fills the display.
    const Matrix perspective{{Vector(2 * n / (r - l) * fx, 0, 0, 0), Vector(0, 2 * n / (t - b), 0, 0),
                              Vector((l + r) / (l - r) * fx, (t + b) / (b - t), f / (f - n), 1),
                              Vector(0, 0, -n * f / (f - n), 0)}};
    const Matrix orthographic{{Vector(2 / (r - l) * fx, 0, 0, 0), Vector(0, 2 / (t - b), 0, 0),
                               Vector(0, 0, 1 / (f - n), 0),
                               Vector((l + r) / (l - r) * fx, (t + b) / (b - t), n / (n - f), 1)}};
    ExpectMatrixNear(p.perspective, perspective, "perspective");
    ExpectMatrixNear(p.orthographic, orthographic, "orthographic");
    Matrix view;
    // Moves the canvas centre onto the view axis and the canvas plane to distance n, so a canvas
    // point with z = 0 lies exactly on the near plane.
    view.LoadTranslation(-w / 2, -h / 2, n);
    ExpectMatrixNear(p.view, view, "view");

    // The canvas's corners at depth 0 land on the fitted edges of the near
    // plane, y down; the far plane is depth 1.
    Vector corner = ProjectToWindow(p, Vector(0, 0, 0, 1));
    // The canvas takes 0.75 of the width, which leaves (1 - 0.75) / 2 = 0.125 on each side; the
    // right edge is therefore at 0.875.
    EXPECT_NEAR(corner.x, 0.125f, kTolerance);
    EXPECT_NEAR(corner.y, 0.0f, kTolerance);
    EXPECT_NEAR(corner.z, 0.0f, kTolerance);
    corner = ProjectToWindow(p, Vector(w, h, 0, 1));
    EXPECT_NEAR(corner.x, 0.875f, kTolerance);
    EXPECT_NEAR(corner.y, 1.0f, kTolerance);
    // A canvas depth of f - n becomes n + (f - n) = f in view space, which is the far plane.
    corner = ProjectToWindow(p, Vector(w / 2, h / 2, f - n, 1));
    EXPECT_NEAR(corner.z, 1.0f, kTolerance);
}

TEST_F(UIScreenProjectionTest, FitFactorsForDisplayShapes)
{
    struct Case
    {
        u32 w;
        u32 h;
        bool physical;
        float scale;
        float width;
        float height;
        float fitX;
        float fitY;
    };
    // The fit compares the display's shape with 1280 by 720 and shrinks one axis only. For 1920 by
    // 1200 it is 1.6 / 1.7778 = 0.9 on y; for 1080 by 1920 it is 0.5625 / 1.7778 = 0.31640625.
    const Case cases[] = {
        {1920, 1080, false, 1.0f, 1280, 720, 1.0f, 1.0f},  // the canvas's shape
        {1920, 1200, false, 1.0f, 1280, 720, 1.0f, 0.9f},  // letterbox
        {2560, 1080, false, 1.0f, 1280, 720, 0.75f, 1.0f}, // pillarbox
        {1280, 720, false, 2.0f, 2560, 1440, 1.0f, 1.0f},  // scaled canvas, same fit
        {1920, 1200, true, 1.0f, 1920, 1200, 1.0f, 0.9f},  // display-sized canvas, fitted to the UI size
        {1080, 1920, false, 1.0f, 1280, 720, 1.0f, 0.31640625f},
    };
    for (const Case& c : cases)
    {
        // All cases share one screen, so each sets both properties and inherits nothing from the
        // case before.
        screen.SetUsesPhysicalResolution(c.physical);
        screen.SetCanvasScale(c.scale, c.scale);
        Projection p;
        ASSERT_TRUE(p.Compute(screen, c.w, c.h)) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p.width, c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p.height, c.height) << c.w << "x" << c.h;
        EXPECT_NEAR(p.fitX, c.fitX, 1e-6f) << c.w << "x" << c.h;
        EXPECT_NEAR(p.fitY, c.fitY, 1e-6f) << c.w << "x" << c.h;
    }
    screen.SetUsesPhysicalResolution(false);
    screen.SetCanvasScale(1.0f, 1.0f);
    // The same display that gave 0.75 above now gives 1 on both axes: the canvas is stretched over
    // the whole display.
    screen.SetFitsAspectRatio(false);
    Projection p;
    ASSERT_TRUE(p.Compute(screen, 2560, 1080));
    EXPECT_EQ(p.fitX, 1.0f);
    EXPECT_EQ(p.fitY, 1.0f);
}

TEST_F(UIScreenProjectionTest, ThePixelSnapPutsTheCanvasOriginOnAPixelCorner)
{
    // Odd sizes matter most. At 1601 by 720 the canvas is 1280 pixels wide, so its left edge falls
    // at (1601 - 1280) / 2 = 160.5, half a pixel off, and the snap has to move it.
    const u32 displays[][2] = {{1280, 720}, {1601, 720}, {1001, 720}, {1366, 768}, {777, 1333}};
    for (const auto& d : displays)
    {
        Projection p;
        ASSERT_TRUE(p.Compute(screen, d[0], d[1]));
        // Only a translation in device units, smaller than one pixel.
        EXPECT_EQ(p.snap[0], Vector(1, 0, 0, 0));
        EXPECT_EQ(p.snap[1], Vector(0, 1, 0, 0));
        EXPECT_EQ(p.snap[2], Vector(0, 0, 1, 0));
        // Device coordinates span 2 units over the display's width, so multiplying by half the
        // width turns the translation into pixels.
        EXPECT_LE(std::fabs(p.snap[3].x) * d[0] * 0.5f, 1.0f);
        EXPECT_LE(std::fabs(p.snap[3].y) * d[1] * 0.5f, 1.0f);
        Vector origin(0, 0, 0, 1);
        origin.Transform(p.view);
        origin.Transform(p.perspective);
        // The snap comes last, after the projection, because its translation is in device units.
        origin.Transform(p.snap);
        const float px = (origin.x / origin.w * 0.5f + 0.5f) * static_cast<float>(d[0]);
        // Not flipped, so this counts from the bottom edge. The display's height is a whole
        // number, so a position on a pixel corner is whole from either edge.
        const float py = (origin.y / origin.w * 0.5f + 0.5f) * static_cast<float>(d[1]);
        EXPECT_NEAR(px, std::round(px), 2e-3f) << d[0] << "x" << d[1];
        EXPECT_NEAR(py, std::round(py), 2e-3f) << d[0] << "x" << d[1];
    }
}

TEST_F(UIScreenProjectionTest, AZeroDisplayOrCanvasKeepsTheLastProjectionAndPostsNothing)
{
    Projection p;
    // A marker no projection in this test would produce; finding it again shows that the failed
    // calls wrote nothing.
    p.fitX = 7.0f;
    EXPECT_FALSE(p.Compute(screen, 0, 720));
    EXPECT_FALSE(p.Compute(screen, 1280, 0));
    EXPECT_EQ(p.fitX, 7.0f) << "outputs untouched";
    screen.SubmitFrame(0, 720, Time(), Time(), Vector(0.5f, 0.5f, 0, 1));
    screen.SubmitFrame(1280, 0, Time(), Time(), Vector(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(screen.frames, 0);
    // A scale of 0 on one axis alone makes the canvas width 0, which is enough to refuse the
    // projection on a valid display.
    screen.SetCanvasScale(0.0f, 1.0f);
    EXPECT_FALSE(p.Compute(screen, 1280, 720));
    screen.SubmitFrame(1280, 720, Time(), Time(), Vector(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(screen.frames, 0);
    // The scale goes back to 1 so that the zero reference height is the only reason left for the
    // refusal. TearDown restores the height.
    UIReferenceSize::Height = 0.0f;
    screen.SetCanvasScale(1.0f, 1.0f);
    EXPECT_FALSE(p.Compute(screen, 1280, 720));

    // The conversions stay finite.
    Vector out;
    // Display and canvas height are both 0 here, so a plain division by either would give an
    // infinity or a NaN.
    screen.ScreenToCanvas(Vector(0.5f, 0.5f, 0, 1), 0, 0, out);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
    screen.CanvasToScreen(Vector(10, 10, 0, 1), 0, 0, out);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
}

TEST_F(UIScreenProjectionTest, SubmitFrameReportsTheProjectionAndLeavesTheGameCamera)
{
    VornexRenderer& renderer = GetVornexRenderer();
    // The renderer is shared by the whole program, so its camera is kept and set again at the end
    // of the test.
    const MainSideCamera saved = renderer.GetMainCamera();
    MainSideCamera game;
    Matrix gameView;
    // A translation unlike any view the screen computes, so a camera overwritten by the frame
    // would show up in the last comparison.
    gameView.LoadTranslation(1.0f, 2.0f, 3.0f);
    game.Compute(gameView, Matrix::ONE);
    renderer.SetMainCamera(game);

    screen.SubmitFrame(1920, 1200, Time(), Time(), Vector(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(screen.frames, 1);
    // Computed again with the same screen and display size. Equal inputs give equal results, so
    // the comparisons below are exact and need no tolerance.
    Projection p;
    ASSERT_TRUE(p.Compute(screen, 1920, 1200));
    EXPECT_EQ(screen.width, 1280.0f);
    EXPECT_EQ(screen.height, 720.0f);
    EXPECT_EQ(screen.lastView, p.view);
    // A default screen reports the perspective matrix, not the orthographic one.
    EXPECT_EQ(screen.lastProjection, p.perspective);
    EXPECT_EQ(screen.lastSnap, p.snap);
    EXPECT_EQ(screen.lastFitY, p.fitY);
    EXPECT_EQ(renderer.GetViewMatrix(), gameView) << "the main side keeps the game camera";
    renderer.SetMainCamera(saved);
}

TEST_F(UIScreenProjectionTest, ConversionsRoundTripAndMatchTheProjection)
{
    // Covers the canvas's own shape, wider and narrower displays, and an odd size. At 800 by 800
    // the fit on y is 0.5625, so the canvas origin lands at window y (1 - 0.5625) / 2 = 0.21875.
    const u32 displays[][2] = {{1280, 720}, {1920, 1200}, {2560, 1080}, {800, 800}, {720, 1280}, {1001, 333}};
    const Vector canvasPoints[] = {Vector(0, 0, 0, 1), Vector(1280, 720, 0, 1), Vector(320, 500, 0, 1)};
    for (bool fits : {true, false})
    {
        screen.SetFitsAspectRatio(fits);
        for (const auto& d : displays)
        {
            Projection p;
            ASSERT_TRUE(p.Compute(screen, d[0], d[1]));
            for (const Vector& point : canvasPoints)
            {
                Vector window;
                screen.CanvasToScreen(point, d[0], d[1], window);
                // An independent path to the same point: the matrices here against the direct
                // conversion above. Agreement means pointer input lands where the canvas is drawn.
                const Vector projected = ProjectToWindow(p, point);
                EXPECT_NEAR(window.x, projected.x, kTolerance) << d[0] << "x" << d[1] << " fits " << fits;
                EXPECT_NEAR(window.y, projected.y, kTolerance) << d[0] << "x" << d[1] << " fits " << fits;
                Vector back;
                screen.ScreenToCanvas(window, d[0], d[1], back);
                // The tolerance is in canvas units here, not in window units. Depth is not
                // compared, but w has to come back unchanged.
                EXPECT_NEAR(back.x, point.x, 0.01f);
                EXPECT_NEAR(back.y, point.y, 0.01f);
                EXPECT_EQ(back.w, point.w);
            }
        }
    }
}

TEST_F(UIScreenProjectionTest, WorldToCanvasOfTheLookAtPointAndBehindTheCamera)
{
    Matrix view;
    // The eye is at (0, 10, -10) and looks at the origin, so the origin lies on the view axis and
    // must land on the canvas centre, (640, 360), whatever the fit.
    view.LoadLookAtLH(Vector(0, 10, -10, 1), Vector(0, 0, 0, 1), Vector(0, 1, 0, 0));
    Matrix projection;
    projection.LoadPerspectiveFovLH(60.0f, 16.0f / 10.0f, 0.5f, 100.0f);
    // Starts with values that are wrong in all four fields, so the checks on z and w show that
    // they were written.
    Vector out(-1, -1, -1, -1);
    ASSERT_TRUE(screen.WorldToCanvas(Vector(0, 0, 0, 1), 1920, 1200, view, projection, out));
    EXPECT_NEAR(out.x, 640.0f, 0.01f);
    EXPECT_NEAR(out.y, 360.0f, 0.01f);
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_EQ(out.w, 1.0f);

    const Vector untouched(5, 6, 7, 8);
    out = untouched;
    // The point (0, 20, -20) lies on the same line as the eye and the target, but behind the eye.
    // Dividing by its negative w would give the canvas centre again, so a result alone could not
    // reveal the error; the call must return false and leave the output alone.
    EXPECT_FALSE(screen.WorldToCanvas(Vector(0, 20, -20, 1), 1920, 1200, view, projection, out));
    EXPECT_EQ(out, untouched);
}

TEST_F(UIScreenProjectionTest, ThePhysicalResolutionIsKept)
{
    // The resolution is static and outlives the test, so the old value is read first and set again
    // at the end. It comes back as a Vector of floats, hence the casts to i32.
    const Vector saved = UIScreen::GetPhysicalScreenResolution();
    UIScreen::SetPhysicalScreenResolution(1366, 768, false, false);
    EXPECT_EQ(UIScreen::GetPhysicalScreenResolution(), Vector(1366, 768, 0, 0));
    UIScreen::SetPhysicalScreenResolution(static_cast<i32>(saved.x), static_cast<i32>(saved.y), false, false);
}
} // namespace
