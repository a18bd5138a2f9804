/*
 * Holds the logger's configuration hooks as process-wide atomic function pointers, which one side
 * installs and the logging side calls through the getters. A release store paired with an acquire
 * load lets a thread that sees a hook also see what its installer wrote beforehand. The hooks are
 * stored one by one, so a reader running during an installation can meet a mix of old and new
 * ones.
 */
#include "core/log/LogSettings.h"

#include <atomic>

namespace
{
// One atomic per hook: a hook may change while other threads log.
std::atomic<LogFrameInfo (*)()> g_logFrameInfo{nullptr};
std::atomic<bool (*)()> g_connectToExternalConsole{nullptr};
std::atomic<u32 (*)()> g_stepCount{nullptr};
std::atomic<u32 (*)()> g_frameCount{nullptr};
std::atomic<bool (*)()> g_isStandaloneBuild{nullptr};
} // namespace

// Replaces the whole set: a null field removes its hook, so a default LogSettings clears the frame
// counters too.
void SetLogSettings(const LogSettings& settings)
{
    g_logFrameInfo.store(settings.logFrameInfo, std::memory_order_release);
    g_connectToExternalConsole.store(settings.connectToExternalConsole, std::memory_order_release);
    SetLogFrameCounters(settings.stepCount, settings.frameCount);
    g_isStandaloneBuild.store(settings.isStandaloneBuild, std::memory_order_release);
}

LogSettings GetLogSettings()
{
    LogSettings settings;
    settings.logFrameInfo = g_logFrameInfo.load(std::memory_order_acquire);
    settings.connectToExternalConsole = g_connectToExternalConsole.load(std::memory_order_acquire);
    settings.stepCount = g_stepCount.load(std::memory_order_acquire);
    settings.frameCount = g_frameCount.load(std::memory_order_acquire);
    settings.isStandaloneBuild = g_isStandaloneBuild.load(std::memory_order_acquire);
    return settings;
}

void SetLogFrameCounters(u32 (*stepCount)(), u32 (*frameCount)())
{
    g_stepCount.store(stepCount, std::memory_order_release);
    g_frameCount.store(frameCount, std::memory_order_release);
}

LogFrameInfo LogFrameInfoSetting()
{
    // The pointer is loaded once, then tested and called from the local copy; a second load could
    // return null if the hook were removed in between. A thread that has already loaded a hook may
    // still call it just after its removal.
    const auto hook = g_logFrameInfo.load(std::memory_order_acquire);
    return hook ? hook() : LogFrameInfo::Disabled;
}

bool ConnectToExternalConsoleSetting()
{
    const auto hook = g_connectToExternalConsole.load(std::memory_order_acquire);
    return hook && hook();
}

u32 LogStepCount()
{
    const auto hook = g_stepCount.load(std::memory_order_acquire);
    return hook ? hook() : 0;
}

u32 LogFrameCount()
{
    const auto hook = g_frameCount.load(std::memory_order_acquire);
    return hook ? hook() : 0;
}

bool IsStandaloneBuildSetting()
{
    const auto hook = g_isStandaloneBuild.load(std::memory_order_acquire);
    return hook && hook();
}
