#include "reflection/config/CoreConfig.h"

#include <atomic>

static const RTTIRegistration<CoreConfig> s_coreConfigRegistration;

namespace
{
const char* const kLogFrameInfoNames[] = {"Disabled", "Append to every line", "Only when changed", nullptr};

std::atomic<CoreConfig*> g_coreConfig{nullptr};

LogFrameInfo ReadLogFrameInfo()
{
    const CoreConfig* config = g_coreConfig.load(std::memory_order_acquire);
    const u8 value = config != nullptr ? config->m_logFrameInfo : 0;
    return value <= static_cast<u8>(LogFrameInfo::OnlyWhenChanged) ? static_cast<LogFrameInfo>(value)
                                                                   : LogFrameInfo::Disabled;
}

bool ReadConnectToExternalConsole()
{
    const CoreConfig* config = g_coreConfig.load(std::memory_order_acquire);
    return config != nullptr && config->m_connectToExternalConsole;
}

bool ReadIsStandaloneBuild()
{
    const CoreConfig* config = g_coreConfig.load(std::memory_order_acquire);
    return config != nullptr && config->IsStandaloneBuild();
}
} // namespace

void CoreConfig::SetCoreConfig(CoreConfig* config)
{
    g_coreConfig.store(config, std::memory_order_release);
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

void CoreConfig::RegisterRTTI(RTTIClassBuilder<CoreConfig>& builder)
{
    builder.Add("Connect to external console", &CoreConfig::m_connectToExternalConsole);
    builder.Add("Break on assert", &CoreConfig::m_breakOnAssert);
    builder.Add("Skip failed console log messages", &CoreConfig::m_skipFailedConsoleLogMessages);
    builder.Add("Log frame info", &CoreConfig::m_logFrameInfo, kPropertyEnumerated, nullptr,
                kLogFrameInfoNames);
}
