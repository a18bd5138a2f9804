// The UI, message and sequence tasks in the running "Game" state of the
// program's delegate: the sample's real in-game screen over the built
// "UI/GameUI" (fades, HUD, floating messages), a panel screen of bare
// panels whose controllers record each opening (the information box), the
// real day flow (which allows sequences only in some phases), the
// program's sequence system, and item action icons on the real script host
// (they read the HUD-hidden switch).
#include "game/bt/tasks/UITasks.h"
#include "../flow/DelegateTestSupport.h"
#include "../ui/RecordingPanelScreen.h"
#include "GameTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/speakers/SpeakerTable.h"
#include "app/game/Game.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFlowState.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/entities/EntityConstants.h"
#include "script/LuaWrapper.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceAction.h"
#include "sequences/SequenceSystem.h"
#include "sequences/SequenceTrack.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitaskstest
{
constexpr float kUIStep = 0.1f;

// The "Game" state as these tasks see it: the test's screens and day flow.
class UITaskGameState : public DravonGameStateBase
{
public:
    UITaskGameState() : DravonGameStateBase("UITaskGame") {}
    void OnEnter() override {}
    void OnExit() override {}
    bool IsGameState() const override { return true; }
    DravonGameFlowController* GetFlowController() const override { return controller; }
    DravonUIScreenWithPanels* GetPanelScreen() const override { return panels; }
    DravonUIScreenInGame* GetInGameScreen() const override { return screen; }

    DravonGameFlowController* controller = nullptr;
    DravonUIScreenWithPanels* panels = nullptr;
    DravonUIScreenInGame* screen = nullptr;
};

// The sample's built data, mounted as the game mounts it, for a fixture
// of another kind: SetUp mounts, TearDown unmounts.
class MountedSampleData : public BuiltDataFixture
{
public:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }
    void TearDown() override { BuiltDataFixture::TearDown(); }
    void TestBody() override {}
};

class UITasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        LinkGameTaskClasses();
        m_data.SetUp();
        GetGame().GetGameTimer().Reset();
        m_screen = new DravonUIScreenInGame();
        m_screenWatch = m_screen;
        m_panels.Create({DravonGameDelegate::kInfoBoxPanel, "Other"});
        m_scene = &DravonScene::StartNew();
        m_controller = std::make_unique<DravonGameFlowController>(GetDravonGameDelegate());
        m_state.screen = m_screen;
        m_state.panels = m_panels.Get();
        m_state.controller = m_controller.get();
        m_current = std::make_unique<delegatetest::ScopedCurrentState>(&m_state);
        SequenceSystem::GetInstance().Clear();
        SequenceSystem::GetInstance().Enable(true);
        GetDravonGameDelegate().SetCutsceneModeFlag(false);
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The agents' trees go first (GameTaskFixture), then the world.
        GameTaskFixture::TearDown();
        SequenceSystem::GetInstance().Clear();
        GetDravonGameDelegate().SetCutsceneModeFlag(false);
        m_current.reset();
        m_controller.reset();
        DravonScene::DestroyRunning();
        m_panels.Release();
        if (DravonUIScreenInGame* screen = m_screenWatch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        GetGame().GetGameTimer().Reset();
        ClearGameSystemCalls();
        m_data.TearDown();
    }

    // A node of class T made by name, as tree data makes it; the fixture
    // owns it.
    template <class T> T& Make()
    {
        RTTIPolyBaseClass* made = ClassFactory::Create(T::kRTTIClassName);
        EXPECT_NE(made, nullptr);
        return static_cast<T&>(Own(static_cast<T*>(made)));
    }
    // Updates of 0.1 s until the tree ends (at most `limit`); how many it
    // took.
    static int UpdatesToEnd(Agent& agent, i32& status, int limit = 100)
    {
        for (int update = 1; update <= limit; ++update)
        {
            status = Step(agent, kUIStep);
            if (status != kBehaviourRunning)
                return update;
        }
        return -1;
    }
    UIElement* Element(const char* name) const { return m_screen->FindHUDElement(name); }

    // The day flow in its phase 1 (just entered) or, after one update of
    // the flow, in its daytime (phase 2).
    DravonFlowState& EnterDay(bool daytime)
    {
        m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
        if (daytime)
        {
            GetGame().GetGameTimer().Tick(kUIStep);
            GetGame().GetGameplayTimer().Tick(kUIStep);
            m_controller->Update();
        }
        return *m_controller->GetCurrentState();
    }
    // A sequence of one track holding one action of `seconds`.
    static Sequence* AddSequence(const char* name, float seconds = 5.0f)
    {
        auto* sequence = new Sequence(name);
        auto* track = new SequenceTrack();
        auto* action = new SequenceAction();
        action->SetDuration(seconds);
        track->AppendAction(action);
        sequence->InsertTrack(track, 0);
        EXPECT_TRUE(SequenceSystem::GetInstance().AddSequence(sequence));
        return sequence;
    }

    UITaskGameState m_state;
    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<DravonUIScreenInGame> m_screenWatch;
    RecordingPanelScreen m_panels;
    DravonScene* m_scene = nullptr;
    std::unique_ptr<DravonGameFlowController> m_controller;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_current;
    MountedSampleData m_data;
};

