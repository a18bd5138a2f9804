// The day-flow controller on a delegate of the test's own, the real entity
// manager, campaign state, clocks, sequence system and UI properties: state
// changes, the start of a stay in the shelter, at a location and in a won
// game, the answers without a state, the paused frame's lighting, the scene
// step, the timers and phases, and the hold counter.
#include "FlowTestSupport.h"
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFlowState.h"
#include "game/flow/DravonFlowStateDay.h"
#include "game/flow/DravonFlowStateDayBegin.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonFlowStateIntroMockup.h"
#include "game/flow/DravonFlowStateScavenge.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace flowtest;
using delegatetest::CallsSince;

// Here the day-flow controller is driven directly, through Flow(). No scene runs unless a test
// starts one, and the entity manager has no "Home", so without further set-up the flow takes
// itself to be at a location.
class DayFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_delegate.AppendGameState(m_parking);
        m_delegate.AppendGameState(m_ending);
        m_delegate.AppendGameState(m_game);
        // Parked first: a game state as the very first state would start a
        // development run.
        m_delegate.SetCurrentState(m_parking);
        m_delegate.SetCurrentState(m_game);
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        m_game->controller = m_controller.get();
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        // Cleared last, so the calls counted in a test do not include any made while the fixture
        // switched its states.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        m_game->controller = nullptr;
        m_controller.reset();
        // Runs after every test, whether or not it started a scene, and before the entity manager
        // closes beneath the scene.
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        // The won and lost games set these flags on the global campaign state. Left standing, they
        // would make Begin ask for the ending in a later test.
        GetDravonGlobalState().SetFinished(false);
        GetDravonGlobalState().SetVictory(false);
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        SequenceSystem::GetInstance().Clear();
        ClearGameSystemCalls();
    }

    // The shelter: the scene has an entity named "Home".
    static void AddHome()
    {
        // The name alone makes the difference: with this entity present, Begin enters the scavenge
        // step instead of the ask step, and a flow without a state no longer answers that it is at
        // a location.
        auto* home = new DravonGameEntity();
        home->SetName("Home");
        home->SetParent(GetEntityManager().GetRootEntity());
    }
    static std::vector<std::string> FlowLines(const LogCapture& log)
    {
        std::vector<std::string> lines;
        for (const LogCapture::Line& line : log.Snapshot())
        {
            // rfind with position 0 tests only the start of the line, so a line that mentions a
            // state further on is not taken. Phase lines have the same start and would be kept as
            // well.
            if (line.text.rfind("[DRAVONFLOWSTATE_", 0) == 0)
                lines.push_back(line.text);
        }
        return lines;
    }
    DravonGameFlowController& Flow() { return *m_controller; }

    delegatetest::TestDelegate m_delegate;
    // Owned by the delegate.
    ParkedState* m_parking = new ParkedState("FlowTestParking");
    // The name matters: a won game makes the flow request its ending from the delegate, and the
    // test then expects this very object as the pending state.
    ParkedState* m_ending = new ParkedState("Ending");
    GameStateWithFlow* m_game = new GameStateWithFlow();
    std::unique_ptr<DravonGameFlowController> m_controller;
};

// Takes text properties; keeps the last.
class DayFlowTextProbe : public UIElement
{
public:
    bool AcceptsTextProperty() const override { return true; }
    // A null value is stored as an empty text, so a test sees the same result for both.
    void OnTextPropertyChanged(const unichar* value) override { text = value != nullptr ? value : u""; }

    std::u16string text;
};

void DayFlowExpectColour(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
    EXPECT_NEAR(actual.w, expected.w, 1e-6f);
}
} // namespace

