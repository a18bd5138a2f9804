// A conversation's light cutscene: what its start takes over, in order;
// what its completion hands out and gives back, in order; what an
// interruption gives back; the characters held still while it lasts. Over
// the conversation services' spy, with the game's diary, tags, animation
// tags, inventories and behaviour trees.
#include "../flow/DelegateTestSupport.h"
#include "../flow/FlowTestSupport.h"
#include "NPCSpeechPresentationFixture.h"
#include "ai/TestActions.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "app/game/Game.h"
#include "core/math/Matrix.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "rendercore/RenderTaskStream.h"
#include "reflection/xml/XMLObjectText.h"
#include "scene/EntityManager.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace npcspeechpresentationtest
{
using npcspeechtest::NPCSpeechPresentationFixture;
using Calls = std::vector<std::string>;

const NameString kSneak("Sneak");

// Answers the personal-information question with a name.
class PersonalName : public DravonComponent
{
public:
    explicit PersonalName(const char* name) : m_name(name) { SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }

private:
    NameString m_name;
};
const NameString kForceSelection("ForceSelection");

class NPCSpeechPresentation : public NPCSpeechPresentationFixture
{
protected:
    // The state before the start that the first tests expect: the gamepad
    // as input, the user selected and sneaking, zoom 0.5, nothing blocked,
    // paused or hidden.
    void PrepareSneakingSelectedUser()
    {
        m_spy.m_inputMode = 0;
        m_spy.m_selectedDweller = m_user.get();
        m_user->AddBody().AddAnimationTag(kSneak);
    }
    i32 PiecesOf(DravonItemEntity& character, const char* item)
    {
        DravonInventoryContainer& inventory = character.GetInventoryContainer();
        const i32 index = inventory.FindOrAddElement(NameString(item), false);
        return index >= 0 ? inventory.GetElements()[index].GetCount() : 0;
    }
};

// The take-over as the game sees it.
const Calls kStartCalls = {
    "user AddTag ForceSelection",
    "SetCutsceneInputFlag 1",
    "SetCameraZoom 1.1",
    "SetSceneTransitionBlocked 1",
    "SetGameClockPaused 1",
    "SetCutsceneFlag 1",
    "HideHud",
    // The midpoint of (2, 0, 0) and (6, 0, 4), raised 1.5.
    "MoveCamera 4 0 3.5 over 2",
    "SetCameraDialogueLock 1",
    "user:102",
    "owner:102",
    "user:5",
};

TEST_F(NPCSpeechPresentation, TheStartTakesTheCutsceneOverInOrder)
{
    PrepareSneakingSelectedUser();
    DravonNPCSpeechComponent& speech = Attach();
    TakeCalls();

    Start();
    EXPECT_EQ(TakeCalls(), kStartCalls);
    EXPECT_EQ(speech.GetUser(), m_user.get());
    EXPECT_TRUE(m_user->HasTagName(kForceSelection));
    EXPECT_FALSE(m_user->HasAnimationTag(kSneak));
    ASSERT_EQ(speech.GetRemovedAnimationTags().Size(), 1);
    EXPECT_EQ(speech.GetRemovedAnimationTags()[0], kSneak);
    EXPECT_TRUE(m_spy.m_cutsceneFlag && m_spy.m_cutsceneInputFlag && m_spy.m_cameraDialogueLock);
    EXPECT_TRUE(m_spy.m_gameClockPaused && m_spy.m_sceneTransitionBlocked && !m_spy.m_hudShown);
    EXPECT_EQ(m_log.Count("[ERROR]") + m_log.Count("[WARNING]"), 0) << m_log.All();
}

TEST_F(NPCSpeechPresentation, TheCompletionRewardsThenGivesEverythingBackInOrder)
{
    flowtest::ScopedItemDefinitions items({"Tinned Pears", "Rope"});
    PrepareSneakingSelectedUser();
    m_config->m_eventGroupAfterDialogue = NameString("Visitor_Tales");
    m_config->m_eventAfterDialogue = NameString("HeardTheTale");
    m_config->m_userAddTagAfterDialogue.Add(NameString("HeardTale"));
    m_config->m_ownerAddTagAfterDialogue.Add(NameString("ToldTale"));
    DravonItemEntityEquipmentEntry pears;
    pears.m_name = NameString("Tinned Pears");
    pears.m_count = 2;
    m_config->m_userAddItemsAfterDialogue.Add(pears);
    DravonItemEntityEquipmentEntry rope;
    rope.m_name = NameString("Rope");
    m_config->m_ownerAddItemsAfterDialogue.Add(rope);
    Attach();
    Start();
    TakeCalls();
    ClearGameSystemCalls();

    Complete();
    EXPECT_EQ(TakeCalls(), (Calls{
                               "user AddTag HeardTale",
                               "owner AddTag ToldTale",
                               "SetCameraDialogueLock 0",
                               "SetSceneTransitionBlocked 0",
                               "SetGameClockPaused 0",
                               "SetCutsceneInputFlag 0",
                               "user RemoveTag ForceSelection",
                               "RefocusCamera",
                               "SetCameraZoom 0.5",
                               "SetCutsceneFlag 0",
                               "ShowHud",
                               "user:5",
                           }));
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(NameString("Visitor_Tales"), NameString("HeardTheTale")), 0);
    EXPECT_EQ(PiecesOf(*m_user, "Tinned Pears"), 2);
    EXPECT_EQ(PiecesOf(*m_owner, "Rope"), 1);
    EXPECT_TRUE(m_user->HasAnimationTag(kSneak));
    EXPECT_FALSE(m_user->HasTagName(kForceSelection));
    EXPECT_FALSE(m_spy.m_cutsceneFlag || m_spy.m_cutsceneInputFlag || m_spy.m_cameraDialogueLock);
    EXPECT_FALSE(m_spy.m_gameClockPaused || m_spy.m_sceneTransitionBlocked);
    EXPECT_TRUE(m_spy.m_hudShown);
    EXPECT_EQ(m_log.Count("[ERROR]") + m_log.Count("[WARNING]"), 0) << m_log.All();
}

