/*
 * Hands every caller the same window, which starts idle and keeps its state between calls.
 */
#include "script/ScriptProfilerWindow.h"

ScriptProfilerWindow& GetScriptProfilerWindow()
{
    static ScriptProfilerWindow window;
    return window;
}
