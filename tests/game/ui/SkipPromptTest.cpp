// The sequence system's skip prompt on the Game state's cinematic tools:
// a skippable sequence plays on a sequence system whose listener is the
// game's own sequence host, the host reaches the game delegate, and the
// delegate the current state's cinematics screen over the sample's
// "UI/CinematicSequencesUI". Only the key presses are the test's.
#include "../flow/DelegateTestSupport.h"
#include "app/game/Game.h"
#include "app/game/GameSequenceHost.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "rendercore/RenderTaskStream.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceAction.h"
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceSystem.h"
#include "sequences/SequenceTrack.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIProperties.h"

#include <gtest/gtest.h>

namespace skipprompttest
{
// The "Game" state with a cinematics screen of the sample's recipe.
class ToolsState : public DravonGameStateBase
{
public:
    ToolsState() : DravonGameStateBase("Game") {}
    bool IsGameState() const override { return true; }
    DravonUIScreenCinematicsSequences* GetCinematicsScreen() const override { return screen.Get(); }
    SafePointer<DravonUIScreenCinematicsSequences> screen;
};

// Escape as the test presses it; the clock the sequence system reads.
class PressedKeys : public SequenceInputs
{
public:
    Time GetClockTime(bool gameplayClock) const override
    {
        (void)gameplayClock;
        return now;
    }
    float GetGameClockStep() const override { return step; }
    bool IsKeyPressedForTheFirstTime(u32 code) const override
    {
        return code == SequenceSystem::kEscapeKey && down;
    }
    bool IsKeyReleasedForTheFirstTime(u32 code) const override
    {
        return code == SequenceSystem::kEscapeKey && up;
    }

    Time now;
    float step = 0.0f;
    bool down = false;
    bool up = false;
};

class SkipPrompt : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_state = new ToolsState();
        m_delegate.AppendGameState(m_state);
        m_delegate.SetCurrentState(m_state);
        m_state->screen = new DravonUIScreenCinematicsSequences();
        m_savedDelegate = GetGame().GetDelegate();
        GetGame().SetDelegate(&m_delegate);
        m_system.SetListener(&m_host);
        m_system.SetInputs(&m_keys);
        m_system.Enable(true);
    }
    void TearDown() override
    {
        m_system.Clear();
        GetGame().SetDelegate(m_savedDelegate);
        if (DravonUIScreenCinematicsSequences* screen = m_state->screen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        m_delegate.DeleteGameStates();
        GetUIProperties().Clear();
        BuiltDataFixture::TearDown();
    }
    void Step(float seconds)
    {
        m_keys.step = seconds;
        m_keys.now = m_keys.now + Time::FromSeconds(seconds);
        m_system.Update();
        m_keys.down = false;
        m_keys.up = false;
    }
    // A skippable sequence of one track of two five-second actions.
    void StartSkippable()
    {
        auto* sequence = new Sequence("FixtureCutscene");
        auto* track = new SequenceTrack();
        for (int i = 0; i < 2; ++i)
        {
            auto* action = new SequenceAction();
            action->SetDuration(5.0f);
            track->AppendAction(action);
        }
        sequence->InsertTrack(track, 0);
        sequence->SetSkippable(true);
        m_system.AddSequence(sequence);
        ASSERT_NE(m_system.StartSequence("FixtureCutscene", false, true), nullptr);
    }
    UIElement* Prompt() const
    {
        UIElement* tools = m_state->screen->GetSequenceTools();
        return tools != nullptr ? tools->FindElementByName("SPEECHES_DOWN") : nullptr;
    }

    delegatetest::TestDelegate m_delegate;
    ToolsState* m_state = nullptr;
    GameDelegate* m_savedDelegate = nullptr;
    GameSequenceHost m_host{GetGame()};
    PressedKeys m_keys;
    SequenceSystem m_system;
    LogCapture m_log;
};

TEST_F(SkipPrompt, EscapeDuringASkippableSequenceShowsThePromptOnTheShownTools)
{
    ASSERT_NE(Prompt(), nullptr) << m_log.All();
    StartSkippable();
    // The system tells the host, the host the delegate: the tools show.
    EXPECT_TRUE(m_state->screen->GetSequenceTools()->IsVisibleFlag());
    Step(0.1f);
    EXPECT_EQ(m_log.Count("SPEECHES_DOWN"), 0) << "no prompt before the press";

    m_keys.down = true;
    Step(0.1f);
    EXPECT_EQ(m_log.Count("[UIScreenCinematicsSequences] SetTextBoxForCinematicTool: SPEECHES_DOWN"), 1)
        << m_log.All();
    EXPECT_EQ(m_log.Count("[UIScreenCinematicsSequences] ApplyPresetToCinematicTool: SPEECHES_DOWN; SHOW"),
              1);
    EXPECT_EQ(m_log.Count("Cant find"), 0) << m_log.All();
    // Let go before the hold is long enough: the prompt goes, nothing is
    // skipped.
    m_keys.up = true;
    Step(0.1f);
    EXPECT_EQ(m_log.Count("ApplyPresetToCinematicTool: SPEECHES_DOWN; HIDE"), 1) << m_log.All();
    EXPECT_EQ(m_system.GetRunningCount(), 1);

    // Held past the hold time: the sequence is skipped and the tools hide.
    m_keys.down = true;
    Step(0.1f);
    for (int i = 0; i < 25; ++i)
        Step(0.1f);
    EXPECT_EQ(m_log.Count("ApplyPresetToCinematicTool: SPEECHES_DOWN; HIDE"), 2) << m_log.All();
    EXPECT_GE(m_log.Count("[HideCinematicTools] HideCinematicTools"), 1);
    EXPECT_FALSE(m_state->screen->GetSequenceTools()->IsVisibleFlag());
}
} // namespace skipprompttest
