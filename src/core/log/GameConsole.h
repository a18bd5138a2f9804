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
    kLogSeverity5 = 5,
    kLogSeverity6 = 6,
};

// Channels label the source of a line; 4 and 7 also carry frame stamps, and
// 4 is handed to the in-game console's callback.
enum LogChannel : u8
{
    kChannelGeneral = 0,
    kChannelEngine = 2, // engine, file system and serialisation
    kChannelResources = 3,
    kChannelScriptConsole = 4,
    kChannelRenderer = 5, // the render thread and the rendering device
    kChannelSound = 6,    // sound entries and sound playback
    kChannelNetwork = 7,
    kChannelAnalytics = 8,
    kChannelScriptFiles = 9,
    kChannelLocalisation = 10,
    kChannelDebuggerLink = 12,
};

// Console modes chosen on the command line ("-console", "-devconsole").
// Outside them the logger has no thread and drops every line.
enum class ConsoleMode : u8
{
    Off,
    Console,
    DevConsole,
};

// Control codes of the remote console.
enum ConsoleControl : u8
{
    kConsoleShow = 5,
    kConsoleHide = 6,
    kConsoleToggle = 7,
    kConsoleClear = 14,
};

class GameConsoleThread;

// The global logger. Every print operation may be called from any thread.
// Text is formatted on the calling thread (cut to 8,191 characters) and
// handed to the console thread, which writes it to "ConsoleOutput.html" in
// the user folder, standard output and the remote console. Outside the
// console modes every line is dropped. In a console mode, lines logged before
// CreateThread are kept (up to EarlyLogLines' bounds, with a note of how many
// were dropped beyond them) and written first once the thread runs; lines
// logged after DestroyThread are dropped. Lines are written in the order they
// were posted.
class GameConsole
{
public:
    // Runs on the logging thread for every line of channel 4.
    using Callback = void (*)(u8 severity, u8 channel, const char* text);

    static void PrintMessage(u8 severity, u8 channel, const char* format, ...) VX_PRINTF_FORMAT(3, 4);
    // Severity 4; once the thread runs, returns only after the line is
    // written. Must not be called from the console thread itself (it would
    // wait for itself).
    static void PrintErrorMessage(u8 channel, const char* format, ...) VX_PRINTF_FORMAT(2, 3);
    // Severity 3.
    static void PrintWarningMessage(u8 channel, const char* format, ...) VX_PRINTF_FORMAT(2, 3);

    // Plain text on channel 4 (the script console's entry points): severity
    // 2, 3 and 4 (then flushed). Null text does nothing.
    static void Print(const char* text);
    static void PrintWarning(const char* text);
    static void PrintError(const char* text);
    // Remote console controls; nothing without a console thread.
    static void SendControl(u8 code);
    static void Show() { SendControl(kConsoleShow); }
    static void Hide() { SendControl(kConsoleHide); }
    static void Toggle() { SendControl(kConsoleToggle); }
    static void Cls() { SendControl(kConsoleClear); }

    // Main thread, while parsing the command line (before CreateThread). A
    // console mode starts keeping lines for the thread to come; Off drops
    // the kept ones.
    static void SetConsoleMode(ConsoleMode mode);
    static ConsoleMode GetConsoleMode();
    static bool IsConsoleMode() { return GetConsoleMode() != ConsoleMode::Off; }

    // Main thread. The game object installs its callback at initialisation
    // and clears it (null) when it closes.
    static void SetCallback(Callback callback);
    // Lines below this severity are dropped; 0 (everything passes) at start.
    static void SetMinimumSeverity(u8 severity);

    // Main thread, once during engine start-up: in a console mode creates
    // and starts the console thread writing to `logFileName` in the user
    // folder (null: "ConsoleOutput.html") and hands it the lines kept so far.
    // Answers whether a thread runs.
    static bool CreateThread(const char* logFileName);
    // Main thread, once the user's configuration is loaded: the console
    // thread opens the remote console link when "Connect to external
    // console" is on (it read the setting before the configuration was
    // loaded). Nothing without a thread.
    static void ConnectExternalConsoleWhenConfigured();
    // Main thread, at platform shut-down, after other threads stopped
    // logging: writes every pending line, closes the log and ends the thread.
    static void DestroyThread();
    // Waits until every line posted so far is written; nothing without a
    // thread.
    static void Flush();
    static GameConsoleThread* Thread();
};

// Logs `text` as an error of channel 10 (localisation), flushed.
void LogChannel10Error(const char* text);
