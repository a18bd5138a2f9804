/*
 * Holds the pointer to the attached core configuration and feeds the logger from it. Values flow
 * one way: Publish copies three settings from the configuration into atomics, and the Read
 * functions, installed as logger hooks, load only those atomics. Loading and property changes
 * republish, but only for the attached object. A new setting for the logger needs an atomic, a
 * line in Publish, a Read function and a hook in SetCoreConfig.
 */
#include "reflection/config/CoreConfig.h"

#include <atomic>

static const RTTIRegistration<CoreConfig> s_coreConfigRegistration;

namespace
{
// The position in this list is the stored number, so the order must follow LogFrameInfo; the null
// ends the list.
const char* const kLogFrameInfoNames[] = {"Disabled", "Append to every line", "Only when changed", nullptr};

std::atomic<CoreConfig*> g_coreConfig{nullptr};

// The logger's copies of the attached configuration's values, written on the
// main thread by PublishLoggerSettings. Constant-initialised and trivially
// destroyed, so the hooks stay valid for every thread until the process ends.
std::atomic<u8> g_publishedLogFrameInfo{0};
std::atomic<bool> g_publishedConnectToExternalConsole{false};
std::atomic<bool> g_publishedIsStandaloneBuild{false};

// Null stores the defaults 0, false and false. Relaxed order suffices because each value is used
// by itself and guards no other data.
void Publish(const CoreConfig* config)
{
    g_publishedLogFrameInfo.store(config != nullptr ? config->m_logFrameInfo : 0, std::memory_order_relaxed);
    g_publishedConnectToExternalConsole.store(config != nullptr && config->m_connectToExternalConsole,
                                              std::memory_order_relaxed);
    g_publishedIsStandaloneBuild.store(config != nullptr && config->IsStandaloneBuild(),
                                       std::memory_order_relaxed);
}

LogFrameInfo ReadLogFrameInfo()
{
    const u8 value = g_publishedLogFrameInfo.load(std::memory_order_relaxed);
    // The field is a plain u8 that can hold any number, so one past the last enumerator, such as
    // 3, reads as Disabled.
    return value <= static_cast<u8>(LogFrameInfo::OnlyWhenChanged) ? static_cast<LogFrameInfo>(value)
                                                                   : LogFrameInfo::Disabled;
}

bool ReadConnectToExternalConsole()
{
    return g_publishedConnectToExternalConsole.load(std::memory_order_relaxed);
}

bool ReadIsStandaloneBuild()
{
    return g_publishedIsStandaloneBuild.load(std::memory_order_relaxed);
}
} // namespace

void CoreConfig::SetCoreConfig(CoreConfig* config)
{
    g_coreConfig.store(config, std::memory_order_release);
    // Publishing comes before the hooks are installed, so they have this configuration's values to
    // return from the start.
    Publish(config);
    // Starting from the current settings keeps the members that are not replaced here.
    LogSettings settings = GetLogSettings();
    settings.logFrameInfo = &ReadLogFrameInfo;
    settings.connectToExternalConsole = &ReadConnectToExternalConsole;
    settings.isStandaloneBuild = &ReadIsStandaloneBuild;
    SetLogSettings(settings);
}

CoreConfig* CoreConfig::GetCoreConfig()
{
    return g_coreConfig.load(std::memory_order_acquire);
}

void CoreConfig::PublishLoggerSettings() const
{
    // Another CoreConfig may be loaded or edited without disturbing what the logger sees.
    if (g_coreConfig.load(std::memory_order_acquire) == this)
        Publish(this);
}

void CoreConfig::OnPostDeserialize(u32 mode)
{
    RTTIPolyBaseClass::OnPostDeserialize(mode);
    PublishLoggerSettings();
}

void CoreConfig::OnPropertyChanged(const char* propertyName)
{
    RTTIPolyBaseClass::OnPropertyChanged(propertyName);
    PublishLoggerSettings();
}

void CoreConfig::RegisterRTTI(RTTIClassBuilder<CoreConfig>& builder)
{
    // Version 2 added the idle timeout; files of the unversioned level read
    // as version 1.
    builder.SetVersion(2);
    builder.Add("Connect to external console", &CoreConfig::m_connectToExternalConsole);
    builder.Add("Break on assert", &CoreConfig::m_breakOnAssert);
    builder.Add("Skip failed console log messages", &CoreConfig::m_skipFailedConsoleLogMessages);
    builder.Add("Log frame info", &CoreConfig::m_logFrameInfo, kPropertyEnumerated, nullptr,
                kLogFrameInfoNames);
    builder
        .Add("Console idle timeout", &CoreConfig::m_consoleIdleTimeoutSeconds, 0,
             "Seconds a connected remote console may stay silent before it is dropped; 0 never drops it")
        .SinceVersion(2);
}
