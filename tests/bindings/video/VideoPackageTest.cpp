#include "bindings/support/BoundHostTest.h"

#include "audio/VideoEngine.h"

#include <gtest/gtest.h>
#include <lua.hpp>

// gVideoEngine's rows through the real host. The engine has no decoder: the
// test reads the request the player recorded and reports a stream's end
// itself, as the decoder would.

namespace
{
class VideoPackageTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        BoundHostTest::SetUp();
        VideoEngine::Stop();
    }
    void TearDown() override { VideoEngine::Stop(); }

    bool ScriptSeesPlaying()
    {
        EXPECT_TRUE(m_host.ExecuteString("return gVideoEngine:IsPlaying()", 1));
        const bool playing = lua_toboolean(m_state, -1) != 0;
        lua_settop(m_state, 0);
        return playing;
    }
};
} // namespace

TEST_F(VideoPackageTest, PlayPassesItsArgumentsWithTheirDefaults)
{
    struct Case
    {
        const char* call;
        const char* folder;
        bool fullScreen;
        bool loop;
        float volume;
    };
    const Case cases[] = {
        {"gVideoEngine:Play('Intro')", "videos", true, false, 1.0f},
        {"gVideoEngine:Play('Intro', 'movies', false, true, 0.25)", "movies", false, true, 0.25f},
        {"gVideoEngine:Play('Intro', 'movies', false)", "movies", false, false, 1.0f},
    };
    for (const Case& c : cases)
    {
        Run(c.call);
        const VideoPlayRequest* open = VideoEngine::GetOpenVideo();
        ASSERT_NE(open, nullptr) << c.call;
        EXPECT_EQ(open->name, "Intro") << c.call;
        EXPECT_EQ(open->folder, c.folder) << c.call;
        EXPECT_EQ(VideoEngine::IsFullScreen(), c.fullScreen) << c.call;
        EXPECT_EQ(open->loop, c.loop) << c.call;
        EXPECT_FLOAT_EQ(open->volume, c.volume) << c.call;
    }
}

// A video is playing from the request until its end has been counted: after
// its stream ended, at the next update; or at once when stopped.
TEST_F(VideoPackageTest, IsPlayingFollowsAPlayToItsEnd)
{
    EXPECT_FALSE(ScriptSeesPlaying());
    Run("gVideoEngine:Play('Intro')");
    EXPECT_TRUE(ScriptSeesPlaying()) << "playing before the player opened anything";
    VideoEngine::Update();
    EXPECT_TRUE(ScriptSeesPlaying()) << "an update alone does not end a running stream";
    VideoEngine::StreamEnded();
    EXPECT_TRUE(ScriptSeesPlaying()) << "the end counts at the next update";
    VideoEngine::Update();
    EXPECT_FALSE(ScriptSeesPlaying());
    EXPECT_EQ(VideoEngine::GetOpenVideo(), nullptr);

    Run("gVideoEngine:Play('Intro') gVideoEngine:Stop()");
    EXPECT_FALSE(ScriptSeesPlaying());
    Run("gVideoEngine:Stop()");
    EXPECT_FALSE(ScriptSeesPlaying()) << "a stop with nothing open counts nothing";
}

// A second play ends the first (counted) and keeps the engine playing; the
// new video ends on its own.
TEST_F(VideoPackageTest, ASecondPlayReplacesTheFirst)
{
    Run("gVideoEngine:Play('First') gVideoEngine:Play('Second')");
    ASSERT_NE(VideoEngine::GetOpenVideo(), nullptr);
    EXPECT_EQ(VideoEngine::GetOpenVideo()->name, "Second");
    EXPECT_TRUE(ScriptSeesPlaying());
    VideoEngine::StreamEnded();
    VideoEngine::Update();
    EXPECT_FALSE(ScriptSeesPlaying());
}

// A request without a file name cannot open: it ends at the next update.
TEST_F(VideoPackageTest, AVideoThatCannotOpenEndsAtTheNextUpdate)
{
    Run("gVideoEngine:Play('')");
    EXPECT_TRUE(ScriptSeesPlaying());
    VideoEngine::Update();
    EXPECT_FALSE(ScriptSeesPlaying());
}
