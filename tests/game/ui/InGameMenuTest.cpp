// The in-game menu over the sample's "UI/SimpleButtonMenuUI" and
// "UI/MenuElements" on a real panel screen: its buttons, the clocks it
// pauses, its input modes, the Skip prologue rule on a real profile's game
// log, and Surrender answered yes and no through the real message box.
#include "BoxPanelsFixture.h"

#include "app/delegate/GameDelegate.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/ambience/ScopedMusicEntry.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ingamemenutest
{
using boxpanels::BoxPanelsTest;

// Refuses every scene switch, noting the scene asked for.
class SceneSwitchProbe : public GameDelegate
{
public:
    bool CanSwitchScene(const char* sceneName) override
    {
        asked.push_back(sceneName != nullptr ? sceneName : "");
        return false;
    }
    std::vector<std::string> asked;
};

class InGameMenu : public BoxPanelsTest
{
protected:
    DravonUIPanelInGameMenu& Menu() { return *Panel<DravonUIPanelInGameMenu>("InGameMenu"); }
    static std::string Label(UIElement* button)
    {
        UIElement* label = button != nullptr ? button->FindElementByName("BUTTON_NAME") : nullptr;
        return label != nullptr && label->IsUITextBase()
                   ? static_cast<UITextBase*>(label)->GetTextKey().c_str()
                   : "<none>";
    }
    // Which of the gameplay, smooth game and smooth gameplay clocks are
    // paused, in that order.
    static std::vector<bool> MenuClocks()
    {
        Game& game = GetGame();
        return {game.GetGameplayTimer().IsPaused(), game.GetSmoothGameTimer().IsPaused(),
                game.GetSmoothGameplayTimer().IsPaused()};
    }
    bool Calls(const char* call)
    {
        for (i32 i = 0; i < GetGameSystemCalls().Size(); ++i)
        {
            if (std::string(GetGameSystemCalls()[i]) == call)
                return true;
        }
        return false;
    }
};

TEST_F(InGameMenu, ItsFiveButtonsStandInOrderOverTheBlur)
{
    ASSERT_NE(Panel<DravonUIPanelInGameMenu>("InGameMenu"), nullptr);
    std::vector<std::string> labels;
    for (const SafePointer<UIElement>& button : Menu().GetButtons())
    {
        ASSERT_NE(button.Get(), nullptr);
        EXPECT_TRUE(button->IsUIButton());
        EXPECT_EQ(button->GetParent(), Menu().GetButtonsLayout());
        labels.push_back(Label(button.Get()));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"UI/Menu/Resume", "UI/Menu/Settings", "UI/Menu/Surrender",
                                                "UI/Menu/SkipPrologue", "UI/Menu/Gamepad"}));
    EXPECT_EQ(Menu().GetSkipPrologueButton(), Menu().GetButtons()[3].Get());
    EXPECT_EQ(Menu().GetGamepadButton(), Menu().GetButtons()[4].Get());
    ASSERT_NE(Menu().GetBlur(), nullptr);
    EXPECT_TRUE(Menu().GetBlur()->IsVisibleFlag());
}

