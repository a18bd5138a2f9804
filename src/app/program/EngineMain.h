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
// process exit code: 0, also when the start fails (the start-up log says
// why) or another instance runs. Main thread.
int RunEngineMain(int argc, char** argv, GameDelegate* gameDelegate, const char* title,
                  const ProgramHosts& hosts);
