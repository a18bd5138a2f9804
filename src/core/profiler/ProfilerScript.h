#pragma once

// The script table "Profiler": switches panels of the engine profiler's
// overlay on and off by counter name (see Profiler::EnableProfiler). Main
// thread; the script bindings call these.
void ProfilerScriptEnableProfiler(const char* label, bool enable);
void ProfilerScriptDisableProfiler(const char* label);