TEST(FlowStateIds, EachIdHasItsNameAndAnyOtherIsUnknown)
{
    const char* const expected[] = {
        "DRAVONFLOWSTATE_NONE",     "DRAVONFLOWSTATE_INTRO",  "DRAVONFLOWSTATE_INTROMOCKUP",
        "DRAVONFLOWSTATE_DAYBEGIN", "DRAVONFLOWSTATE_DAY",    "DRAVONFLOWSTATE_ASKFORSCAVENGE",
        "DRAVONFLOWSTATE_SCAVENGE", "DRAVONFLOWSTATE_DEFEAT", "DRAVONFLOWSTATE_VICTORY"};
    for (u32 id = 0; id < 9; ++id)
        EXPECT_STREQ(GetFlowStateName(id), expected[id]) << id;
    // 9 is the first value past the last id, and the largest u32 shows that a number far outside
    // the table is not used as an index.
    for (u32 id : {9u, 100u, 0xFFFFFFFFu})
        EXPECT_STREQ(GetFlowStateName(id), "UNKNOWN FLOWSTATE") << id;
}

TEST_F(DayFlow, TheControllerHoldsOneStateOfEachIdAndNoneForZero)
{
    EXPECT_EQ(Flow().GetState(DRAVONFLOWSTATE_NONE), nullptr);
    EXPECT_EQ(Flow().GetState(9), nullptr);
    // Starts at 1 because id 0 has no object. Each state sits under its own id, which code that
    // looks a state up by id and casts it depends on.
    for (DravonFlowStateId id = 1; id < kDravonFlowStateCount; ++id)
    {
        ASSERT_NE(Flow().GetState(id), nullptr) << id;
        EXPECT_EQ(Flow().GetState(id)->GetId(), id);
        EXPECT_EQ(Flow().GetState(id)->GetOwner(), &Flow());
    }
    EXPECT_EQ(Flow().GetCurrentStateId(), DRAVONFLOWSTATE_NONE);
}

TEST_F(DayFlow, ChangeStateLeavesTheOldStateEntersTheNewAndTakesNineOrMoreAsNone)
{
    LogCapture log;
    Flow().ChangeState(DRAVONFLOWSTATE_DAY);
    Flow().ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    // An id out of range still leaves the current state, which is why the ask step logs its exit.
    // Nothing is entered afterwards, so the change to the intro that follows logs no exit before
    // its entry.
    Flow().ChangeState(9);
    EXPECT_EQ(Flow().GetCurrentStateId(), DRAVONFLOWSTATE_NONE);
    EXPECT_EQ(Flow().GetCurrentState(), nullptr);
    Flow().ChangeState(DRAVONFLOWSTATE_INTRO);

    EXPECT_EQ(FlowLines(log), (std::vector<std::string>{
                                  "[DRAVONFLOWSTATE_DAY] OnEnter",
                                  "[DRAVONFLOWSTATE_DAY] OnExit",
                                  "[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnEnter",
                                  "[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnExit",
                                  "[DRAVONFLOWSTATE_INTRO] OnEnter",
                              }));
    // Every entry tells the current game state's input controller.
    const std::vector<std::string> calls = CallsSince();
    // Four changes but three entries, because the change to 9 ends without a state.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DravonInputController::OnFlowStateEntered"), 3);
}

