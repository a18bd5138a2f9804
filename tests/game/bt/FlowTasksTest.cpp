/*
 * Runs single behaviour-tree tasks for one update and checks what they leave in the game's shared
 * state. Apart from the check of the registered parameters, a test builds a task in code, sets its
 * parameters by display name, makes it the tree of a new agent and steps that agent once; the step
 * answers 0 for success and 1 for failure. The delegate, campaign state, clock, diary and call log
 * are shared by the whole process, so the fixture resets them before and after each test. Tests
 * that need a day flow call EnterGame before they change the controller's state. Without it the
 * delegate is given no in-game state, which is the "outside the game" case.
 */
#include "game/bt/tasks/FlowTasks.h"
#include "../flow/FlowTestSupport.h"
#include "../ui/RecordingPanelScreen.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/generic/BTTaskPrioritySelector.h"
#include "ai/generic/BTTaskSequence.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "game/bt/GameTaskClasses.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonLocationComponent.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonFlowStateAskForScavenge.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/SkipTimeInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The tasks that steer the run, on the game's real delegate, campaign
// state, calendar, diary and field of vision, with a day-flow controller of
// an in-game state the test makes current: the scene change in the shelter
// (the day ended on the spot, then the night set-up with the tree's choice)
// and at a location, the day, location, intro and winter gates, the clock
// pause that evaluation alone sets, and the scene-look template that does
// not exist.
namespace flowtaskstest
{
// The in-game state with the test's panel screen, so that the night set-up
// can be seen not to open its panel.
class FlowTaskGame : public flowtest::GameStateWithFlow
{
public:
    DravonUIScreenWithPanels* GetPanelScreen() const override { return panels; }
    // Not owned. EnterGame points it at the fixture's screen and LeaveGame sets it back to null
    // before that screen is released, so outside those two calls the state reports no panel
    // screen.
    DravonUIScreenWithPanels* panels = nullptr;
};

// A character's name, and what it hears of a time skip: the record and,
// at that moment, the calendar's progress and the flow state.
class FlowTaskBody : public DravonComponent
{
public:
    explicit FlowTaskBody(const char* name) : m_name(name)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_SKIPTIME);
    }
    // Two events are subscribed to, so whatever is not the name request is taken to be a time skip
    // and its payload is cast to SkipTimeInfo. A third subscription would need its own branch
    // here, or its payload would be read as the wrong type.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
            return;
        }
        // The record is copied, and the clock and flow state are read here rather than after the
        // step, because the same step moves on to the evening. A look afterwards could not tell
        // whether the skip came before or after that change.
        skips.push_back(*static_cast<const SkipTimeInfo*>(payload));
        progressAtSkip = GetDravonCurrentDateTime().m_progress;
        // Both the current state and its controller may be null. In that case stateAtSkip keeps
        // its old value, which is DRAVONFLOWSTATE_NONE for a body that has heard no earlier skip.
        if (const DravonGameFlowController* flow =
                GetDravonGameDelegate().GetCurrentState() != nullptr
                    ? GetDravonGameDelegate().GetCurrentState()->GetFlowController()
                    : nullptr)
            stateAtSkip = flow->GetCurrentStateId();
    }

    std::vector<SkipTimeInfo> skips;
    // Starts at a value that no progress from 0 to 1 can equal, so a body that never heard a skip
    // cannot pass for one that heard it at the start of the day.
    float progressAtSkip = -1.0f;
    DravonFlowStateId stateAtSkip = DRAVONFLOWSTATE_NONE;

private:
    NameString m_name;
};

class FlowTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        LinkGameTaskClasses();
        GetDravonGlobalState().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonDiary().Clear();
        GetDravonCurrentDateTime() = DravonCurrentDateTime();
        // The hours of the day are shared parameters that a test may overwrite, so they are kept
        // here and written back in TearDown. A test that changes another main parameter must save
        // and restore it in the same way.
        m_savedParams.begin = GetDravonMainParams().m_dayBeginHour;
        m_savedParams.end = GetDravonMainParams().m_dayEndHour;
        // Comes last so that calls recorded during the set-up above are not counted as the work of
        // the task under test.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The game is left first, while the characters, the scene and the campaign state still
        // exist, because leaving changes the flow state and that may run code which reads them. It
        // also works for tests that never entered the game, since the controller is then null.
        LeaveGame();
        GetDravonGameDelegate().ClearFlowOverridesForTesting();
        GetDravonFieldOfVision().Enable(false, false);
        GetDravonMainParams().m_dayBeginHour = m_savedParams.begin;
        GetDravonMainParams().m_dayEndHour = m_savedParams.end;
        GetDravonCurrentDateTime() = DravonCurrentDateTime();
        GetDravonDiary().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonGlobalState().Clear();
        ClearGameSystemCalls();
        // The scene was handed plain pointers to these entities, so they are destroyed before the
        // base fixture takes the scene down.
        m_characters.clear();
        SceneTaskFixture::TearDown();
    }

    // The in-game state with its day flow becomes the delegate's current
    // state, with the night set-up's panel on its screen.
    void EnterGame()
    {
        // Both panels are created and the screen is linked before the controller starts, so that a
        // flow state which looks for its panel through the current game state finds a screen
        // there.
        m_panels.Create({DravonFlowStateAskForScavenge::kNightSetUpPanel,
                         DravonFlowStateAskForScavenge::kInventoryPanel});
        m_game.panels = m_panels.Get();
        m_controller = std::make_unique<DravonGameFlowController>();
        m_game.controller = m_controller.get();
        // The state becomes current only once its controller and panels are in place, and Init
        // runs after that, so the controller is initialised inside a complete in-game state.
        m_scope = std::make_unique<delegatetest::ScopedCurrentState>(&m_game);
        m_controller->Init();
    }
    void LeaveGame()
    {
        // The flow goes to no state while the game is still the delegate's current one, so the
        // flow state being left can still reach its controller and screen. A controller that never
        // left DRAVONFLOWSTATE_NONE needs no change.
        if (m_controller != nullptr && m_controller->GetCurrentStateId() != DRAVONFLOWSTATE_NONE)
            m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        m_scope.reset();
        // The plain pointer in m_game is cleared before the controller it points to is destroyed;
        // the panel pointer below is handled in the same order.
        m_game.controller = nullptr;
        m_controller.reset();
        m_game.panels = nullptr;
        m_panels.Release();
    }

    struct Character
    {
        std::unique_ptr<DravonItemEntity> entity;
        // Set by AddCharacter for reading back what the entity heard. It stays null for an entity
        // built by hand, such as the away dweller in the first scene-change test.
        FlowTaskBody* body = nullptr;
    };
    // A character of the scene's game entities and item list; a dweller too
    // with `dweller`. The test owns it: it goes before the scene does.
    Character& AddCharacter(const char* name, bool dweller)
    {
        Character character;
        character.entity = std::make_unique<DravonItemEntity>();
        character.entity->SetEntityKind(DRAVON_TEMPLATE_ITEMENTITY);
        character.entity->SetParent(GetEntityManager().GetRootEntity());
        // The body answers the name request with `name`, which is how a task that is given "Otto"
        // can find this entity. The test keeps the pointer only to read the results and never
        // deletes the body.
        character.body = new FlowTaskBody(name);
        character.entity->AddComponent(character.body);
        m_scene->AddEntity(character.entity.get());
        m_scene->AddItemEntity(character.entity.get());
        if (dweller)
            m_scene->AddDweller(character.entity.get());
        // Moving the Character moves the unique_ptr and not the entity itself, so the pointers
        // already given to the scene stay valid.
        m_characters.push_back(std::move(character));
        return m_characters.back();
    }

    // `node` as the root of a new agent's tree.
    Agent& Run(BehaviourNode* node) { return MakeAgent(Own(node)); }
    // `node` below a variable scope whose `variable` holds `value`, so that
    // a parameter bound to `variable` reads it.
    Agent& RunInScope(BehaviourNode* node, const char* variable, const char* value)
    {
        // The speaker must carry the same variable name that the test passed to Bind, or the
        // parameter does not receive the value. The scope decorator becomes the root and `node`
        // its only child, so the step's answer is still decided by `node`.
        auto* speaker = new BehaviourTreePropertySpeaker();
        speaker->SetListenerName(variable);
        speaker->SetValue(value);
        auto* scope = new BTTaskChangePropertyDecorator();
        EXPECT_TRUE(scope->AddSpeaker(speaker));
        scope->AddChild(node);
        return Run(scope);
    }
    static ScriptedGameAction* Leaf(const char* label, const char* conditions = "")
    {
        // With "0" for its execution the leaf succeeds on its first update, so a gate above it
        // answers 0 when open and 1 when closed. Passing "1" as `conditions` makes the leaf refuse
        // to run; an empty string keeps the condition of its base task.
        return MakeScripted<ScriptedGameAction>(label, "", "0", conditions);
    }
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        // Copies the texts into strings so that later searches compare characters and not pointer
        // values, and so that the list does not change if more calls are recorded.
        for (const char* call : GetGameSystemCalls())
            calls.emplace_back(call);
        return calls;
    }
    static bool Called(const char* call)
    {
        for (const std::string& recorded : Calls())
        {
            if (recorded == call)
                return true;
        }
        return false;
    }

    FlowTaskGame m_game;
    RecordingPanelScreen m_panels;
    std::unique_ptr<DravonGameFlowController> m_controller;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_scope;
    // A deque: characters stay in place while more are added.
    std::deque<Character> m_characters;

