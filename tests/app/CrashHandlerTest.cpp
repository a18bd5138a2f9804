#include "app/crash/CrashHandler.h"
#include "script/LuaWrapper.h"
#include "support/TempHome.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace
{
using testsupport::FileExists;
using testsupport::ReadFileBytes;

enum class CrashKind
{
    RaiseSegv,
    NullWrite,
    Abort,
    RaiseFpe,
    // A worker thread crashes while the main thread waits inside the script.
    WorkerThread,
};

int g_crashKind = 0;

// The store through null is the crash under test: the undefined-behaviour
// checker must let it reach the processor, which raises SIGSEGV.
__attribute__((noinline, no_sanitize("null"))) void WriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

int Crash(lua_State*)
{
    switch (static_cast<CrashKind>(g_crashKind))
    {
    case CrashKind::RaiseSegv:
        raise(SIGSEGV);
        break;
    case CrashKind::NullWrite:
        WriteThroughNull();
        break;
    case CrashKind::Abort:
        std::abort();
    case CrashKind::RaiseFpe:
        raise(SIGFPE);
        break;
    case CrashKind::WorkerThread:
    {
        std::thread worker([] { raise(SIGBUS); });
        worker.join();
        break;
    }
    }
    return 0;
}

// Runs in the child of a death test: a script calls into a host function
// that crashes, with the handler installed over `folder`.
void CrashInsideAScript(const std::string& folder, bool enabled, CrashKind kind)
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    static LuaWrapper host;
    if (!host.Init())
        std::_Exit(2);
    lua_register(host.GetState(), "Crash", Crash);
    const std::string script = "function Explode(power)\n"
                               "  local fuse = 'short'\n"
                               "  Crash()\n"
                               "end\n"
                               "function Shelter()\n"
                               "  Explode(9)\n"
                               "end\n";
    host.ExecuteFileContents("CrashScript", nullptr, script.data(), script.size());

    g_crashKind = static_cast<int>(kind);
    CrashHandler::SetProgramFolder(folder.c_str());
    CrashHandler::SetCrashDumpsEnabled(enabled);
    const auto writeStack = [](int fd, const void* context)
    { static_cast<const LuaWrapper*>(context)->DumpLuaStackToDescriptor(fd); };
    if (!CrashHandler::Install(writeStack, &host))
        std::_Exit(3);
    host.CallGlobalFunction("Shelter", 0, 0);
    std::_Exit(4);
}

// Each crash runs in a fresh copy of this program ("threadsafe" death
// tests): a child forked from this process would inherit the locks that its
// other threads (the render thread, the driver's and the sound library's
// workers) held at that moment, and could wait on one of them for good
// before it ever crashed. The copy runs the test from its start again, so
// the folder the crashes write into is made once, by the test process, and
// handed to the copy through the environment.
class CrashHandlerTest : public ::testing::Test
{
protected:
    static constexpr const char* kFolderVariable = "VX_CRASH_TEST_FOLDER";

    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* handed = std::getenv(kFolderVariable))
        {
            m_folder = handed; // the copy running one crash
            return;
        }
        m_home = std::make_unique<testsupport::TempHome>();
        m_folder = m_home->Path();
        setenv(kFolderVariable, m_folder.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_home)
            unsetenv(kFolderVariable);
        GTEST_FLAG_SET(death_test_style, "fast");
    }

    const std::string& Folder() const { return m_folder; }
    std::string ScriptStackPath() const { return m_folder + "/LuaStack.log"; }
    std::string BacktracePath() const { return m_folder + "/CrashBacktrace.txt"; }

private:
    std::unique_ptr<testsupport::TempHome> m_home;
    std::string m_folder;
};

TEST_F(CrashHandlerTest, AnEnabledCrashWritesTheScriptStackAndBacktraceThenDiesBySignal)
{
    struct Case
    {
        CrashKind kind;
        int signal;
    };
    const Case cases[] = {
        {CrashKind::RaiseSegv, SIGSEGV}, {CrashKind::NullWrite, SIGSEGV},   {CrashKind::Abort, SIGABRT},
        {CrashKind::RaiseFpe, SIGFPE},   {CrashKind::WorkerThread, SIGBUS},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.signal);
        std::remove(ScriptStackPath().c_str());
        std::remove(BacktracePath().c_str());
        EXPECT_EXIT(CrashInsideAScript(Folder(), true, c.kind), ::testing::KilledBySignal(c.signal), "");

        const std::string stack = ReadFileBytes(ScriptStackPath());
        EXPECT_NE(stack.find("(0) C: global:[C] Crash"), std::string::npos) << stack;
        EXPECT_NE(stack.find("Lua: global:[string \"CrashScript\"] Explode [line: 3] [defined: 1]"),
                  std::string::npos)
            << stack;
        EXPECT_NE(stack.find("\t(1) power - type number - value 9\n"), std::string::npos) << stack;
        EXPECT_NE(stack.find("\t(2) fuse - type string - value short\n"), std::string::npos) << stack;
        EXPECT_NE(stack.find("(2) Lua: :[string \"CrashScript\"] ? [line: 6] [defined: 5]"),
                  std::string::npos)
            << stack;

        const std::string backtrace = ReadFileBytes(BacktracePath());
        EXPECT_EQ(backtrace.rfind("Fatal signal " + std::to_string(c.signal) + "\n", 0), 0u) << backtrace;
        EXPECT_GT(backtrace.size(), 40u) << backtrace;
    }
}

TEST_F(CrashHandlerTest, CrashFilesAreReadableByTheUserAlone)
{
    // A file left by an earlier crash with a wider mode is narrowed too.
    FILE* old = std::fopen(ScriptStackPath().c_str(), "w");
    ASSERT_NE(old, nullptr);
    std::fputs("stale contents that are longer than anything else", old);
    std::fclose(old);
    chmod(ScriptStackPath().c_str(), 0644);

    EXPECT_EXIT(CrashInsideAScript(Folder(), true, CrashKind::RaiseSegv), ::testing::KilledBySignal(SIGSEGV),
                "");
    for (const std::string& path : {ScriptStackPath(), BacktracePath()})
    {
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    }
    EXPECT_EQ(ReadFileBytes(ScriptStackPath()).find("stale"), std::string::npos);
}

TEST_F(CrashHandlerTest, WithoutTheSwitchACrashWritesNothing)
{
    EXPECT_EXIT(CrashInsideAScript(Folder(), false, CrashKind::NullWrite), ::testing::KilledBySignal(SIGSEGV),
                "");
    EXPECT_FALSE(FileExists(ScriptStackPath()));
    EXPECT_FALSE(FileExists(BacktracePath()));
}

TEST_F(CrashHandlerTest, AnUnwritableFolderWritesNothingAndStillEndsTheProcess)
{
    const std::string missing = Folder() + "/not-there";
    EXPECT_EXIT(CrashInsideAScript(missing, true, CrashKind::RaiseSegv), ::testing::KilledBySignal(SIGSEGV),
                "");
    EXPECT_FALSE(FileExists(missing));
    EXPECT_FALSE(FileExists(missing + "/LuaStack.log"));
}

TEST(CrashHandlerSettings, TheSwitchIsOffUntilTheCommandLineTurnsItOn)
{
    EXPECT_FALSE(CrashHandler::AreCrashDumpsEnabled());
    CrashHandler::SetCrashDumpsEnabled(true);
    EXPECT_TRUE(CrashHandler::AreCrashDumpsEnabled());
    CrashHandler::SetCrashDumpsEnabled(false);
}
} // namespace
