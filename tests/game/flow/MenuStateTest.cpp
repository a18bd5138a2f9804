/*
 * Drives the menu state through its stays by calling OnStart, Update, OnStop and the other steps
 * by hand, and checks what each leaves behind. The fixture makes the menu the delegate's current
 * state, which enters it, and leaves OnStart to the tests, so a test decides when a stay begins.
 * Results are read from the menu's panel screen, from the screen stack and sound group player, and
 * from the log of game system calls. The stack and the log outlive a test, so the fixture empties
 * both before and after each one.
 */
#include "DelegateTestSupport.h"
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/ambience/ScopedMusicEntry.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/RecordingPanelScreen.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The menu state on the game's own delegate: its panels, the intro
// cinematics of the first stay, the mode selection of later stays, and the
// screen stack, music and custom content of a stay.
namespace
{
using delegatetest::CallsSince;

// The menu with panels that need no UI data.
class MenuStateBareMenu : public DravonGameStateMenu
{
protected:
    // The base class gets its screen through this factory, so replacing it swaps the screen alone;
    // the panel table and the rest of the state are the real ones.
    DravonUIScreenWithPanels* CreatePanelScreen() override { return new BarePanelScreen(); }
};

// Where the delegate is left between tests: a state that owns nothing.
class MenuStateParking : public DravonGameStateBase
{
public:
    MenuStateParking() : DravonGameStateBase("MenuTestParking") {}
    void OnEnter() override {}
    void OnExit() override {}
};
// Returns one shared instance that is never deleted, so no destructor runs at program exit while
// the delegate still holds the address.
MenuStateParking& TheParking()
{
    // Lives for the whole program: the delegate keeps pointing at it.
    static auto* s_parking = new MenuStateParking;
    return *s_parking;
}

// Turns names into plain strings so that a failed comparison prints readable text. An empty name
// becomes an empty string and still counts as an element.
std::vector<std::string> Names(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> out;
    for (const NameString& name : names)
        out.emplace_back(name.c_str());
    return out;
}

class MenuState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetGame().GetUIScreenStack().Clear(false);
        m_menu = new MenuStateBareMenu();
        Delegate().SetCurrentState(m_menu);
        // Drops the calls logged while entering, so a test counts only those it causes itself.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The delegate has to move to another state before the delete, or it would keep a pointer
        // to a destroyed menu.
        Delegate().SetCurrentState(&TheParking());
        delete m_menu;
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        ClearGameSystemCalls();
    }
    static DravonGameDelegate& Delegate() { return GetDravonGameDelegate(); }
    DravonUIScreenWithPanels& Screen() const { return *m_menu->GetPanelScreen(); }
    std::string Active() const { return Screen().GetActivePanelName().c_str(); }
    // Leaves the stay and enters the next, as a return from a run does.
    void NextStay()
    {
        // These go to the state directly, so the delegate keeps it as the current state. The same
        // object carries on, which is how it can know that its first stay is over.
        m_menu->OnStop();
        m_menu->OnExit();
        m_menu->OnEnter();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(m_menu->GetPanelScreen(), nullptr);
    }

    MenuStateBareMenu* m_menu = nullptr;
};
} // namespace

