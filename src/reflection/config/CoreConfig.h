#pragma once
#include "core/log/LogSettings.h"
#include "filesystem/PlatformStartup.h"
#include "reflection/RTTIRegistration.h"

// The switches the core runtime reads: the remote console link and frame
// numbers in log lines. Base of the engine configuration; the one object of
// the program is the game's configuration.
//
// Read and written on the main thread, except that the console thread reads
// "Connect to external console" once when it starts and every logging thread
// reads "Log frame info" (a single byte; a change applies from the next line).
class CoreConfig : public RTTIReflected<CoreConfig, RTTIPolyBaseClass>, public PlatformConfiguration
{
public:
    static constexpr const char* kRTTIClassName = "CoreConfig";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<CoreConfig>& builder);

    // True in the shipped game: binary project configuration, standalone
    // managers, data in the program folder.
    bool IsStandaloneBuild() const override { return false; }
    // Asked in a standalone build: the data lie beside the executable, not
    // in its parent folder.
    bool IsDataBesideExecutable() const override { return false; }

    // Makes `config` the core configuration the logger reads ("Log frame
    // info", "Connect to external console", the standalone answer); null
    // detaches it. Main thread, before other threads log.
    static void SetCoreConfig(CoreConfig* config);
    static CoreConfig* GetCoreConfig();

    bool m_connectToExternalConsole = false;
    bool m_breakOnAssert = false;
    // LogFrameInfo: 0 disabled, 1 append to every line, 2 only when changed.
    u8 m_logFrameInfo = 0;
    bool m_skipFailedConsoleLogMessages = false;
};
