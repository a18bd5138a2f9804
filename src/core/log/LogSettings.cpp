#include "core/log/LogSettings.h"

namespace
{
LogSettings g_logSettings;
}

void SetLogSettings(const LogSettings& settings)
{
    g_logSettings = settings;
}

const LogSettings& GetLogSettings()
{
    return g_logSettings;
}

LogFrameInfo LogFrameInfoSetting()
{
    return g_logSettings.logFrameInfo ? g_logSettings.logFrameInfo() : LogFrameInfo::Disabled;
}

bool ConnectToExternalConsoleSetting()
{
    return g_logSettings.connectToExternalConsole && g_logSettings.connectToExternalConsole();
}

u32 LogStepCount()
{
    return g_logSettings.stepCount ? g_logSettings.stepCount() : 0;
}

u32 LogFrameCount()
{
    return g_logSettings.frameCount ? g_logSettings.frameCount() : 0;
}

bool IsStandaloneBuildSetting()
{
    return g_logSettings.isStandaloneBuild && g_logSettings.isStandaloneBuild();
}
