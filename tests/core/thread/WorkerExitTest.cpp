// A process whose static workers are still running when it ends (exit()
// outside the normal close, or a return from main) must end promptly: each
// worker's destructor stops its thread, within a bound when the worker is
// wedged. The process under test is the worker exit probe (tests/support),
// started as a child and killed if it outlives the limit, so that a hang
// fails the test instead of the suite.
#include "support/TempHome.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// Far above what a clean end takes (a wedged worker costs one second).
constexpr auto kLimit = std::chrono::seconds(6);

struct ProbeRun
{
    bool ended = false; // false: it hung and was killed
    int status = -1;    // the exit status when it exited normally
    std::string log;    // the HTML log the probe's console thread wrote
    std::string errors; // its standard error
    std::string folder; // the user folder it was given
};

ProbeRun RunProbe(const std::string& scenario)
{
    testsupport::TempHome home;
    const std::string errPath = home.Path() + "/stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::string program = testsupport::BesideThisProgram("vx_worker_exit_probe");
    std::string folder = home.Path();
    char* arguments[] = {program.data(), const_cast<char*>(scenario.c_str()), folder.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &files, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&files);

    ProbeRun run;
    run.folder = folder;
    if (spawned != 0)
    {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0)
    {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    run.ended = done == child;
    run.status = run.ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = testsupport::ReadFileBytes(home.Path() + "/ExitProbe.html");
    run.errors = testsupport::ReadFileBytes(errPath);
    return run;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

TEST(WorkerExit, AProcessEndsPromptlyWithItsStaticWorkersRunningAndItsLogComplete)
{
    const struct
    {
        const char* scenario;
        const char* lastLine;
    } cases[] = {
        {"exit", "probe: leaving by exit"},
        {"return", "probe: leaving by return"},
        {"worker-exit", "probe: leaving by exit on a worker"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scenario);
        const ProbeRun run = RunProbe(c.scenario);
        ASSERT_TRUE(run.ended) << "still running after the limit; killed";
        EXPECT_EQ(run.status, 0) << run.errors;
        // The console thread was stopped at exit after writing every line.
        EXPECT_NE(run.log.find(c.lastLine), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("probe: ExitProbe handled a command"), std::string::npos);
        EXPECT_TRUE(EndsWith(run.log, "</body>\r\n")) << run.log;
        EXPECT_EQ(run.errors.find("left running"), std::string::npos) << run.errors;
    }
}

TEST(WorkerExit, AWedgedWorkerIsLeftRunningAfterABoundedWaitAndTheProcessStillEnds)
{
    const ProbeRun run = RunProbe("wedged");
    ASSERT_TRUE(run.ended) << "still running after the limit; killed";
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("[WedgedProbe] did not stop in time and is left running"), std::string::npos)
        << run.errors;
    // Only the wedged worker was given up; the others stopped, the logger too.
    EXPECT_EQ(run.errors.find("left running"), run.errors.rfind("left running")) << run.errors;
    EXPECT_TRUE(EndsWith(run.log, "</body>\r\n")) << run.log;
    // Workers stopped by the exit handlers (the console thread, when it only
    // starts then, opens its log there) still find the user folder.
    EXPECT_NE(run.errors.find("probe: ExitProbe saw the user folder [" + run.folder + "] at exit"),
              std::string::npos)
        << run.errors;
}
