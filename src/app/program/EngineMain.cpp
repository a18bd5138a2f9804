#include "app/program/EngineMain.h"

#include "app/config/StartupState.h"
#include "app/crash/CrashHandler.h"
#include "app/engine/EngineScriptHost.h"
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "app/program/CommandLine.h"
#include "app/program/ProgramServices.h"
#include "app/program/ProgramWindow.h"
#include "app/program/SingleInstance.h"
#include "app/program/StartFailureReport.h"
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "platform/StopSignals.h"
#include "reflection/config/ProjectConfig.h"

#include <cstdio>
#include <string>

namespace
{
// How long the main loop has to take a first stop signal before the
// process is ended without the orderly close. A sanitized build draws a
// frame several times slower, and one frame that compiles a batch of
// shaders can take seconds there: it waits five times as long.
#if defined(VX_SANITIZED_BUILD)
constexpr u32 kStopAnswerTimeoutMs = 15'000;
#else
constexpr u32 kStopAnswerTimeoutMs = 3'000;
#endif
// How long the orderly close a stop signal started may take: more than the
// game's own wait for a delegate that is still saving (10 s).
constexpr u32 kStopCloseTimeoutMs = 15'000;

// Runs on a helper thread of the signal watchdog just before the process
// ends; the error line returns once it is in the log file.
void LogForcedStop(int signal, platform::ForcedStopReason reason)
{
    if (reason == platform::ForcedStopReason::SecondSignal)
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Stopped by a second stop signal (%d) before the close ended", signal);
    else if (reason == platform::ForcedStopReason::CloseTooLong)
        GameConsole::PrintErrorMessage(kChannelEngine, "Stopped by signal %d: the close did not end within %u ms",
                                       signal, kStopCloseTimeoutMs);
    else
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Stopped by signal %d: the main loop did not answer within %u ms",
                                       signal, kStopAnswerTimeoutMs);
}
} // namespace

int RunEngineMain(int argc, char** argv, GameDelegate* gameDelegate, const char* title,
                  const ProgramHosts& hosts)
{
    // First of all: a stop signal must be able to end the process whatever
    // start-up step is stuck, and writing to a closed pipe must not kill it.
    platform::StopSignalOptions stopOptions;
    stopOptions.answerTimeoutMs = kStopAnswerTimeoutMs;
    stopOptions.closeTimeoutMs = kStopCloseTimeoutMs;
    stopOptions.logForcedStop = &LogForcedStop;
    const platform::StopSignalScope stopSignals(stopOptions);

    const std::string commandLine = JoinCommandLine(argc, argv);
    const CommandLineSwitches switches = ParseCommandLine(commandLine.c_str());
    GameConsole::SetConsoleMode(switches.consoleMode);
    // The log's copy on standard output reaches a pipe or a file line by line,
    // as it is logged (a stream that is not a terminal is fully buffered
    // otherwise). Set before anything is written to it.
    if (switches.consoleMode != ConsoleMode::Off)
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    MemSetReportOutOfMemory(switches.debugBadAlloc);
    CrashHandler::SetCrashDumpsEnabled(switches.enableCrashDumps);

    StartupLog& log = g_startupLog;
    if (switches.consoleMode != ConsoleMode::Off)
    {
        log.Open("init.txt");
        log.WriteLine("hello");
        if (!commandLine.empty())
            log.WriteLine(("[" + commandLine + "]").c_str());
    }

    // Nothing of a second instance may run: it would share the user folder.
    SingleInstanceLock instance;
    const InstanceLockResult lock = instance.Acquire(title ? title : "game");
    if (lock == InstanceLockResult::HeldElsewhere)
    {
        log.WriteLine("previous game window found - bye");
        log.Close();
        std::fprintf(stderr, "previous game window found - bye\n");
        return 0;
    }
    if (lock == InstanceLockResult::Unavailable)
    {
        // Without the lock nothing tells whether another copy already writes
        // the same settings and log, so this one does not run.
        const std::string reason = "cannot take the single-instance lock (" + instance.GetFailure() + ")";
        log.WriteLine(reason.c_str());
        log.Close();
        ReportStartFailure(title, reason);
        return kExitStartFailed;
    }
    log.WriteLine("initializing new instance");

    Game& game = GetGame();
    VornexEngine& engine = GetVornexEngine();
    engine.SetScriptHost(hosts.scripts);
    engine.SetResourceHost(hosts.resources);

    ProgramWindow window(game, engine, log);
    ProgramFrameServices frameServices(game, engine);
    ProgramShellServices shellServices(game, engine);
    shellServices.SetWindow(&window.GetWindow());
    shellServices.SetScriptCollector(hosts.collectScriptGarbage);

    const bool started = window.CreateWindowAndInitEngine(title, gameDelegate, true);
    if (started)
    {
        log.WriteLine("initialization started");
        window.ClipCursorToState();

        const char* defaultScene = g_projectConfig.m_defaultScene ? g_projectConfig.m_defaultScene : "";
        log.WriteLine(("initializing game (" + std::string(defaultScene) + ")").c_str());

        game.SetScriptCalls(hosts.scripts);
        game.SetFrameServices(&frameServices);
        game.SetShellServices(&shellServices);
        game.SetSystemScheduler(engine.GetSystemScheduler());
        i32 clientWidth = 0;
        i32 clientHeight = 0;
        window.GetWindow().GetClientSize(clientWidth, clientHeight);
        game.Init(&window.GetWindow(), static_cast<u32>(clientWidth), static_cast<u32>(clientHeight),
                  gameDelegate, argv, argc);
        game.OnAppActivate(false);
        if (defaultScene[0])
            game.SwitchScene(defaultScene, 0, kNoSceneVariant, nullptr);
        log.WriteLine("initialization done");

        while (window.RunLoopPass())
        {
        }
        game.Close();
    }

    engine.Close();
    if (window.IsFullScreenActive())
        window.RestoreDesktopMode();
    // Every line logged up to here reaches the log before the process ends.
    GameConsole::DestroyThread();
    game.SetShellServices(nullptr);
    game.SetFrameServices(nullptr);
    game.SetScriptCalls(nullptr);
    game.SetDelegate(nullptr);
    log.WriteLine("bye");
    log.Close();
    if (!started)
    {
        ReportStartFailure(title, window.GetStartFailure());
        return kExitStartFailed;
    }
    return 0;
}
