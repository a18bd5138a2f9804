/*
 * Keeps the single video player's state in one file-local record. Play opens a request; Stop,
 * Close, another Play, or an Update after the stream's end closes it, all through CloseOpenVideo,
 * the one place where an end is counted. Each Play adds one start and each closing one end, so
 * between calls the counts are equal when nothing is open.
 */
#include "audio/VideoEngine.h"

namespace
{
struct VideoState
{
    bool initialised = false;
    // IsPlaying is started > ended; Play counts a start before the video is
    // open, closing an open video counts its end.
    u32 started = 0;
    u32 ended = 0;
    bool fullScreen = true;
    bool open = false;
    bool streamOver = false;
    VideoPlayRequest request;
};

VideoState g_video;

void CloseOpenVideo()
{
    if (!g_video.open)
        return;
    g_video.open = false;
    g_video.streamOver = false;
    g_video.request = VideoPlayRequest();
    ++g_video.ended;
}
} // namespace

void VideoEngine::Init()
{
    g_video.initialised = true;
}

void VideoEngine::Close()
{
    if (!g_video.initialised)
        return;
    CloseOpenVideo();
    g_video.initialised = false;
}

bool VideoEngine::IsInitialised()
{
    return g_video.initialised;
}

void VideoEngine::Play(const char* name, const char* folder, bool fullScreen, bool loop, float volume)
{
    // Counted before the old video closes: from 1 started and 0 ended, a second Play gives 2 and
    // 0, then 2 and 1, so IsPlaying stays true.
    ++g_video.started;
    g_video.fullScreen = fullScreen;
    // Closing resets the request, so it has to come before the new fields are filled in.
    CloseOpenVideo();
    g_video.open = true;
    g_video.request.name = name ? name : "";
    g_video.request.folder = folder && *folder ? folder : "videos";
    g_video.request.loop = loop;
    g_video.request.volume = volume;
    g_video.streamOver = g_video.request.name.empty();
}

void VideoEngine::Stop()
{
    CloseOpenVideo();
}

bool VideoEngine::IsPlaying()
{
    return g_video.started > g_video.ended;
}

bool VideoEngine::IsFullScreen()
{
    return g_video.fullScreen;
}

void VideoEngine::Update()
{
    if (g_video.open && g_video.streamOver)
        CloseOpenVideo();
}

void VideoEngine::StreamEnded()
{
    if (g_video.open)
        g_video.streamOver = true;
}

const VideoPlayRequest* VideoEngine::GetOpenVideo()
{
    return g_video.open ? &g_video.request : nullptr;
}
