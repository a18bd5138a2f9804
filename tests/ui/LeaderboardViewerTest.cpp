// The leaderboard viewer's pages: where they start for each filter, how
// they move to cover a requested window (both ways, and far), what a
// recycled page forgets, and which entries GetData reads: only those a
// page covering the position has loaded, else "---". Pages are filled
// through the online layer's side, as a service would.
#include "ui/LeaderboardViewer.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Starts = std::array<i64, LeaderboardViewer::kPageCount>;

class ServiceViewer : public LeaderboardViewer
{
public:
    using LeaderboardViewer::FillPage;
    using LeaderboardViewer::GetPendingPageStart;
    using LeaderboardViewer::SetBoardStanding;
    using LeaderboardViewer::SetRequestState;

    Starts PageStarts() const
    {
        Starts starts{};
        for (u32 i = 0; i < kPageCount; ++i)
            starts[i] = GetPageStart(i);
        return starts;
    }
    // Fills the page at `firstPosition` with `count` entries named
    // "p<position>" scoring ten times their position.
    bool FillNumbered(i64 firstPosition, u32 count)
    {
        std::vector<Entry> entries(count);
        for (u32 i = 0; i < count; ++i)
        {
            entries[i].position = static_cast<i32>(firstPosition) + static_cast<i32>(i);
            std::snprintf(entries[i].name, sizeof(entries[i].name), "p%d", entries[i].position);
            entries[i].score = 10 * entries[i].position;
        }
        return FillPage(firstPosition, entries.data(), count);
    }
};

std::string Shown(const UIText& text)
{
    RenderTaskStream::FlushTasks(true);
    return std::string(text._GetRenderText().begin(), text._GetRenderText().end());
}

TEST(LeaderboardViewer, PagesStartAroundPositionOneForEachFilter)
{
    struct Case
    {
        const char* filter;
        LeaderboardViewer::Filter expected;
        Starts starts;
    };
    const Case cases[] = {
        {"Friends", LeaderboardViewer::kFilterFriends, {-201, -100, 1, 102, 203}},
        {"Overall", LeaderboardViewer::kFilterOverall, {-199, -99, 1, 101, 201}},
        {"UserScore", LeaderboardViewer::kFilterUserScore, {-199, -99, 1, 101, 201}},
        // Another name, or none, keeps the filter.
        {"Weekly", LeaderboardViewer::kFilterUserScore, {-199, -99, 1, 101, 201}},
        {nullptr, LeaderboardViewer::kFilterUserScore, {-199, -99, 1, 101, 201}},
    };
    ServiceViewer viewer;
    EXPECT_EQ(viewer.PageStarts(), Starts{}) << "no pages before a leaderboard is open";
    EXPECT_FALSE(viewer.RequestInterval(1, 10));
    for (const Case& c : cases)
    {
        // Moved first, so the opening's placement is seen.
        viewer.RequestInterval(900, 900);
        viewer.OpenLeaderboard(nullptr, "Board", c.filter, 50);
        EXPECT_EQ(viewer.GetFilter(), c.expected) << (c.filter ? c.filter : "null");
        EXPECT_EQ(viewer.PageStarts(), c.starts) << (c.filter ? c.filter : "null");
        EXPECT_EQ(viewer.GetEntryCount(), 50u);
    }
}

