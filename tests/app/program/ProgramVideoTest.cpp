// The program's shell has no video decoder: a video a script asks for is
// shown as playing for the frame that saw the request and is over after it.
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "app/program/ProgramServices.h"
#include "audio/VideoEngine.h"

#include <gtest/gtest.h>

TEST(ProgramVideo, ARequestedVideoEndsAfterTheFrameThatSawIt)
{
    Game game;
    ProgramShellServices shell(game, GetVornexEngine());
    VideoEngine::Play("Intro", nullptr, true, false, 1.0f);
    EXPECT_TRUE(shell.IsFullScreenVideoPlaying());
    EXPECT_TRUE(shell.EndFrameAndPresent());
    EXPECT_FALSE(VideoEngine::IsPlaying());
    EXPECT_FALSE(shell.IsFullScreenVideoPlaying());

    // A windowed video ends the same way; a stop ends one at once.
    VideoEngine::Play("Map", nullptr, false, false, 1.0f);
    EXPECT_FALSE(shell.IsFullScreenVideoPlaying());
    shell.EndFrameAndPresent();
    EXPECT_FALSE(VideoEngine::IsPlaying());
    VideoEngine::Play("Outro", nullptr, true, true, 1.0f);
    shell.StopVideo();
    EXPECT_FALSE(VideoEngine::IsPlaying());
}
