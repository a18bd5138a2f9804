#pragma once
#include "core/log/LogSettings.h"
#include "filesystem/PlatformStartup.h"
#include "reflection/RTTIRegistration.h"

// The switches the core runtime reads: the remote console link and frame
// numbers in log lines. Base of the engine configuration; the one object of
// the program is the game's configuration.
//
// Read and written on the main thread only. The logger, which reads "Log
// frame info" on every logging thread and "Connect to external console" and
// the standalone answer on its own thread, reads copies that the attached
// configuration hands it on the main thread (PublishLoggerSettings): never
// the fields themselves, which loading and the options write while other
// threads log, nor the object, which may be gone before the last line.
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
    // info", "Connect to external console", the standalone answer) and
    // publishes its values; null detaches it (the logger then reads the
    // defaults). Main thread.
    static void SetCoreConfig(CoreConfig* config);
    static CoreConfig* GetCoreConfig();
    // Main thread. When this is the attached configuration, hands the
    // logger the current values of its settings. Loading (either form) and
    // a property change do so by themselves; code that sets the fields
    // directly calls it afterwards.
    void PublishLoggerSettings() const;

    void OnPostDeserialize(u32 mode) override;
    void OnPropertyChanged(const char* propertyName) override;

    bool m_connectToExternalConsole = false;
    bool m_breakOnAssert = false;
    // LogFrameInfo: 0 disabled, 1 append to every line, 2 only when changed.
    u8 m_logFrameInfo = 0;
    bool m_skipFailedConsoleLogMessages = false;
    // "Console idle timeout": seconds a connected remote console may stay
    // silent before the link drops it and listens again; 0 never drops it.
    // Added in version 2 of the class level, so files saved before it still
    // load (with this default).
    u32 m_consoleIdleTimeoutSeconds = kDefaultConsoleIdleTimeoutSeconds;
    static constexpr u32 kDefaultConsoleIdleTimeoutSeconds = 60;
};
