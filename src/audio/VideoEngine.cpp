#include "audio/VideoEngine.h"

namespace
{
bool g_videoInitialised = false;
} // namespace

void VideoEngine::Init()
{
    g_videoInitialised = true;
}

void VideoEngine::Close()
{
    g_videoInitialised = false;
}

bool VideoEngine::IsInitialised()
{
    return g_videoInitialised;
}
