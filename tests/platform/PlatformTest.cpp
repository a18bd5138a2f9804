/*
 * Checks the platform layer against the real system: clock rate, thread names, events, user
 * folders and process launching. The event tests poll with a zero timeout where one thread is
 * enough and use a second thread to test wake-up and lifetime. The folder tests change the process
 * environment, so each creates a TempHome first and then unsets or replaces the variables it
 * needs.
 */
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Thread.h"
#include "support/TempHome.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pthread.h>
#include <pwd.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace platform;

TEST(PlatformClock, RunsAtTenMegahertzAndNeverGoesBack)
{
    const i64 first = ReadMonotonicClock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const i64 second = ReadMonotonicClock();
    // 20 ms is 200,000 ticks; allow for a slow scheduler but not for a wrong unit.
    EXPECT_GE(second - first, 200'000);
    // The upper bound is 2 seconds at 10 MHz. A clock counting nanoseconds would give at least
    // 20,000,000 for the same sleep and fail here, while one counting microseconds would give
    // about 20,000 and fail the lower bound.
    EXPECT_LT(second - first, 20'000'000);
}

TEST(PlatformThread, NamesAreCutToFifteenCharacters)
{
    struct Context
    {
        // Larger than the 16 bytes Linux uses for a thread name with its terminator, so any cut
        // seen in the result comes from the naming and not from this buffer.
        char name[32] = {};
        u32 id = 0;
    } context;
    NativeThread thread;
    ASSERT_TRUE(thread.Start(
        [](void* raw)
        {
            auto* ctx = static_cast<Context*>(raw);
            // Give the creator time to apply the name.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            pthread_getname_np(pthread_self(), ctx->name, sizeof(ctx->name));
            ctx->id = CurrentThreadId();
        },
        &context, "PhysicalFileReader"));
    // The join must come before the context is read: it ends the thread's writes and keeps the
    // local context alive for as long as the thread uses it.
    thread.Join();
    EXPECT_STREQ(context.name, "PhysicalFileRea");
    EXPECT_NE(context.id, CurrentThreadId());
}

TEST(PlatformEvent, AutoResetReleasesOneWaitAndClears)
{
    Event event(Event::ResetMode::Auto);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    // The successful wait above used up the signal, so a second poll finds the event clear.
    EXPECT_FALSE(event.Wait(0));
}

TEST(PlatformEvent, ManualResetStaysSetUntilCleared)
{
    Event event(Event::ResetMode::Manual);
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Clear();
    EXPECT_FALSE(event.Wait(0));
}

TEST(PlatformEvent, WakesAWaiterOnAnotherThread)
{
    Event event(Event::ResetMode::Auto);
    std::atomic<bool> woke{false};
    std::thread waiter([&] { woke = event.Wait(Event::kInfinite); });
    // The pause makes it likely that the waiter is already blocked when Set is called. If it is
    // not, the event stays set and the wait still succeeds, so the result does not depend on
    // timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    event.Set();
    waiter.join();
    EXPECT_TRUE(woke);
}

TEST(PlatformEvent, AWaiterMayDestroyTheEventAsSoonAsItsWaitReturns)
{
    // Completion events live on the waiter's stack and die right after the
    // wait; Set must be done with the event by then (a thread sanitizer
    // reports the race when it is not).
    std::atomic<Event*> pending{nullptr};
    std::atomic<bool> quit{false};
    std::thread setter(
        [&]
        {
            while (!quit.load())
            {
                // The exchange takes the pointer and clears it in one step, so each event is set
                // once and is not touched again after the waiter deletes it.
                if (Event* event = pending.exchange(nullptr))
                    event->Set();
            }
        });
    // The race window is tiny, so the handover is repeated many times with a new event each time.
    for (int i = 0; i < 20'000; ++i)
    {
        auto* event = new Event(Event::ResetMode::Auto);
        pending.store(event);
        ASSERT_TRUE(event->Wait(Event::kInfinite));
        delete event;
    }
    // The last wait has returned by now, so its event was already taken and the setter can stop
    // without leaving a waiter behind.
    quit.store(true);
    setter.join();
}

TEST(PlatformFolders, FollowTheXdgVariables)
{
    testsupport::TempHome home;
    EXPECT_EQ(DocumentsFolder(), home.Documents());
    EXPECT_EQ(ApplicationDataFolder(), home.Path() + "/.local/share");

    // With both variables gone the folders must be built from HOME. The data folder's expected
    // path is the same before and after, because the variable and the fallback name the same
    // place.
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DocumentsFolder(), home.Path() + "/Documents");
    EXPECT_EQ(ApplicationDataFolder(), home.Path() + "/.local/share");
}

TEST(PlatformFolders, ReadsDocumentsFromUserDirs)
{
    testsupport::TempHome home;
    // The variable has to go first, since a value in the environment would be used in place of the
    // file.
    unsetenv("XDG_DOCUMENTS_DIR");
    // The single quotes keep the shell from expanding $HOME, so the file holds it literally and
    // DocumentsFolder has to expand it. The comment line checks that such lines are skipped.
    std::system(("mkdir -p '" + home.Path() +
                 "/.config' && printf '%s\\n' '# comment' "
                 "'XDG_DOCUMENTS_DIR=\"$HOME/Papers\"' > '" +
                 home.Path() + "/.config/user-dirs.dirs'")
                    .c_str());
    EXPECT_EQ(DocumentsFolder(), home.Path() + "/Papers");
}

// A process started without HOME (a service, a cron job) finds the user's
// folders through the password database; with neither there is no folder.
TEST(PlatformFolders, WithoutHomeTheyComeFromThePasswordDatabase)
{
    testsupport::TempHome home;
    // Static storage lets the lookup lambda read the string without a capture, and each case
    // changes it before asking for the folders.
    static std::string s_databaseHome;
    const ScopedPasswordHomeLookup lookup([] { return s_databaseHome; });
    // HOME wins when it has a value; unset or empty, it gives way to the database. A relative
    // database path such as "relative/home" counts as no home at all.
    const struct
    {
        const char* homeVariable; // null: unset
        const char* database;
        const char* expectedHome;
    } cases[] = {
        {"/env/home", "/db/home", "/env/home"},
        {nullptr, "/db/home", "/db/home"},
        {"", "/db/home", "/db/home"},
        {nullptr, "", ""},
        {nullptr, "relative/home", ""},
    };
    for (const char* variable : {"XDG_DOCUMENTS_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        unsetenv(variable);
    for (const auto& c : cases)
    {
        if (c.homeVariable)
            setenv("HOME", c.homeVariable, 1);
        else
            unsetenv("HOME");
        s_databaseHome = c.database;
        const std::string expected = c.expectedHome;
        EXPECT_EQ(HomeFolder(), expected) << c.database;
        // Without a home the result must be empty too; simply appending would give "/Documents" at
        // the file system root.
        EXPECT_EQ(DocumentsFolder(), expected.empty() ? "" : expected + "/Documents") << c.database;
        EXPECT_EQ(ApplicationDataFolder(), expected.empty() ? "" : expected + "/.local/share") << c.database;
    }
}

TEST(PlatformFolders, ThePasswordDatabaseNamesThisUsersHome)
{
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // Copied into a string at once, because a later getpwuid call may overwrite the entry. Only an
    // absolute path counts, the same rule as in the cases above.
    const std::string expected = entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
    EXPECT_EQ(PasswordDatabaseHome(), expected);
    testsupport::TempHome home;
    // Has to follow the TempHome, which sets HOME; otherwise the database would not be consulted.
    unsetenv("HOME");
    EXPECT_EQ(HomeFolder(), expected);
}

TEST(PlatformFolders, ExecutablePathNamesThisProgram)
{
    const std::string path = ExecutablePath();
    EXPECT_NE(path.find("test_platform"), std::string::npos) << path;
}

TEST(PlatformProcess, LaunchesWithAnArgumentVectorAndNoShell)
{
    testsupport::TempHome home;
    // A shell would split this at the semicolon and create a file named only "made".
    const std::string target = home.Path() + "/made; echo injected";
    ASSERT_TRUE(LaunchProcess({"touch", target}));
    // The launch does not wait for touch to finish, so the file is polled for up to 200 times 5
    // ms, about one second.
    for (int i = 0; i < 200 && !testsupport::FileExists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The whole argument reached touch as one file name: no shell split it.
    EXPECT_TRUE(testsupport::FileExists(target));
    // A program that cannot be found must be reported by the launch call itself, as must an empty
    // argument list.
    EXPECT_FALSE(LaunchProcess({"no-such-program-vx"}));
    EXPECT_FALSE(LaunchProcess({}));
}
