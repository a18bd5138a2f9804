/*
 * Runs the offline store through its whole life: Init, registering listeners, sign-in, requesting
 * and storing statistics, ProcessData and Shutdown. Requests only queue their callbacks, and
 * ProcessData delivers them to the Recorder, whose list of lines lets a test compare both content
 * and order. Persistence is tested by opening a second store on the same temporary folder after
 * the first has shut down. The last test takes the record's text format by itself, without a
 * store.
 */
#include "platform/store/OfflineStore.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace platform;

// Records every callback as one line, in delivery order.
class Recorder final : public StoreAuthListener,
                       public StoreOperationalStateChangeListener,
                       public StoreUserStatsAndAchievementsRetrieveListener,
                       public StoreStatsAndAchievementsStoreListener,
                       public StoreAchievementChangeListener
{
public:
    void OnAuthSuccess() override { calls.push_back("auth"); }
    void OnAuthFailure(u32) override { calls.push_back("auth failure"); }
    void OnAuthLost() override { calls.push_back("auth lost"); }
    void OnOperationalStateChanged(u32 state) override { calls.push_back("state " + std::to_string(state)); }
    void OnUserStatsAndAchievementsRetrieveSuccess(StoreUserId) override { calls.push_back("retrieved"); }
    void OnUserStatsAndAchievementsRetrieveFailure(StoreUserId, u32 reason) override
    {
        calls.push_back("retrieve failure " + std::to_string(reason));
    }
    void OnUserStatsAndAchievementsStoreSuccess() override { calls.push_back("stored"); }
    void OnUserStatsAndAchievementsStoreFailure(u32) override { calls.push_back("store failure"); }
    void OnAchievementUnlocked(const char* name) override
    {
        calls.push_back(std::string("unlocked ") + name);
    }

    void RegisterWith(StoreListenerRegistrar& registrar)
    {
        // Each of the five base interfaces has its own address inside this object. The cast passes
        // the one that belongs to the listener kind, so the kind and the cast must be changed
        // together.
        registrar.Register(StoreListenerKind::Auth, static_cast<StoreAuthListener*>(this));
        registrar.Register(StoreListenerKind::OperationalStateChange,
                           static_cast<StoreOperationalStateChangeListener*>(this));
        registrar.Register(StoreListenerKind::UserStatsAndAchievementsRetrieve,
                           static_cast<StoreUserStatsAndAchievementsRetrieveListener*>(this));
        registrar.Register(StoreListenerKind::StatsAndAchievementsStore,
                           static_cast<StoreStatsAndAchievementsStoreListener*>(this));
        registrar.Register(StoreListenerKind::AchievementChange,
                           static_cast<StoreAchievementChangeListener*>(this));
    }

    std::vector<std::string> calls;
};

// The folder and the recorder belong to the fixture, so they outlast the stores a test creates and
// let a second store find what the first one wrote.
class OfflineStoreTest : public ::testing::Test
{
protected:
    // Starts, signs in and retrieves the statistics of a fresh store.
    void Start(OfflineStore& store)
    {
        StoreInitOptions options;
        options.storageFolder = m_home.Path();
        options.personaName = "Tester";
        ASSERT_TRUE(store.Init(options));
        // The recorder is shared by successive stores in a test; clearing it leaves the lines of
        // the new store alone.
        m_recorder.calls.clear();
        m_recorder.RegisterWith(*store.ListenerRegistrar());
        // Both requests are queued before a single ProcessData, so a healthy start leaves exactly
        // \"auth\", \"state 3\" and \"retrieved\", in that order.
        store.User()->SignIn();
        store.Stats()->RequestUserStatsAndAchievements();
        store.ProcessData();
    }

    testsupport::TempHome m_home;
    Recorder m_recorder;
};

TEST_F(OfflineStoreTest, SignsInALocalUserAndDeliversCallbacksOnlyInProcessData)
{
    OfflineStore store;
    EXPECT_EQ(store.User(), nullptr); // nothing before Init
    StoreInitOptions options;
    // Default options are enough to sign in; the persona name then falls back to \"Player\", as
    // checked below.
    ASSERT_TRUE(store.Init(options));
    EXPECT_EQ(store.GetError(), nullptr);
    m_recorder.RegisterWith(*store.ListenerRegistrar());
    store.User()->SignIn();
    EXPECT_TRUE(m_recorder.calls.empty());
    store.ProcessData();
    EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"auth", "state 3"}));
    EXPECT_TRUE(store.User()->IsLoggedOn());
    EXPECT_STREQ(store.Friends()->GetPersonaName(), "Player");

    // A second Init on a running store is refused and leaves an error to read, where the first
    // left none.
    EXPECT_FALSE(store.Init(options));
    ASSERT_NE(store.GetError(), nullptr);
    store.Shutdown();
    // After Shutdown the interfaces are null again, just as before Init.
    EXPECT_EQ(store.Stats(), nullptr);
}

