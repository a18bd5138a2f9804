#pragma once
#include "platform/Types.h"

// Severities of log lines. Most messages use 0.
enum LogSeverity : u8
{
    kLogDefault = 0,
    kLogSuccess = 1,
    kLogInfo = 2,
    kLogWarning = 3,
    kLogError = 4,
};

// Channels label the source of a line; 4 and 7 also carry frame stamps, and
// 4 is handed to the in-game console's callback.
enum LogChannel : u8
{
    kChannelGeneral = 0,
    kChannelEngine = 2, // engine, file system and serialisation
    kChannelResources = 3,
    kChannelScriptConsole = 4,
    kChannelNetwork = 7,
    kChannelAnalytics = 8,
    kChannelScriptFiles = 9,
    kChannelLocalisation = 10,
    kChannelDebuggerLink = 12,
};

// The global logger. Callable from any thread; lines are written only in the
// console modes, otherwise dropped.
class GameConsole
{
public:
    static void PrintMessage(u8 severity, u8 channel, const char* format, ...) VX_PRINTF_FORMAT(3, 4);
    // Severity 4; returns only after the line is written.
    static void PrintErrorMessage(u8 channel, const char* format, ...) VX_PRINTF_FORMAT(2, 3);
    // Severity 3.
    static void PrintWarningMessage(u8 channel, const char* format, ...) VX_PRINTF_FORMAT(2, 3);
};