private:
    struct
    {
        u32 begin = 0;
        u32 end = 0;
    } m_savedParams;
};

TEST_F(FlowTasks, EveryClassIsRegisteredWithItsParametersFlagsAndDefaults)
{
    // Flag expected on the parameters that may be fed from a tree variable; the gate tests below
    // bind two of them, "Value" and "Tag". "Relation" carries a different flag, and its extra data
    // is the list of names read below.
    constexpr u32 kInput = 0x80000;
    ExpectTaskParameters("BTTaskEndGame", {{"Mode", 0, "1"}});
    ExpectTaskParameters("BTTaskDravonActivateFSE", {{"FSETemplate", 0, ""}, {"BlendTime", 0, nullptr}});
    ExpectTaskParameters("BTTaskDravonChangeScene", {{"LevelName", kInput, ""}, {"DwellerName", kInput, ""}});
    ExpectTaskParameters("BTTaskDravonBlockSceneTransition", {{"Block", kInput, nullptr}});
    ExpectTaskParameters("BTTaskDravonEndScavenge", {});
    ExpectTaskParameters("BTTaskDravonSkipTime", {});
    ExpectTaskParameters("BTTaskDravonPauseGameClock", {{"Pause", kInput, nullptr}});
    ExpectTaskParameters("BTTaskDravonLogQuestEvent",
                         {{"EventTitle", 0, ""}, {"EventText", 0, ""}, {"VisibleInDayLog", 0, nullptr}});
    ExpectTaskParameters("BTTaskDravonEnableFieldOfVision", {{"Enable", kInput, "0"}});
    ExpectTaskParameters("BTTaskDravonCheckGameDayDecorator",
                         {{"Value", kInput, "0"}, {"Relation", 0x80, nullptr}});
    ExpectTaskParameters("BTTaskDravonCheckLocationTagDecorator", {{"Tag", kInput, ""}});
    ExpectTaskParameters("BTTaskDravonIsDuringIntroDecorator", {{"InvertCondition", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonIsWinterDecorator", {{"InvertCondition", 0, "0"}});

    // The relation is stored as the index of its value name.
    const RTTIProperty* relation = RTTIClassRegistry::GetInstance()
                                       .FindClass("BTTaskDravonCheckGameDayDecorator")
                                       ->FindPropertyInHierarchy("Relation");
    ASSERT_NE(relation, nullptr);
    const auto* names = static_cast<const char* const*>(relation->GetExtraData());
    ASSERT_NE(names, nullptr);
    const std::vector<std::string> expected = {"Less", "Less Equal", "Equal", "Greater", "Greater Equal"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_STREQ(names[i], expected[i].c_str());
    // The list ends with a null entry, so this proves that there are exactly five names. The order
    // matters as much as the count: stored trees hold the index, so a name put in the middle would
    // shift the meaning of those after it.
    EXPECT_EQ(names[expected.size()], nullptr);
}

// ---- The scene change ----

TEST_F(FlowTasks, ChangingTheSceneInTheShelterEndsTheDayThenTheNightSetUpTakesTheTreesChoice)
{
    EnterGame();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    Character& marta = AddCharacter("Marta", true);
    Character& otto = AddCharacter("Otto", true);
    // The stove is in the scene but is no dweller. It must hear the skip too, which shows that the
    // event goes to the scene's entities and not just to the dwellers.
    Character& stove = AddCharacter("Stove", false);
    // Held in a local and never added to the scene: the return system alone is told of him. He
    // therefore has no body and is left out of the loop that checks the skips.
    Character away = {std::make_unique<DravonItemEntity>(), nullptr};
    GetDravonScavengeReturnSystem().AddScavenger(away.entity.get());
    GetDravonMainParams().m_dayBeginHour = 7;
    GetDravonMainParams().m_dayEndHour = 21;
    DravonCurrentDateTime& clock = GetDravonCurrentDateTime();
    clock.m_lengthInSeconds = 600.0f;
    // With a day from 7 to 21, that is 14 hours, and a length of 600 seconds, progress 0.25 leaves
    // 0.75 of each: 10.5 hours and 450 seconds. The hours are whole numbers, so 10 is what
    // arrives.
    clock.SetProgress(0.25f);

    auto* change = new BTTaskDravonChangeScene();
    Set(*change, "LevelName", "Ruins");
    Set(*change, "DwellerName", "Otto");
    Agent& story = Run(change);
    // Empties the call log after the set-up, so the order checked below comes from this one step.
    ClearGameSystemCalls();
    EXPECT_EQ(Step(story), 0);

    // The rest of the day (three quarters of 14 hours and of 600 s) reached
    // every entity of the scene with the clock already at the end, before
    // the evening began.
    EXPECT_FLOAT_EQ(clock.m_progress, 1.0f);
    for (Character* character : {&marta, &otto, &stove})
    {
        ASSERT_EQ(character->body->skips.size(), 1u);
        const SkipTimeInfo& skip = character->body->skips[0];
        EXPECT_TRUE(skip.flag);
        EXPECT_EQ(skip.hours, 10) << "10.5 hours, truncated";
        EXPECT_FLOAT_EQ(skip.seconds, 450.0f);
        EXPECT_FLOAT_EQ(character->body->progressAtSkip, 1.0f);
        EXPECT_EQ(character->body->stateAtSkip, DRAVONFLOWSTATE_DAY);
    }
    EXPECT_TRUE(GetDravonScavengeReturnSystem().IsEmpty()) << "the away dwellers are settled";
    // The campaign kept no state of the away dweller: he does not come back.
    DynarraySafe<const DravonDiaryEntry*> deaths;
    GetDravonDiary().GetEntriesOfClass(deaths, "DravonDiaryEntryDwellerDied");
    ASSERT_EQ(deaths.Size(), 1);
    EXPECT_EQ(deaths[0]->m_dwellerGuid, away.entity->GetGUID());
    const std::vector<std::string> calls = Calls();
    // Gives the position of the first matching call, or the size of the list when there is none. A
    // missing call would thus count as the latest one, which is why the position of SkipTime is
    // also compared with the size. The two checks together prove that both calls happened, the
    // forced return first.
    const auto at = [&calls](const char* call)
    { return std::find(calls.begin(), calls.end(), std::string(call)) - calls.begin(); };
    EXPECT_LT(at("DravonScavengeReturnSystem::ForceReturnAll"), at("DravonScene::SkipTime"));
    EXPECT_LT(at("DravonScene::SkipTime"), static_cast<std::ptrdiff_t>(calls.size()));

    // The night set-up has the choice: Otto goes to the ruins, and no
    // panel asks the player.
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_ASKFORSCAVENGE);
    const DravonGlobalState& campaign = GetDravonGlobalState();
    EXPECT_TRUE(campaign.m_scavengeSceneChangeRequested);
    EXPECT_EQ(campaign.m_scavengeSceneName, NameString("Ruins"));
    auto& night =
        *static_cast<DravonFlowStateAskForScavenge*>(m_controller->GetState(DRAVONFLOWSTATE_ASKFORSCAVENGE));
    EXPECT_EQ(night.GetSelection().m_selectedScavenger.Get(), otto.entity.get());
    // The game timer moves on by 1.1 seconds while the gameplay timer moves by zero, and the
    // paused update is the one called. The night set-up must therefore reach phase 1 without any
    // gameplay time passing.
    GetGame().GetGameTimer().Tick(1.1f);
    GetGame().GetGameplayTimer().Tick(0.0f);
    m_controller->PausedUpdate();
    EXPECT_EQ(night.GetPhase(), 1);
    // Only the night set-up panel is ruled out. The loop also passes when no panel was opened, and
    // it would accept the inventory panel.
    for (const DravonUIOpenedPanel& opened : m_panels.GetOpenedPanels())
        EXPECT_NE(opened.panelName, NameString(DravonFlowStateAskForScavenge::kNightSetUpPanel));
}

TEST_F(FlowTasks, AClockPastTheEndOfTheDaySkipsNothing)
{
    EnterGame();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    Character& marta = AddCharacter("Marta", true);
    GetDravonCurrentDateTime().m_lengthInSeconds = 600.0f;
    // Half a day too far: the remaining share would be 1 - 1.5 = -0.5, or -300 of the 600 seconds.
    // The span must be held at zero before it becomes hours, since a negative number turned into
    // an unsigned one would be huge. The skip event is still sent once, with nothing in it.
    GetDravonCurrentDateTime().m_progress = 1.5f;

    Agent& story = Run(new BTTaskDravonChangeScene());
    EXPECT_EQ(Step(story), 0);
    ASSERT_EQ(marta.body->skips.size(), 1u);
    EXPECT_EQ(marta.body->skips[0].hours, 0) << "no negative span turned into billions of hours";
    EXPECT_FLOAT_EQ(marta.body->skips[0].seconds, 0.0f);
}

TEST_F(FlowTasks, ChangingTheSceneWhileScavengingSwitchesAtOnceAndWarnsOfANamedDweller)
{
    struct Case
    {
        const char* dweller;
        i32 errorLines;
    };
    const char* const kLine = "[BTTaskDravonChangeScene] Changing scavenge scene with seted dweller name "
                              "\"Otto\" - possiblity of mistake";
    for (const Case& c : {Case{"", 0}, Case{"Otto", 1}})
    {
        SCOPED_TRACE(c.dweller);
        // Reset for each case, so that the flag left by the first pass cannot satisfy the check in
        // the second.
        GetDravonGlobalState().m_scavengeSceneChangeRequested = false;
        // The override alone selects the scavenging path; no in-game state or controller is made
        // current here. TearDown clears it again, so later tests do not start as scavenges.
        GetDravonGameDelegate().SetScavengeForTesting(true);
        GetDravonCurrentDateTime().m_progress = 0.5f;
        auto* change = new BTTaskDravonChangeScene();
        Set(*change, "LevelName", "Factory");
        Set(*change, "DwellerName", c.dweller);
        Agent& story = Run(change);
        // Cleared after the tree is built, so that only lines logged by the step are counted: none
        // for an empty dweller name, one for "Otto". The name brings a warning and not a failure,
        // as the step answers 0 in both cases.
        m_log.Clear();

        EXPECT_EQ(Step(story), 0);
        EXPECT_EQ(m_log.Count(kLine), c.errorLines) << m_log.All();
        EXPECT_STREQ(GetGame().GetRequestedSceneName(), "Factory");
        EXPECT_EQ(GetGame().GetRequestedSceneVariant(), kNoSceneVariant);
        EXPECT_TRUE(GetDravonGlobalState().m_scavengeSceneChangeRequested);
        EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 0.5f) << "the night's clock is not touched";
    }
}

TEST_F(FlowTasks, ChangingTheSceneOutsideTheGameFailsAndChangesNothing)
{
    // A value away from both ends of the day, so that a clock run forward to 1 or reset to 0 would
    // show. Neither EnterGame nor the scavenge override is used, which leaves the task with no
    // path to take.
    GetDravonCurrentDateTime().m_progress = 0.5f;
    auto* change = new BTTaskDravonChangeScene();
    Set(*change, "LevelName", "Ruins");
    Agent& story = Run(change);

    EXPECT_EQ(Step(story), 1);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 0.5f);
    EXPECT_FALSE(GetDravonGlobalState().m_scavengeSceneChangeRequested);
    EXPECT_FALSE(Called("DravonScene::SkipTime"));
}

// ---- Gates ----

TEST_F(FlowTasks, TheDayGateComparesTheDayWithTheValueUnsigned)
{
    struct Case
    {
        // The stored index: 0 "Less" ... 4 "Greater Equal".
        const char* relation;
        const char* stored;
        // Bound to a variable holding this text; "day" stands for the
        // current day's number. Null: not bound.
        const char* bound;
        // The gate's answer on days 0, 3 and 7.
        std::vector<i32> answers;
    };
    // Read a row as day, relation, value. {"1", "3"} is "Less Equal" 3, which opens on days 0 and
    // 3 and closes on 7. The bound text "-1" becomes the largest unsigned number, so every day is
    // less than it and none is greater. Index 7 names no relation and keeps the gate closed on all
    // three days.
    const std::vector<Case> cases = {
        {"0", "3", nullptr, {0, 1, 1}}, {"1", "3", nullptr, {0, 0, 1}}, {"2", "3", nullptr, {1, 0, 1}},
        {"3", "3", nullptr, {1, 1, 0}}, {"4", "3", nullptr, {1, 0, 0}}, {"2", "0", "day", {0, 0, 0}},
        {"0", "0", "-1", {0, 0, 0}},    {"3", "0", "-1", {1, 1, 1}},    {"7", "3", nullptr, {1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        const std::vector<u32> days = {0, 3, 7};
        for (size_t i = 0; i < days.size(); ++i)
        {
            SCOPED_TRACE(std::string(c.relation) + " " + (c.bound != nullptr ? c.bound : c.stored) + " day " +
                         std::to_string(days[i]));
            GetDravonGlobalState().m_currentDay = days[i];
            auto* gate = new BTTaskDravonCheckGameDayDecorator();
            Set(*gate, "Relation", c.relation);
            Set(*gate, "Value", c.stored);
            gate->AddChild(Leaf("child"));
            Agent* agent = nullptr;
            if (c.bound == nullptr)
                agent = &Run(gate);
            else
            {
                // The bound variable wins over the stored value. In the "day" row the stored "0"
                // would open the "Equal" gate on day 0 alone, but the gate opens on days 3 and 7
                // as well because it compares with the variable. The binding is added before the
                // tree is built.
                Bind(*gate, "Value", "Day");
                const std::string text = std::string(c.bound) == "day" ? std::to_string(days[i]) : c.bound;
                agent = &RunInScope(gate, "Day", text.c_str());
            }
            EXPECT_EQ(Step(*agent), c.answers[i]);
        }
    }
}

TEST_F(FlowTasks, TheLocationTagIntroAndWinterGatesAndTheirInversions)
{
    // Location tags: a bound tag, an absent one, no location at all.
    DravonLocationComponentConfig location;
    location.m_locationTags.Add(NameString("Hospital"));
    location.m_locationTags.Add(NameString("Snipers"));
    // Builds a fresh gate and agent for each question, so no answer depends on an earlier one. The
    // tag reaches the gate through the variable "Place" and not through its stored text.
    const auto locationGate = [this](const char* tagText)
    {
        auto* gate = new BTTaskDravonCheckLocationTagDecorator();
        gate->AddChild(Leaf("child"));
        Bind(*gate, "Tag", "Place");
        return Step(RunInScope(gate, "Place", tagText));
    };
    EXPECT_EQ(locationGate("Snipers"), 1) << "no location";
    m_scene->SetLocationConfig(&location);
    EXPECT_EQ(locationGate("Snipers"), 0);
    EXPECT_EQ(locationGate("snipers"), 1) << "tags compare exactly";
    EXPECT_EQ(locationGate("School"), 1);
    // The scene was given the address of a local variable, so it is told to let go of it before
    // the test ends.
    m_scene->ClearLocationConfig(&location);

    const auto gate = [this](BehaviourNode* decorator, bool invert)
    {
        // The inversion is set before the tree is built and run. The child always succeeds, so the
        // number returned is the decorator's own decision.
        Set(*decorator, "InvertCondition", invert ? "1" : "0");
        decorator->AddChild(Leaf("child"));
        return Step(Run(decorator));
    };
    // Winter effects on and off.
    for (bool winter : {true, false})
    {
        SCOPED_TRACE(winter ? "winter" : "no winter");
        GetDravonGlobalState().SetWinterEffects(winter);
        EXPECT_EQ(gate(new BTTaskDravonIsWinterDecorator(), false), winter ? 0 : 1);
        EXPECT_EQ(gate(new BTTaskDravonIsWinterDecorator(), true), winter ? 1 : 0);
    }
    // The intro: no in-game state fails either way; the morning's opening
    // phases pass; another flow state passes only inverted.
    EXPECT_EQ(gate(new BTTaskDravonIsDuringIntroDecorator(), false), 1);
    // The inversion does not turn a missing game state into a pass: both settings answer 1. The
    // two checks must stay above EnterGame, since they rely on there being no current state.
    EXPECT_EQ(gate(new BTTaskDravonIsDuringIntroDecorator(), true), 1);
    EnterGame();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    // A precondition of the next two checks. If entering the morning did not count as the intro,
    // their results would say nothing about the decorator, so the test stops here.
    ASSERT_TRUE(m_controller->IsDuringIntro());
    EXPECT_EQ(gate(new BTTaskDravonIsDuringIntroDecorator(), false), 0);
    EXPECT_EQ(gate(new BTTaskDravonIsDuringIntroDecorator(), true), 1);
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    EXPECT_EQ(gate(new BTTaskDravonIsDuringIntroDecorator(), false), 1);
    EXPECT_EQ(gate(new BTTaskDravonIsDuringIntroDecorator(), true), 0);
}

// ---- Clock, diary, field of vision and the scene's look ----

TEST_F(FlowTasks, TheClockPauseIsSetByEvaluationAloneWhenASelectorPicksAnotherBranch)
{
    // The first branch is evaluated whole and fails on its second gate; the
    // selector runs the second branch, and the pause has been set anyway.
    auto* pause = new BTTaskDravonPauseGameClock();
    Set(*pause, "Pause", "1");
    auto* tried = new BTTaskSequence();
    // Makes the sequence ask all its children for their conditions before any of them starts. The
    // pause task is asked first and agrees, then "closed" refuses, so the sequence is rejected
    // although the pause has already taken effect.
    Set(*tried, "Full condition check", "1");
    tried->AddChild(pause);
    tried->AddChild(Leaf("closed", "1"));
    auto* root = new BTTaskPrioritySelector();
    root->AddChild(tried);
    root->AddChild(Leaf("other"));
    Agent& story = Run(root);
    // The script log is static and shared between tests, so anything left in it is thrown away
    // before the step.
    ScriptedTaskLog::Take();

    EXPECT_EQ(Step(story), 0);
    EXPECT_TRUE(GetDravonGlobalState().IsGameClockPaused());
    EXPECT_EQ(m_log.Count("BTTaskDravonPauseGameClock::Pause(1)"), 1) << m_log.All();
    // The pause task is not a scripted one and so leaves no entry here. No "closed:Start" appears,
    // which shows that the first branch was only evaluated and never run.
    EXPECT_EQ(ScriptedTaskLog::Take(),
              "closed:Condition other:Condition other:Start other:Execute other:Finish");

    // Run as a branch of its own it releases the clock and succeeds at once.
    auto* resume = new BTTaskDravonPauseGameClock();
    Set(*resume, "Pause", "0");
    EXPECT_EQ(Step(Run(resume)), 0);
    EXPECT_FALSE(GetDravonGlobalState().IsGameClockPaused());
    EXPECT_EQ(m_log.Count("BTTaskDravonPauseGameClock::Pause(0)"), 1);
}

TEST_F(FlowTasks, AQuestEventReachesTheDiaryAndTheFieldOfVisionIsSwitched)
{
    Character& marta = AddCharacter("Marta", true);
    auto* quest = new BTTaskDravonLogQuestEvent();
    Set(*quest, "EventTitle", "Quest/RadioParts");
    Set(*quest, "EventText", "Quest/RadioParts_Found");
    Set(*quest, "VisibleInDayLog", "1");
    EXPECT_EQ(Step(Run(quest)), 0);
    const auto& entries = GetDravonDiary().GetEntries();
    ASSERT_EQ(entries.Size(), 1);
    // The diary holds entries of several classes behind one base pointer. The cast gives null for
    // any other class, and the assertion below then stops the test before the fields are read.
    const auto* entry = dynamic_cast<const DravonDiaryEntryQuest*>(entries[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_title, NameString("Quest/RadioParts"));
    EXPECT_EQ(entry->m_description, NameString("Quest/RadioParts_Found"));
    EXPECT_TRUE(entry->m_showInDayLog);
    (void)marta;

    // Switches on first and then off, so each pass has to change the state. Checking "off" alone
    // would also pass if the task did nothing.
    for (bool enable : {true, false})
    {
        auto* vision = new BTTaskDravonEnableFieldOfVision();
        Set(*vision, "Enable", enable ? "1" : "0");
        EXPECT_EQ(Step(Run(vision)), 0);
        EXPECT_EQ(GetDravonFieldOfVision().IsEnabled(), enable);
    }
}

TEST_F(FlowTasks, AMissingSceneLookTemplateIsLoggedAndFails)
{
    auto* look = new BTTaskDravonActivateFSE();
    Set(*look, "FSETemplate", "Looks/NoSuchLook");
    Set(*look, "BlendTime", "2");
    // The missing template makes the task itself fail with 1, so a tree can react to it, and the
    // log line carries the name that was asked for.
    EXPECT_EQ(Step(Run(look)), 1);
    EXPECT_EQ(m_log.Count("BTTaskDravonActivateFSE: Coudn't find Looks/NoSuchLook template"), 1)
        << m_log.All();
}

TEST_F(FlowTasks, TheSceneTransitionBlockReachesTheCurrentFlowState)
{
    auto* block = new BTTaskDravonBlockSceneTransition();
    Set(*block, "Block", "1");
    EXPECT_EQ(Step(Run(block)), 0) << "outside the game: nothing to block, no failure";

    EnterGame();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    // The block is set and then lifted by two separate tasks, each on its own agent. It therefore
    // lasts beyond the task that set it and has to be released explicitly.
    for (bool blocked : {true, false})
    {
        auto* task = new BTTaskDravonBlockSceneTransition();
        Set(*task, "Block", blocked ? "1" : "0");
        EXPECT_EQ(Step(Run(task)), 0);
        EXPECT_EQ(m_controller->IsSceneTransitionBlocked(), blocked);
    }
}

TEST_F(FlowTasks, EndingTheRunHandsItsModeToTheDelegateOnlyInTheGame)
{
    // Read and not assumed, because the delegate is shared by all tests and may still hold the
    // mode of an earlier one. The check below asks only that the value has not changed.
    const i32 before = GetDravonGameDelegate().GetEndGameKind();
    auto* outside = new BTTaskEndGame();
    Set(*outside, "Mode", "3");
    EXPECT_EQ(Step(Run(outside)), 0) << "nothing to end outside the game, and no failure";
    EXPECT_EQ(GetDravonGameDelegate().GetEndGameKind(), before);

    EnterGame();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    auto* defeat = new BTTaskEndGame();
    // Mode 0 differs from the registered default of 1, so the result shows that the parameter was
    // really passed on. The delegate stores it, and the flow moves to the defeat state within the
    // same step.
    Set(*defeat, "Mode", "0");
    EXPECT_EQ(Step(Run(defeat)), 0);
    EXPECT_EQ(GetDravonGameDelegate().GetEndGameKind(), 0);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DEFEAT);
}
} // namespace flowtaskstest