TEST_F(DayFlow, EnteringAStateStartsItsTimersAndPhaseAfresh)
{
    // The defeat's wait keeps its phase for the second this test runs.
    DravonFlowState& day = *Flow().GetState(DRAVONFLOWSTATE_DEFEAT);
    Flow().ChangeState(DRAVONFLOWSTATE_DEFEAT);
    GetGame().GetGameTimer().Tick(0.5f);
    GetGame().GetGameplayTimer().Tick(0.25f);
    Flow().Update();
    GetGame().GetGameplayTimer().Pause(true);
    GetGame().GetGameTimer().Tick(0.5f);
    GetGame().GetGameplayTimer().Tick(0.5f);
    Flow().Update();
    // Each timer on its own clock: the paused gameplay clock adds nothing.
    EXPECT_FLOAT_EQ(day.GetTimeInPhase(), 1.0f);
    EXPECT_FLOAT_EQ(day.GetGameplayTimeInPhase(), 0.25f);
    EXPECT_FLOAT_EQ(day.GetGameplayTimeInState(), 0.25f);

    // A paused frame runs PausedUpdate, which counts no time...
    Flow().PausedUpdate();
    EXPECT_FLOAT_EQ(day.GetTimeInPhase(), 1.0f);
    // ...but in the night set-up, whose panels pause gameplay, it is Update.
    Flow().ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    GetGame().GetGameTimer().Tick(0.5f);
    Flow().PausedUpdate();
    // The same call that left the defeat's timers alone adds the full 0.5 s here.
    EXPECT_FLOAT_EQ(Flow().GetCurrentState()->GetTimeInPhase(), 0.5f);

    // Another state comes in between, so the defeat is left and entered a second time. Its object
    // is the same one as before, and only the entry can have set its old 1.0 s and 0.25 s back to
    // 0.
    Flow().ChangeState(DRAVONFLOWSTATE_SCAVENGE);
    Flow().ChangeState(DRAVONFLOWSTATE_DEFEAT);
    EXPECT_EQ(day.GetPhase(), 0);
    EXPECT_EQ(day.GetTimeInPhase(), 0.0f);
    EXPECT_EQ(day.GetGameplayTimeInPhase(), 0.0f);
    EXPECT_EQ(day.GetGameplayTimeInState(), 0.0f);
}

namespace
{
// Phases set from outside, for the phase rules.
template <typename State> class DayFlowPhased : public State
{
public:
    // The using-declarations make the two phase methods callable from a test. Objects of this
    // class stand beside the controller's own states: they know it as their owner, but changing
    // the flow's state does not enter or leave them.
    explicit DayFlowPhased(DravonGameFlowController* owner) : State(owner) {}
    using DravonFlowState::NextPhase;
    using DravonFlowState::SetPhase;
};
} // namespace

TEST_F(DayFlow, ANewPhaseIsLoggedAndRestartsOnlyThePhaseTimers)
{
    DayFlowPhased<DravonFlowStateDay> day(&Flow());
    // The controller does not drive this object, so the test itself calls the entry and the update
    // that the flow would otherwise make.
    day.OnEnter();
    GetGame().GetGameTimer().Tick(2.0f);
    GetGame().GetGameplayTimer().Tick(2.0f);
    day.Update();

    LogCapture log;
    day.SetPhase(3);
    day.NextPhase();
    EXPECT_EQ(day.GetPhase(), 4);
    EXPECT_EQ(day.GetTimeInPhase(), 0.0f);
    EXPECT_EQ(day.GetGameplayTimeInPhase(), 0.0f);
    // The time in the state keeps its 2 s across both phase changes, while the two phase timers
    // above start again from 0.
    EXPECT_FLOAT_EQ(day.GetGameplayTimeInState(), 2.0f);
    ASSERT_EQ(log.Count("begin phase"), 2) << log.All();
    EXPECT_TRUE(log.Contains("[DRAVONFLOWSTATE_DAY] begin phase 3"));
    EXPECT_TRUE(log.Contains("[DRAVONFLOWSTATE_DAY] begin phase 4"));
    for (const LogCapture::Line& line : log.Snapshot())
    {
        // Other lines may carry another severity, so the check is limited to the phase lines.
        if (line.text.find("begin phase") != std::string::npos)
            EXPECT_EQ(line.severity, 2) << line.text;
    }
}

namespace
{
struct DayFlowBeginCase
{
    const char* label;
    bool shelter;
    bool finished;
    bool victory;
    DravonFlowStateId expected;
    bool begunAtLocation;
    bool endingRequested;
};
} // namespace

