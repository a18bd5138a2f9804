// A video frame drawn full screen on the real device and read back: colour
// bars computed in the test go through the engine's upload path into its
// plane textures, the engine's draw request shows them letterboxed on a
// 16:9 back buffer (the frame is 4:3), and the bars' colours and the black
// bars beside the picture are checked.
#include "ColourBarFrame.h"

#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/ScreenDrawingFixture.h"
#include "renderer/video/VideoEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
using videotest::ColourBarFrame;

class VideoFrameReadBackTest : public ScreenDrawingTest
{
protected:
    void SetUp() override
    {
        ScreenDrawingTest::SetUp();
        if (IsSkipped())
            return;
        GetVideoEngine().Init();
        RenderTaskStream::FlushTasks(true);
    }
    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            GetVideoEngine().Shutdown();
            RenderTaskStream::FlushTasks(true);
        }
        ScreenDrawingTest::TearDown();
    }

    // The engine's draw request inside a frame on the back buffer, the
    // back buffer then read into `picture`.
    void DrawVideoFrame(testsupport::RgbaImage& picture)
    {
        testsupport::RenderThreadCall begin(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.BeginFrame(nullptr);
                device.SetViewportForTarget(RenderingDeviceBase::kTargetBackBufferSize);
                m_recorder.Clear();
            });
        GetVideoEngine().Draw();
        RenderTaskStream::FlushTasks(true);
        testsupport::RenderThreadCall read(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
                glReadBuffer(GL_COLOR_ATTACHMENT0);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
                device.EndFrame();
            });
    }

    static void ExpectColour(const testsupport::RgbaImage& picture, u32 x, u32 y, std::array<u8, 3> want,
                             const char* what)
    {
        const u8* got = picture.At(x, y);
        for (u32 c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(got[c]) - int(want[c])), 8)
                << what << " at (" << x << ", " << y << ") channel " << c << ": got " << int(got[0]) << ", "
                << int(got[1]) << ", " << int(got[2]);
    }
};

// Every layout of the planes a decoder may hand over shows the same picture.
TEST_F(VideoFrameReadBackTest, ColourBarsShowLetterboxedInTheirColours)
{
    const ColourBarFrame::Layout layouts[] = {ColourBarFrame::Layout::Packed, ColourBarFrame::Layout::Padded,
                                              ColourBarFrame::Layout::BottomUp};
    VideoEngine& video = GetVideoEngine();
    for (ColourBarFrame::Layout layout : layouts)
    {
        SCOPED_TRACE(static_cast<int>(layout));
        const ColourBarFrame frame(layout);
        video.Play("ColourBars", nullptr, true, false, 1.0f);
        RenderTaskStream::FlushTasks(true);
        bool uploaded = false;
        RenderingTexture* planes[VideoEngine::kPlaneCount] = {};
        testsupport::RenderThreadCall(
            [&]
            {
                uploaded = video.UploadFrame(ColourBarFrame::kWidth, ColourBarFrame::kHeight, frame.Y(),
                                             frame.U(), frame.V(), frame.YStride(), frame.ChromaStride());
                for (u32 plane = 0; plane < VideoEngine::kPlaneCount; ++plane)
                    planes[plane] = video.GetPlaneTexture(plane);
            });
        ASSERT_TRUE(uploaded);
        EXPECT_EQ(video.GetFrameWidth(), ColourBarFrame::kWidth);
        EXPECT_EQ(video.GetFrameHeight(), ColourBarFrame::kHeight);

        testsupport::RgbaImage picture(kWidth, kHeight);
        DrawVideoFrame(picture);

        // 4:3 on 16:9: full height, 480 pixels wide from x = 80, each bar 60
        // pixels wide and each frame row 7.5 pixels high.
        for (u32 bar = 0; bar < ColourBarFrame::kBars; ++bar)
        {
            const u32 x = 80 + 60 * bar + 30;
            ExpectColour(picture, x, 135, ColourBarFrame::BarColour(bar), "upper bars");
            ExpectColour(picture, x, 315, ColourBarFrame::BarColour(ColourBarFrame::kBars - 1 - bar),
                         "lower bars");
        }
        for (u32 y : {0u, 180u, 359u})
            for (u32 x : {0u, 40u, 78u, 562u, 600u, 639u})
                ExpectColour(picture, x, y, {0, 0, 0}, "letterbox bar");

        // One quad of two triangles in the video phase, the planes on the
        // first stages, no culling, the quad scaled to (0.75, 1).
        ASSERT_EQ(m_recorder.Draws.size(), 1u);
        const DeviceDrawRecord& draw = m_recorder.Draws[0].State;
        EXPECT_TRUE(draw.Indexed);
        EXPECT_EQ(draw.PrimitiveType, 4u);
        EXPECT_EQ(draw.VertexCount, 4u);
        EXPECT_EQ(draw.Start, 0u);
        EXPECT_EQ(draw.PrimitiveCount, 2u);
        EXPECT_EQ(draw.CullMode, 0u);
        EXPECT_EQ(draw.Textures[0], planes[VideoEngine::kPlaneY]);
        EXPECT_EQ(draw.Textures[1], planes[VideoEngine::kPlaneU]);
        EXPECT_EQ(draw.SamplerModes[0], 3u);
        EXPECT_EQ(m_recorder.Phases, (std::vector<std::pair<u32, bool>>{{24, true}, {24, false}}));
        ASSERT_FALSE(m_recorder.Constants.empty());
        const screentest::RecordedConstants& block = m_recorder.Constants.back();
        EXPECT_FALSE(block.PixelStage);
        ASSERT_EQ(block.Bytes.size(), 80u);
        float floats[20];
        std::memcpy(floats, block.Bytes.data(), sizeof(floats));
        EXPECT_FLOAT_EQ(floats[0], 0.75f);
        EXPECT_FLOAT_EQ(floats[5], 1.0f);
        EXPECT_FLOAT_EQ(floats[10], 1.0f);
        EXPECT_FLOAT_EQ(floats[15], 1.0f);
        EXPECT_FLOAT_EQ(floats[16], 1.0f);
        EXPECT_FLOAT_EQ(floats[17], 1.0f);
        EXPECT_FLOAT_EQ(floats[18], 0.0f) << "the device's texel offset is 0";
        EXPECT_FLOAT_EQ(floats[19], 0.0f);

        video.Stop();
        RenderTaskStream::FlushTasks(true);
        testsupport::RenderThreadCall(
            [&]
            {
                EXPECT_FALSE(video.HasFrame());
                EXPECT_EQ(video.GetPlaneTexture(VideoEngine::kPlaneY), nullptr);
            });
    }
}

