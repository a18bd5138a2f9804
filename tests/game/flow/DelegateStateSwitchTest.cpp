#include "DelegateTestSupport.h"
#include "game/flow/DravonGameCamera.h"
#include "game/shelter/DravonScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Choosing, applying and starting the top-level states.
namespace
{
using namespace delegatetest;

class DelegateStateSwitch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_game = new SpyState("Game", kGameSpy, true);
        m_menu = new SpyState("Menu", kMenuSpy);
        m_ending = new SpyState("Ending", kEndingSpy);
        m_delegate.AppendGameState(m_game);
        m_delegate.AppendGameState(m_menu);
        m_delegate.AppendGameState(m_ending);
        ClearGameSystemCalls();
    }
    void TearDown() override { ClearGameSystemCalls(); }

    // Makes `state` current the way a tick does, then forgets the calls.
    void StartIn(DravonGameStateBase* state)
    {
        m_delegate.SetCurrentState(state);
        ClearGameSystemCalls();
    }

    TestDelegate m_delegate;
    SpyState* m_game = nullptr;
    SpyState* m_menu = nullptr;
    SpyState* m_ending = nullptr;
};
} // namespace

TEST_F(DelegateStateSwitch, RequestsPickTheStateByNameOrByBuildAndUnknownNamesCancel)
{
    struct Case
    {
        bool finalBuild;
        const char* current; // null: no current state
        const char* requested;
        const char* pending; // null: none
    };
    const Case cases[] = {
        {false, nullptr, nullptr, "Game"},   {true, nullptr, nullptr, "Menu"},
        {true, "Menu", nullptr, "Game"},     {false, "Menu", nullptr, "Game"},
        {true, nullptr, "Ending", "Ending"}, {false, "Game", "Menu", "Menu"},
        {false, nullptr, "ending", nullptr}, {false, nullptr, "Nowhere", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.finalBuild ? "final " : "development ") + (c.current ? c.current : "-") +
                     " <- " + (c.requested ? c.requested : "null"));
        TestDelegate delegate;
        ScopedFinalBuild build(c.finalBuild);
        for (const char* name : {"Game", "Menu", "Ending"})
            delegate.AppendGameState(new SpyState(name, kMenuSpy));
        for (DravonGameStateBase* state : delegate.GetGameStates())
        {
            if (c.current && state->GetName().Equals(c.current))
                delegate.SetCurrentState(state);
        }
        delegate.RequestState("Ending");
        delegate.RequestState(c.requested);
        if (c.pending == nullptr)
            EXPECT_EQ(delegate.GetPendingState(), nullptr) << "an unknown name cancels the earlier request";
        else
            EXPECT_TRUE(delegate.GetPendingState() &&
                        delegate.GetPendingState()->GetName().Equals(c.pending));
    }
    ClearGameSystemCalls();
}

TEST_F(DelegateStateSwitch, ACancelledRequestAndARequestForTheCurrentStateChangeNothing)
{
    StartIn(m_menu);
    m_delegate.RequestState("Ending");
    m_delegate.RequestState("NoSuchState");
    m_delegate.OnTick();
    EXPECT_EQ(m_delegate.GetCurrentState(), m_menu);

    m_delegate.RequestState("Menu");
    EXPECT_EQ(m_delegate.GetPendingState(), m_menu);
    ClearGameSystemCalls();
    m_delegate.OnTick();
    EXPECT_EQ(m_delegate.GetPendingState(), nullptr);
    for (const std::string& call : CallsSince())
    {
        EXPECT_NE(call, "Menu::OnStop");
        EXPECT_NE(call, "Menu::OnExit");
        EXPECT_NE(call, "Menu::OnEnter");
    }
}

TEST_F(DelegateStateSwitch, ATickSwitchStopsLeavesEntersAndStartsBeforeTheTickRuns)
{
    StartIn(m_menu);
    m_delegate.RequestState("Ending");
    // A zoom animation of no length ends on the camera's first update.
    GetDravonGameCamera().StartZoomAnimation(0.5f, kDravonZoomCurveLinear, 0.0f);
    m_delegate.OnTick();
    const std::vector<std::string> expected = {"Menu::OnStop",
                                               "Menu::OnExit",
                                               "Ending::OnEnter",
                                               "Ending::OnStart",
                                               "DravonFocusData::Update",
                                               "Ending::Update",
                                               "Ending::ProcessInput",
                                               "DravonSoundGroupPlayer::Update"};
    EXPECT_EQ(CallsSince(), expected);
    EXPECT_EQ(GetDravonGameCamera().GetZoomCurve(), kDravonZoomCurveNone) << "the tick updated the camera";
    EXPECT_EQ(m_delegate.GetCurrentState(), m_ending);
    EXPECT_EQ(m_delegate.GetPendingState(), nullptr);

    // The tick left the activation pending: the next scene start starts the
    // state once more, then tells it the scene is there.
    EXPECT_TRUE(m_delegate.IsActivationPending());
    ClearGameSystemCalls();
    m_delegate.OnAfterSwitchScene();
    const std::vector<std::string> sceneStart = {"DravonFocusData::ReleaseFocus",
                                                 "DravonScene::Create",
                                                 "DravonScene::InitScene",
                                                 "DravonScene::RecalculateComfortFromInventory",
                                                 "DravonCustomContentManager::ReleaseCustomPortraits",
                                                 "DravonSpeakableCommentsConfig::ResetRuntime",
                                                 "DravonDilemmasConfig::PrepareForScene",
                                                 "DravonScene::UpdateRoomOccupation",
                                                 "Ending::OnStart",
                                                 "Ending::OnAfterSwitchScene"};
    EXPECT_EQ(CallsSince(), sceneStart);
    EXPECT_FALSE(m_delegate.IsActivationPending());

    ClearGameSystemCalls();
    m_delegate.OnAfterSwitchScene();
    EXPECT_EQ(CallsSince("Ending::OnStart"), std::vector<std::string>{}) << "started once per entry";
}