TEST_F(DayFlow, BeginEntersTheStepOfTheSceneAndAWonGameAlsoAsksForTheEnding)
{
    // A victory does not change which step is entered, only whether the ending is requested as
    // well. The last row shows that a finished game without a victory requests nothing.
    const DayFlowBeginCase cases[] = {
        {"shelter", true, false, false, DRAVONFLOWSTATE_SCAVENGE, false, false},
        {"location", false, false, false, DRAVONFLOWSTATE_ASKFORSCAVENGE, true, false},
        {"won game in the shelter", true, true, true, DRAVONFLOWSTATE_SCAVENGE, false, true},
        {"won game at a location", false, true, true, DRAVONFLOWSTATE_ASKFORSCAVENGE, true, true},
        {"lost game", true, true, false, DRAVONFLOWSTATE_SCAVENGE, false, false},
    };
    for (const DayFlowBeginCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Starting with an empty entity manager removes the "Home" of the case before. Without
        // this the location rows, which follow shelter rows, would still find it.
        GetEntityManager().Close();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        if (c.shelter)
            AddHome();
        GetDravonGlobalState().SetFinished(c.finished);
        GetDravonGlobalState().SetVictory(c.victory);
        // This also replaces an ending requested by the case before, so the pending state checked
        // below comes from this round's Begin.
        m_delegate.RequestState("FlowTestGame"); // the current one: no switch
        Flow().Init();
        // Raised after Init, so the 0 checked below can come only from Begin.
        Flow().RaiseHold();

        Flow().Begin();
        EXPECT_EQ(Flow().GetCurrentStateId(), c.expected);
        EXPECT_EQ(Flow().IsBegunAtLocation(), c.begunAtLocation);
        // Also in the shelter: the scavenge step holds until the scene-loaded
        // notice moves the flow on, as at the end of a night.
        EXPECT_TRUE(Flow().IsAtLocation());
        EXPECT_EQ(Flow().GetHoldCounter(), 0);
        ASSERT_NE(m_delegate.GetPendingState(), nullptr);
        EXPECT_EQ(m_delegate.GetPendingState() == m_ending, c.endingRequested);
        // Leaves the state that was entered, so the next case begins without one.
        Flow().Stop();
    }
}

TEST_F(DayFlow, InitEmptiesTheTownNameAndTheBegunAtLocationFlagLastsUntilTheNextChange)
{
    DayFlowTextProbe town;
    GetUIProperties().Bind(NameString("TownName"), &town);
    // The name is filled in and checked first, so the empty text afterwards shows that Init
    // cleared it and not that the probe received nothing.
    GetUIProperties().SetText(NameString("TownName"), "Orlen");
    ASSERT_EQ(town.text, u"Orlen");
    Flow().Init();
    EXPECT_EQ(town.text, u"");

    Flow().Begin();
    ASSERT_EQ(Flow().GetCurrentStateId(), DRAVONFLOWSTATE_ASKFORSCAVENGE);
    EXPECT_TRUE(Flow().IsAtLocation());
    // Entering the same state again is enough to drop the flag. While it was set, the flow
    // answered that it was at a location; now the question goes to the state, which says no.
    Flow().ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    EXPECT_FALSE(Flow().IsBegunAtLocation());
    EXPECT_FALSE(Flow().IsAtLocation()) << "the ask state's own answer, without a chosen location";
}