// The renderer's own frame as the game posts it while a full-screen video
// plays (a frame of screen drawing only, the video's draw in place of the
// scene, the frame's end): the picture survives the frame's end.
TEST_F(VideoFrameReadBackTest, TheFrameShowsInTheRenderersOwnFrame)
{
    VideoEngine& video = GetVideoEngine();
    const ColourBarFrame frame(ColourBarFrame::Layout::Padded);
    video.Play("ColourBars", nullptr, true, false, 1.0f);
    RenderTaskStream::FlushTasks(true);
    bool uploaded = false;
    testsupport::RenderThreadCall(
        [&]
        {
            uploaded = video.UploadFrame(ColourBarFrame::kWidth, ColourBarFrame::kHeight, frame.Y(),
                                         frame.U(), frame.V(), frame.YStride(), frame.ChromaStride());
        });
    ASSERT_TRUE(uploaded);

    Renderer().BeginFrame(nullptr, true);
    video.Draw();
    Renderer().EndFrame();
    RenderTaskStream::FlushTasks(true);
    testsupport::RgbaImage picture(kWidth, kHeight);
    testsupport::RenderThreadCall(
        [&]
        {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, Renderer().GetDevice().GetBackBufferFramebuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        });
    Renderer().Present(0);
    Renderer().WaitForRenderThread(0);
    for (u32 bar = 0; bar < ColourBarFrame::kBars; ++bar)
        ExpectColour(picture, 80 + 60 * bar + 30, 135, ColourBarFrame::BarColour(bar), "upper bars");
    ExpectColour(picture, 40, 180, {0, 0, 0}, "letterbox bar");
}

// Without an uploaded frame, and with one whose planes cannot be read,
// nothing is drawn and the back buffer keeps what it had.
TEST_F(VideoFrameReadBackTest, NothingIsDrawnWithoutAFrame)
{
    VideoEngine& video = GetVideoEngine();
    video.Play("ColourBars", nullptr, true, false, 1.0f);
    RenderTaskStream::FlushTasks(true);
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawVideoFrame(picture);
    EXPECT_TRUE(m_recorder.Draws.empty());
    EXPECT_TRUE(m_recorder.Phases.empty());

    const ColourBarFrame frame(ColourBarFrame::Layout::Packed);
    bool uploaded = true;
    testsupport::RenderThreadCall(
        [&]
        {
            // A stride shorter than the rows, then a missing plane.
            uploaded =
                video.UploadFrame(ColourBarFrame::kWidth, ColourBarFrame::kHeight, frame.Y(), frame.U(),
                                  frame.V(), ColourBarFrame::kWidth - 1, frame.ChromaStride());
            uploaded =
                uploaded || video.UploadFrame(ColourBarFrame::kWidth, ColourBarFrame::kHeight, frame.Y(),
                                              nullptr, frame.V(), frame.YStride(), frame.ChromaStride());
            EXPECT_FALSE(video.HasFrame());
        });
    EXPECT_FALSE(uploaded);
    EXPECT_TRUE(m_log.Contains("Video frame of 64 x 48 not shown")) << m_log.All();
    DrawVideoFrame(picture);
    EXPECT_TRUE(m_recorder.Draws.empty());
}
} // namespace