TEST_F(MenuState, EnteringRegistersEveryMenuPanelInOrder)
{
    ASSERT_NE(m_menu->GetPanelScreen(), nullptr);
    ASSERT_EQ(Screen().GetControllerCount(), DravonGameStateMenu::kPanelRowCount);
    std::vector<std::string> panels;
    // Walks the children in sibling order, so an index stands for a place in the order of
    // registration. With 28 panels the last one is at index 27.
    for (UIElement* child = Screen().GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        panels.emplace_back(child->GetName().c_str());
    ASSERT_EQ(panels.size(), 28u);
    EXPECT_EQ(panels.front(), "ModeSelection");
    EXPECT_EQ(panels[5], "Cinematics");
    EXPECT_EQ(panels.back(), "TovelWaitForDownload");
    for (const DravonMenuPanelRow& row : DravonGameStateMenu::kPanelRows)
        EXPECT_NE(Screen().GetPanelController(row.panelName), nullptr) << row.panelName;
    EXPECT_TRUE(Screen().BlocksSceneRenderingWhileHidden());
    ASSERT_NE(m_menu->GetInputController(), nullptr);
    EXPECT_TRUE(m_menu->IsFirstEntry());
}

TEST_F(MenuState, TheFirstStayPlaysTheCinematicsAndOpensTheModeSelectionOnlyOnceTheyComplete)
{
    // Ties the menu's music name to a known file, so the play command further down can be
    // recognised by that file.
    const ScopedMusicEntry menuMusic(DravonGameStateMenu::kMenuMusic, "Music/MenuTheme.ogg");
    SoundCommandLog commands;
    // The introduction holds while the game clock stands: one pause.
    DynarraySafe<DravonIntroSequenceEntry>& intro = GetDravonMainParams().m_introSequence;
    DynarraySafe<DravonIntroSequenceEntry> savedIntro;
    for (const DravonIntroSequenceEntry& step : intro)
        savedIntro.Add(step);
    intro.Clear();
    DravonIntroSequenceEntry pause;
    pause.m_type = DravonIntroSequenceEntry::kTypeCooldown;
    intro.Add(pause);
    // The intro sequence belongs to the global parameters. A destructor puts it back, because a
    // failed ASSERT returns from the test early and would skip a restore written at the end.
    struct RestoreIntro
    {
        DynarraySafe<DravonIntroSequenceEntry>& intro;
        DynarraySafe<DravonIntroSequenceEntry>& saved;
        ~RestoreIntro()
        {
            intro.Clear();
            for (const DravonIntroSequenceEntry& step : saved)
                intro.Add(step);
        }
    } restoreIntro{intro, savedIntro};

    m_menu->OnStart();
    EXPECT_EQ(Active(), "Cinematics");
    // Opening a panel pushes the one that was active before. None was, so the stack holds one
    // empty name rather than nothing.
    EXPECT_EQ(Names(Screen().GetReturnStack()), std::vector<std::string>{""});
    EXPECT_FALSE(m_menu->IsFirstEntry());
    EXPECT_FALSE(m_menu->IsModeSelectionPending());

    // The parameter object lived in OnStart only; the panel kept its
    // callback, aimed at the menu.
    DravonUIPanelCompletionCallback callback = nullptr;
    SafePointer<SafePointerRoot> target;
    Screen().GetPanelController("Cinematics")->GetCompletionCallback(callback, target);
    EXPECT_NE(callback, nullptr);
    EXPECT_EQ(target.Get(), static_cast<SafePointerRoot*>(m_menu));

    m_menu->Update();
    EXPECT_EQ(Active(), "Cinematics") << "nothing opens while the cinematics play";

    // The cinematics end: the panel closes and reports to the menu.
    Screen().ClosePanel(true);
    // Closing only raises the pending flag. The mode selection opens in the next Update, not
    // inside the panel's own callback.
    EXPECT_TRUE(m_menu->IsModeSelectionPending());
    ClearGameSystemCalls();
    commands.Clear();
    m_menu->Update();
    EXPECT_EQ(Active(), "ModeSelection");
    EXPECT_FALSE(m_menu->IsModeSelectionPending());
    const std::vector<QueuedSoundCommand> plays = commands.Of(kSoundCommandPlay);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Name, "Music/MenuTheme.ogg");
    EXPECT_EQ(plays[0].Params.Channel, 6) << "the music channel";
    EXPECT_EQ(GetDravonSoundGroupPlayer().GetMusicInstance(), static_cast<i32>(plays[0].Id));
    const std::vector<std::string> calls = CallsSince();
    const std::vector<std::string> expected = {"DravonGameDelegate::OpenUIPanel", "DravonSoundGroupPlayer::StopMusic",
                                               "DravonSoundGroupPlayer::SwitchToRadio",
                                               "DravonSoundGroupPlayer::PlayMusic"};
    ASSERT_GE(calls.size(), expected.size());
    // Compares the first four calls and lets others follow them. The size check above keeps
    // begin() + 4 within the vector.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4), expected);
    EXPECT_STREQ(GetDravonSoundGroupPlayer().GetCurrentMusic().c_str(), "Menu");
}

TEST_F(MenuState, ALaterStayOpensTheModeSelectionAtOnceAndAgainOnTheFirstUpdate)
{
    // Uses up the first stay, whose OnStart would open the cinematics instead.
    m_menu->OnStart();
    NextStay();
    ClearGameSystemCalls();
    m_menu->OnStart();
    EXPECT_EQ(Active(), "ModeSelection");
    // OnStart opens the panel but leaves the flag set, so the first Update opens it once more.
    // That gives the two openings and two music starts counted below.
    EXPECT_TRUE(m_menu->IsModeSelectionPending());
    EXPECT_EQ(Names(Screen().GetReturnStack()), std::vector<std::string>{""});

    m_menu->Update();
    EXPECT_EQ(Active(), "ModeSelection");
    EXPECT_EQ(Names(Screen().GetReturnStack()), std::vector<std::string>{""}) << "the second opening pushes nothing";
    EXPECT_FALSE(m_menu->IsModeSelectionPending());
    int openings = 0;
    int musicStarts = 0;
    for (const std::string& call : CallsSince())
    {
        // Each comparison yields 0 or 1, so a match adds one.
        openings += call == "DravonGameDelegate::OpenUIPanel";
        musicStarts += call == "DravonSoundGroupPlayer::PlayMusic";
    }
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(musicStarts, 2);
}