TEST(LeaderboardViewer, RequestedPositionsMoveThePagesAndRecycledPagesForgetTheirEntries)
{
    ServiceViewer viewer;
    viewer.OpenLeaderboard(nullptr, "Board", "Overall", 1000);
    ASSERT_TRUE(viewer.FillNumbered(101, 100));
    EXPECT_FALSE(viewer.RequestInterval(1, 150)) << "the page at 1 is not loaded";

    struct Case
    {
        i32 position;
        Starts starts;
        bool loaded;
    };
    const Case cases[] = {
        // One page down: the loaded page at 101 becomes the middle one.
        {150, {-99, 1, 101, 201, 301}, true},
        {101, {-99, 1, 101, 201, 301}, true},
        // Four pages up: the page at 101 is recycled on the way.
        {-250, {-499, -399, -299, -199, -99}, false},
        {150, {-99, 1, 101, 201, 301}, false},
        // Far jumps recycle every page at once.
        {100000, {99701, 99801, 99901, 100001, 100101}, false},
        {-100000, {-100299, -100199, -100099, -99999, -99899}, false},
        {INT_MAX, {2147483401, 2147483501, 2147483601, 2147483701, 2147483801}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(viewer.RequestInterval(c.position, c.position), c.loaded) << c.position;
        EXPECT_EQ(viewer.PageStarts(), c.starts) << c.position;
    }

    // While the service is asked (request state 8) the unready middle page
    // is remembered until it is filled.
    viewer.OpenLeaderboard(nullptr, "Board", "Overall", 1000);
    i64 pending = 0;
    EXPECT_FALSE(viewer.GetPendingPageStart(pending));
    viewer.SetRequestState(LeaderboardViewer::kRequestStateWaiting);
    EXPECT_FALSE(viewer.RequestInterval(120, 130));
    ASSERT_TRUE(viewer.GetPendingPageStart(pending));
    EXPECT_EQ(pending, 101);
    ASSERT_TRUE(viewer.FillNumbered(101, 100));
    EXPECT_FALSE(viewer.GetPendingPageStart(pending));
    EXPECT_TRUE(viewer.RequestInterval(120, 130));
}

TEST(LeaderboardViewer, GetDataReadsOnlyWhatThePageCoveringThePositionHasLoaded)
{
    ServiceViewer viewer;
    UIText position;
    UIText name;
    UIText score;
    viewer.GetData(1, &position, &name, &score);
    EXPECT_EQ(Shown(name), "---") << "nothing open";

    viewer.OpenLeaderboard(nullptr, "Board", "Overall", 1000);
    ASSERT_TRUE(viewer.FillNumbered(1, 3));
    ASSERT_TRUE(viewer.FillNumbered(101, 2));
    ASSERT_TRUE(viewer.FillNumbered(201, 100));
    ASSERT_TRUE(viewer.FillNumbered(-99, 100));
    EXPECT_FALSE(viewer.FillNumbered(301, 1)) << "no page starts there";

    struct Case
    {
        i32 position;
        const char* shown; // the name, or "---" in all three
    };
    const Case cases[] = {
        {2, "p2"},
        {102, "p102"},
        // Beyond the entries its page loaded.
        {4, "---"},
        {103, "---"},
        // On a loaded page that GetData does not look at (page 4), and
        // outside the available positions (page 0).
        {250, "---"},
        {0, "---"},
        {-50, "---"},
        {1001, "---"},
    };
    for (const Case& c : cases)
    {
        viewer.GetData(c.position, &position, &name, &score);
        const bool found = std::string(c.shown) != "---";
        EXPECT_EQ(Shown(name), c.shown) << c.position;
        EXPECT_EQ(Shown(position), found ? std::to_string(c.position) : "---") << c.position;
        EXPECT_EQ(Shown(score), found ? std::to_string(10 * c.position) : "---") << c.position;
    }

    // Fewer available entries than loaded ones: the rest reads "---".
    viewer.OpenLeaderboard(nullptr, "Board", "Overall", 2);
    ASSERT_TRUE(viewer.FillNumbered(1, 3));
    viewer.GetData(3, &position, &name, nullptr);
    EXPECT_EQ(Shown(name), "---");
    viewer.GetData(2, nullptr, &name, nullptr);
    EXPECT_EQ(Shown(name), "p2");

    // A page recycled and brought back has lost its entries.
    viewer.RequestInterval(5000, 5000);
    viewer.RequestInterval(1, 1);
    viewer.GetData(2, nullptr, &name, nullptr);
    EXPECT_EQ(Shown(name), "---");
}

TEST(LeaderboardViewer, BoardStandingsByNameAndTheLargerScoreKept)
{
    ServiceViewer viewer;
    viewer.SetBoardStanding("Weekly", 4, 90, 12);
    viewer.SetBoardStanding("Daily", 2, 30, 5);
    viewer.UpdatePlayerScore(0, 50);
    EXPECT_EQ(viewer.GetPlayerScore("weekly"), 90);
    viewer.UpdatePlayerScore(0, 120);
    viewer.UpdatePlayerScore(LeaderboardViewer::kMaxBoards, 500);
    EXPECT_EQ(viewer.GetPlayerScore("WEEKLY"), 120);
    EXPECT_EQ(viewer.GetPlayerScore("Daily"), 30);
    EXPECT_EQ(viewer.GetPlayerPosition("Daily"), 2);
    EXPECT_EQ(viewer.GetLeaderboardEntryCount("Weekly"), 12u);
    EXPECT_EQ(viewer.GetPlayerScore(nullptr), 0);
    EXPECT_EQ(viewer.GetPlayerPosition("Monthly"), 0);
}
} // namespace
