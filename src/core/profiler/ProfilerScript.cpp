/*
 * Forwards the script calls to the one engine profiler, which resolves the counter names.
 */
#include "core/profiler/ProfilerScript.h"

#include "core/profiler/Profiler.h"

void ProfilerScriptEnableProfiler(const char* label, bool enable)
{
    GetProfiler().EnableProfiler(label, enable);
}

void ProfilerScriptDisableProfiler(const char* label)
{
    GetProfiler().DisableProfiler(label);
}