TEST_F(MenuState, AStayPutsOnlyTheMenuScreenOnTheStackAndStoppingEmptiesIt)
{
    UIScreenStack& stack = GetGame().GetUIScreenStack();
    // A screen left by someone else. OnStart has to remove it, or the count below would be 2.
    auto* leftOver = new UIScreen();
    stack.AppendScreen(leftOver);
    Delegate().SetLightingColor(Vector(0.2f, 0.3f, 0.4f, 1.0f));
    GetDravonFieldOfVision().Enable(true, true);

    m_menu->OnStart();
    ASSERT_EQ(stack.GetScreenCount(), 1);
    EXPECT_EQ(stack.GetScreen(0), static_cast<UIScreen*>(m_menu->GetPanelScreen()));
    EXPECT_TRUE(stack.GetScreen(0)->IsVisible()) << "a panel is open on it";
    EXPECT_FALSE(GetDravonFieldOfVision().IsEnabled());
    EXPECT_EQ(Delegate().GetLightingColor(), GetDravonMainParams().m_lighting.MenuTint);
    ASSERT_NE(m_menu->GetCustomContentManager(), nullptr);

    m_menu->OnStop();
    EXPECT_EQ(stack.GetScreenCount(), 0);
    EXPECT_EQ(m_menu->GetCustomContentManager(), nullptr);
    // NextStay calls OnStop again on a menu that has already stopped, so a second stop has to be
    // tolerated.
    NextStay();
    m_menu->OnStart();
    EXPECT_NE(m_menu->GetCustomContentManager(), nullptr) << "each stay makes its own";
    // The test gives up its own reference last, after the stack has let go of the screen.
    leftOver->Release();
}

TEST_F(MenuState, ASceneSwitchFadesTheMusicAndKeepsTheMenu)
{
    const ScopedMusicEntry menuMusic(DravonGameStateMenu::kMenuMusic, "Music/MenuTheme.ogg");
    SoundCommandLog commands;
    m_menu->OnStart();
    NextStay();
    m_menu->OnStart(); // a later stay plays the menu music at once
    const i32 music = GetDravonSoundGroupPlayer().GetMusicInstance();
    // Without a playing instance the stop checked below would have nothing to refer to.
    ASSERT_GT(music, 0);
    ClearGameSystemCalls();
    commands.Clear();
    m_menu->OnSwitchScene();
    EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonSoundGroupPlayer::StopMusic",
                                                      "DravonSoundGroupPlayer::SwitchToRadio"}));
    const std::vector<QueuedSoundCommand> stops = commands.Of(kSoundCommandStop);
    ASSERT_EQ(stops.size(), 1u);
    // The stop must name the instance read before the switch, and its fade time of 1 tells a fade
    // from a cut.
    EXPECT_EQ(stops[0].Id, static_cast<u32>(music));
    EXPECT_FLOAT_EQ(stops[0].FadeTime, 1.0f);
    EXPECT_TRUE(GetDravonSoundGroupPlayer().GetCurrentMusic().IsEmpty());
    EXPECT_STREQ(GetDravonSoundGroupPlayer().GetCurrentGroup().c_str(), "RADIO");
}

TEST_F(MenuState, BeforeASceneSwitchTheScenesScriptHookRunsWhenItHasOne)
{
    ASSERT_TRUE(g_luaWrapper.Init());
    OpenGameScriptPackage(g_luaWrapper.GetState());
    DravonScene::StartNew();
    LogCapture log;
    m_menu->OnBeforeSwitchScene();
    EXPECT_EQ(log.Count("OnBeforeSwitchScene"), 0) << "a scene script without the hook is no error";

    // The hook counts its runs in a Lua global that starts as nil: "or 0" makes it 0 and one call
    // makes it 1. A second run would give 2.
    ASSERT_TRUE(g_luaWrapper.ExecuteString(
        "function DravonScene:OnBeforeSwitchScene() switches = (switches or 0) + 1 end"));
    m_menu->OnBeforeSwitchScene();
    // Asks for one result, which lies on top of the Lua stack at -1 and is popped after reading to
    // keep the stack balanced.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return switches", 1));
    EXPECT_EQ(g_luaWrapper.ToNumber(-1), 1.0f);
    g_luaWrapper.Pop(1);

    // The Lua state is still open and the hook was defined, so the absent scene is what this last
    // call has to cope with.
    DravonScene::DestroyRunning();
    m_menu->OnBeforeSwitchScene();
    g_luaWrapper.Close();
}
