/*
 * Runs the achievement list against a store that keeps its calls as strings, so a test can compare
 * which calls were made, how often and in what order. BuildList reads each id from the store and
 * logs a snapshot; Unlock sets a local flag and reports it if the store has a user, statistics and
 * a sign-in; DestroyList empties the list and stores the statistics. Once a flag is set, by an
 * unlock or from the store, no further report follows. Tests that count reports clear the calls
 * after BuildList, whose queries would otherwise be included.
 */
#include "RecordingStore.h"

#include "game/flow/DravonAchievementIds.h"
#include "game/flow/DravonAchievementList.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The achievement list on a store that records what it is asked.
namespace
{
using achievementtest::RecordingStore;

std::string AchievementUnlockedLine(const std::string& id)
{
    return std::string(kDravonAchievementLogTag) + " Achievement " + id + " unlocked!";
}

std::string AchievementSnapshotHeader()
{
    return std::string(kDravonAchievementLogTag) + " Dravon Achievements snapshot:";
}

// The lines logged exactly as `text`, with their severity and channel.
std::vector<LogCapture::Line> AchievementLinesEqualTo(const LogCapture& log, const std::string& text)
{
    // Compares the whole text, so a line that merely contains it is not counted. The lines are
    // copied out and stay valid when the log is cleared.
    std::vector<LogCapture::Line> found;
    for (const LogCapture::Line& line : log.Snapshot())
    {
        if (line.text == text)
            found.push_back(line);
    }
    return found;
}

class AchievementList : public ::testing::Test
{
protected:
    void SetUp() override { list.SetStoreService(&store); }
    // Closing the list calls the store once more, so it happens here while both are alive. The
    // store is also declared before the list, which makes it outlive the list that points to it.
    void TearDown() override { list.DestroyList(); }

    RecordingStore store;
    DravonAchievementList list;
};
} // namespace

TEST(AchievementIds, FiftySixDistinctIdsTheStoreAccepts)
{
    std::set<std::string> ids;
    for (const char* id : kDravonAchievementIds)
    {
        ASSERT_NE(id, nullptr);
        const std::string text = id;
        EXPECT_FALSE(text.empty());
        EXPECT_LE(text.size(), 127u);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string::npos) << text;
        ids.insert(text);
    }
    // The set drops repeats: an id listed twice would leave 55 entries, so a size equal to the
    // count proves all 56 distinct.
    EXPECT_EQ(ids.size(), kDravonAchievementCount);
    // Rows the game's own code names, at their places in the table.
    EXPECT_STREQ(kDravonAchievementIds[0], "SURVIVED_THE_WAR");
    EXPECT_STREQ(kDravonAchievementIds[4], kAchievementUseRadio3Times);
    EXPECT_STREQ(kDravonAchievementIds[11], kAchievementStoryItemFrom5Locations);
    EXPECT_STREQ(kDravonAchievementIds[31], kAchievementArdenhallGraffitiCompleted);
    EXPECT_STREQ(kDravonAchievementIds[55], "NEW_LIFE");
}

