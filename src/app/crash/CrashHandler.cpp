#include "app/crash/CrashHandler.h"

#include "platform/SignalSafeWrite.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);
constexpr size_t kPathSize = 4096;
// Room for the handler, the stack walk's 4 KB line buffer and backtrace().
constexpr size_t kAlternateStackSize = 256 * 1024;
constexpr int kMaxFrames = 128;
constexpr const char* kScriptStackFileName = "LuaStack.log";
constexpr const char* kBacktraceFileName = "CrashBacktrace.txt";

volatile sig_atomic_t g_crashDumpsEnabled = 0;
volatile sig_atomic_t g_pathsReady = 0;
char g_scriptStackPath[kPathSize];
char g_backtracePath[kPathSize];
CrashHandler::ScriptStackWriter volatile g_writeScriptStack = nullptr;
const void* volatile g_scriptStackContext = nullptr;

bool g_installed = false;
struct sigaction g_previousActions[kSignalCount];
alignas(16) char g_alternateStack[kAlternateStackSize];

bool JoinPath(char* out, const char* folder, const char* fileName)
{
    const size_t folderLength = std::strlen(folder);
    const size_t nameLength = std::strlen(fileName);
    if (folderLength + 1 + nameLength + 1 > kPathSize)
        return false;
    std::memcpy(out, folder, folderLength);
    size_t at = folderLength;
    if (at == 0 || out[at - 1] != '/')
        out[at++] = '/';
    std::memcpy(out + at, fileName, nameLength + 1);
    return true;
}

// A crash file readable by the user alone. fchmod covers a file left by an
// earlier crash, whose mode O_CREAT would not change; O_NOFOLLOW keeps a link
// planted in the folder from redirecting the write.
int OpenCrashFile(const char* path)
{
    const int fd = open(path, O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        fchmod(fd, S_IRUSR | S_IWUSR);
    return fd;
}

void WriteScriptStack()
{
    const CrashHandler::ScriptStackWriter writer = g_writeScriptStack;
    const int fd = OpenCrashFile(g_scriptStackPath);
    if (fd < 0)
        return;
    if (writer)
        writer(fd, g_scriptStackContext);
    close(fd);
}

void WriteBacktrace(int signal)
{
    const int fd = OpenCrashFile(g_backtracePath);
    if (fd < 0)
        return;
    platform::WriteLineWithNumberSignalSafe(fd, "Fatal signal ", static_cast<unsigned>(signal));

    void* frames[kMaxFrames];
    const int frameCount = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, frameCount, fd);
    close(fd);
}

void OnFatalSignal(int signal, siginfo_t*, void*)
{
    const int savedErrno = errno;
    if (g_crashDumpsEnabled && g_pathsReady)
    {
        WriteScriptStack();
        WriteBacktrace(signal);
    }
    // Hand the signal to the default action: raised again here it stays
    // blocked until the handler returns, then ends the process (a fault
    // re-executes the faulting instruction and ends it the same way).
    struct sigaction defaultAction;
    std::memset(&defaultAction, 0, sizeof(defaultAction));
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
    errno = savedErrno;
}
} // namespace

void CrashHandler::SetCrashDumpsEnabled(bool enabled)
{
    g_crashDumpsEnabled = enabled ? 1 : 0;
}

bool CrashHandler::AreCrashDumpsEnabled()
{
    return g_crashDumpsEnabled != 0;
}

void CrashHandler::SetProgramFolder(const char* folder)
{
    g_pathsReady = 0;
    if (!folder || !*folder)
        return;
    if (JoinPath(g_scriptStackPath, folder, kScriptStackFileName) &&
        JoinPath(g_backtracePath, folder, kBacktraceFileName))
        g_pathsReady = 1;
}

bool CrashHandler::Install(ScriptStackWriter writeScriptStack, const void* context)
{
    g_scriptStackContext = context;
    g_writeScriptStack = writeScriptStack;
    if (g_installed)
        return true;

    // The first backtrace() loads the unwinder, which allocates: do it now
    // rather than inside the handler.
    void* warmUp[2];
    backtrace(warmUp, 2);

    stack_t alternateStack;
    std::memset(&alternateStack, 0, sizeof(alternateStack));
    alternateStack.ss_sp = g_alternateStack;
    alternateStack.ss_size = sizeof(g_alternateStack);
    if (sigaltstack(&alternateStack, nullptr) != 0)
        return false;

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
    {
        if (sigaction(kFatalSignals[i], &action, &g_previousActions[i]) != 0)
        {
            for (int undo = 0; undo < i; ++undo)
                sigaction(kFatalSignals[undo], &g_previousActions[undo], nullptr);
            return false;
        }
    }
    g_installed = true;
    return true;
}

void CrashHandler::Uninstall()
{
    if (!g_installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &g_previousActions[i], nullptr);
    g_installed = false;
}