TEST_F(UITasks, TheSixClassesRegisterTheirParametersWithFlagsAndDefaults)
{
    constexpr u32 in = kBehaviourPropertyListenable;
    ExpectTaskParameters("BTTaskDravonFadeInOut",
                         {{"Mode true - sciemnianie, false rozjasnianie", in, "0"}, {"Time", in, "0.000000"}});
    ExpectTaskParameters("BTTaskDravonHideUI", {{"Hide", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonHideCompoundElement", {{"ChildName", in, ""}, {"Hide", in, "0"}});
    ExpectTaskParameters("BTTaskDravonOpenMessageBox", {{"Message", in, ""}, {"WaitForCompletion", in, "1"}});
    ExpectTaskParameters("BTTaskDravonEntityDisplayMessage", {{"Message", in, ""}, {"Duration", in, "3.000000"}});
    // The name is registered first.
    ExpectTaskParameters("BTTaskDravonStartSeque_nceAction",
                         {{"SequenceName", 0, ""}, {"WaitForCompletion", 0, "1"}});
}

TEST_F(UITasks, AFadeCoversOrUncoversTheViewAndRunsForItsTimeOnTheGameplayClock)
{
    UIElement* fade = Element(DravonUIScreenInGame::kFadeEffectName);
    UIElement* dayFade = Element(DravonUIScreenInGame::kDayFadeName);
    UIElement* commonFade = Element(DravonUIScreenInGame::kCommonFadeName);
    ASSERT_NE(fade, nullptr) << m_log.All();
    ASSERT_NE(dayFade, nullptr);
    ASSERT_NE(commonFade, nullptr);

    struct Case
    {
        const char* uncover;
        const char* time;
        // Updates of 0.1 s until the task succeeds.
        int updates;
        bool covered;
    };
    // "Time" 0 (or less, or not a number) succeeds in the update it starts.
    for (const Case& c : std::vector<Case>{{"0", "0.5", 5, true},
                                           {"0", "0", 1, true},
                                           {"1", "0.25", 3, false},
                                           {"1", "-1", 1, false},
                                           {"0", "nan", 1, true}})
    {
        SCOPED_TRACE(std::string("uncover ") + c.uncover + ", time " + c.time);
        auto& task = Make<BTTaskDravonFadeInOut>();
        Set(task, "Mode true - sciemnianie, false rozjasnianie", c.uncover);
        Set(task, "Time", c.time);
        Agent& agent = MakeAgent(task);
        dayFade->Show();
        commonFade->Show();
        i32 status = -1;
        EXPECT_EQ(UpdatesToEnd(agent, status), c.updates);
        EXPECT_EQ(status, kBehaviourSuccess);
        if (c.covered)
        {
            EXPECT_TRUE(fade->IsVisibleFlag());
            // The day's and the common contents go at once.
            EXPECT_FALSE(dayFade->IsVisibleFlag());
            EXPECT_FALSE(commonFade->IsVisibleFlag());
        }
        else
        {
            // Uncovering leaves the contents alone.
            EXPECT_TRUE(dayFade->IsVisibleFlag());
            EXPECT_TRUE(commonFade->IsVisibleFlag());
        }
    }
}

TEST_F(UITasks, AgentsRunningOneFadeNodeShareItsElapsedTime)
{
    // Steps of 1/8 s add up exactly.
    constexpr float kStep = 0.125f;
    auto& task = Make<BTTaskDravonFadeInOut>();
    Set(task, "Time", "1");
    Agent& first = MakeAgent(task);
    Agent& second = MakeAgent(task);
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Step(first, kStep), kBehaviourRunning);
    EXPECT_EQ(task.GetElapsedTime(), 0.75f);
    // The second agent starts in the same update: the one count restarts
    // and takes that update's step again.
    ASSERT_EQ(second.instance->TickTree(second.root), kBehaviourRunning);
    EXPECT_EQ(task.GetElapsedTime(), kStep);
    // From now on each update counts twice, once per agent: the first
    // agent's fade ends after four more updates instead of the two it had
    // left.
    int updates = 0;
    i32 firstStatus = kBehaviourRunning;
    while (firstStatus == kBehaviourRunning && updates < 20)
    {
        firstStatus = Step(first, kStep);
        ++updates;
        if (firstStatus == kBehaviourRunning)
            ASSERT_EQ(second.instance->TickTree(second.root), kBehaviourRunning);
    }
    EXPECT_EQ(firstStatus, kBehaviourSuccess);
    EXPECT_EQ(updates, 4);
}

TEST_F(UITasks, HidingTheHudSetsTheHudHiddenSwitchAndShowingClearsIt)
{
    ASSERT_NE(m_screen->GetHud(), nullptr) << m_log.All();
    for (const char* hide : {"1", "0", "1"})
    {
        SCOPED_TRACE(hide);
        const bool hidden = hide[0] == '1';
        auto& task = Make<BTTaskDravonHideUI>();
        Set(task, "Hide", hide);
        Agent& agent = MakeAgent(task);
        ClearGameSystemCalls();
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(m_screen->IsHudVisible(), !hidden);
        EXPECT_EQ(GetDravonGameDelegate().IsInCutsceneMode(), hidden);
        EXPECT_EQ(delegatetest::CallsSince(),
                  std::vector<std::string>{hidden ? "DravonUIScreenInGame::HideHud"
                                                  : "DravonUIScreenInGame::ShowHud"});
    }

    // Outside the "Game" state there is no HUD: the task fails and the
    // switch stays as it was.
    m_state.screen = nullptr;
    auto& task = Make<BTTaskDravonHideUI>();
    Agent& agent = MakeAgent(task);
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_TRUE(GetDravonGameDelegate().IsInCutsceneMode());
}

TEST_F(UITasks, WhileATreeHidesTheHudItemActionIconsHideUnlessTheirItemKeepsThemVisible)
{
    // The script host goes after the items, also when a check stops early.
    struct ScriptHostScope
    {
        ~ScriptHostScope()
        {
            g_luaWrapper.Close();
            VCDravonItemAction::ForgetFailedHooks();
        }
    } scriptHost;
    ASSERT_TRUE(g_luaWrapper.Init());
    OpenGameScriptPackage(g_luaWrapper.GetState());
    g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
    g_luaWrapper.RegisterClass("HudShownAction", VCDravonItemAction::kRTTIClassName);
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function HudShownAction:OnInit() self:SetVisibleInContextMenu(true) end\n"
                                           "function HudShownAction:IsEnabled(user) return true end"));
    {
        DravonItemEntityTemplate itemTemplate;
        DravonItemEntity plain;
        DravonItemEntity kept;
        plain.InitFromTemplate(&itemTemplate, CompoundEntity::kCreationFlagNoParts);
        kept.InitFromTemplate(&itemTemplate, CompoundEntity::kCreationFlagNoParts);
        kept.AddTag(NameString("KeepActionsVisible"));
        VCDravonItemAction* plainAction = plain.AddAction("HudShownAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        VCDravonItemAction* keptAction = kept.AddAction("HudShownAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(plainAction, nullptr) << m_log.All();
        ASSERT_NE(keptAction, nullptr);
        DravonGameEntity user;

        for (const char* hide : {"1", "0"})
        {
            SCOPED_TRACE(hide);
            auto& task = Make<BTTaskDravonHideUI>();
            Set(task, "Hide", hide);
            Agent& agent = MakeAgent(task);
            ASSERT_EQ(Step(agent), kBehaviourSuccess);
            plainAction->UpdateIconState(&user);
            keptAction->UpdateIconState(&user);
            EXPECT_EQ(plainAction->m_iconState, hide[0] == '1' ? VCDravonItemAction::kIconStateHidden
                                                              : VCDravonItemAction::kIconStateEnabled);
            EXPECT_EQ(keptAction->m_iconState, VCDravonItemAction::kIconStateEnabled);
        }
    }
}

TEST_F(UITasks, HidingACompoundElementReachesOnlyADirectChildAndTakesItsDescendants)
{
    auto& task = Make<BTTaskDravonHideCompoundElement>();
    Agent& agent = MakeAgent(task);
    auto* part = new Entity();
    part->SetName("Lantern");
    part->SetParent(agent.entity.get());
    auto* flame = new Entity();
    flame->SetName("Flame");
    flame->SetParent(part);

    struct Case
    {
        const char* childName;
        const char* hide;
        i32 status;
        bool partHidden;
    };
    for (const Case& c : std::vector<Case>{{"Lantern", "1", kBehaviourSuccess, true},
                                           {"Lantern", "0", kBehaviourSuccess, false},
                                           {"Flame", "1", kBehaviourFailure, false},
                                           {"lantern", "1", kBehaviourFailure, false},
                                           {"", "1", kBehaviourFailure, false}})
    {
        SCOPED_TRACE(std::string(c.childName) + " hide " + c.hide);
        Set(task, "ChildName", c.childName);
        Set(task, "Hide", c.hide);
        EXPECT_EQ(Step(agent), c.status);
        EXPECT_EQ(part->IsHidden(), c.partHidden);
        EXPECT_EQ(flame->IsHidden(), c.partHidden) << "the descendants follow the part";
    }
}

TEST_F(UITasks, TheInfoBoxRunsWhileItIsTheActivePanel)
{
    struct Case
    {
        const char* wait;
        // How the box stops being the active panel, after two updates.
        const char* then;
        std::vector<i32> statuses;
    };
    for (const Case& c : std::vector<Case>{
             {"1", "closed", {kBehaviourRunning, kBehaviourRunning, kBehaviourSuccess}},
             {"1", "covered", {kBehaviourRunning, kBehaviourRunning, kBehaviourSuccess}},
             {"0", "closed", {kBehaviourSuccess}},
         })
    {
        SCOPED_TRACE(std::string("wait ") + c.wait + ", " + c.then);
        m_panels.Create({DravonGameDelegate::kInfoBoxPanel, "Other"});
        m_state.panels = m_panels.Get();
        auto& task = Make<BTTaskDravonOpenMessageBox>();
        Set(task, "Message", "Story/FirstLetter");
        Set(task, "WaitForCompletion", c.wait);
        Agent& agent = MakeAgent(task);
        std::vector<i32> statuses;
        statuses.push_back(Step(agent));
        if (statuses.back() == kBehaviourRunning)
            statuses.push_back(Step(agent));
        if (c.then == std::string("closed"))
            m_panels.Get()->ClosePanel(true);
        else
            m_panels.Get()->OpenPanel("Other", nullptr);
        if (statuses.back() == kBehaviourRunning)
            statuses.push_back(Step(agent));
        EXPECT_EQ(statuses, c.statuses);

        const DynarraySafe<DravonUIOpenedPanel>& opened = m_panels.GetOpenedPanels();
        ASSERT_GE(opened.Size(), 1);
        EXPECT_EQ(opened[0].panelName, NameString(DravonGameDelegate::kInfoBoxPanel));
        ASSERT_TRUE(opened[0].hasMessageBoxParams);
        EXPECT_EQ(opened[0].messageBoxParams.m_mainText, NameString("Story/FirstLetter"));
        EXPECT_EQ(opened[0].messageBoxParams.m_firstButtonText, NameString("UI/Buttons/Continue"));
    }
}

TEST_F(UITasks, AnInfoBoxWithoutItsPanelOrScreenFailsAndOpensNothing)
{
    m_panels.Create({"Other"});
    m_state.panels = m_panels.Get();
    m_panels.Get()->OpenPanel("Other", nullptr);
    m_panels.ClearOpenedPanels();
    auto& task = Make<BTTaskDravonOpenMessageBox>();
    Set(task, "Message", "Story/FirstLetter");
    Agent& agent = MakeAgent(task);
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_EQ(m_panels.GetOpenedPanels().Size(), 0);
    EXPECT_EQ(m_panels.Get()->GetActivePanelName(), NameString("Other")) << "the screen is left as it was";

    m_state.panels = nullptr;
    EXPECT_EQ(Step(agent), kBehaviourFailure);
}

TEST_F(UITasks, AFloatingMessageFollowsTheAgentWithItsBoundTextAndTime)
{
    auto& task = Make<BTTaskDravonEntityDisplayMessage>();
    Set(task, "Message", "UI/Stored");
    Bind(task, "Message", "Line");
    Bind(task, "Duration", "Seconds");
    Agent& agent = MakeAgent(task);
    SpeakerTable table;
    table.Set("Line", "UI/GameUI/Paused");
    table.Set("Seconds", "0.5");
    agent.instance->SetSpeakerTable(&table);

    ASSERT_EQ(Step(agent), kBehaviourSuccess) << m_log.All();
    ASSERT_EQ(m_screen->GetStandaloneMessageCount(), 1);
    UIElement* message = m_screen->GetLastChild();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetName(), NameString("StandaloneMessage"));
    EXPECT_TRUE(message->IsVisibleFlag());
    auto* text = dynamic_cast<UITextBase*>(message->FindElementByName("MessageText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextKey(), NameString("UI/GameUI/Paused")) << "the bound key, localised";
    bool follows = false;
    for (const EntityTrackingRecord& record : m_screen->GetTrackingRecords())
        follows = follows || (record.element.Get() == message && record.entity.Get() == agent.entity.get());
    EXPECT_TRUE(follows);

    // The bound half second of gameplay, then the screen takes it away.
    GetGame().GetGameplayTimer().Tick(0.4f);
    m_screen->Tick(0.0f);
    EXPECT_EQ(m_screen->GetStandaloneMessageCount(), 1);
    GetGame().GetGameplayTimer().Tick(0.1f);
    m_screen->Tick(0.0f);
    EXPECT_EQ(m_screen->GetStandaloneMessageCount(), 0);
    agent.instance->SetSpeakerTable(nullptr);
}

TEST_F(UITasks, AFloatingMessageFailsWithoutAScreenThatCanShowIt)
{
    auto& task = Make<BTTaskDravonEntityDisplayMessage>();
    Set(task, "Message", "UI/GameUI/Paused");
    Agent& agent = MakeAgent(task);
    // A screen whose recipe cannot be built has no message recipe.
    DravonUIScreenInGame* bare = new DravonUIScreenInGame("UI/NoSuchHUD");
    const SafePointer<DravonUIScreenInGame> bareWatch(bare);
    m_state.screen = bare;
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_EQ(bare->GetStandaloneMessageCount(), 0);
    m_state.screen = nullptr;
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    if (DravonUIScreenInGame* screen = bareWatch.Get())
        screen->Release();
}

TEST_F(UITasks, ASequenceStartsOnlyWhenTheDayFlowAllowsItAndIsWaitedFor)
{
    Sequence* cutscene = AddSequence("Cutscene");
    auto& task = Make<BTTaskDravonStartSeque_nceAction>();
    Set(task, "SequenceName", "Cutscene");
    Agent& agent = MakeAgent(task);

    // Phase 1 of the day: refused, nothing started.
    ASSERT_EQ(EnterDay(false).GetPhase(), 1);
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_EQ(SequenceSystem::GetInstance().GetRunningCount(), 0);
    EXPECT_FALSE(m_log.Contains("Sequence Cutscene started."));

    // Daytime: started on the gameplay clock and waited for.
    ASSERT_EQ(EnterDay(true).GetPhase(), 2) << m_log.All();
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(task.GetStartedSequence(), cutscene);
    EXPECT_TRUE(cutscene->IsRunning());
    EXPECT_TRUE(cutscene->UsesGameplayClock());
    EXPECT_TRUE(m_log.Contains("Sequence Cutscene started."));
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    cutscene->Stop(SequenceSystem::GetInstance());
    EXPECT_EQ(Step(agent), kBehaviourSuccess);

    // Without the wait it succeeds at once and the sequence plays on.
    Set(task, "WaitForCompletion", "0");
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_TRUE(cutscene->IsRunning());
    // One already playing is refused by the sequence system.
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_TRUE(m_log.Contains("Sequence Cutscene already started!")) << m_log.All();
}

TEST_F(UITasks, ASequenceThatCannotStartOrIsGoneFailsTheTask)
{
    AddSequence("Cutscene");
    auto& task = Make<BTTaskDravonStartSeque_nceAction>();
    Agent& agent = MakeAgent(task);
    ASSERT_EQ(EnterDay(true).GetPhase(), 2) << m_log.All();

    for (const char* name : {"NoSuchCutscene", ""})
    {
        SCOPED_TRACE(name);
        Set(task, "SequenceName", name);
        EXPECT_EQ(Step(agent), kBehaviourFailure);
        EXPECT_EQ(task.GetStartedSequence(), nullptr);
    }
    EXPECT_TRUE(m_log.Contains("Sequence NoSuchCutscene cannot be found!")) << m_log.All();

    // The sequences go (a new scene) while the task waits: it fails, never
    // reading the deleted sequence.
    Set(task, "SequenceName", "Cutscene");
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    SequenceSystem::GetInstance().Clear();
    EXPECT_EQ(task.GetStartedSequence(), nullptr);
    EXPECT_EQ(Step(agent), kBehaviourFailure);

    // Outside the "Game" state there is no day flow to allow it.
    AddSequence("Cutscene");
    m_current.reset();
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_EQ(SequenceSystem::GetInstance().GetRunningCount(), 0);
}
} // namespace uitaskstest
