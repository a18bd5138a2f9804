#pragma once
#include "core/system/UserDir.h" // GetUserDir: the user folder set by InitPlatform
#include "platform/Types.h"

// The two questions platform start-up asks the engine configuration. The
// configuration subsystem implements them; tests pass their own answers.
class PlatformConfiguration
{
public:
    virtual ~PlatformConfiguration() = default;
    // A shipped build (data in containers beside or above the executable).
    virtual bool IsStandaloneBuild() const = 0;
    // In a standalone build: the data lie in the executable's own folder, not
    // in its parent.
    virtual bool IsDataBesideExecutable() const = 0;
};

// Main thread, first thing of the engine's initialisation, before any worker
// starts. Remembers the configuration (may be null) and the main thread,
// seeds the engine's random generator from the clock, measures memory, finds
// the program folder and the user folder (documents folder + "/Kelderwick",
// created when missing) and mounts them as "programDir" and "locals". Both
// folders are physical paths in the "//" form. "locals" is never mounted on
// the program folder: with no home folder (platform::HomeFolder), or a user
// folder that shares the program folder, it is left out, the user folder is
// empty and the reason logged. Answers whether "locals" was mounted.
bool InitPlatform(PlatformConfiguration* configuration);
// Main thread, last thing at shut-down: ends the console thread and drops
// every mount.
void ShutdownPlatform();

// Values fixed by InitPlatform, read without locks afterwards.
const char* GetProgramDir();
u32 GetMainThreadId();
u32 GetPhysicalMemoryMB();
PlatformConfiguration* GetPlatformConfiguration();