TEST_F(DayFlow, WithoutAStateEveryQueryIsFalseAndIsAtLocationAsksTheScene)
{
    // Used twice, before any state was entered and again after Stop, because both must give the
    // same answers.
    auto expectAllFalse = [this]
    {
        EXPECT_FALSE(Flow().IsDuringInteractivePrologue());
        EXPECT_FALSE(Flow().IsDuringIntro());
        EXPECT_FALSE(Flow().IsCoreGameplayPhase());
        EXPECT_FALSE(Flow().IsInputBlocked());
        EXPECT_FALSE(Flow().IsSceneTransitionBlocked());
        EXPECT_FALSE(Flow().CanStartSequence());
        EXPECT_FALSE(Flow().CanTogglePause(57));
        EXPECT_FALSE(Flow().CanOpenInGameMenu(1)) << "a state would answer true";
    };
    expectAllFalse();
    EXPECT_TRUE(Flow().IsAtLocation());
    // Also decides what Begin does further down: with "Home" present it enters the scavenge step,
    // the state whose exit line and blocked flag are checked after Stop.
    AddHome();
    EXPECT_FALSE(Flow().IsAtLocation());

    // After Stop the calls go nowhere until the next Begin.
    Flow().Init();
    Flow().Begin();
    Flow().SetSceneTransitionBlocked(true);
    ASSERT_TRUE(Flow().IsSceneTransitionBlocked());
    // Opened after Begin, so the entry line is not captured and only the exit made by Stop is
    // expected.
    LogCapture log;
    Flow().Stop();
    EXPECT_EQ(FlowLines(log), std::vector<std::string>{"[DRAVONFLOWSTATE_SCAVENGE] OnExit"});
    EXPECT_FALSE(Flow().IsInitialised());
    EXPECT_EQ(Flow().GetCurrentStateId(), DRAVONFLOWSTATE_NONE);
    // The night's own exit unblocks; block it again while it is not current.
    Flow().GetState(DRAVONFLOWSTATE_SCAVENGE)->SetSceneTransitionBlocked(true);
    // The controller passes the call to the current state and keeps no flag of its own. With no
    // current state the call has no effect, so the flag set directly on the scavenge state must
    // still be true at the end.
    Flow().SetSceneTransitionBlocked(false);
    Flow().EndDay();
    Flow().LeaveLocation();
    Flow().SkipPrologue();
    Flow().OnAppDeactivate();
    Flow().OnSceneLoaded();
    expectAllFalse();
    // The stored flag of the state was not touched while it was not current.
    EXPECT_TRUE(Flow().GetState(DRAVONFLOWSTATE_SCAVENGE)->IsSceneTransitionBlocked());
}

TEST_F(DayFlow, StopBeforeInitLeavesTheStateAlone)
{
    Flow().ChangeState(DRAVONFLOWSTATE_DAY);
    LogCapture log;
    // The state was entered by ChangeState without Init, so Stop does not count the flow as
    // running: it logs no exit and keeps the day as the current state.
    Flow().Stop();
    EXPECT_TRUE(FlowLines(log).empty()) << log.All();
    EXPECT_EQ(Flow().GetCurrentStateId(), DRAVONFLOWSTATE_DAY);
    EXPECT_FALSE(Flow().IsInitialised());
}

namespace
{
struct DayFlowLightingCase
{
    DravonFlowStateId state;
    bool combat;
    Vector colour;
};
} // namespace

TEST_F(DayFlow, APausedFrameSetsTheLightingByStateAndCombatAndEndsThePulse)
{
    // Combat turns the light red only in the scavenge step. By day the same flag leaves it white,
    // and so does a flow without a state.
    const DayFlowLightingCase cases[] = {
        {DRAVONFLOWSTATE_SCAVENGE, false, Vector(0.0f, 0.55f, 1.0f, 1.0f)},
        {DRAVONFLOWSTATE_SCAVENGE, true, Vector(1.0f, 0.0f, 0.0f, 1.0f)},
        {DRAVONFLOWSTATE_DAY, true, Vector(1.0f, 1.0f, 1.0f, 1.0f)},
        {DRAVONFLOWSTATE_ASKFORSCAVENGE, false, Vector(1.0f, 1.0f, 1.0f, 1.0f)},
        {DRAVONFLOWSTATE_NONE, true, Vector(1.0f, 1.0f, 1.0f, 1.0f)},
    };
    for (const DayFlowLightingCase& c : cases)
    {
        SCOPED_TRACE(GetFlowStateName(c.state));
        Flow().ChangeState(c.state);
        m_delegate.SetCombatLighting(c.combat);
        // Grey is none of the expected colours, and the pulse is switched on, so each check shows
        // a change made by the paused frame and not a value left from the case before.
        m_delegate.SetLightingColor(Vector(0.3f, 0.3f, 0.3f, 1.0f));
        m_delegate.SetLightingPulse(true);
        Flow().PausedUpdate();
        DayFlowExpectColour(m_delegate.GetLightingColor(), c.colour);
        EXPECT_FALSE(m_delegate.IsLightingPulsing());
        EXPECT_EQ(m_delegate.IsCombatLighting(), c.combat) << "the flag is combat's to clear";
    }
}