TEST_F(NPCSpeechPresentation, AnInterruptionGivesBackWithoutRewardsOrRefocus)
{
    flowtest::ScopedItemDefinitions items({"Rope"});
    PrepareSneakingSelectedUser();
    m_config->m_eventGroupAfterDialogue = NameString("Visitor_Tales");
    m_config->m_userAddTagAfterDialogue.Add(NameString("HeardTale"));
    m_config->m_ownerAddTagAfterDialogue.Add(NameString("ToldTale"));
    DravonItemEntityEquipmentEntry rope;
    rope.m_name = NameString("Rope");
    m_config->m_userAddItemsAfterDialogue.Add(rope);
    m_config->m_ownerAddItemsAfterDialogue.Add(rope);
    Attach();
    Start();
    TakeCalls();
    ClearGameSystemCalls();

    Interrupt();
    EXPECT_EQ(TakeCalls(), (Calls{
                               "SetCutsceneInputFlag 0",
                               "user RemoveTag ForceSelection",
                               "SetCameraDialogueLock 0",
                               "SetSceneTransitionBlocked 0",
                               "SetGameClockPaused 0",
                               "SetCameraZoom 0.5",
                               "SetCutsceneFlag 0",
                               "ShowHud",
                               "user:5",
                           }));
    EXPECT_TRUE(GetGameSystemCalls().IsEmpty()) << "no story event";
    EXPECT_EQ(PiecesOf(*m_user, "Rope"), 0);
    EXPECT_EQ(PiecesOf(*m_owner, "Rope"), 0);
    EXPECT_TRUE(m_user->HasAnimationTag(kSneak));
}

