#include "bindings/support/BoundHostTest.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "bindings/LuaGameDelegate.h"
#include "filesystem/FileSystem.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "ui/LeaderboardViewer.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <sys/stat.h>

// The online-services package through the real host: the game delegate's
// queries, the leaderboard viewer and the script delegate's scene-script row.
// The test hands scripts its own objects as globals and reads the results
// from those objects.

namespace
{
// A delegate whose platform has every service: answers true and records the
// requests.
class ServicesDelegate : public GameDelegate
{
public:
    bool IsXBoxLiveEnabled() override { return true; }
    bool IsXBoxLiveSignedIn() override { return true; }
    bool IsXBoxLiveAgeRestricted() override { return true; }
    bool IsSteamEnabled() override { return true; }
    bool IsGameCenterEnabled() override { return true; }
    bool IsScoreloopEnabled() override { return true; }
    void XBoxLiveLogin() override { ++Logins; }
    void AppendScoreloopScreens() override { ++ScoreloopScreens; }
    void OpenGameCenterMatchmakingUI(bool flag) override { MatchmakingFlags += flag ? "T" : "F"; }

    int Logins = 0;
    int ScoreloopScreens = 0;
    std::string MatchmakingFlags;
};

// The online layer's side of the viewer, driven by the test.
class ServiceViewer : public LeaderboardViewer
{
public:
    using LeaderboardViewer::FillPage;
    using LeaderboardViewer::SetBoardStanding;
    using LeaderboardViewer::SetPlayerEntry;
    using LeaderboardViewer::SetPlayerStatValid;

    struct Row
    {
        i32 position;
        const char* name;
        i64 score;
    };
    // Page entries from rows.
    static std::vector<Entry> Rows(std::initializer_list<Row> rows)
    {
        std::vector<Entry> entries;
        for (const Row& row : rows)
        {
            Entry& entry = entries.emplace_back();
            entry.position = row.position;
            std::snprintf(entry.name, sizeof(entry.name), "%s", row.name);
            entry.score = row.score;
        }
        return entries;
    }
};

class ViewerDelegate : public GameDelegate
{
public:
    LeaderboardViewer* CreateLeaderboardViewer() override { return new ServiceViewer; }
};

// The text the render side shows once it ran the posted commands.
std::string Utf8(const UIText& text)
{
    RenderTaskStream::FlushTasks(true);
    return std::string(text._GetRenderText().begin(), text._GetRenderText().end());
}

class OnlinePackageTest : public BoundHostTest
{
protected:
    void Global(const char* name, void* object, const char* className)
    {
        m_host.PushUserType(object, className);
        lua_setglobal(m_state, name);
    }
    bool Bool(const char* text)
    {
        EXPECT_TRUE(m_host.ExecuteString(text, 1)) << text;
        const bool value = lua_toboolean(m_state, -1) != 0;
        lua_settop(m_state, 0);
        return value;
    }
};
} // namespace

TEST_F(OnlinePackageTest, DelegateRowsAskTheDelegate)
{
    GameDelegate bare;
    ServicesDelegate services;
    Global("bare", &bare, "GameDelegate");
    Global("services", &services, "GameDelegate");

    for (const char* query : {"IsSteamEnabled", "IsXBoxLiveEnabled", "IsXBoxLiveSignedIn",
                              "IsXBoxLiveAgeRestricted", "IsGameCenterEnabled", "IsScoreloopEnabled"})
    {
        const std::string call = std::string(":") + query + "()";
        EXPECT_FALSE(Bool(("return bare" + call).c_str())) << query;
        EXPECT_TRUE(Bool(("return services" + call).c_str())) << query;
    }
    Run("services:XBoxLiveLogin() services:AppendScoreloopScreens()");
    Run("services:OpenGameCenterMatchmakingUI() services:OpenGameCenterMatchmakingUI(false)");
    Run("bare:XBoxLiveLogin() bare:OpenGameCenterMatchmakingUI()");
    EXPECT_EQ(services.Logins, 1);
    EXPECT_EQ(services.ScoreloopScreens, 1);
    EXPECT_EQ(services.MatchmakingFlags, "TF") << "the flag defaults to true";
}