TEST_F(DayFlow, TheSceneStepRunsWithoutAStateOrWhileTheStateSimulates)
{
    DravonScene::StartNew();
    // Counts the scene steps and then empties the log, so each call reports only what happened
    // since the one before.
    auto sceneSteps = []
    {
        const std::vector<std::string> calls = CallsSince();
        ClearGameSystemCalls();
        return std::count(calls.begin(), calls.end(), "DravonScene::UpdateHeat");
    };
    ClearGameSystemCalls();
    Flow().Update();
    EXPECT_EQ(sceneSteps(), 1) << "no state";
    Flow().ChangeState(DRAVONFLOWSTATE_DAY);
    Flow().Update();
    EXPECT_EQ(sceneSteps(), 1) << "the day simulates";
    Flow().ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    Flow().Update();
    EXPECT_EQ(sceneSteps(), 0) << "the morning's first phases hold the scene";
    Flow().PausedUpdate();
    EXPECT_EQ(sceneSteps(), 0) << "never while paused";

    // The day would let the scene simulate, so the 0 below comes from there being no scene.
    DravonScene::DestroyRunning();
    Flow().ChangeState(DRAVONFLOWSTATE_DAY);
    Flow().Update(); // no scene: nothing to step
    EXPECT_EQ(sceneSteps(), 0);
}

namespace
{
// What a state with phases answers in one phase.
struct DayFlowQueryCase
{
    const char* label;
    // Points to one of the four local states of the test. SetPhase is public only in the wrapper
    // class and cannot be called through this base pointer.
    DravonFlowState* state;
    i32 phase;
    bool sequenceRunning;
    bool simulates;
    bool inputBlocked;
    bool core;
    bool atLocation;
    bool canStartSequence;
    bool canOpenMenu;
};
} // namespace

TEST_F(DayFlow, TheStatesAnswerByPhaseAndByTheRunningSequences)
{
    DayFlowPhased<DravonFlowStateIntroMockup> mockup(&Flow());
    DayFlowPhased<DravonFlowStateDayBegin> morning(&Flow());
    DayFlowPhased<DravonFlowStateDay> day(&Flow());
    DayFlowPhased<DravonFlowStateScavenge> night(&Flow());
    // Rows of the same state and phase differ only by the running sequence. In the day's phase 2,
    // a cutscene blocks the input, ends core gameplay and closes the menu, while the scene goes on
    // simulating and a sequence can still start.
    const DayFlowQueryCase cases[] = {
        {"prologue", &mockup, 1, false, true, false, false, false, true, true},
        {"before-day sequence", &mockup, 2, false, false, true, false, false, true, false},
        {"morning set-up", &morning, 4, false, false, true, false, false, false, true},
        {"morning at work", &morning, 5, false, true, true, false, false, false, true},
        {"the player's day", &day, 2, false, true, false, true, false, true, true},
        {"a cutscene by day", &day, 2, true, true, true, false, false, true, false},
        {"evening", &day, 4, false, true, false, false, false, false, false},
        {"the player's night", &night, 0, false, true, false, true, true, true, true},
        {"a cutscene by night", &night, 0, true, true, true, false, true, true, false},
        {"leaving the location", &night, 2, false, false, false, false, true, false, false},
        {"back home", &night, 3, false, false, false, false, false, false, false},
    };
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    sequences.Clear();
    sequences.Enable(true);
    ASSERT_TRUE(sequences.AddSequence(new Sequence("FlowTestCutscene")));
    for (const DayFlowQueryCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Stops the cutscene of the row before, as most rows expect that none runs. The check
        // below confirms this before the state is asked anything.
        sequences.StopAllSequences(false, false, false);
        if (c.sequenceRunning)
            ASSERT_NE(sequences.StartSequence("FlowTestCutscene", true, true), nullptr);
        ASSERT_EQ(DravonFlowState::IsCinematicSequenceRunning(), c.sequenceRunning);
        // The phase can be set only through the object's real type, so the pointer is compared
        // with each of the four.
        if (c.state == &mockup)
            mockup.SetPhase(c.phase);
        else if (c.state == &morning)
            morning.SetPhase(c.phase);
        else if (c.state == &day)
            day.SetPhase(c.phase);
        else
            night.SetPhase(c.phase);
        const DravonFlowState& s = *c.state;
        EXPECT_EQ(s.IsSceneSimulationActive(), c.simulates);
        EXPECT_EQ(s.IsInputBlocked(), c.inputBlocked);
        EXPECT_EQ(s.IsCoreGameplayPhase(), c.core);
        // Pausing needs no column of its own: it follows core gameplay, except in the prologue's
        // phase 1, which may be paused although it is not core gameplay.
        EXPECT_EQ(s.CanTogglePause(57), c.core || (c.state == &mockup && c.phase == 1));
        EXPECT_EQ(s.IsAtLocation(), c.atLocation);
        EXPECT_EQ(s.CanStartSequence(), c.canStartSequence);
        EXPECT_EQ(s.CanOpenInGameMenu(1), c.canOpenMenu);
    }
    sequences.Clear();
}