TEST_F(NPCSpeechPresentation, WhatWasFoundBeforeTheStartIsWhatStaysAfterTheEnd)
{
    struct Case
    {
        const char* label;
        u32 inputMode;
        bool handsAway;
        bool interrupted;
        Calls start;
        Calls end;
    };
    // The game had transitions blocked, its clock paused and the HUD hidden
    // already: the conversation blocks, pauses and hides again, and leaves
    // all three so. Nobody is selected or sneaking.
    const Case cases[] = {
        {"mouse input",
         1,
         false,
         false,
         {"SetCameraZoom 1.1", "SetSceneTransitionBlocked 1", "SetGameClockPaused 1", "SetCutsceneFlag 1",
          "HideHud", "MoveCamera 4 0 3.5 over 2", "SetCameraDialogueLock 1", "user:102", "owner:102"},
         {"SetCameraDialogueLock 0", "user RemoveTag ForceSelection", "RefocusCamera", "SetCameraZoom 0.5",
          "SetCutsceneFlag 0"}},
        {"hands away from the camera",
         0,
         true,
         false,
         {"SetCutsceneInputFlag 1", "SetSceneTransitionBlocked 1", "SetGameClockPaused 1", "SetCutsceneFlag 1",
          "HideHud", "user:102", "owner:102"},
         {"SetCutsceneInputFlag 0", "user RemoveTag ForceSelection", "SetCutsceneFlag 0"}},
        {"hands away, interrupted",
         1,
         true,
         true,
         {"SetSceneTransitionBlocked 1", "SetGameClockPaused 1", "SetCutsceneFlag 1", "HideHud", "user:102",
          "owner:102"},
         {"user RemoveTag ForceSelection", "SetCutsceneFlag 0"}},
    };
    i32 componentId = kComponentId;
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.label);
        // A conversation of its own for each case.
        ++componentId;
        m_spy.m_inputMode = testCase.inputMode;
        m_spy.m_sceneTransitionBlocked = true;
        m_spy.m_gameClockPaused = true;
        m_spy.m_hudShown = false;
        DravonNPCSpeechComponentConfig& config = NewConfig(componentId);
        config.m_handsAwayFromCamera = testCase.handsAway;
        Attach(config);
        TakeCalls();
        Start(componentId);
        EXPECT_EQ(TakeCalls(), testCase.start);
        if (testCase.interrupted)
            Interrupt(componentId);
        else
            Complete(componentId);
        EXPECT_EQ(TakeCalls(), testCase.end);
        EXPECT_TRUE(m_spy.m_sceneTransitionBlocked && m_spy.m_gameClockPaused && !m_spy.m_hudShown);
    }
}

// Mended: the cutscene is given back once, to the state the first start
// found.
TEST_F(NPCSpeechPresentation, ASecondStartKeepsTheFirstFoundStateAndAGiveBackWithoutStartDoesNothing)
{
    PrepareSneakingSelectedUser();
    DravonNPCSpeechComponent& speech = Attach();
    TakeCalls();
    Interrupt();
    Complete();
    EXPECT_EQ(TakeCalls(), Calls{}) << "nothing was taken: nothing given back, no zoom to an unsaved value";
    EXPECT_FALSE(speech.IsPresentationActive());

    Start();
    m_spy.m_cameraZoom = 1.1f;
    Start();
    EXPECT_TRUE(speech.IsPresentationActive());
    ASSERT_EQ(speech.GetRemovedAnimationTags().Size(), 1) << "the second start keeps the first one's Sneak";
    TakeCalls();
    // Unblocked, running, shown and zoomed as before the first start (the
    // second found them blocked, paused, hidden and zoomed by the first).
    Complete();
    EXPECT_EQ(TakeCalls(), (Calls{
                               "SetCameraDialogueLock 0",
                               "SetSceneTransitionBlocked 0",
                               "SetGameClockPaused 0",
                               "SetCutsceneInputFlag 0",
                               "user RemoveTag ForceSelection",
                               "RefocusCamera",
                               "SetCameraZoom 0.5",
                               "SetCutsceneFlag 0",
                               "ShowHud",
                               "user:5",
                           }));
    EXPECT_TRUE(m_user->HasAnimationTag(kSneak));
    Complete();
    EXPECT_EQ(TakeCalls(), Calls{}) << "a second completion gives nothing back again";
}

