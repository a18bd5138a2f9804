/*
 * Starts the store service with an offline store, with one that is not logged on and with one
 * whose start fails, and judges each by its log, its printed text and its listener count. The log
 * is searched by line index, so the tests can check the order of events as well as their presence.
 * Each store is a local of its test body, so a started service is shut down before that body ends;
 * the fixture's TearDown runs later.
 */
#include "online/StoreService.h"
#include "platform/store/OfflineStore.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A store whose start-up fails.
class BrokenStore final : public platform::StoreService
{
public:
    bool Init(const platform::StoreInitOptions&) override
    {
        // The error is kept in a member, so the pointer that GetError returns stays valid as long
        // as the store does.
        m_error.name = "UnauthorizedAccessError";
        m_error.message = "no client";
        return false;
    }
    const platform::StoreError* GetError() const override { return &m_error; }
    platform::StoreListenerRegistrar* ListenerRegistrar() override { return nullptr; }
    platform::StoreUser* User() override { return nullptr; }
    platform::StoreFriends* Friends() override { return nullptr; }
    platform::StoreStats* Stats() override { return nullptr; }
    // Counting the calls lets the test prove that a store whose Init failed is never pumped.
    void ProcessData() override { ++pumps; }
    void Shutdown() override {}
    int pumps = 0;

private:
    platform::StoreError m_error;
};

class StoreServiceTest : public ::testing::Test
{
protected:
    // This also runs after tests that already shut the service down and after a failed start, so
    // ShutdownStoreService must accept a call with nothing active.
    void TearDown() override { ShutdownStoreService(); }

    // Index of the first log line containing `text`, or -1.
    int LineOf(const std::string& text) const
    {
        const auto lines = m_log.Lines();
        for (size_t i = 0; i < lines.size(); ++i)
        {
            if (lines[i].find(text) != std::string::npos)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    testsupport::TempHome m_home;
    testsupport::ConsoleCapture m_log{m_home.Path()};
};

TEST_F(StoreServiceTest, SignInCallsTheListenersInOrderAndRequestsStatistics)
{
    platform::OfflineStore store;
    platform::StoreInitOptions options;
    options.storageFolder = m_home.Path();
    options.personaName = "Tester";
    // The capture has to begin before InitStoreService, because the local user's line is printed
    // during that call.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(InitStoreService(store, options));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(GetStoreListenerCount(), 7u);
    // The local user's line is printed directly. Console mode also echoes log lines
    // to standard output from the console thread, so their place among the
    // printed lines depends on timing.
    EXPECT_NE(printed.find("[store] Playing as Tester (local user)\n"), std::string::npos);

    const int localUser = LineOf("[store] Offline store: using the local user, no sign-in");
    const int requesting = LineOf("[store] Requesting user stats and achievements...");
    const int state = LineOf("operationalState=3");
    const int retrieved = LineOf("[store] Received stats and achievements for a user 1");
    // LineOf gives -1 for a missing line, which would pass a plain less-than check. Requiring the
    // first index to be at least 0 means the rising chain below also proves that the later three
    // lines exist. They are expected without a ProcessStoreData call here, so the start itself
    // must deliver the first events.
    ASSERT_GE(localUser, 0);
    EXPECT_LT(localUser, requesting);
    EXPECT_LT(requesting, state);
    EXPECT_LT(state, retrieved);
    EXPECT_LT(LineOf("[store] Local user active"), LineOf("[store] Statistics and achievements kept"));
    // The offline store signs nobody in, and says nothing else.
    for (const std::string& text : m_log.Lines())
        EXPECT_EQ(text.find("igned in"), std::string::npos) << text;
    // Leaving off the first letter lets one search match both "Signed in" and "signed in".
    EXPECT_EQ(printed.find("igned in"), std::string::npos);
    EXPECT_EQ(LineOf("Signing in"), -1);

    // An achievement reported by the game reaches its listener at the next pump.
    ASSERT_TRUE(store.Stats()->SetAchievement("FIRST_NIGHT"));
    // Setting the achievement and storing it are separate steps; the listeners' log lines are
    // looked for only after the pump that follows.
    store.Stats()->StoreStatsAndAchievements();
    ProcessStoreData();
    EXPECT_LT(LineOf("[store] Unlocked achievement: FIRST_NIGHT"),
              LineOf("[store] Stored stats and achievements"));

    // The refused call returns false and leaves an error in the store, which LogStoreSDKError then
    // writes with its code, name and message.
    EXPECT_FALSE(store.Stats()->SetStatInt("", 1));
    LogStoreSDKError();
    EXPECT_TRUE(
        m_log.Contains("store error: 2, InvalidArgumentError, invalid statistic or achievement name"));

    ShutdownStoreService();
    EXPECT_EQ(GetStoreListenerCount(), 0u);
    EXPECT_EQ(GetActiveStoreService(), nullptr);
}

TEST_F(StoreServiceTest, AnOfflineSignInRequestsNoStatistics)
{
    platform::OfflineStore store;
    platform::StoreInitOptions options;
    // The service still starts successfully in this state, but it must not request statistics. No
    // persona name is set here, and the printed line then shows Player.
    options.loggedOn = false;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(InitStoreService(store, options));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[store] Playing as Player (local user, statistics and achievements not kept)\n"),
              std::string::npos);
    EXPECT_TRUE(m_log.Contains("[store] Statistics and achievements not kept"));
    EXPECT_FALSE(m_log.Contains("Requesting user stats"));
    // The service must let go of the store before the store goes.
    ShutdownStoreService();
}

TEST_F(StoreServiceTest, AFailedStartLogsOneErrorAndCreatesNoListeners)
{
    BrokenStore store;
    EXPECT_FALSE(InitStoreService(store, platform::StoreInitOptions()));
    // A failed start must leave nothing behind: no listeners, no pump of the store and no line
    // about a local user, only the error taken from GetError.
    EXPECT_EQ(GetStoreListenerCount(), 0u);
    EXPECT_EQ(store.pumps, 0);
    EXPECT_TRUE(m_log.Contains("[store] error: UnauthorizedAccessError, no client"));
    EXPECT_FALSE(m_log.Contains("using the local user"));
}
} // namespace
