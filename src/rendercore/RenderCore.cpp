/*
 * Forwards flush and streaming requests to the render thread and the file readers, and keeps the
 * texture resolution level in an atomic that threads may read and set without a lock.
 */
#include "rendercore/RenderCore.h"

#include "rendercore/files/StreamingFileReader.h"
#include "rendercore/thread/RenderThread.h"

#include <atomic>

namespace
{
constexpr u32 kHighestResolutionLevel = 4;

std::atomic<u32> g_textureResolutionLevel{kHighestResolutionLevel};
} // namespace

namespace RenderCore
{
void FlushTasks(bool wait)
{
    GetRenderThread().FlushTasks(wait);
}

u32 GetTextureResolutionLevel()
{
    return g_textureResolutionLevel.load(std::memory_order_relaxed);
}

void SetTextureResolutionLevel(u32 level)
{
    // Larger values are capped: 7 is stored as 4.
    g_textureResolutionLevel.store(level < kHighestResolutionLevel ? level : kHighestResolutionLevel,
                                   std::memory_order_relaxed);
}

void ServiceStreamingReaders()
{
    StreamingFileReader::PumpAllIfOnServiceThread();
}
} // namespace RenderCore