TEST_F(NPCSpeechPresentation, TheStoryEventNeedsItsGroupAndIsAboutTheFirstDwellerWithoutAUser)
{
    struct Case
    {
        const char* label;
        const char* group;
        const char* event;
        bool withUser;
        bool logged;
        int errors;
    };
    const Case cases[] = {
        {"group and event", "Visitor_Tales", "HeardTheTale", true, true, 0},
        {"no user: the first dweller's", "Visitor_Tales", "HeardTheTale", false, true, 0},
        {"no group", "", "HeardTheTale", true, false, 1},
        {"no event", "Visitor_Tales", "", true, false, 0},
    };
    npcspeechtest::TalkingCharacter firstDweller(m_spy.m_calls, "first");
    firstDweller.AddComponent(new PersonalName("Mirela"));
    m_user->AddComponent(new PersonalName("Tobiah"));
    m_spy.m_firstDweller = &firstDweller;
    i32 componentId = kComponentId;
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.label);
        ++componentId;
        GetDravonDiary().Clear();
        m_log.Clear();
        DravonNPCSpeechComponentConfig& config = NewConfig(componentId);
        config.m_eventGroupAfterDialogue = NameString(testCase.group);
        config.m_eventAfterDialogue = NameString(testCase.event);
        config.m_userAddTagAfterDialogue.Add(NameString("HeardTale"));
        Attach(config);
        Send(DRAVON_EVENT_SETACTIONENTITY, nullptr, testCase.withUser ? m_user.get() : nullptr, componentId);
        TakeCalls();
        Complete(componentId);
        const i32 days = GetDravonDiary().GetDaysFromEvent(config.m_eventGroupAfterDialogue,
                                                            config.m_eventAfterDialogue);
        EXPECT_EQ(days, testCase.logged ? 0 : -1);
        if (testCase.logged)
        {
            ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 1);
            EXPECT_TRUE(GetDravonDiary().GetEntries()[0]->IsAboutCharacter(
                NameString(testCase.withUser ? "Tobiah" : "Mirela")));
        }
        EXPECT_EQ(m_log.Count("[ERROR] NULL GROUP FOR EVENT HeardTheTale"), testCase.errors);
        const Calls calls = TakeCalls();
        const bool userTagged = !calls.empty() && calls[0] == "user AddTag HeardTale";
        EXPECT_EQ(userTagged, testCase.withUser) << "the user's tags only with a user";
    }
}

TEST_F(NPCSpeechPresentation, ItemsComeByNameOrByClassAndACountBelowOneGivesNothing)
{
    flowtest::ScopedItemDefinitions items({});
    DravonItemElementConfig candle;
    candle.m_name = NameString("Candle");
    candle.m_class = NameString("Light");
    GetDravonItemConfig().GetEntries().Add(candle);
    flowtest::ScopedItemDefinitions::Add("Matches");
    auto entry = [](const char* name, const char* itemClass, i32 count)
    {
        DravonItemEntityEquipmentEntry made;
        made.m_name = NameString(name);
        made.m_class = NameString(itemClass);
        made.m_count = count;
        return made;
    };
    m_config->m_userAddItemsAfterDialogue.Add(entry("", "Light", 3));
    m_config->m_userAddItemsAfterDialogue.Add(entry("Matches", "", 0));
    m_config->m_userAddItemsAfterDialogue.Add(entry("", "NoSuchClass", 1));
    Attach();
    Start();
    Complete();
    EXPECT_EQ(PiecesOf(*m_user, "Candle"), 3);
    EXPECT_EQ(m_user->GetInventoryContainer().FindOrAddElement(NameString("Matches"), false), -1)
        << "no empty stack either";
    EXPECT_EQ(m_user->GetInventoryContainer().GetElements().Size(), 1);
}

// ---- The listed characters ----

