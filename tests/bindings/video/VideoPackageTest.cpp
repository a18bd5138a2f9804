#include "bindings/support/BoundHostTest.h"

#include "rendercore/RenderTaskStream.h"
#include "renderer/video/VideoEngine.h"

#include <gtest/gtest.h>
#include <lua.hpp>

// gVideoEngine's rows through the real host, acting on the program's video
// engine. Its requests run on the render thread; the files asked for do not
// exist, so each video ends at an end-of-frame update once its player has
// given up.

namespace
{
class VideoPackageTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        BoundHostTest::SetUp();
        StopAndWait();
    }
    void TearDown() override { StopAndWait(); }

    static void StopAndWait()
    {
        GetVideoEngine().Stop();
        RenderTaskStream::FlushTasks(true);
    }

    bool ScriptSeesPlaying()
    {
        EXPECT_TRUE(m_host.ExecuteString("return gVideoEngine:IsPlaying()", 1));
        const bool playing = lua_toboolean(m_state, -1) != 0;
        lua_settop(m_state, 0);
        return playing;
    }

    // End-of-frame updates, as the game posts them, until the script sees
    // the video over; false when it still plays after `frames` of them.
    bool UpdateUntilScriptSeesTheEnd(int frames)
    {
        for (int frame = 0; frame < frames && ScriptSeesPlaying(); ++frame)
        {
            GetVideoEngine().Update();
            RenderTaskStream::FlushTasks(true);
        }
        return !ScriptSeesPlaying();
    }
};
} // namespace

// The full-screen flag is kept on the main thread; the folder travels in the
// request, whose length shows which one was sent.
TEST_F(VideoPackageTest, PlayPassesItsArgumentsWithTheirDefaults)
{
    struct Case
    {
        const char* call;
        const char* folder;
        bool fullScreen;
    };
    const Case cases[] = {
        {"gVideoEngine:Play('Intro')", "videos", true},
        {"gVideoEngine:Play('Intro', 'movies', false, true, 0.25)", "movies", false},
        {"gVideoEngine:Play('Intro', 'film', false)", "film", false},
    };
    for (const Case& c : cases)
    {
        Run(c.call);
        EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(),
                  kDeferredCallHeaderBytes + RenderTaskWriter::kPointerBytes +
                      VideoEngine::PlayPayloadBytes("Intro", c.folder))
            << c.call;
        EXPECT_EQ(GetVideoEngine().IsFullScreen(), c.fullScreen) << c.call;
        EXPECT_TRUE(ScriptSeesPlaying()) << c.call;
    }
}

// A video is playing from the request until its end has been counted: at
// an update after its player gave up, or at once when stopped.
TEST_F(VideoPackageTest, IsPlayingFollowsAPlayToItsEnd)
{
    EXPECT_FALSE(ScriptSeesPlaying());
    Run("gVideoEngine:Play('Intro')");
    EXPECT_TRUE(ScriptSeesPlaying()) << "playing before the render thread opened anything";
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(ScriptSeesPlaying()) << "opening alone ends nothing";
    EXPECT_TRUE(UpdateUntilScriptSeesTheEnd(8));

    Run("gVideoEngine:Play('Intro') gVideoEngine:Stop()");
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(ScriptSeesPlaying());
    Run("gVideoEngine:Stop()");
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(ScriptSeesPlaying()) << "a stop with nothing open counts nothing";
}

// A second play ends the first (counted) and keeps the engine playing; the
// new video ends on its own.
TEST_F(VideoPackageTest, ASecondPlayReplacesTheFirst)
{
    Run("gVideoEngine:Play('First') gVideoEngine:Play('Second')");
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(ScriptSeesPlaying());
    EXPECT_TRUE(UpdateUntilScriptSeesTheEnd(8));
}

// A request without a file name cannot open: it ends at an update.
TEST_F(VideoPackageTest, AVideoThatCannotOpenEndsAtAnUpdate)
{
    Run("gVideoEngine:Play('')");
    EXPECT_TRUE(ScriptSeesPlaying());
    EXPECT_TRUE(UpdateUntilScriptSeesTheEnd(8));
}
