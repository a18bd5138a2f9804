// The video engine's requests without a device: what IsPlaying says across
// plays, ends and replacements (the requests run on the test's render
// thread; the files asked for do not exist, so a player gives up and the
// next update ends its video), the records the requests post, and the
// letterbox arithmetic.
#include "rendercore/RenderTaskStream.h"
#include "renderer/video/VideoEngine.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class VideoEngineRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override { StopAndWait(); }
    void TearDown() override { StopAndWait(); }

    static void StopAndWait()
    {
        GetVideoEngine().Stop();
        RenderTaskStream::FlushTasks(true);
    }

    // Updates, each run on the render thread, until the video is over;
    // false when it still plays after `frames` of them.
    static bool UpdateUntilEnded(int frames)
    {
        VideoEngine& video = GetVideoEngine();
        for (int frame = 0; frame < frames && video.IsPlaying(); ++frame)
        {
            video.Update();
            RenderTaskStream::FlushTasks(true);
        }
        return !video.IsPlaying();
    }

    LogCapture m_log;
};

constexpr u32 kOpRecordBytes = kDeferredCallHeaderBytes + RenderTaskWriter::kPointerBytes;
} // namespace

TEST_F(VideoEngineRequestsTest, IsPlayingFromThePlayUntilTheEndIsCounted)
{
    VideoEngine& video = GetVideoEngine();
    EXPECT_FALSE(video.IsPlaying());
    video.Play("NoSuchIntro", nullptr, true, false, 1.0f);
    EXPECT_TRUE(video.IsPlaying()) << "before the render thread has opened anything";
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(video.IsPlaying()) << "opened, not updated";
    EXPECT_TRUE(UpdateUntilEnded(8)) << "the player gave up, the next update ends the video";
    video.Update();
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(video.IsPlaying()) << "an update without a player counts nothing";

    // A second play while one runs ends the first (counted) and starts the
    // second, which still has to end on its own.
    video.Play("First", nullptr, true, false, 1.0f);
    video.Play("Second", nullptr, false, false, 1.0f);
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(video.IsPlaying());
    EXPECT_FALSE(video.IsFullScreen()) << "the last play's flag";
    EXPECT_TRUE(UpdateUntilEnded(8));

    // A stop ends a video at once; a stop without one counts nothing.
    video.Play("Third", nullptr, true, true, 0.5f);
    video.Stop();
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(video.IsPlaying());
    video.Stop();
    RenderTaskStream::FlushTasks(true);
    video.Play("Fourth", nullptr, true, false, 1.0f);
    EXPECT_TRUE(video.IsPlaying()) << "no end was counted ahead";
}

// A name or folder the render side could not hold whole is refused before
// anything is counted, so IsPlaying cannot stick.
TEST_F(VideoEngineRequestsTest, ATooLongNameOrFolderIsRefused)
{
    VideoEngine& video = GetVideoEngine();
    const std::string longest(VideoEngine::kMaxNameChars, 'n');
    const std::string tooLong(VideoEngine::kMaxNameChars + 1, 'n');
    video.Play(tooLong.c_str(), nullptr, true, false, 1.0f);
    EXPECT_FALSE(video.IsPlaying());
    video.Play("Intro", tooLong.c_str(), true, false, 1.0f);
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_TRUE(m_log.Contains("Video request refused")) << m_log.All();
    video.Play(longest.c_str(), longest.c_str(), true, false, 1.0f);
    EXPECT_TRUE(video.IsPlaying());
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 2 * VideoEngine::kMaxNameChars + 38);
}

// Every operation is a deferred call of the engine's dispatcher carrying the
// engine's address; a play request adds its record, a + b + 38 bytes in
// all.
TEST_F(VideoEngineRequestsTest, EachRequestPostsItsRecord)
{
    VideoEngine& video = GetVideoEngine();
    const auto bytesOf = [](auto post)
    {
        post();
        return RenderTaskStream::GetLastTaskPayloadBytes();
    };
    EXPECT_EQ(bytesOf([&] { video.Stop(); }), kOpRecordBytes);
    EXPECT_EQ(bytesOf([&] { video.Draw(); }), kOpRecordBytes);
    EXPECT_EQ(bytesOf([&] { video.Update(); }), kOpRecordBytes);
    EXPECT_EQ(bytesOf([&] { video.Play("Intro", "movies", true, false, 1.0f); }), 5u + 6u + 38u);
    EXPECT_EQ(bytesOf([&] { video.Play("Intro", nullptr, true, false, 1.0f); }), 5u + 0u + 38u);
    EXPECT_EQ(bytesOf([&] { video.Play(nullptr, nullptr, true, false, 1.0f); }), 38u);
}