TEST_F(AchievementList, BuildAsksTheStoreForEveryIdThenLogsTheSnapshot)
{
    store.unlocked = {"ESCAPE", "NEW_LIFE"};
    LogCapture log;
    list.BuildList();

    EXPECT_EQ(list.GetCount(), kDravonAchievementCount);
    for (const char* id : kDravonAchievementIds)
        EXPECT_EQ(store.CountCalls(std::string("GetAchievement ") + id), 1) << id;
    EXPECT_TRUE(list.IsUnlocked("ESCAPE"));
    EXPECT_TRUE(list.IsUnlocked("NEW_LIFE"));
    EXPECT_FALSE(list.IsUnlocked("KELDERWICK"));

    // The header, then one line per id, after every query.
    const std::vector<LogCapture::Line>& lines = log.Lines();
    // lines.size() stands for "not found", so the assertion after the loop stops the test before
    // anything is indexed past the end.
    size_t header = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].text == AchievementSnapshotHeader())
            header = i;
    }
    ASSERT_LT(header, lines.size());
    EXPECT_EQ(lines[header].severity, 0);
    EXPECT_EQ(lines[header].channel, 0);
    // Nothing may follow the snapshot. With the header at index 0, for example, the log must hold
    // 57 lines: the header and one for each of the 56 ids.
    ASSERT_EQ(lines.size() - header - 1, kDravonAchievementCount);
    std::set<std::string> idLines;
    for (size_t i = header + 1; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i].severity, 0);
        EXPECT_EQ(lines[i].channel, 0);
        idLines.insert(lines[i].text);
    }
    for (const char* id : kDravonAchievementIds)
    {
        const bool unlocked = std::string(id) == "ESCAPE" || std::string(id) == "NEW_LIFE";
        EXPECT_EQ(idLines.count(std::string(id) + (unlocked ? " 1" : " 0")), 1u) << id;
    }
}

TEST_F(AchievementList, EachIdIsReportedAndLoggedOnceHoweverOftenItIsUnlocked)
{
    list.BuildList();
    store.calls.clear();
    LogCapture log;
    // The second round repeats every id and must leave no trace, neither a store call nor a log
    // line, so the counts below are those of a single round.
    for (int round = 0; round < 2; ++round)
    {
        for (const char* id : kDravonAchievementIds)
            list.Unlock(id);
    }
    for (const char* id : kDravonAchievementIds)
    {
        EXPECT_TRUE(list.IsUnlocked(id)) << id;
        EXPECT_EQ(store.CountCalls(std::string("SetAchievement ") + id), 1) << id;
        EXPECT_EQ(AchievementLinesEqualTo(log, AchievementUnlockedLine(id)).size(), 1u) << id;
        EXPECT_EQ(AchievementLinesEqualTo(log, std::string("Store SetAchievement: ") + id).size(), 1u) << id;
    }
    EXPECT_EQ(store.CountCalls("StoreStatsAndAchievements"), static_cast<int>(kDravonAchievementCount));
    // Every unlock logs the snapshot after it; the last shows all unlocked.
    EXPECT_EQ(AchievementLinesEqualTo(log, AchievementSnapshotHeader()).size(), kDravonAchievementCount);
    // KELDERWICK stands at index 29 of the table, so the first 29 snapshots still show it as 0 and
    // the remaining 56 - 29 = 27 show it as 1.
    EXPECT_EQ(AchievementLinesEqualTo(log, "KELDERWICK 1").size(), kDravonAchievementCount - 29);
}

TEST_F(AchievementList, ReportingSetsTheAchievementThenStoresInThatOrder)
{
    list.BuildList();
    store.calls.clear();
    list.Unlock("ESCAPE");
    // Comparing the whole list also rules out extra calls. The sign-in is asked first, and the
    // storing comes last so that it covers the achievement just set.
    const std::vector<std::string> expected = {"SignedIn", "SetAchievement ESCAPE",
                                               "StoreStatsAndAchievements"};
    EXPECT_EQ(store.calls, expected);
}

TEST_F(AchievementList, AnUnlockWhileSignedOutStaysLocalAndIsNeverSentLater)
{
    list.BuildList();
    store.signedIn = false;
    store.calls.clear();
    LogCapture log;
    list.Unlock("BOND_FOR_LIFE");
    EXPECT_TRUE(list.IsUnlocked("BOND_FOR_LIFE"));
    EXPECT_EQ(store.CountCalls("SetAchievement BOND_FOR_LIFE"), 0);
    EXPECT_EQ(store.CountCalls("StoreStatsAndAchievements"), 0);
    EXPECT_EQ(AchievementLinesEqualTo(log, AchievementUnlockedLine("BOND_FOR_LIFE")).size(), 1u);
    EXPECT_FALSE(log.Contains("Store SetAchievement"));

    // Signing in later changes nothing: the local flag is already set, so the second Unlock ends
    // before it reports. The log spans both calls and still holds a single unlocked line.
    store.signedIn = true;
    list.Unlock("BOND_FOR_LIFE");
    EXPECT_EQ(store.CountCalls("SetAchievement BOND_FOR_LIFE"), 0);
    EXPECT_EQ(AchievementLinesEqualTo(log, AchievementUnlockedLine("BOND_FOR_LIFE")).size(), 1u);
}