TEST_F(DayFlow, TheHoldCounterIsReadThroughTheDelegateOnlyInTheGameState)
{
    Flow().RaiseHold();
    Flow().RaiseHold();
    EXPECT_EQ(m_delegate.GetFlowHoldCounter(), 2);
    Flow().LowerHold();
    Flow().LowerHold();
    // The third lowering has no matching raise, and the counter stays at 0 instead of going to -1.
    Flow().LowerHold();
    EXPECT_EQ(m_delegate.GetFlowHoldCounter(), 0) << "never below 0";

    // Raised again so that the controller itself holds 1. The two zeros below then come from the
    // delegate not reaching it, once for want of a controller and once because another state is
    // current.
    Flow().RaiseHold();
    m_game->controller = nullptr;
    EXPECT_EQ(m_delegate.GetFlowHoldCounter(), 0) << "a game state without its flow";
    m_game->controller = m_controller.get();
    m_delegate.SetCurrentState(m_parking);
    EXPECT_EQ(m_delegate.GetFlowHoldCounter(), 0) << "outside the game state";
}

namespace
{
// Where the game's delegate is left between tests.
ParkedState& DayFlowHeatParking()
{
    // Lives for the whole program: the delegate keeps pointing at it.
    static auto* s_parking = new ParkedState("FlowHeatTestParking");
    return *s_parking;
}
} // namespace

TEST_F(DayFlow, TheShelterHeatWaitsWhileTheFlowHolds)
{
    // The scene reads the game's own delegate.
    DravonGameDelegate& game = GetDravonGameDelegate();
    GameStateWithFlow state;
    state.controller = m_controller.get();
    // The parked state is set first, so the local game state is entered by a change and is not the
    // first state the game's delegate gets.
    game.SetCurrentState(&DayFlowHeatParking());
    game.SetCurrentState(&state);
    DravonScene& scene = DravonScene::StartNew();

    Flow().RaiseHold();
    // Cleared after the scene has started, so the empty log below speaks for the held heat update
    // alone.
    ClearGameSystemCalls();
    scene.UpdateHeat(0.0f);
    EXPECT_TRUE(CallsSince().empty());
    Flow().LowerHold();
    scene.UpdateHeat(0.0f);
    EXPECT_EQ(CallsSince(), std::vector<std::string>{"DravonScene::UpdateHeat"});

    // The game's delegate is global and would go on pointing at the local game state after this
    // test returns, so a state that outlives the test takes its place.
    game.SetCurrentState(&DayFlowHeatParking());
}
