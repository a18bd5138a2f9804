/*
 * Checks the answers a delegate gives when nothing is overridden, and that it owns at most one
 * leaderboard viewer. The viewers count themselves in a global, so a leak or a double creation
 * shows up as a number.
 */
#include "app/delegate/GameDelegate.h"
#include "ui/LeaderboardViewer.h"

#include <gtest/gtest.h>

namespace
{
int g_viewersAlive = 0;

class CountedViewer : public LeaderboardViewer
{
public:
    CountedViewer() { ++g_viewersAlive; }
    ~CountedViewer() override { --g_viewersAlive; }
};

class ViewerDelegate : public GameDelegate
{
public:
    // Called from OnInit; the delegate takes ownership of the returned viewer.
    LeaderboardViewer* CreateLeaderboardViewer() override
    {
        ++Created;
        return new CountedViewer;
    }
    int Created = 0;
};

TEST(GameDelegate, ABareDelegateGivesTheDefaultAnswers)
{
    GameDelegate bare;
    EXPECT_TRUE(bare.IsReadyToClose());
    EXPECT_TRUE(bare.UsesFixedTimeStep());
    EXPECT_TRUE(bare.CanSleep());
    EXPECT_TRUE(bare.CanSwitchScene("Shelter"));
    EXPECT_TRUE(bare.OnBigFrameTick());
    EXPECT_FALSE(bare.IsLuaDelegate());
    EXPECT_FALSE(bare.UsesOnlineServices());
    EXPECT_FALSE(bare.OnPlayerConnecting());
    EXPECT_FALSE(bare.CanUnloadResourcesOnDeactivation());
    EXPECT_FALSE(bare.WantsOutlines());
    EXPECT_EQ(bare.GetLoggedInProfile(), nullptr);
    bare.OnInit(); // no viewer is created by default
    EXPECT_EQ(bare.GetLeaderboardViewer(), nullptr);
}

TEST(GameDelegate, OnInitKeepsOneViewerThatTheDelegateDeletes)
{
    {
        ViewerDelegate delegate;
        delegate.OnInit();
        // A second OnInit finds the viewer already there and creates no other.
        delegate.OnInit();
        EXPECT_EQ(delegate.Created, 1);
        EXPECT_NE(delegate.GetLeaderboardViewer(), nullptr);
        EXPECT_EQ(g_viewersAlive, 1);
    }
    // The inner scope has ended, so the delegate's destructor must have deleted its viewer by now.
    EXPECT_EQ(g_viewersAlive, 0);
}
} // namespace