TEST_F(AchievementList, WithoutAUserOrStatisticsTheStoreIsNeitherAskedNorTold)
{
    struct Case
    {
        const char* name;
        bool hasUser;
        bool hasStats;
        bool signedIn;
    };
    // Each row takes away one of three conditions and leaves the other two, which shows that any
    // one missing is enough to keep the list local.
    const Case cases[] = {
        {"no user interface", false, true, true},
        {"no statistics interface", true, false, true},
        {"signed out", true, true, false},
    };
    for (const Case& c : cases)
    {
        RecordingStore other;
        other.hasUser = c.hasUser;
        other.hasStats = c.hasStats;
        other.signedIn = c.signedIn;
        // The store does hold ESCAPE, so a false after BuildList means that it was not read.
        other.unlocked = {"ESCAPE"};
        DravonAchievementList local;
        local.SetStoreService(&other);
        local.BuildList();
        EXPECT_FALSE(local.IsUnlocked("ESCAPE")) << c.name << ": nothing read";
        local.Unlock("ESCAPE");
        EXPECT_TRUE(local.IsUnlocked("ESCAPE")) << c.name;
        EXPECT_EQ(other.CountCalls("SetAchievement ESCAPE"), 0) << c.name;
        EXPECT_EQ(other.CountCalls("GetAchievement ESCAPE"), 0) << c.name;
        // Leaves just the calls made on closing. Sign-in does not matter there: the signed-out row
        // still expects one storing call, and only the row without statistics expects none.
        other.calls.clear();
        local.DestroyList();
        // The statistics are stored at close whenever the interface exists.
        EXPECT_EQ(other.CountCalls("StoreStatsAndAchievements"), c.hasStats ? 1 : 0) << c.name;
    }

    // No store at all: the list works on its local flags.
    DravonAchievementList local;
    local.BuildList();
    local.Unlock("ESCAPE");
    EXPECT_TRUE(local.IsUnlocked("ESCAPE"));
    local.DestroyList();
    EXPECT_EQ(local.GetCount(), 0u);
}

TEST_F(AchievementList, AnIdTheStoreAlreadyHoldsIsNeverReportedAgain)
{
    store.unlocked = {"OUR_FUTURE"};
    list.BuildList();
    store.calls.clear();
    LogCapture log;
    list.Unlock("OUR_FUTURE");
    // Not even SignedIn is asked, so the local flag is tested before the store is involved at all.
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(log.Lines().empty()) << "an unlocked entry is left alone, silently";
}

TEST_F(AchievementList, AnUnknownIdLogsAnErrorAndChangesNothing)
{
    list.BuildList();
    store.calls.clear();
    LogCapture log;
    list.Unlock("NOT_AN_ACHIEVEMENT");
    list.Unlock("escape");
    list.Unlock(nullptr);
    const std::vector<LogCapture::Line> lines =
        AchievementLinesEqualTo(log, "Achievement NOT_AN_ACHIEVEMENT not found - cannot unlock");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].severity, 4);
    EXPECT_EQ(lines[0].channel, 0);
    EXPECT_EQ(AchievementLinesEqualTo(log, "Achievement escape not found - cannot unlock").size(), 1u)
        << "ids are exact";
    // A null id is logged like an empty one, hence the two spaces in the text.
    EXPECT_EQ(AchievementLinesEqualTo(log, "Achievement  not found - cannot unlock").size(), 1u);
    EXPECT_TRUE(store.calls.empty());
    EXPECT_FALSE(list.IsUnlocked("ESCAPE"));
    EXPECT_EQ(list.GetCount(), kDravonAchievementCount);
}