TEST_F(InGameMenu, OpenPausesTheThreeClocksOnceAndHidingRunsThemAgain)
{
    EXPECT_EQ(MenuClocks(), (std::vector<bool>{false, false, false}));
    Screen().OpenPanel("InGameMenu", nullptr);
    EXPECT_EQ(MenuClocks(), (std::vector<bool>{true, true, true}));
    // Opened again while it shows: one closing is still enough.
    Screen().OpenPanel("InGameMenu", nullptr);
    // B closes it from any input mode.
    input.padDown.insert(boxpanels::kPadB);
    Frame();
    EXPECT_EQ(Screen().GetActivePanelName(), NameString());
    EXPECT_EQ(MenuClocks(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Menu().AreClocksPaused());
}

TEST_F(InGameMenu, TheGamepadButtonAndTheFocusFollowTheInputMode)
{
    UIScreenStack& stack = GetGame().GetUIScreenStack();
    Menu().OnInputModeChanged(boxpanels::kGamepadMode);
    EXPECT_TRUE(Menu().GetGamepadButton()->IsVisibleFlag());
    EXPECT_EQ(stack.GetFocusedElement(), Menu().GetButtons()[0].Get());

    // The screen hands every panel the change.
    Screen().OnInputDeviceChanged(boxpanels::kMouseMode);
    EXPECT_FALSE(Menu().GetGamepadButton()->IsVisibleFlag());
    for (const SafePointer<UIElement>& button : Menu().GetButtons())
        EXPECT_FALSE(button->IsSelectedFlag());
    // Opening the menu gives its buttons their looks, but shows no hidden
    // one.
    Screen().OpenPanel("InGameMenu", nullptr);
    EXPECT_FALSE(Menu().GetGamepadButton()->IsVisibleFlag());
    EXPECT_TRUE(Menu().GetButtons()[1]->IsVisibleFlag());
}

TEST_F(InGameMenu, SkipPrologueIsOfferedOnlyInThePrologueAfterDaysOfTheThirdEpisode)
{
    struct Run
    {
        const char* scenario;
        u32 days;
        bool finished;
    };
    struct Case
    {
        const char* label;
        bool duringPrologue;
        std::vector<Run> runs;
        bool offered;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"no playthrough", true, {}, false, nullptr},
        {"another episode only", true, {{"ZK_Story1", 12, true}}, false, nullptr},
        {"the episode without a day", true, {{"ZK_Story3", 0, false}}, false, nullptr},
        {"the episode with days", true, {{"ZK_Story3", 4, false}}, true, "with 4 days survived"},
        {"the best of two",
         true,
         {{"ZK_Story3", 2, false}, {"ZK_Story3", 9, false}},
         true,
         "with 9 days survived"},
        {"days, but past the prologue", false, {{"ZK_Story3", 4, false}}, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonGamerProfile profile;
        for (const Run& run : c.runs)
        {
            DynarraySafe<DravonPlaythroughInfo>& log = profile.GetGameLog().m_playthroughs;
            DravonPlaythroughInfo& info = log[log.Grow(1, true)];
            info.m_scenarioName = NameString(run.scenario);
            info.m_daysSurvived = run.days;
            info.m_finished = run.finished;
        }
        LogCapture log;
        Menu().RefreshSkipPrologueButton(c.duringPrologue, &profile);
        EXPECT_EQ(Menu().GetSkipPrologueButton()->IsVisibleFlag(), c.offered);
        EXPECT_EQ(log.Count("Marking 'Skip prologue' button as visible, since there is a ZK3 playthrough"),
                  c.logged != nullptr ? 1 : 0)
            << log.All();
        if (c.logged != nullptr)
            EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    }
    // Without a profile, and in a running game outside the prologue (the
    // menu's own Open asks the delegate), it is hidden.
    Menu().RefreshSkipPrologueButton(true, nullptr);
    EXPECT_FALSE(Menu().GetSkipPrologueButton()->IsVisibleFlag());
    Menu().GetSkipPrologueButton()->SetVisible(true);
    Screen().OpenPanel("InGameMenu", nullptr);
    EXPECT_FALSE(Menu().GetSkipPrologueButton()->IsVisibleFlag());
}

class Surrender : public InGameMenu
{
protected:
    void SetUp() override
    {
        InGameMenu::SetUp();
        m_savedMenuScene = GetDravonMainParams().m_menuSceneName;
        GetDravonMainParams().m_menuSceneName = NameString("Scenes/BoxMenuRoom");
        m_previousDelegate = GetGame().GetDelegate();
        GetGame().SetDelegate(&m_probe);
        m_music = GetDravonSoundGroupPlayer().PlayMusic(NameString("ShelterTheme"));
        ASSERT_GT(m_music, 0);
        // A clock someone else paused: the surrender releases it too.
        GetGame().GetGameTimer().Pause(true);
        Screen().OpenPanel("InGameMenu", nullptr);
        Click(Menu().GetButtons()[2].Get());
        ClearGameSystemCalls();
        m_commands.Clear();
    }
    void TearDown() override
    {
        GetGame().SetDelegate(m_previousDelegate);
        GetDravonMainParams().m_menuSceneName = m_savedMenuScene;
        GetDravonSoundGroupPlayer().StopAll();
        InGameMenu::TearDown();
    }
    UIElement* BoxButton(const char* name) { return Element("MessageBox", name); }

    // The running music the answer stops or keeps.
    ScopedMusicEntry m_shelterTheme{"ShelterTheme", "Music/ShelterTheme.ogg"};
    i32 m_music = -1;
    SoundCommandLog m_commands;
    SceneSwitchProbe m_probe;
    GameDelegate* m_previousDelegate = nullptr;
    NameString m_savedMenuScene;
};

TEST_F(Surrender, TheQuestionIsAskedOverTheMenu)
{
    EXPECT_EQ(Screen().GetActivePanelName(), NameString("MessageBox"));
    EXPECT_TRUE(Screen().GetPanelByName("InGameMenu")->IsVisibleFlag());
    const UIElement* message = Element("MessageBox", "MESSAGE");
    ASSERT_TRUE(message != nullptr && message->IsUITextBase());
    EXPECT_STREQ(static_cast<const UITextBase*>(message)->GetTextKey().c_str(),
                 "UI/MessageBox/LossProgressWarning");
    EXPECT_TRUE(BoxButton("BUTTON_YES")->IsVisibleFlag());
    EXPECT_TRUE(BoxButton("BUTTON_NO")->IsVisibleFlag());
}

TEST_F(Surrender, YesStopsTheSoundsReleasesTheClocksAndReturnsToTheMainMenu)
{
    Click(BoxButton("BUTTON_YES"));
    EXPECT_TRUE(Calls("DravonSoundGroupPlayer::StopAll"));
    bool musicStopped = false;
    for (const QueuedSoundCommand& stop : m_commands.Of(kSoundCommandStop))
        musicStopped = musicStopped || (stop.Id == static_cast<u32>(m_music) && stop.FadeTime == 0.0f);
    EXPECT_TRUE(musicStopped) << "the music stops at once";
    EXPECT_TRUE(GetDravonSoundGroupPlayer().GetCurrentMusic().IsEmpty());
    EXPECT_EQ(m_probe.asked, std::vector<std::string>{"Scenes/BoxMenuRoom"});
    EXPECT_FALSE(GetGame().GetGameTimer().IsPaused());
    // The menu closes on its next update, and every clock runs.
    EXPECT_EQ(Screen().GetActivePanelName(), NameString("InGameMenu"));
    Frame();
    EXPECT_EQ(Screen().GetActivePanelName(), NameString());
    EXPECT_EQ(MenuClocks(), (std::vector<bool>{false, false, false}));
}

TEST_F(Surrender, NoLeavesTheGameRunningAndTheMenuOpen)
{
    for (const char* how : {"click", "pad B", "back key"})
    {
        SCOPED_TRACE(how);
        if (std::string(how) == "click")
            Click(BoxButton("BUTTON_NO"));
        else
        {
            if (std::string(how) == "pad B")
            {
                input.mode = boxpanels::kGamepadMode;
                input.padDown.insert(boxpanels::kPadB);
            }
            else
                input.keysDown.insert(boxpanels::kEscape);
            Frame();
            input.mode = boxpanels::kMouseMode;
        }
        EXPECT_FALSE(Calls("DravonSoundGroupPlayer::StopAll"));
        EXPECT_EQ(m_commands.Count(kSoundCommandStop), 0u) << "the music plays on";
        EXPECT_TRUE(m_probe.asked.empty());
        EXPECT_EQ(GetDravonSoundGroupPlayer().GetCurrentMusic(), NameString("ShelterTheme"));
        EXPECT_EQ(Screen().GetActivePanelName(), NameString("InGameMenu"));
        EXPECT_EQ(MenuClocks(), (std::vector<bool>{true, true, true}));
        EXPECT_TRUE(GetGame().GetGameTimer().IsPaused());
        Frame();
        EXPECT_EQ(Screen().GetActivePanelName(), NameString("InGameMenu")) << "the menu stays open";
        // Asked again for the next way of answering.
        Click(Menu().GetButtons()[2].Get());
        ASSERT_EQ(Screen().GetActivePanelName(), NameString("MessageBox"));
    }
}
} // namespace ingamemenutest