TEST_F(OfflineStoreTest, StatisticsAndAchievementsPersistInTheUserFolder)
{
    {
        OfflineStore store;
        Start(store);
        StoreStats& stats = *store.Stats();
        EXPECT_TRUE(stats.SetStatInt("nights_survived", 12));
        EXPECT_TRUE(stats.SetStatFloat("best_time", 3.25f));
        EXPECT_TRUE(stats.SetAchievement("FIRST_NIGHT"));
        EXPECT_TRUE(stats.SetAchievement("FIRST_NIGHT")); // already unlocked: no second callback
        // Fields in the record are separated by spaces, so a name with a space in it could not be
        // read back as one field.
        EXPECT_FALSE(stats.SetStatInt("bad name", 1));
        ASSERT_NE(store.GetError(), nullptr);
        stats.StoreStatsAndAchievements();
        store.ProcessData();
        // Both SetAchievement calls returned true, yet only one unlock line appears, and it comes
        // before the line for the finished save.
        EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"auth", "state 3", "retrieved",
                                                              "unlocked FIRST_NIGHT", "stored"}));
        store.Shutdown();
    }
    OfflineStore store;
    // This store shares nothing with the first but the folder, so the values below must have come
    // from disk.
    Start(store);
    i32 nights = 0;
    float best = 0.0f;
    bool unlocked = false;
    u32 when = 0;
    ASSERT_TRUE(store.Stats()->GetStatInt("nights_survived", nights));
    ASSERT_TRUE(store.Stats()->GetStatFloat("best_time", best));
    ASSERT_TRUE(store.Stats()->GetAchievement("FIRST_NIGHT", unlocked, when));
    EXPECT_EQ(nights, 12);
    // Exact comparison is fine here because 3.25 has an exact binary form.
    EXPECT_EQ(best, 3.25f);
    EXPECT_TRUE(unlocked);
    EXPECT_GT(when, 0u);
    // Asking for an achievement that was never set succeeds and reports it as locked. The flag
    // still holds true from the call before, so this also shows that it is written.
    ASSERT_TRUE(store.Stats()->GetAchievement("NEVER", unlocked, when));
    EXPECT_FALSE(unlocked);
}

TEST_F(OfflineStoreTest, ANonFiniteStatisticIsRefusedSoTheRecordStaysReadable)
{
    {
        OfflineStore store;
        Start(store);
        StoreStats& stats = *store.Stats();
        EXPECT_TRUE(stats.SetStatInt("nights_survived", 12));
        // The record parser refuses \"nan\" as a float, and one refused line fails the whole
        // record. Storing such a value would therefore cost the player the other statistics too,
        // which is why it is turned away when set.
        EXPECT_FALSE(stats.SetStatFloat("best_time", std::numeric_limits<float>::quiet_NaN()));
        ASSERT_NE(store.GetError(), nullptr);
        EXPECT_FALSE(stats.SetStatFloat("best_time", std::numeric_limits<float>::infinity()));
        stats.StoreStatsAndAchievements();
        store.ProcessData();
        store.Shutdown();
    }
    OfflineStore store;
    Start(store);
    // A record that could not be read would end in a \"retrieve failure\" line instead.
    EXPECT_EQ(m_recorder.calls.back(), "retrieved");
    i32 nights = 0;
    ASSERT_TRUE(store.Stats()->GetStatInt("nights_survived", nights));
    EXPECT_EQ(nights, 12);
}

TEST_F(OfflineStoreTest, ADamagedRecordIsReportedAndReplaced)
{
    std::filesystem::create_directories(m_home.Path() + "/store");
    // The header is valid, so the failure must come from the number, which is too large for 32
    // bits.
    std::ofstream(m_home.Path() + "/store/stats.txt") << "kelderwick-store-stats 1\nint x 99999999999\n";
    OfflineStore store;
    Start(store);
    EXPECT_EQ(m_recorder.calls.back(), "retrieve failure 2");
    i32 value = -1;
    // Nothing of the damaged record is kept: the statistic reads as 0, like one that was never
    // set. Starting from -1 shows that the call wrote the 0.
    ASSERT_TRUE(store.Stats()->GetStatInt("x", value));
    EXPECT_EQ(value, 0);
}

TEST(StoreStatsFileTest, RefusesMalformedRecords)
{
    StoreStatsRecord record;
    // The s suffix keeps the full length of a literal. Without it the text would end at the first
    // zero byte and the last three cases would test something else.
    std::string error;
    using namespace std::string_literals;
    const std::string bad[] = {
        "",
        "other header\n",
        "kelderwick-store-stats 1\nint\n",
        "kelderwick-store-stats 1\nint a 1 2\n",
        "kelderwick-store-stats 1\nint ../a 1\n",
        "kelderwick-store-stats 1\nfloat a nan\n",
        "kelderwick-store-stats 1\nachievement a -1\n",
        "kelderwick-store-stats 1\nbool a 1\n",
        // A zero byte inside a field: the name or value as C text is not the field.
        "kelderwick-store-stats 1\nint a\0b 1\n"s,
        "kelderwick-store-stats 1\nint a 1\0x\n"s,
        "kelderwick-store-stats 1\nfloat a 0.5\0x\n"s,
    };
    // The record is reused through the loop, and a failed parse must leave it without integers.
    for (const std::string& text : bad)
    {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_FALSE(ParseStoreStats(text, record, error));
        EXPECT_TRUE(record.ints.empty());
    }
    StoreStatsRecord written;
    written.ints["a"] = -5;
    // 0.1 has no exact binary form, so this comes back equal only if the text carries enough
    // digits.
    written.floats["b"] = 0.1f;
    written.achievements["c"] = 1700000000u;
    ASSERT_TRUE(ParseStoreStats(FormatStoreStats(written), record, error));
    EXPECT_EQ(record.ints, written.ints);
    EXPECT_EQ(record.floats, written.floats);
    EXPECT_EQ(record.achievements, written.achievements);
}
} // namespace
