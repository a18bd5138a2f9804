// The program's shell drives the program's video engine: a full-screen
// video replaces the scene until it ends, a windowed one is in progress
// without replacing it, and a stop ends either at once. A video ends at an
// end-of-frame update after its player went inactive (here: its file does
// not exist); the frame's present alone ends nothing.
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "app/program/ProgramServices.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/video/VideoEngine.h"

#include <gtest/gtest.h>

namespace
{
// End-of-frame updates, each run on the render thread, until the video is
// over; false when it still plays after `frames` of them.
bool UpdateUntilEnded(ProgramShellServices& shell, int frames)
{
    for (int frame = 0; frame < frames && shell.IsVideoPlaying(); ++frame)
    {
        shell.EndVideoFrame();
        RenderTaskStream::FlushTasks(true);
    }
    return !shell.IsVideoPlaying();
}
} // namespace

TEST(ProgramVideo, TheShellsVideoRowsDriveTheVideoEngine)
{
    Game game;
    ProgramShellServices shell(game, GetVornexEngine());
    VideoEngine& video = GetVideoEngine();
    video.Play("NoSuchIntro", nullptr, true, false, 1.0f);
    EXPECT_TRUE(shell.IsFullScreenVideoPlaying());
    EXPECT_TRUE(shell.EndFrameAndPresent());
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(shell.IsFullScreenVideoPlaying()) << "the present alone ends nothing";
    EXPECT_TRUE(UpdateUntilEnded(shell, 8));
    EXPECT_FALSE(shell.IsFullScreenVideoPlaying());

    video.Play("NoSuchMap", nullptr, false, false, 1.0f);
    EXPECT_FALSE(shell.IsFullScreenVideoPlaying());
    EXPECT_TRUE(shell.IsVideoPlaying());
    shell.StopVideo();
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(shell.IsVideoPlaying());
}
