#include "game/flow/DravonAchievementIds.h"
#include "game/flow/DravonAchievementList.h"
#include "online/StoreService.h"
#include "platform/store/OfflineStore.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// The achievement list on the stores the program really uses: the engine's
// active store (the offline one, started as the engine starts it) and the
// desktop handler behind web pages.
namespace
{
class AchievementsOnTheOfflineStore : public ::testing::Test
{
protected:
    void StartStore(platform::OfflineStore& store)
    {
        platform::StoreInitOptions options;
        options.storageFolder = m_home.Path();
        ASSERT_TRUE(InitStoreService(store, options));
    }
    void TearDown() override { ShutdownStoreService(); }

    std::string StatsFile() const { return m_home.Path() + "/store/stats.txt"; }

    testsupport::TempHome m_home;
    // One store per run of the program; members, so that they outlive the
    // engine's hold on them.
    platform::OfflineStore m_firstRun;
    platform::OfflineStore m_secondRun;
};
} // namespace

TEST_F(AchievementsOnTheOfflineStore, AnUnlockReachesTheUserFileAndIsNotReportedAgainNextRun)
{
    {
        StartStore(m_firstRun);
        DravonAchievementList list;
        list.BuildList();
        EXPECT_FALSE(list.IsUnlocked("STORIES_MUSEUM_CURATOR"));
        LogCapture log;
        list.Unlock("STORIES_MUSEUM_CURATOR");
        EXPECT_TRUE(log.Contains("Store SetAchievement: STORIES_MUSEUM_CURATOR"));
        EXPECT_FALSE(log.Contains("Store error")) << log.All();
        const std::string stats = testsupport::ReadFileBytes(StatsFile());
        EXPECT_NE(stats.find("achievement STORIES_MUSEUM_CURATOR "), std::string::npos) << stats;
        EXPECT_EQ(stats.find("achievement STORIES_MUSEUM_CURATOR 0"), std::string::npos) << stats;
        list.DestroyList();
        ShutdownStoreService();
    }

    // The next run reads it back from the store and never reports it again.
    StartStore(m_secondRun);
    DravonAchievementList list;
    LogCapture log;
    list.BuildList();
    EXPECT_TRUE(log.Contains("STORIES_MUSEUM_CURATOR 1"));
    EXPECT_TRUE(log.Contains("ESCAPE 0"));
    EXPECT_TRUE(list.IsUnlocked("STORIES_MUSEUM_CURATOR"));
    log.Clear();
    list.Unlock("STORIES_MUSEUM_CURATOR");
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    list.DestroyList();
    EXPECT_FALSE(log.Contains("Store error")) << log.All();
}

TEST(AchievementWebPage, AnAcceptedAddressReachesTheDesktopHandlerAsOneArgument)
{
    // A stand-in handler on PATH records its arguments.
    testsupport::TempHome home;
    const std::string bin = home.Path() + "/bin";
    const std::string record = home.Path() + "/opened.txt";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << record << ".tmp\"\nmv \"" << record << ".tmp\" \""
               << record << "\"\n";
    }
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);

    DravonAchievementList list;
    list.OpenWebPage("https://kelderwick.example/news?a=1;b=$(id)");
    setenv("PATH", savedPath.c_str(), 1);
    for (int i = 0; i < 300 && !testsupport::FileExists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(testsupport::ReadFileBytes(record), "https://kelderwick.example/news?a=1;b=$(id)|");
}
