#pragma once
// A whole run, headless, over the project's built sample data: the game's
// own delegate with its "Game", "Menu" and "Ending" states, the Game state's
// day-flow controller and its states, a logged-in profile in a temporary
// home and the achievement list on a store that records its unlocks. The
// war lasts two days unless a derived fixture sets m_runWarDays (0: the
// sample timeline's own length) before SetUp. Tests derive from WholeRun and
// drive its frames.
#include "sequences/SequenceSystem.h"
#include "DelegateTestSupport.h"
#include "RecordingStore.h"
#include "app/game/Game.h"
#include "core/random/RandomMWC.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/content/GameSetupTestSupport.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonFlowStateAskForScavenge.h"
#include "game/flow/DravonFlowStateDay.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateEnding.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/story/DravonDiary.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "online/GamerProfile.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/loading/BinarySceneFormat.h"
#include "sequences/SequenceSystem.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIRadioContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace wholeruntest
{
using achievementtest::RecordingStore;

constexpr const char* kWholeRunProfile = "WholeRun";
constexpr const char* kWholeRunTimeline = "SampleTimeline";
// A binary fraction: the flow's timers add up exactly.
constexpr float kWholeRunStep = 0.125f;

class WholeRun : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        ReadRandomMWCSeed(m_mwcZ, m_mwcW);
        m_savedDayDuration = GetDravonMainParams().m_dayDurationInSeconds;
        GetDravonMainParams().m_dayDurationInSeconds = 60.0f;
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        // No sequence of an earlier test plays on, and none of its
        // semaphores holds: the run's scene start reads the Shelter's own.
        SequenceSystem::GetInstance().Clear();

        BuildAndMount(testsupport::DataSourceDir());
        // The sample's run set-up, as the program reads it from the built
        // "common" container.
        gamesetuptest::ResetGameSetupWorld();
        LogCapture loading;
        for (DravonConfigBase* config : std::initializer_list<DravonConfigBase*>{
                 &GetDravonScenariosConfig(), &GetDravonScavengeLocationsConfig(), &GetDravonRadioConfig(),
                 &GetDravonWinterConfig(), &GetDravonItemConfig()})
            ASSERT_TRUE(config->Load()) << config->GetFileName() << "\n" << loading.All();
        DravonTimelineDef* timeline = FindTimeline(kWholeRunTimeline);
        ASSERT_NE(timeline, nullptr);
        m_savedWarDays = timeline->m_warDurationInDays;
        if (m_runWarDays == 0)
            m_runWarDays = m_savedWarDays;
        timeline->m_warDurationInDays = m_runWarDays;

        // The profile's files go to a project folder of the test's home.
        const std::string project = m_home.Path() + "/project";
        std::filesystem::create_directories(project);
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", project.c_str()));
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        DravonGameDelegate& delegate = Delegate();
        ASSERT_TRUE(delegate.AddProfile(kWholeRunProfile));
        // Bit 0: nothing read; a new player.
        ASSERT_TRUE(delegate.LogIn(kWholeRunProfile, 1));
        ASSERT_NE(GetLoggedInDravonProfile(), nullptr);
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();

        ASSERT_TRUE(delegate.GetGameStates().IsEmpty()) << "the game's delegate holds no states in the tests";
        // Another test's parked state, if any, comes back at the end.
        m_previousState = delegate.GetCurrentState();
        delegate.SetInput(&m_input);
        delegate.SetClock(&delegatetest::TestNow);
        delegate.CreateGameStates();
        GetGame().GetUIScreenStack().Clear(false);
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        DravonGameDelegate& delegate = Delegate();
        if (DravonGameStateBase* current = delegate.GetCurrentState())
        {
            current->OnStop();
            current->OnExit();
        }
        delegate.DeleteGameStates();
        if (m_previousState != nullptr)
            delegate.SetCurrentState(m_previousState);
        DravonScene::DestroyRunning();
        // The Shelter's script started its intro sequence, which the
        // program-wide sequence system would go on playing into the next
        // test and block the game's input there.
        SequenceSystem::GetInstance().Clear();
        GetGame().GetUIScreenStack().Clear(false);
        delegate.SetInput(nullptr);
        delegate.SetClock(nullptr);
        RenderTaskStream::FlushTasks(true);

        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        delegate.CloseProfileList();
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);

        if (DravonTimelineDef* timeline = FindTimeline(kWholeRunTimeline))
            timeline->m_warDurationInDays = m_savedWarDays;
        gamesetuptest::ResetGameSetupWorld();
        GetDravonWinterConfig().Reset();
        GetDravonItemConfig().Reset();
        // The run's first morning began its working trigger timeline.
        GetDravonTriggerConfig().Reset();
        GetDravonWorkingTriggerTimeline().Clear();
        GetDravonGlobalState().Clear();
        // The run took the sample's raid rules and sent its scavengers out.
        GetDravonShelterAttackSystem().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonDiary().Clear();
        GetDravonCurrentDateTime() = DravonCurrentDateTime();
        GetDravonMainParams().m_dayDurationInSeconds = m_savedDayDuration;
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        SeedRandomMWC(m_mwcZ, m_mwcW);
        ClearGameSystemCalls();
        BuiltDataFixture::TearDown();
    }

    static DravonGameDelegate& Delegate() { return GetDravonGameDelegate(); }
    static DravonTimelineDef* FindTimeline(const char* name)
    {
        for (DravonTimelineDef& timeline : GetDravonScenariosConfig().m_timelines)
        {
            if (timeline.m_name.Equals(name))
                return &timeline;
        }
        return nullptr;
    }
    static DravonGameStateGame* GameState()
    {
        return dynamic_cast<DravonGameStateGame*>(Delegate().FindState("Game"));
    }
    static DravonGameFlowController* Flow()
    {
        DravonGameStateGame* game = GameState();
        return game != nullptr ? game->GetFlowController() : nullptr;
    }
    static DravonFlowStateId FlowId()
    {
        const DravonGameFlowController* flow = Flow();
        return flow != nullptr ? flow->GetCurrentStateId() : DRAVONFLOWSTATE_NONE;
    }
    static bool InGame() { return Delegate().GetCurrentState() == GameState(); }
    static u32 Day() { return GetDravonGlobalState().GetCurrentDay(); }

    // The menu's start of a new run: the run prepared, the home scene
    // loaded, the "Game" state applied during the switch and started with
    // the scene's start.
    void StartNewGame()
    {
        DravonGameStateGame* game = GameState();
        ASSERT_NE(game, nullptr);
        game->PrepareRun(true, nullptr);
        const DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
        ASSERT_STREQ(setup.GetTimelineName().GetText(), kWholeRunTimeline);
        ASSERT_EQ(setup.GetTimeline().m_warDurationInDays, m_runWarDays) << "the new run copies the timeline";

        Manager.NewScene();
        ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll));
        Manager.SetSceneFileName("Shelter");
        // As in a final build, where the menu starts the run: entering the
        // state prepares nothing more.
        const delegatetest::ScopedFinalBuild finalBuild(true);
        Delegate().RequestState("Game");
        Delegate().ApplyPendingStateDuringSceneSwitch();
        ASSERT_TRUE(InGame());
        DravonScene::StartNew(NameString("Shelter"));
        Delegate().StartStateAfterSceneStart();
    }
    // One frame of the program: both clocks on, then the delegate's tick.
    void Frame()
    {
        delegatetest::g_testNow += Time::FromSeconds(kWholeRunStep);
        GetGame().GetGameTimer().Tick(kWholeRunStep);
        GetGame().GetGameplayTimer().Tick(kWholeRunStep);
        Delegate().OnTick();
    }
    // Frames until `reached` holds, at most `limit` seconds of them.
    bool RunUntil(const std::function<bool()>& reached, float limit)
    {
        for (float now = 0.0f; now < limit; now += kWholeRunStep)
        {
            if (reached())
                return true;
            Frame();
        }
        return reached();
    }
    bool RunUntilFlow(DravonFlowStateId id, float limit = 30.0f)
    {
        return RunUntil([id] { return InGame() && FlowId() == id; }, limit);
    }
    // The page the morning's day log opened (the first day's introduction
    // "Intro", a later morning's "EventsLog"), closed by its OK as a click
    // would; then frames until the day log is gone too. False when no such
    // page opened within a second.
    bool CloseMorningPage()
    {
        DravonGameStateGame* game = GameState();
        DravonUIScreenWithPanels* panels = game != nullptr ? game->GetPanelScreen() : nullptr;
        if (panels == nullptr)
            return false;
        const NameString intro("Intro");
        const NameString log("EventsLog");
        const NameString dayLog("DayLog");
        if (!RunUntil(
                [&] { return panels->GetActivePanelName() == intro || panels->GetActivePanelName() == log; },
                1.0f))
            return false;
        const bool first = panels->GetActivePanelName() == intro;
        UIElement* panel = panels->GetPanelByName(first ? "Intro" : "EventsLog");
        UIElement* button =
            panel != nullptr ? panel->FindElementByName(first ? "BUTTON_OK" : "OkButton") : nullptr;
        if (button == nullptr)
            return false;
        panels->SimulateClick(button);
        return RunUntil(
            [&]
            {
                const NameString active = panels->GetActivePanelName();
                return active != intro && active != log && active != dayLog;
            },
            1.0f);
    }
    // The night set-up's "NoScavengeButton", clicked once the dweller the
    // panel proposes as scavenger is sent to sleep (staying home is refused
    // while someone is set to go out).
    static bool ClickNoScavenging()
    {
        DravonGameStateGame* game = GameState();
        DravonUIScreenWithPanels* panels = game != nullptr ? game->GetPanelScreen() : nullptr;
        UIElement* panel = panels != nullptr
                               ? panels->GetPanelByName(DravonFlowStateAskForScavenge::kNightSetUpPanel)
                               : nullptr;
        UIElement* button = panel != nullptr
                                ? panel->FindElementByName(DravonFlowStateAskForScavenge::kNoScavengeButton)
                                : nullptr;
        if (button == nullptr)
            return false;
        Dynarray<UIElement*> radios;
        panel->FindAllElementsByName(NameString("radio"), radios);
        for (UIElement* radio : radios)
        {
            UIElement* scavenge =
                radio->IsUIRadioContainer() ? radio->FindElementByName("ScavengeButton") : nullptr;
            if (scavenge != nullptr && scavenge->IsSelectedFlag())
                static_cast<UIRadioContainer*>(radio)->SelectByName("SleepButton", true);
        }
        button->DispatchStateEvent(UIEVENT_CLICK, 0, 0, 0);
        return true;
    }
    // The flow states entered and the day's phases begun, in order, as
    // their lines name them: "DAY" for an entry, "DAY 3" for a phase.
    static std::vector<std::string> FlowTrace(const LogCapture& log)
    {
        std::vector<std::string> trace;
        const std::string prefix = "[DRAVONFLOWSTATE_";
        const std::string entered = "] OnEnter";
        const std::string dayPhase = "[DRAVONFLOWSTATE_DAY] begin phase ";
        // The profile's save thread may still log while the trace is read.
        for (const LogCapture::Line& line : log.Snapshot())
        {
            const std::string& text = line.text;
            if (text.rfind(dayPhase, 0) == 0)
                trace.push_back("DAY " + text.substr(dayPhase.size()));
            else if (text.rfind(prefix, 0) == 0 && text.size() > prefix.size() + entered.size() &&
                     text.compare(text.size() - entered.size(), entered.size(), entered) == 0)
                trace.push_back(text.substr(prefix.size(), text.size() - prefix.size() - entered.size()));
        }
        return trace;
    }
    bool Unlocked(const char* id) const
    {
        return m_store.CountCalls(std::string("SetAchievement ") + id) > 0;
    }

    BaseThread m_worker{kResourceManagerWorker};
    RecordingStore m_store;
    delegatetest::ScriptedInput m_input;
    DravonGameStateBase* m_previousState = nullptr;
    u32 m_mwcZ = 0;
    u32 m_mwcW = 0;
    float m_savedDayDuration = 0.0f;
    u32 m_savedWarDays = 0;
    u32 m_runWarDays = 2;
};
} // namespace wholeruntest
