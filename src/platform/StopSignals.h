#pragma once
#include "platform/Types.h"

namespace platform
{
// Why a stop signal ended the process without the orderly close.
enum class ForcedStopReason : u8
{
    SecondSignal, // a second SIGTERM or SIGINT arrived
    Unanswered,   // the main loop did not take the first one in time
    CloseTooLong, // the orderly close the first one started did not end in time
};

struct StopSignalOptions
{
    // How long the main loop has to take a first SIGTERM or SIGINT
    // (TakeStopRequest) before the process is ended anyway.
    u32 answerTimeoutMs = 3'000;
    // How long the orderly close may take once the main loop took the first
    // signal, until UninstallStopSignals; 0: no limit.
    u32 closeTimeoutMs = 0;
    // Runs on a helper thread just before a forced stop, to log why; the
    // process ends once it returns or kLogHookWaitMs have passed, whichever
    // is first, so a hook stuck behind a blocked logger cannot keep the
    // process alive. Null: only the line on standard error.
    void (*logForcedStop)(int signal, ForcedStopReason reason) = nullptr;
};

// How long a forced stop waits for StopSignalOptions::logForcedStop.
inline constexpr u32 kLogHookWaitMs = 2'000;

// The process's handling of the stop signals. The first SIGTERM or SIGINT
// becomes a stop request that the main loop takes with TakeStopRequest (the
// window turns it into its Close event) and answers with the orderly close.
// The process is ended at once, with exit status 128 + the signal number,
// when a second stop signal arrives (the orderly close itself may be stuck),
// when the first is not taken within the answer time-out (the main loop
// is stuck, for example in a script that never returns), or when the close
// it started is not over (uninstalled) within the close time-out (a script
// hook of the close that never returns). A forced stop
// writes one line to standard error and lets the log hook write its line;
// a third signal while that runs ends the process at once.
//
// SIGPIPE is ignored while installed, so writing to a closed pipe fails
// with EPIPE instead of killing the process; programs started by
// LaunchProcess get the default action back.
//
// Install and Uninstall run on the main thread; TakeStopRequest on the
// thread that runs the main loop. One installation per process at a time.
bool InstallStopSignals(const StopSignalOptions& options);
// Puts the previous signal actions back and ends the watchdog thread.
void UninstallStopSignals();
bool AreStopSignalsInstalled();

// True exactly once per stop request: a first stop signal arrived and was
// not taken yet. Taking it stands the answer time-out down and arms the
// close time-out; a second signal still forces the stop at once.
bool TakeStopRequest();

// Scoped installation for the program's entry: installs on construction
// when nothing is installed yet, uninstalls what it installed.
class StopSignalScope
{
public:
    explicit StopSignalScope(const StopSignalOptions& options);
    ~StopSignalScope();
    StopSignalScope(const StopSignalScope&) = delete;
    StopSignalScope& operator=(const StopSignalScope&) = delete;
    bool IsInstalled() const { return m_installed; }

private:
    bool m_installed = false;
};
} // namespace platform