// Guards that run one endless tree each, in the program's entity manager.
class NPCSpeechListedCharacters : public NPCSpeechPresentation
{
protected:
    void SetUp() override
    {
        NPCSpeechPresentation::SetUp();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        TestActionLog::Get().Clear();
        const char* trees =
            "<BehaviourTreeTemplate><Properties ClassName=\"BehaviourTreeTemplate\"><Prop Name=\"Trees\">"
            "<Entry><Properties ClassName=\"BehaviourTree\"><Prop Name=\"Tree Name\" Value=\"Watch\"/>"
            "<Prop Name=\"Root\" Class=\"BTTaskTestAction\"><Properties ClassName=\"BTTaskTestAction\">"
            "<Prop Name=\"Statuses\" Value=\"2\"/></Properties><Properties ClassName=\"BehaviourNode\">"
            "<Prop Name=\"Name\" Value=\"Watch\"/></Properties></Prop></Properties></Entry>"
            "</Prop></Properties></BehaviourTreeTemplate>";
        ASSERT_TRUE(XMLDeserializeFromText(m_trees, trees, "fixture")) << m_log.All();
    }
    void TearDown() override
    {
        GetEntityManager().Close();
        TestActionLog::Get().Clear();
        NPCSpeechPresentation::TearDown();
    }
    // A guard the scene finds by `name`; its one tree entity.
    BehaviourTreeEntity* AddGuard(const char* name)
    {
        auto* guard = new DravonGameEntity();
        guard->SetParent(GetEntityManager().GetRootEntity());
        Entity* treeChild = GetEntityManager()._CreateEntity(
            &m_trees, guard, Matrix::ONE, ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_DONOTCREATERENDERINGCONTEXT,
            SafePointer<Player>());
        EXPECT_NE(treeChild, nullptr);
        treeChild->SetName("~BTree");
        EXPECT_TRUE(guard->AddTreeFromBehaviourTreeChild(NameString("Watch")));
        m_spy.m_characters[name] = guard;
        return guard->GetBehaviourTreeEntities().Size() == 1 ? guard->GetBehaviourTreeEntities()[0].Get() : nullptr;
    }

    BehaviourTreeTemplate m_trees;
};

TEST_F(NPCSpeechListedCharacters, HoldStillWhileTheConversationLastsAndAMissingOneIsNamedBounded)
{
    BehaviourTreeEntity* north = AddGuard("Guard North");
    BehaviourTreeEntity* south = AddGuard("Guard South");
    ASSERT_TRUE(north != nullptr && south != nullptr);
    const std::string longName(300, 'q');
    m_config->m_npcToDisable.Add(NameString("Guard North"));
    m_config->m_npcToDisable.Add(NameString(longName.c_str()));
    m_config->m_npcToDisable.Add(NameString("Guard South"));
    Attach();

    for (const bool interrupted : {false, true})
    {
        SCOPED_TRACE(interrupted ? "interrupted" : "completed");
        m_log.Clear();
        Start();
        EXPECT_TRUE(north->IsPaused());
        EXPECT_TRUE(south->IsPaused()) << "a missing name between them is skipped";
        ASSERT_EQ(m_log.Lines().size(), 1u) << m_log.All();
        const std::string warning = "[WARNING][DravonNPCSpeechComponent] Cant find npc with "
                                    "name(personality component) " +
                                    std::string(200, 'q');
        EXPECT_EQ(m_log.Lines()[0].text, warning) << "the name cut to 200 characters";
        if (interrupted)
            Interrupt();
        else
            Complete();
        EXPECT_FALSE(north->IsPaused());
        EXPECT_FALSE(south->IsPaused());
        EXPECT_EQ(m_log.Count("Cant find npc"), 2) << "the resume warns again";
    }
}
// ---- Through the game ----

// The in-game state of the program's delegate as a conversation meets it:
// the sample's in-game screen (its HUD), a real day flow in its day state,
// the game camera on a real camera controller, the campaign's clock, a
// running scene and the gamepad as the input.
class NPCSpeechInGameState : public DravonGameStateBase
{
public:
    NPCSpeechInGameState() : DravonGameStateBase("NPCSpeechGame") {}
    void OnEnter() override {}
    void OnExit() override {}
    bool IsGameState() const override { return true; }
    DravonGameFlowController* GetFlowController() const override { return controller; }
    DravonUIScreenInGame* GetInGameScreen() const override { return screen.Get(); }

    DravonGameFlowController* controller = nullptr;
    SafePointer<DravonUIScreenInGame> screen;
};