TEST_F(AchievementList, StoreErrorsAreLoggedAndOtherwiseIgnored)
{
    store.failing = true;
    LogCapture log;
    list.BuildList();
    const std::string errorLine = "Store error: 7, FailureError, the store is unwell";
    EXPECT_EQ(AchievementLinesEqualTo(log, errorLine).size(), kDravonAchievementCount) << "one per query";
    log.Clear();
    list.Unlock("ESCAPE");
    EXPECT_TRUE(list.IsUnlocked("ESCAPE"));
    // SignedIn is asked as well but adds no error line, so the set and the storing make two. The
    // local unlock stands in spite of both.
    EXPECT_EQ(AchievementLinesEqualTo(log, errorLine).size(), 2u) << "after the set and after the store";
    EXPECT_EQ(AchievementLinesEqualTo(log, AchievementUnlockedLine("ESCAPE")).size(), 1u);
}

TEST_F(AchievementList, DestroyingDeletesEveryEntryAndStoresTheStatistics)
{
    list.BuildList();
    list.Unlock("ESCAPE");
    store.calls.clear();
    list.DestroyList();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_FALSE(list.IsUnlocked("ESCAPE"));
    EXPECT_EQ(store.calls, std::vector<std::string>{"StoreStatsAndAchievements"});

    // Built again, the list starts from what the store holds.
    list.BuildList();
    EXPECT_EQ(list.GetCount(), kDravonAchievementCount);
    EXPECT_TRUE(list.IsUnlocked("ESCAPE"));
}

// Web pages.
namespace
{
// A global, because the opener is handed over as a plain function with no object to record into.
// The test clears it before use.
std::vector<std::string> g_achievementOpenedPages;
bool AchievementRecordOpenedPage(const char* address)
{
    g_achievementOpenedPages.emplace_back(address);
    return true;
}
} // namespace

TEST_F(AchievementList, OnlyAbsoluteWebAddressesAreOpened)
{
    g_achievementOpenedPages.clear();
    list.SetWebPageOpener(&AchievementRecordOpenedPage);
    const char* const accepted[] = {
        "https://kelderwick.example/news",
        "HTTP://kelderwick.example",
        "https://kelderwick.example:8443/a?b=c#d",
    };
    // The refusals cover other schemes or none, an empty host before the end, a slash or a
    // question mark, a space or line break inside the address, and a single slash after the
    // scheme.
    const char* const refused[] = {
        "file:///etc/passwd",
        "/etc/passwd",
        "kelderwick.example",
        "ftp://kelderwick.example",
        "javascript:alert(1)",
        "http://",
        "https:///etc/passwd",
        "http://?q",
        "https://kelderwick.example/a b",
        "https://kelderwick.example/\n",
        "--help",
        "http:/kelderwick.example",
    };
    LogCapture log;
    for (const char* address : accepted)
        list.OpenWebPage(address);
    for (const char* address : refused)
    {
        list.OpenWebPage(address);
        EXPECT_TRUE(log.Contains(std::string("OpenWebPage - ignored [") + address + "]")) << address;
    }
    // Equal to the accepted list in content and order, which also proves that no refused address
    // reached the opener.
    EXPECT_EQ(g_achievementOpenedPages, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    for (const LogCapture::Line& line : log.Snapshot())
        EXPECT_EQ(line.severity, 3) << line.text;

    // Empty and null are treated differently from a refused address: they are dropped without a
    // log line, and the count of opened pages stays at three.
    log.Clear();
    list.OpenWebPage("");
    list.OpenWebPage(nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "an empty address does nothing";
    EXPECT_EQ(g_achievementOpenedPages.size(), std::size(accepted));
    list.SetWebPageOpener(nullptr);
}
