#pragma once

class EngineScriptHost;
class GameDelegate;
class ResourceEngineHost;

// What the program entry hands the engine: the script host with the
// program's bindings (which live above the shell) and the resource system.
// Each may be null: the engine then runs without it.
struct ProgramHosts
{
    // The script host; also serves the game's calls by name.
    EngineScriptHost* scripts = nullptr;
    ResourceEngineHost* resources = nullptr;
    // A full collection of the script host (scene switches).
    void (*collectScriptGarbage)() = nullptr;
};

// The whole life of the program: the command-line switches, one instance
// per user, the window and the engine, the game's start, the main loop and
// the shut-down. `title` names the window and the user folder. Answers the
// process exit code: 0 after a normal run, and also when another instance
// already runs (the second start only gives way to it);
// kExitStartFailed (StartFailureReport.h) when the program could not start
// (the window, the engine or its data, or no instance lock could be taken),
// after telling the player why on standard error, in the start-up log and,
// with a display, in an error box. A stop signal (SIGTERM, SIGINT) ends the
// run through the orderly close; a second one, a first that the main loop
// does not take within 3 s, or a close it started that has not ended 15 s
// later, ends the process at once with 128 + the signal number
// (platform/StopSignals.h). Main thread.
int RunEngineMain(int argc, char** argv, GameDelegate* gameDelegate, const char* title,
                  const ProgramHosts& hosts);