TEST_F(OnlinePackageTest, GetLeaderboardViewerAnswersTheDelegatesViewerOrNil)
{
    GameDelegate bare;
    ViewerDelegate withViewer;
    bare.OnInit();
    withViewer.OnInit();
    ASSERT_NE(withViewer.GetLeaderboardViewer(), nullptr);
    Global("bare", &bare, "GameDelegate");
    Global("withViewer", &withViewer, "GameDelegate");

    EXPECT_TRUE(Bool("return bare:GetLeaderboardViewer() == nil"));
    EXPECT_TRUE(Bool("return getmetatable(withViewer:GetLeaderboardViewer()) == LeaderboardViewer"));
    // The viewer is the delegate's own: a standing set on it is read back.
    static_cast<ServiceViewer*>(withViewer.GetLeaderboardViewer())->SetBoardStanding("Weekly", 4, 90, 12);
    EXPECT_EQ(Number("return withViewer:GetLeaderboardViewer():GetPlayerPosition('Weekly')"), 4.0);
}

// The player's standing: the named form is tried first; without a name the
// open leaderboard answers, -1 and 0 until the player's entry is known.
TEST_F(OnlinePackageTest, PlayerStandingFormsAndTheirFallbacks)
{
    ServiceViewer viewer;
    Global("viewer", &viewer, "LeaderboardViewer");
    Run("viewer:OpenLeaderboard(nil, 'Weekly', 'Overall', 100)");
    EXPECT_EQ(Number("return viewer:GetPlayerPosition()"), -1.0);
    EXPECT_EQ(Number("return viewer:GetPlayerScore()"), 0.0);

    viewer.SetPlayerEntry(7, 1234);
    viewer.SetBoardStanding("Weekly", 3, 500, 40);
    EXPECT_EQ(Number("return viewer:GetPlayerPosition()"), 7.0);
    EXPECT_EQ(Number("return viewer:GetPlayerScore()"), 1234.0);
    EXPECT_EQ(Number("return viewer:GetPlayerPosition('weekly')"), 3.0) << "names ignore case";
    EXPECT_EQ(Number("return viewer:GetPlayerScore('Weekly')"), 500.0);
    EXPECT_EQ(Number("return viewer:GetLeaderboardEntryCount('Weekly')"), 40.0);
    EXPECT_EQ(Number("return viewer:GetPlayerPosition('Daily')"), 0.0) << "unknown board";
    EXPECT_EQ(Number("return viewer:GetEntryCount()"), 100.0);

    // Opening again forgets the player's entry.
    Run("viewer:OpenLeaderboard(nil, 'Weekly', 'Overall', 100)");
    EXPECT_EQ(Number("return viewer:GetPlayerPosition()"), -1.0);

    viewer.SetPlayerStatValid(true);
    EXPECT_TRUE(Bool("return viewer:IsPlayerStatValid(nil)"));
    Run("viewer:LoadPlayerStats(nil)");
    EXPECT_FALSE(Bool("return viewer:IsPlayerStatValid(nil)"));
}

TEST_F(OnlinePackageTest, GetDataWritesLoadedEntriesAndDashesOtherwise)
{
    ServiceViewer viewer;
    UIText position;
    UIText name;
    UIText score;
    Global("viewer", &viewer, "LeaderboardViewer");
    Global("position", &position, "UITextBase");
    Global("name", &name, "UITextBase");
    Global("score", &score, "UITextBase");
    Run("viewer:OpenLeaderboard(nil, 'Weekly', 'Overall', 5)");
    ASSERT_TRUE(viewer.FillPage(1, viewer.Rows({{1, "Anna", 1500}, {2, "Ben", 900}}).data(), 2));

    struct Case
    {
        const char* call;
        const char* position;
        const char* name;
        const char* score;
    };
    const Case cases[] = {
        {"viewer:GetData(1, position, name, score)", "1", "Anna", "1500"},
        // Beyond what the page has loaded.
        {"viewer:GetData(3, position, name, score)", "---", "---", "---"},
        // Beyond the open leaderboard's entries.
        {"viewer:GetData(9, position, name, score)", "---", "---", "---"},
        // Nil texts are skipped.
        {"viewer:GetData(2, nil, name, nil)", "---", "Ben", "---"},
    };
    for (const Case& c : cases)
    {
        Run(c.call);
        EXPECT_EQ(Utf8(position), c.position) << c.call;
        EXPECT_EQ(Utf8(name), c.name) << c.call;
        EXPECT_EQ(Utf8(score), c.score) << c.call;
    }

    // Something that is no text element is a script error; nothing is
    // written.
    LogCapture log;
    EXPECT_FALSE(m_host.ExecuteString("viewer:GetData(4, position, viewer, score)"));
    EXPECT_EQ(Utf8(position), "---");
    EXPECT_EQ(Utf8(score), "---");
    Run("viewer:GetData(1, position, name, score)");
    EXPECT_FALSE(m_host.ExecuteString("viewer:GetData(4, position, 5, score)"));
    EXPECT_EQ(Utf8(position), "1");
}