class NPCSpeechInTheGame : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        Game& game = GetGame();
        m_clientWidth = game.GetClientWidth();
        m_clientHeight = game.GetClientHeight();
        game.SetClientSize(1280, 720);
        game.CreateCameraController(1280, 720, nullptr);
        GetDravonGameCamera().Setup();
        GetDravonGlobalState().SetGameClockPaused(false);
        m_state.screen = new DravonUIScreenInGame();
        m_controller = std::make_unique<DravonGameFlowController>(GetDravonGameDelegate());
        m_state.controller = m_controller.get();
        m_current = std::make_unique<delegatetest::ScopedCurrentState>(&m_state);
        DravonScene::StartNew();
        m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
        m_input.inputMode = 0;
        GetDravonGameDelegate().SetInput(&m_input);
        GetDravonGameDelegate().SetCutsceneModeFlag(false);
    }
    void TearDown() override
    {
        m_owner.RemoveAllComponents();
        GetDravonGameDelegate().SetInput(nullptr);
        GetDravonGameDelegate().SetCutsceneModeFlag(false);
        m_current.reset();
        m_controller.reset();
        DravonScene::DestroyRunning();
        if (DravonUIScreenInGame* screen = m_state.screen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        Game& game = GetGame();
        game.DestroyCameraController();
        game.SetClientSize(m_clientWidth, m_clientHeight);
        game.SetGamepadInputBlocked(false);
        DravonGameCamera& camera = GetDravonGameCamera();
        camera.SetBlocked(false);
        camera.ResetZoom();
        camera.Setup();
        GetDravonGlobalState().SetGameClockPaused(false);
        BuiltDataFixture::TearDown();
    }

    NPCSpeechInGameState m_state;
    std::unique_ptr<DravonGameFlowController> m_controller;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_current;
    delegatetest::ScriptedInput m_input;
    u32 m_clientWidth = 0;
    u32 m_clientHeight = 0;
    DravonNPCSpeechComponentConfig m_config;
    DravonItemEntity m_owner;
    DravonItemEntity m_user;
};

TEST_F(NPCSpeechInTheGame, AConversationHoldsTheHudClockTransitionsCameraAndPadAndGivesThemBack)
{
    m_config.m_componentId = 3;
    m_config.m_eventGroupAfterDialogue = NameString("Visitor_Tales");
    m_config.m_eventAfterDialogue = NameString("HeardTheTale");
    m_owner.AddTag(NameString(DravonNPCSpeechComponent::kSpeechActionTag));
    m_owner.AddComponent(m_config.CreateComponent(0));
    DravonUIScreenInGame& screen = *m_state.screen.Get();
    DravonGameCamera& camera = GetDravonGameCamera();
    camera.SetZoom(0.5f, true);
    ASSERT_TRUE(screen.IsHudVisible());
    ASSERT_FALSE(m_controller->IsSceneTransitionBlocked());
    auto send = [&](i32 eventId)
    {
        DravonActionEventData data;
        data.User = &m_user;
        data.ComponentId = 3;
        m_owner.SendGameEvent(eventId, &data, true);
    };

    send(DRAVON_EVENT_SETACTIONENTITY);
    EXPECT_FALSE(screen.IsHudVisible());
    EXPECT_TRUE(GetDravonGlobalState().IsGameClockPaused());
    EXPECT_TRUE(m_controller->IsSceneTransitionBlocked());
    EXPECT_TRUE(GetDravonGameDelegate().IsInCutsceneMode());
    EXPECT_TRUE(GetGame().IsGamepadInputBlocked());
    EXPECT_TRUE(camera.IsBlocked());
    EXPECT_TRUE(camera.IsMoving());
    EXPECT_EQ(camera.GetZoom(), DravonNPCSpeechComponent::kDialogueZoom);
    // The lines take longer than the camera's move: it has arrived (a
    // moving camera takes no zoom).
    camera.MoveTo(Vector(0.0f, 0.0f, 1.5f, 1.0f), 0.0f, 0);

    send(DRAVON_EVENT_ITEMACTION_COMPLETE);
    EXPECT_TRUE(screen.IsHudVisible());
    EXPECT_FALSE(GetDravonGlobalState().IsGameClockPaused());
    EXPECT_FALSE(m_controller->IsSceneTransitionBlocked());
    EXPECT_FALSE(GetDravonGameDelegate().IsInCutsceneMode());
    EXPECT_FALSE(GetGame().IsGamepadInputBlocked());
    EXPECT_FALSE(camera.IsBlocked());
    EXPECT_EQ(camera.GetZoom(), 0.5f);
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(m_config.m_eventGroupAfterDialogue, m_config.m_eventAfterDialogue),
              0);
    GetDravonDiary().Clear();
}
} // namespace npcspeechpresentationtest