// An in-game state whose day flow enters the new scene the way the campaign
// does (the scene's start-up, then its set-up) when told it is there.
class EnteringGameSpy : public SpyState
{
public:
    EnteringGameSpy() : SpyState("Game", kGameSpy, true) {}
    void OnAfterSwitchScene() override
    {
        SpyState::OnAfterSwitchScene();
        if (DravonScene* scene = GetRunningDravonScene())
        {
            scene->InitScene();
            scene->SetUpScene(false);
        }
    }
};

TEST_F(DelegateStateSwitch, TheInGameStateEntersItsNewSceneAndAnySceneNobodyEnteredStartsOnce)
{
    struct Case
    {
        const char* label;
        bool entering;
        bool gameState;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> startedFirst = {"DravonScene::Create", "DravonScene::InitScene",
                                                   "Menu::OnStart", "Menu::OnAfterSwitchScene"};
    const std::vector<std::string> startedAfter = {"DravonScene::Create", "Game::OnStart",
                                                   "Game::OnAfterSwitchScene", "DravonScene::InitScene"};
    const Case cases[] = {
        // Outside the game the scene is up before the state hears of it.
        {"the menu", false, false, startedFirst},
        // The flow entered nothing (the start-up's scene): started after.
        {"a game state entering nothing", false, true, startedAfter},
        // The flow's own entering is the one start.
        {"a game state entering its scene", true, true, startedAfter},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TestDelegate delegate;
        DravonGameStateBase* state =
            c.entering    ? new EnteringGameSpy()
            : c.gameState ? static_cast<DravonGameStateBase*>(new SpyState("Game", kGameSpy, true))
                          : new SpyState("Menu", kMenuSpy);
        delegate.AppendGameState(state);
        delegate.SetCurrentState(state);
        ClearGameSystemCalls();
        delegate.OnAfterSwitchScene();
        std::vector<std::string> calls;
        for (const std::string& call : CallsSince())
        {
            if (call == "DravonScene::Create" || call == "DravonScene::InitScene" ||
                call.find("::OnStart") != std::string::npos ||
                call.find("::OnAfterSwitchScene") != std::string::npos)
                calls.push_back(call);
        }
        EXPECT_EQ(calls, c.expected);
        ASSERT_NE(GetRunningDravonScene(), nullptr);
        EXPECT_TRUE(GetRunningDravonScene()->IsSetUpFinished());
        DravonScene::DestroyRunning();
    }
    ClearGameSystemCalls();
}

TEST_F(DelegateStateSwitch, TheFirstGameStateOfADevelopmentBuildStartsARun)
{
    TestDelegate delegate;
    delegate.CreateGameStates();
    ASSERT_EQ(delegate.GetGameStates().Size(), 3);
    const char* const names[] = {"Game", "Menu", "Ending"};
    for (i32 i = 0; i < 3; ++i)
        EXPECT_TRUE(delegate.GetGameStates()[i]->GetName().Equals(names[i]));
    EXPECT_TRUE(delegate.GetGameStates()[0]->IsGameState());

    {
        ScopedFinalBuild build(true);
        delegate.SetCurrentState(delegate.GetGameStates()[0]);
        EXPECT_TRUE(CallsSince("DravonGameStateGame::PrepareRun").empty())
            << "a final build starts runs from the menu";
    }
    delegate.DeleteGameStates();
    EXPECT_EQ(delegate.GetCurrentState(), nullptr);
    delegate.CreateGameStates();
    {
        ScopedFinalBuild build(false);
        delegate.SetCurrentState(delegate.GetGameStates()[1]);
        delegate.SetCurrentState(delegate.GetGameStates()[0]);
        EXPECT_TRUE(CallsSince("DravonGameStateGame::PrepareRun").empty()) << "only as the very first state";
    }
    delegate.DeleteGameStates();
    delegate.CreateGameStates();
    {
        ScopedFinalBuild build(false);
        ClearGameSystemCalls();
        delegate.SetCurrentState(delegate.GetGameStates()[0]);
        const std::vector<std::string> calls = CallsSince();
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
                  (std::vector<std::string>{"DravonGameStateGame::PrepareRun",
                                            "DravonGlobalState::StartCampaign", "DravonGlobalState::Reset"}))
            << "the run prepared before the state is entered";
    }
}