TEST_F(OnlinePackageTest, RequestIntervalAnswersWhetherBothEndsAreLoaded)
{
    ServiceViewer viewer;
    const auto rows = viewer.Rows({{1, "a", 10}, {10, "b", 5}});
    Global("viewer", &viewer, "LeaderboardViewer");
    Run("viewer:OpenLeaderboard(nil, 'Weekly', 'Overall', 100)");
    EXPECT_FALSE(Bool("return viewer:RequestInterval(1, 10)")) << "nothing loaded yet";
    ASSERT_TRUE(viewer.FillPage(1, rows.data(), 2));
    EXPECT_TRUE(Bool("return viewer:RequestInterval(1, 10)"));
    EXPECT_FALSE(Bool("return viewer:RequestInterval(1, 101)")) << "the next page is not loaded";

    // The player-centred filter waits for the player's own entry.
    Run("viewer:OpenLeaderboard(nil, 'Weekly', 'UserScore', 100)");
    ASSERT_TRUE(viewer.FillPage(1, rows.data(), 2));
    EXPECT_FALSE(Bool("return viewer:RequestInterval(1, 10)"));
    viewer.SetPlayerEntry(5, 7);
    EXPECT_TRUE(Bool("return viewer:RequestInterval(1, 10)"));
    // Showing a gamer card and the periodic work do nothing here.
    Run("viewer:ShowGamerCardForEntry(1) viewer:DoWork()");
}

// The delegate's own script methods get the delegate as self and can run the
// current scene's script through it.
TEST(LuaGameDelegateRows, RunSceneLocalLuaFilesRunsTheCurrentScenesScript)
{
    testsupport::TempHome home;
    const std::string scenes = home.Path() + "/scenes";
    ASSERT_EQ(::mkdir(scenes.c_str(), 0700), 0);
    ASSERT_TRUE(testsupport::WriteFileBytes(scenes + "/Cellar.lua", "ranCellar = (ranCellar or 0) + 1"));
    ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", scenes.c_str()));

    Game game;
    EngineScriptBindings bindings{game};
    LuaGameDelegate delegate;
    delegate.SetGameObject(&game);
    g_luaWrapper.SetEngineBindings(&bindings);
    ASSERT_TRUE(g_luaWrapper.Init());
    g_luaWrapper.RegisterClass("Game", nullptr);
    g_luaWrapper.RegisterClass(delegate.GetLuaClassName(), nullptr);
    ASSERT_TRUE(
        g_luaWrapper.ExecuteString("function LuaGameDelegate:OnQuit() self:RunSceneLocalLuaFiles() end"));

    delegate.OnQuit(); // no scene yet: nothing runs
    game.SwitchScene("Cellar", 0);
    game.Update(true);
    delegate.OnQuit();
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return ranCellar", 1));
    EXPECT_EQ(g_luaWrapper.ToString(-1) ? std::string(g_luaWrapper.ToString(-1)) : "nil", "1");
    g_luaWrapper.Pop(1);

    g_luaWrapper.Close();
    g_luaWrapper.SetEngineBindings(nullptr);
    FileSystem::Get().UnmountAll();
}
