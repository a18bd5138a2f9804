// A program that starts the process-wide workers and then ends without their
// owners' close: by exit() from the middle of the program, by returning from
// main, with a wedged worker, or by exit() from a worker's own handler. The
// worker exit tests start it and check that it ends promptly and that the
// log was written to its end.
//
//     vx_worker_exit_probe exit|return|wedged|worker-exit <user folder>
#include "core/log/GameConsole.h"
#include "core/system/UserDir.h"
#include "core/thread/BaseThread.h"
#include "core/thread/PhysicsThread.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "online/ServerRequestThread.h"
#include "platform/Event.h"
#include "resources/ResourceManager.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr const char* kLogFileName = "ExitProbe.html";

enum ProbeCommand : u32
{
    kCommandNote = kFirstWorkerCommand, // logs a line
    kCommandExit,                       // calls exit(0) on the worker, once posted
    kCommandWedge,                      // blocks until the process ends
};

// Set by the main thread once its post of kCommandExit has returned: the exit
// destroys the worker's producer lock, which the post may still be leaving.
std::atomic<bool> g_exitPosted{false};
// Set once the note was logged: the probe leaves only after that, since a
// line logged while the exit handlers run may find the logger already closed.
std::atomic<bool> g_noteLogged{false};

// A static worker of the probe's own, as the engine's are: nobody stops it.
class ProbeWorker final : public BaseThread
{
public:
    explicit ProbeWorker(const char* name) : BaseThread(name, 8'192, true, kWaitInfinite, 0) {}
    ~ProbeWorker() override { StopWithin(kDestructorStopMilliseconds); }

    void Post(u32 id)
    {
        if (BeginCommand(id, 0))
            EndCommand();
    }

    std::atomic<bool> wedged{false};

protected:
    // Runs in the exit handlers, as the console thread's start may: the user
    // folder must still read as it was set.
    void OnThreadExit() override
    {
        std::fprintf(stderr, "probe: %s saw the user folder [%s] at exit\n", Name(), GetUserDir().c_str());
    }

    void ProcessCommand(CommandBuffer&, u32 id) override
    {
        if (id == kCommandNote)
        {
            GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "probe: %s handled a command", Name());
            g_noteLogged.store(true);
        }
        else if (id == kCommandExit)
        {
            while (!g_exitPosted.load())
                platform::SleepMilliseconds(1);
            std::exit(0);
        }
        else if (id == kCommandWedge)
        {
            wedged.store(true);
            // Nothing ever sets it: the worker is stuck here for good.
            platform::Event never(platform::Event::ResetMode::Manual);
            never.Wait(platform::Event::kInfinite);
        }
    }
};

ProbeWorker g_probeWorker("ExitProbe");
ProbeWorker g_wedgedWorker("WedgedProbe");
char g_readBuffer[64];

bool StartEngineWorkers(const char* self)
{
    PhysicalFileReader& reader = PhysicalFileReader::Get();
    if (!reader.Start() || !ResourceManager::Get().Init(false) || !ServerRequestThread::Get().Start() ||
        !g_physicsThread.Start() || !g_probeWorker.Start())
        return false;
    // Some work in flight as the program ends.
    reader.ReadAsync(PhysicalFileReader::kSlotByPath, 0, self, 0, g_readBuffer, sizeof(g_readBuffer),
                     nullptr);
    ResourceManager::Get().RequestEviction(ResourceManager::kAllTypes, 0, 0, 0);
    g_probeWorker.Post(kCommandNote);
    for (int waited = 0; !g_noteLogged.load() && waited < 5'000; ++waited)
        platform::SleepMilliseconds(1);
    return g_noteLogged.load();
}

// exit() from deep inside the program, as a fatal path would.
[[noreturn]] void EndFromTheMiddle()
{
    GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "probe: leaving by exit");
    std::exit(0);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s exit|return|wedged|worker-exit <user folder>\n", argv[0]);
        return 2;
    }
    const std::string scenario = argv[1];
    SetUserDir(argv[2]);
    GameConsole::SetConsoleMode(ConsoleMode::Console);
    if (!GameConsole::CreateThread(kLogFileName) || !StartEngineWorkers(argv[0]))
    {
        std::fprintf(stderr, "probe: the workers did not start\n");
        return 3;
    }

    if (scenario == "exit")
        EndFromTheMiddle();
    if (scenario == "return")
    {
        GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "probe: leaving by return");
        return 0;
    }
    if (scenario == "wedged")
    {
        if (!g_wedgedWorker.Start())
            return 3;
        g_wedgedWorker.Post(kCommandWedge);
        while (!g_wedgedWorker.wedged.load())
            platform::SleepMilliseconds(1);
        EndFromTheMiddle();
    }
    if (scenario == "worker-exit")
    {
        GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "probe: leaving by exit on a worker");
        g_probeWorker.Post(kCommandExit);
        g_exitPosted.store(true);
        // The exit on the worker ends the process while this thread waits.
        for (;;)
            platform::SleepMilliseconds(1'000);
    }
    std::fprintf(stderr, "probe: unknown scenario %s\n", scenario.c_str());
    return 2;
}
