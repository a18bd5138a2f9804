// The shell's UI rows through the real renderer: the stack's screens hand
// the render thread their canvas camera while the main side keeps the
// game's, the UI's display size reaches the screens, and a blending loading
// screen gets its fade.
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "app/program/ProgramServices.h"
#include "renderer/VornexRenderer.h"
#include "renderer/thread/RendererCamera.h"
#include "support/RunningRenderer.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the projection it was told of last.
class CountingScreen : public UIScreen
{
public:
    void OnProjectionComputed(float width, float height, const Matrix& view, const Matrix& projection,
                              const Matrix& pixelSnap, float fitX, float fitY) override
    {
        ++frames;
        (void)width;
        (void)height;
        lastView = view;
        lastProjection = projection;
        lastSnap = pixelSnap;
        (void)fitX;
        (void)fitY;
    }
    int frames = 0;
    Matrix lastView;
    Matrix lastProjection;
    Matrix lastSnap;
};

TEST(ProgramUIScreens, ScreensDrawWithTheirCanvasCameraAndTheShellSizesTheUI)
{
    testsupport::RunningRenderer running;
    std::string why;
    if (!running.Start("vx-program-ui", 64, 36, why))
        GTEST_SKIP() << why;
    const float savedWidth = UIReferenceSize::Width;
    const float savedHeight = UIReferenceSize::Height;
    UIReferenceSize::Width = 1280.0f;
    UIReferenceSize::Height = 720.0f;
    const Vector savedResolution = UIScreen::GetPhysicalScreenResolution();

    Game game;
    ProgramShellServices shell(game, GetVornexEngine());
    VornexRenderer& renderer = GetVornexRenderer();
    game.SetClientSize(1280, 800);
    Matrix gameView;
    gameView.LoadTranslation(0.0f, -2.0f, 5.0f);
    Matrix gameProjection;
    gameProjection.LoadPerspectiveFovLH(60.0f, 1.6f, 1.0f, 100.0f);
    renderer.SetCameraMatrices(gameView, gameProjection, Matrix::ONE);

    CountingScreen* screen = new CountingScreen;
    game.AppendUIScreen(screen);
    shell.RenderUIScreens();
    renderer.FlushTasks(true);
    ASSERT_EQ(screen->frames, 1);
    testsupport::RenderThreadCall(
        [&]
        {
            const RendererCamera& camera = renderer.GetRenderCamera();
            EXPECT_EQ(camera.GetView(), screen->lastView);
            EXPECT_EQ(camera.GetRawProjection(), screen->lastProjection);
            EXPECT_EQ(camera.GetThird(), screen->lastSnap);
        });
    EXPECT_EQ(renderer.GetViewMatrix(), gameView) << "the main side keeps the game camera";
    EXPECT_EQ(renderer.GetProjectionMatrix(), gameProjection);

    // The screen drawn before the full-screen effects draws the same way.
    shell.DrawPreFSEScreen(screen);
    EXPECT_EQ(screen->frames, 2);

    // The UI's display size is the screens' physical resolution.
    shell.SetUIScreenSize(1366.0f, 768.0f);
    EXPECT_EQ(UIScreen::GetPhysicalScreenResolution(), Vector(1366.0f, 768.0f, 0.0f, 0.0f));
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float offsetX = -1.0f;
    float offsetY = -1.0f;
    shell.GetUIViewport(64, 36, false, scaleX, scaleY, offsetX, offsetY);
    EXPECT_GT(scaleX, 0.0f);
    EXPECT_LE(scaleX, 1.0f);
    EXPECT_GT(scaleY, 0.0f);
    EXPECT_LE(scaleY, 1.0f);
    EXPECT_GE(offsetX, 0.0f);
    EXPECT_GE(offsetY, 0.0f);

    // A blending loading screen fades on channel 0.
    shell.FadeOutLoadingScreen(screen);
    renderer.FlushTasks(true);
    testsupport::RenderThreadCall([&] { EXPECT_NE(screen->RenderState().actionHeads[0], nullptr); });

    game.GetUIScreenStack().Clear(true);
    renderer.FlushTasks(true);
    UIScreen::SetPhysicalScreenResolution(static_cast<i32>(savedResolution.x),
                                          static_cast<i32>(savedResolution.y), false, false);
    UIReferenceSize::Width = savedWidth;
    UIReferenceSize::Height = savedHeight;
}
} // namespace
