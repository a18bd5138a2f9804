#pragma once
#include "platform/Types.h"

// How lines of the frame-stamped channels (4 and 7) carry the game's step and
// frame counters.
enum class LogFrameInfo : u8
{
    Disabled = 0,
    AppendToEveryLine = 1, // " [frame: steps/frames]" after each line
    OnlyWhenChanged = 2,   // a separate "[frame: steps/frames]" line when they change
};

// What the logger reads from the configuration and the game object. Each hook
// may be null, which answers the default (Disabled / off / 0 / false). The
// owners of those values install the hooks once, on the main thread, before
// any thread logs; the hooks themselves are called from every logging thread
// (the frame hooks) or from the console thread (the others), so they must only
// read plain values.
struct LogSettings
{
    LogFrameInfo (*logFrameInfo)() = nullptr;     // "Log frame info"
    bool (*connectToExternalConsole)() = nullptr; // "Connect to external console"
    u32 (*stepCount)() = nullptr;                 // the game object's fixed-step count
    u32 (*frameCount)() = nullptr;                // the game object's frame count
    bool (*isStandaloneBuild)() = nullptr;        // the engine configuration's answer
};

void SetLogSettings(const LogSettings& settings);
const LogSettings& GetLogSettings();

LogFrameInfo LogFrameInfoSetting();
bool ConnectToExternalConsoleSetting();
u32 LogStepCount();
u32 LogFrameCount();
bool IsStandaloneBuildSetting();
