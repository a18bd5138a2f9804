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
// owners of those values install and remove the hooks on the main thread at
// any time (each hook is stored atomically); the hooks themselves are called
// from every logging thread (the frame hooks) or from the console thread (the
// others), up to the process's end. A hook therefore reads only what its
// owner published for other threads (atomics, or values under a lock the
// owner also takes to change them), never the owner's plain fields, and never
// an object that may be destroyed while the hook is installed: the console
// thread can outlive the main thread's objects when the exit handlers run.
struct LogSettings
{
    LogFrameInfo (*logFrameInfo)() = nullptr;     // "Log frame info"
    bool (*connectToExternalConsole)() = nullptr; // "Connect to external console"
    u32 (*stepCount)() = nullptr;                 // the game object's fixed-step count
    u32 (*frameCount)() = nullptr;                // the game object's frame count
    bool (*isStandaloneBuild)() = nullptr;        // the engine configuration's answer
};

void SetLogSettings(const LogSettings& settings);
LogSettings GetLogSettings();
// Installs (or, with nulls, removes) only the two frame counters; the game
// object does so while it is initialised.
void SetLogFrameCounters(u32 (*stepCount)(), u32 (*frameCount)());

LogFrameInfo LogFrameInfoSetting();
bool ConnectToExternalConsoleSetting();
u32 LogStepCount();
u32 LogFrameCount();
bool IsStandaloneBuildSetting();
