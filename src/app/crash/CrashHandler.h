#pragma once

// The process's last word on a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT). When crash dumps are enabled it writes, into the program folder,
// "LuaStack.log" (the script host's call stack) and "CrashBacktrace.txt" (the
// native backtrace of the crashing thread), both readable only by the user;
// then it restores the default action and raises the signal again, so the
// process ends as it would have without a handler. Nothing is written when
// dumps are disabled or the folder cannot be written.
//
// The setters and Install run on the main thread during start-up. The handler
// itself allocates nothing and takes no lock: the paths are built beforehand.
class CrashHandler
{
public:
    // "-enableCrashDumps".
    static void SetCrashDumpsEnabled(bool enabled);
    static bool AreCrashDumpsEnabled();
    // The folder that receives the crash files, without a trailing slash
    // needed. A path too long for the handler's buffers disables writing.
    static void SetProgramFolder(const char* folder);
    // Writes the script call stack to a descriptor from inside the signal
    // handler: it must neither allocate nor take a lock.
    using ScriptStackWriter = void (*)(int fd, const void* context);

    // Installs the handler, running on an alternate signal stack for the
    // calling thread (so a stack overflow there can still be reported).
    // `writeScriptStack` (may be null) is called with `context` (not owned,
    // must outlive the handler) to fill "LuaStack.log". False when the
    // handler could not be installed.
    static bool Install(ScriptStackWriter writeScriptStack, const void* context);
    // Puts the previous signal actions back.
    static void Uninstall();
};
