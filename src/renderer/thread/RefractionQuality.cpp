/*
 * Holds one process-wide level in a relaxed atomic, so that setting it and reading it per draw
 * need no lock.
 */
#include "renderer/thread/RefractionQuality.h"

#include <atomic>

namespace
{
std::atomic<u32> g_refractionQualityLevel{kDefaultRefractionQualityLevel};
} // namespace

u32 GetRefractionQualityLevel()
{
    return g_refractionQualityLevel.load(std::memory_order_relaxed);
}

void SetRefractionQualityLevel(u32 level)
{
    g_refractionQualityLevel.store(level, std::memory_order_relaxed);
}