// The play record read back field by field from a byte buffer: whole, cut to
// small buffers, and short.
TEST_F(VideoEngineRequestsTest, ThePlayRecordReadsBackFieldByField)
{
    struct Case
    {
        const char* what;
        const char* name;
        const char* folder;
        bool loop;
        float volume;
        u32 nameSize;
        u32 folderSize;
        u32 cutBytes; // taken off the record's end
        bool read;
        const char* nameRead;
        const char* folderRead;
    };
    const Case cases[] = {
        {"whole", "Intro", "movies", true, 0.25f, 64, 64, 0, true, "Intro", "movies"},
        {"no texts", nullptr, nullptr, false, 1.0f, 64, 64, 0, true, "", ""},
        {"cut to the buffers", "LongerName", "folder", false, 0.5f, 5, 3, 0, true, "Long", "fo"},
        {"the folder's terminator missing", "Intro", "movies", false, 1.0f, 64, 64, 1, false, "Intro", ""},
        {"the texts missing", "Intro", "movies", false, 1.0f, 64, 64, 13, false, "", ""},
        {"the lengths missing", "Intro", "movies", false, 1.0f, 64, 64, 20, false, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const u32 bytes = VideoEngine::PlayPayloadBytes(c.name, c.folder);
        std::vector<u8> record(bytes + 16, 0xCD);
        RenderTaskWriter writer(record.data());
        VideoEngine::WritePlayPayload(writer, c.name, c.folder, c.loop, c.volume);

        // Field by field, as written.
        RenderTaskReader fields(record.data(), bytes);
        EXPECT_EQ(fields.Read<u32>(), c.loop ? 1u : 0u);
        EXPECT_EQ(fields.Read<float>(), c.volume);
        const u32 nameLength = fields.Read<u32>();
        const u32 folderLength = fields.Read<u32>();
        EXPECT_EQ(nameLength, c.name != nullptr ? std::strlen(c.name) : 0u);
        EXPECT_EQ(folderLength, c.folder != nullptr ? std::strlen(c.folder) : 0u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields.GetCursor())), c.name ? c.name : "");
        ASSERT_TRUE(fields.Skip(nameLength + 1));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields.GetCursor())), c.folder ? c.folder : "");
        ASSERT_TRUE(fields.Skip(folderLength + 1));
        EXPECT_EQ(fields.GetRemaining(), 0u) << "the record holds exactly PlayPayloadBytes";

        RenderTaskReader reader(record.data(), bytes - c.cutBytes);
        std::vector<char> name(c.nameSize, 'x');
        std::vector<char> folder(c.folderSize, 'x');
        bool loop = !c.loop;
        float volume = -1.0f;
        EXPECT_EQ(VideoEngine::ReadPlayPayload(reader, name.data(), c.nameSize, folder.data(), c.folderSize,
                                               loop, volume),
                  c.read);
        EXPECT_STREQ(name.data(), c.nameRead);
        EXPECT_STREQ(folder.data(), c.folderRead);
        if (c.read)
        {
            EXPECT_EQ(loop, c.loop);
            EXPECT_EQ(volume, c.volume);
            EXPECT_EQ(reader.GetRemaining(), 0u) << "the whole record is consumed";
        }
        EXPECT_NE(reader.IsOverrun(), c.read);
    }
}

// A record whose lengths promise more than it holds (a length near the top
// of the range included) is refused without reading past it.
TEST_F(VideoEngineRequestsTest, LengthsBeyondTheRecordAreRefused)
{
    for (u32 nameLength : {0xFFFFFFFFu, 0xFFFFFFFEu, 100u})
    {
        std::vector<u8> record;
        const auto put = [&](u32 value)
        {
            const u8* bytes = reinterpret_cast<const u8*>(&value);
            record.insert(record.end(), bytes, bytes + sizeof(value));
        };
        put(0);
        put(0x3F800000); // 1.0f
        put(nameLength);
        put(0);
        for (char c : std::string("ab"))
            record.push_back(static_cast<u8>(c));
        RenderTaskReader reader(record.data(), static_cast<u32>(record.size()));
        char name[16];
        char folder[16];
        bool loop = false;
        float volume = 0.0f;
        EXPECT_FALSE(
            VideoEngine::ReadPlayPayload(reader, name, sizeof(name), folder, sizeof(folder), loop, volume))
            << nameLength;
        EXPECT_STREQ(name, "");
        EXPECT_TRUE(reader.IsOverrun());
    }
}

TEST(VideoEngineLetterbox, TheFrameFitsTheViewportKeepingItsShape)
{
    struct Case
    {
        const char* what;
        u32 viewportWidth, viewportHeight, frameWidth, frameHeight;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {"4:3 on 16:9: full height, bars left and right", 1280, 720, 640, 480, 0.75f, 1.0f},
        {"16:9 on 4:3: full width, bars above and below", 1024, 768, 1280, 720, 1.0f, 0.75f},
        {"equal shapes, other sizes", 1920, 1080, 640, 360, 1.0f, 1.0f},
        {"the same size", 640, 480, 640, 480, 1.0f, 1.0f},
        {"a tall frame", 800, 400, 100, 200, 0.25f, 1.0f},
        {"no frame width", 1280, 720, 0, 480, 1.0f, 1.0f},
        {"no frame height", 1280, 720, 640, 0, 1.0f, 1.0f},
        {"no viewport", 0, 0, 640, 480, 1.0f, 1.0f},
        {"no viewport height", 1280, 0, 640, 480, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        float scaleX = -1.0f;
        float scaleY = -1.0f;
        VideoEngine::ComputeLetterboxScale(c.viewportWidth, c.viewportHeight, c.frameWidth, c.frameHeight,
                                           scaleX, scaleY);
        EXPECT_FLOAT_EQ(scaleX, c.scaleX) << c.what;
        EXPECT_FLOAT_EQ(scaleY, c.scaleY) << c.what;
    }
}
