/*
 * Each test builds behaviour tasks in code, sets their parameters as strings through the property
 * system and reads the status that evaluating or stepping them returns. The first fixture puts
 * plain dwellers into a scene and lets lambdas answer the events that the tasks send to their
 * agent, so a test steers a task by changing the locals those lambdas capture. The second fixture
 * runs the same tasks on a full sample dweller and advances frames between ticks until a task
 * ends. The game delegate and the main parameters are shared by all tests, so the fixtures put
 * back what they change there.
 */
#include "game/bt/tasks/DwellerSearchTasks.h"
#include "../flow/DelegateTestSupport.h"
#include "PerformanceTaskFixture.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/GameTaskClasses.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonPushAfterShotRecord.h"
#include "game/movement/DravonSufferRequest.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"

#include <memory>
#include <string>
#include <vector>

// The dweller search over the running scene's dwellers (entries in either
// order, the agent and the protector left out, the choice committed at
// start), the focus and scavenging gates, suffering and its wait against
// stand-in answers and through the sample dweller's real movement, the
// state icon on the real in-game screen over the sample's built HUD (and
// suppressed by the main configuration), and the removal from the scene.
namespace dweller_search_test
{
// Dweller() gives both parameters to everyone it makes. The case tables spell the same names as
// plain strings, so a renamed constant has to be changed there too.
const NameString kHungry("Hungry");
const NameString kCold("Cold");

// One row of a search as the case tables write it. Both bounds are inclusive: {"Cold", 2, 2}
// accepts level 2 and nothing else.
struct Entry
{
    const char* parameter;
    i32 min;
    i32 max;
};

// The agent's "Parameters" as tree data holds them (the list has no text
// form).
void SetEntries(BehaviourNode& node, const std::vector<Entry>& entries)
{
    // The list is reached by its registered name rather than through a member. A failed assertion
    // here returns from this helper alone, and the calling test carries on with an unfilled list.
    RTTIProperty* property = node.GetRTTIClass()->FindPropertyInHierarchy("Parameters");
    ASSERT_NE(property, nullptr);
    // The cast is unchecked, so the element type has to stay the one the "Parameters" property is
    // declared with.
    auto& list = *static_cast<DynarraySafe<DravonFindDwellerByParameterEntry>*>(
        property->GetDataPointer(RTTIObjectAddress(&node)));
    // Clearing first makes a call replace the entries instead of adding to them, and an empty
    // vector leaves a search with no entries.
    list.Clear();
    for (const Entry& entry : entries)
    {
        DravonFindDwellerByParameterEntry added;
        added.m_parameterName = NameString(entry.parameter);
        added.m_minParameterLevel = entry.min;
        added.m_maxParameterLevel = entry.max;
        list.Add(added);
    }
}

class DwellerSearchTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        // The icon tests overwrite these global settings, so the values found here are kept and
        // TearDown writes them back for whichever test runs next.
        m_savedDisableAll = GetDravonMainParams().m_disableAllStateIcons;
        m_savedDisabled.Assign(GetDravonMainParams().m_disableStateIcons);
    }
    void TearDown() override
    {
        // The focus names a dweller of this test's scene, so it is dropped before the base fixture
        // takes the scene down.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        GetDravonGameDelegate().ClearFlowOverridesForTesting();
        DravonMainParams& params = GetDravonMainParams();
        params.m_disableAllStateIcons = m_savedDisableAll;
        params.m_disableStateIcons.Assign(m_savedDisabled);
        SceneTaskFixture::TearDown();
    }

    // Makes a task with its default parameters and hands it to the fixture through Own. The
    // decorators are given a scripted child to guard; tasks that act by themselves go without.
    template <class T> T* NewTask(bool withChild = false)
    {
        auto* task = new T();
        if (withChild)
            task->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Own(task);
        return task;
    }
    // A dweller of the running scene with the levels of the two parameters.
    DravonItemEntity* Dweller(const char* name, i32 hungry, i32 cold)
    {
        // The order of the calls matters: dwellers join the scene's list one after another, and
        // the search tests expect the earliest match to win.
        auto* dweller = new DravonItemEntity();
        dweller->SetEntityKind(DRAVON_TEMPLATE_GAMEENTITY);
        dweller->SetName(name);
        dweller->SetParent(GetEntityManager().GetRootEntity());
        dweller->SetParameterValue(kHungry, 0.0f, hungry);
        dweller->SetParameterValue(kCold, 0.0f, cold);
        m_scene->AddDweller(dweller);
        return dweller;
    }
    // Asks for the condition alone and starts nothing, which lets a test look at the blackboard
    // between the decision and the start that acts on it.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    // An answer of the agent's components to `eventId`.
    template <class Function> static void Answer(DravonGameEntity& entity, i32 eventId, Function answer)
    {
        // The callers' lambdas capture test locals by reference. Those locals must still exist
        // whenever the entity can receive the event, and changing one changes the next answer
        // without a new component.
        entity.AddComponent(new SceneTaskEventAnswer(eventId, std::move(answer)));
    }

    bool m_savedDisableAll = false;
    DynarraySafe<NameString> m_savedDisabled;
};
TEST_F(DwellerSearchTasks, TheClassesRegisterTheirParametersVersionsAndEntryRecord)
{
    // Comes ahead of the lookups by class name below, which need the task classes to be
    // registered.
    LinkGameTaskClasses();
    ExpectTaskParameters("BTTaskDravonEntityFindDwellerByParameter",
                         {{"Parameters", 0, nullptr}, {"ExcludeProtector", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityIsSelectedDecorator",
                         {{"InvertCondition", 0, "0"}, {"CheckTarget", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityIsScavengeModeDecorator", {{"InvertCondition", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntitySuffer", {{"Animation", 0, ""},
                                                      {"Time", 0, "-1.000000"},
                                                      {"Continue action", 0, "1"},
                                                      {"Interruptable", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityWaitForSuffer", {});
    ExpectTaskParameters("BTTaskDravonEntitySuicide", {});

    // The focus gate's target switch came with its second version.
    const RTTIClass* selected =
        RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonEntityIsSelectedDecorator");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetVersion(), 2u);
    // The version numbers are read by position, so this also fixes the order of the properties:
    // InvertCondition first, CheckTarget second.
    EXPECT_EQ(selected->GetProperties()[0]->GetSinceVersion(), 0u);
    EXPECT_EQ(selected->GetProperties()[1]->GetSinceVersion(), 2u);

    // The old icon decorator has no class help; its one parameter has.
    const DravonTaskClassEntry* icon = FindDravonTaskClass("BTTaskDravonEntityStateIconDecorator");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->helpText, nullptr);
    ASSERT_EQ(icon->record->GetProperties().Size(), 1);
    EXPECT_STREQ(icon->record->GetProperties()[0]->GetName(), "IconName");
    EXPECT_NE(icon->record->GetProperties()[0]->GetHelpText(), nullptr);
    EXPECT_STREQ(icon->record->GetBaseClass()->GetClassName(), "BehaviourNode");

    const RTTIClass* entry = RTTIClassRegistry::GetInstance().FindClass("DravonFindDwellerByParameterEntry");
    ASSERT_NE(entry, nullptr);
    // A value record on the root base, made in place by the list.
    EXPECT_EQ(entry->GetBaseClass(), nullptr);
    EXPECT_NE(entry->GetCreateFunction(), nullptr);
    const char* names[] = {"ParameterName", "MinParameterLevel", "MaxParameterLevel"};
    // Asserted rather than expected, because the loop below indexes three properties and would run
    // past the end of a shorter list.
    ASSERT_EQ(entry->GetProperties().Size(), 3);
    for (i32 i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(entry->GetProperties()[i]->GetName(), names[i]);
        EXPECT_NE(entry->GetProperties()[i]->GetHelpText(), nullptr) << names[i];
    }
}

TEST_F(DwellerSearchTasks, TheFirstOtherDwellerMeetingAnyEntryIsFoundAndCommittedAtStart)
{
    // The agent comes first in the scene's list and meets every entry.
    DravonItemEntity* agentDweller = Dweller("agent", 3, 2);
    DravonItemEntity* anna = Dweller("anna", 1, 0);
    DravonItemEntity* boris = Dweller("boris", 3, 2);
    DravonItemEntity* cyril = Dweller("cyril", 4, 5);
    // The lambda below captures this variable by reference, so one component serves all the cases
    // and each case sets its own protector before evaluating.
    DravonGameEntity* answeredProtector = nullptr;
    Answer(*agentDweller, DRAVON_EVENT_GETCHILDPROTECTOR,
           [&](void* payload)
           { static_cast<DravonChildProtectorQuery*>(payload)->protector = answeredProtector; });

    struct SearchCase
    {
        const char* name;
        std::vector<Entry> entries;
        bool excludeProtector;
        DravonGameEntity* protector;
        DravonGameEntity* expected;
    };
    // The rows follow from the levels above. For Cold 5 to 9 or Hungry 1 to 1, cyril meets the
    // first entry with Cold 5, yet anna wins with Hungry 1 because she comes earlier in the scene:
    // dweller order outranks entry order. For Cold 2 to 2 with boris as protector, the agent and
    // boris are both left out, anna has 0 and cyril 5, so nobody is found.
    const std::vector<SearchCase> cases = {
        {"the first entry", {{"Hungry", 3, 4}}, false, nullptr, boris},
        {"met by the second entry only", {{"Cold", 5, 9}, {"Hungry", 1, 1}}, false, nullptr, anna},
        {"the same entries the other way round", {{"Hungry", 1, 1}, {"Cold", 5, 9}}, false, nullptr, anna},
        {"both ends count", {{"Cold", 2, 2}}, false, nullptr, boris},
        {"a parameter nobody has is level 0", {{"Missing", 0, 0}}, false, nullptr, anna},
        {"the protector is skipped", {{"Hungry", 3, 9}}, true, boris, cyril},
        {"a protector meeting nothing changes nothing", {{"Hungry", 3, 9}}, true, anna, boris},
        {"without the switch the protector may be found", {{"Hungry", 3, 9}}, false, boris, boris},
        {"nobody but the agent qualifies", {{"Cold", 2, 2}}, true, boris, nullptr},
        {"no entries", {}, false, nullptr, nullptr},
    };
    for (const SearchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* task = NewTask<BTTaskDravonEntityFindDwellerByParameter>();
        SetEntries(*task, c.entries);
        Set(*task, "ExcludeProtector", c.excludeProtector ? "1" : "0");
        answeredProtector = c.protector;
        Agent& agent = MakeAgentOf(agentDweller, *task);
        // An earlier target, which only a start replaces.
        for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            SetTarget(*agentDweller, name, agentDweller);

        // Evaluation reports whether somebody was found but must not write the targets yet. Both
        // still hold the agent, which was put there as a recognisable old value.
        EXPECT_EQ(Evaluate(agent), c.expected != nullptr ? kBehaviourSuccess : kBehaviourFailure);
        for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            EXPECT_EQ(Target(*agentDweller, name), agentDweller) << "evaluation keeps " << name;
        // Without a match there is no choice to commit, so the start is not tried for these rows.
        if (c.expected == nullptr)
            continue;
        // This run includes the start, after which both blackboard names must hold the dweller
        // that was found.
        EXPECT_EQ(agent.instance->TickTree(agent.root), kBehaviourSuccess);
        for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            EXPECT_EQ(Target(*agentDweller, name), c.expected) << name;
    }
}

TEST_F(DwellerSearchTasks, AFoundDwellerGoneBeforeTheStartEmptiesBothTargets)
{
    DravonItemEntity* agentDweller = Dweller("agent", 0, 0);
    DravonItemEntity* leaving = Dweller("leaving", 3, 0);
    auto* task = NewTask<BTTaskDravonEntityFindDwellerByParameter>();
    SetEntries(*task, {{"Hungry", 3, 3}});
    Agent& agent = MakeAgentOf(agentDweller, *task);
    ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
    // Takes the dweller out at once, between the decision and the start, so the choice made above
    // now refers to somebody who has left.
    m_scene->RemoveEntityNow(leaving);
    // The root is ticked directly on the earlier decision. A fresh search would find nobody, since
    // the agent itself has Hungry 0 and is left out anyway, so success shows that the start relies
    // on the choice already made.
    EXPECT_EQ(agent.root->Tick(*agent.instance, 0), kBehaviourSuccess);
    for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
        EXPECT_EQ(Target(*agentDweller, name), nullptr) << name;
}

TEST_F(DwellerSearchTasks, TheFocusGateTestsTheAgentOrItsTargetAndIsInverted)
{
    DravonItemEntity* focused = Dweller("focused", 0, 0);
    DravonItemEntity* other = Dweller("other", 0, 0);
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(focused);
    ASSERT_EQ(GetDravonGameDelegate().GetFocusData().GetFocusedDweller(), focused);

    struct FocusCase
    {
        DravonGameEntity* agent;
        bool checkTarget;
        DravonGameEntity* target;
        bool invert;
        i32 expected;
    };
    // An expected 0 means the gate passes and 1 that it fails. In the last two rows the agent
    // itself has the focus but its target does not, and the result is 1 without inversion: with
    // CheckTarget on, the target is tested in place of the agent, not in addition to it.
    const std::vector<FocusCase> cases = {
        {focused, false, nullptr, false, 0}, {focused, false, nullptr, true, 1},
        {other, false, nullptr, false, 1},   {other, false, nullptr, true, 0},
        {other, true, focused, false, 0},    {other, true, focused, true, 1},
        {focused, true, other, false, 1},    {focused, true, other, true, 0},
    };
    for (const FocusCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.agent->GetName().c_str()) + (c.checkTarget ? " checking its target" : "") +
                     (c.invert ? " inverted" : ""));
        auto* gate = NewTask<BTTaskDravonEntityIsSelectedDecorator>(true);
        Set(*gate, "CheckTarget", c.checkTarget ? "1" : "0");
        Set(*gate, "InvertCondition", c.invert ? "1" : "0");
        // Written for each row, null included, so a target left by an earlier row cannot decide a
        // later one.
        SetTarget(*c.agent, kBlackboardConditionAttackTarget, c.target);
        Agent& agent = MakeAgentOf(c.agent, *gate);
        EXPECT_EQ(Evaluate(agent), c.expected);
    }
    // Rows with the switch off have no target either, and they must not log. The zero is also the
    // baseline for the count of two further down.
    EXPECT_EQ(m_log.Count("No target set in BTTaskDravonEntityIsSelectedDecorator!"), 0);

    // The target switch without a target fails, inverted or not, and says so.
    for (const char* invert : {"0", "1"})
    {
        auto* gate = NewTask<BTTaskDravonEntityIsSelectedDecorator>(true);
        Set(*gate, "CheckTarget", "1");
        Set(*gate, "InvertCondition", invert);
        SetTarget(*other, kBlackboardConditionAttackTarget, nullptr);
        Agent& agent = MakeAgentOf(other, *gate);
        EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << invert;
    }
    // One line for each of the two evaluations above, so inverting the condition does not silence
    // the message.
    EXPECT_EQ(m_log.Count("No target set in BTTaskDravonEntityIsSelectedDecorator!"), 2);
}

TEST_F(DwellerSearchTasks, TheScavengeGatePassesAtNightAndInvertedInTheShelter)
{
    DravonItemEntity* dweller = Dweller("dweller", 0, 0);
    struct ScavengeCase
    {
        bool scavenging;
        bool invert;
        i32 expected;
    };
    // Here too 0 is a pass. The first two rows are the plain gate in the shelter and at night, the
    // last two the same situations inverted.
    for (const ScavengeCase& c :
         std::vector<ScavengeCase>{{false, false, 1}, {true, false, 0}, {false, true, 0}, {true, true, 1}})
    {
        // Without a running game the real answer is "not scavenging".
        if (c.scavenging)
            GetDravonGameDelegate().SetScavengeForTesting(true);
        else
            GetDravonGameDelegate().ClearFlowOverridesForTesting();
        auto* gate = NewTask<BTTaskDravonEntityIsScavengeModeDecorator>(true);
        Set(*gate, "InvertCondition", c.invert ? "1" : "0");
        Agent& agent = MakeAgentOf(dweller, *gate);
        // The message prints both inputs, since the rows carry no name of their own.
        EXPECT_EQ(Evaluate(agent), c.expected) << "scavenging " << c.scavenging << ", inverted " << c.invert;
    }
}

TEST_F(DwellerSearchTasks, SufferingRunsWhileTheMovementReportsItAndFailsWhenRefused)
{
    DravonItemEntity* dweller = Dweller("dweller", 0, 0);
    // Collects a copy of each request, so a test can check the fields as the task sent them and
    // also how many were sent.
    std::vector<DravonSufferRequest> requests;
    bool accept = true;
    i32 sufferState = 2;
    Answer(*dweller, DRAVON_EVENT_SUFFER,
           [&](void* payload)
           {
               auto* request = static_cast<DravonSufferRequest*>(payload);
               // The copy is taken before the answer is written. That is why requests[0].Accepted
               // can be checked below for the value the task preset, although the request was then
               // accepted.
               requests.push_back(*request);
               request->Accepted = accept ? 1 : 0;
           });
    // The state is reported in the movement's own numbers, where 0 is still suffering and 1 is
    // ended. They are not behaviour statuses.
    Answer(*dweller, DRAVON_EVENT_GETSUFFERSTATE,
           [&](void* payload) { *static_cast<i32*>(payload) = sufferState; });

    auto* suffer = NewTask<BTTaskDravonEntitySuffer>();
    Set(*suffer, "Animation", "wince");
    Set(*suffer, "Time", "2.5");
    Set(*suffer, "Continue action", "0");
    Set(*suffer, "Interruptable", "1");
    Agent& agent = MakeAgentOf(dweller, *suffer);

    // Accepted: running while suffering (0), success once it ended (1).
    sufferState = 0;
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Name, NameString("wince"));
    EXPECT_FLOAT_EQ(requests[0].Duration, 2.5f);
    EXPECT_EQ(requests[0].ContinueAction, 0);
    EXPECT_EQ(requests[0].Accepted, 0) << "preset before the call";
    EXPECT_EQ(requests[0].Interruptible, 1);
    EXPECT_EQ(requests[0].AsPush, 0);
    EXPECT_EQ(requests[0].NoSufferState, 0);
    EXPECT_EQ(requests[0].DuringRunStartOrStop, 0);
    // A second step while suffering must not send another request; the total counted at the end of
    // the refusal part would show it.
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    sufferState = 1;
    EXPECT_EQ(Step(agent), kBehaviourSuccess);

    // Any other report ends it as a failure, the unanswered 2 included.
    for (const i32 other : {2, 7, -1})
    {
        // The tree has finished by now, so this step starts it afresh and sends a new request. It
        // has to be running before the odd report is given.
        sufferState = 0;
        ASSERT_EQ(Step(agent), kBehaviourRunning);
        sufferState = other;
        EXPECT_EQ(Step(agent), kBehaviourFailure) << other;
    }

    // Refused: a failure at once, the state never asked.
    accept = false;
    sufferState = 0;
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    // One request from the first run, three from the loop over 2, 7 and -1, and one that was
    // refused. Steps that only continued a run added none.
    EXPECT_EQ(requests.size(), 5u);

    // Nobody answers: refused too.
    auto* defaults = NewTask<BTTaskDravonEntitySuffer>();
    Agent& silent = MakeAgent(*defaults);
    EXPECT_EQ(Step(silent), kBehaviourFailure);
}

TEST_F(DwellerSearchTasks, TheSufferWaitSucceedsAtOnceOrOnceEverySufferHasEnded)
{
    DravonItemEntity* dweller = Dweller("dweller", 0, 0);
    bool inSuffer = false;
    // Counts the questions, which tells an answer given within Start apart from one that needed a
    // further question in the tick.
    i32 asked = 0;
    Answer(*dweller, DRAVON_EVENT_ISINANYSUFFER,
           [&](void* payload)
           {
               ++asked;
               *static_cast<bool*>(payload) = inSuffer;
           });
    auto* wait = NewTask<BTTaskDravonEntityWaitForSuffer>();
    Agent& agent = MakeAgentOf(dweller, *wait);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(asked, 1) << "decided in Start";
    inSuffer = true;
    // The finished wait starts again here, now with suffering reported, and keeps running for as
    // long as the answer stays true.
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    inSuffer = false;
    EXPECT_EQ(Step(agent), kBehaviourSuccess);

    // This agent has no component answering the question, and silence counts as not suffering, so
    // the wait is over at once.
    Agent& silent = MakeAgent(*NewTask<BTTaskDravonEntityWaitForSuffer>());
    EXPECT_EQ(Step(silent), kBehaviourSuccess);
}

TEST_F(DwellerSearchTasks, SuicideRemovesTheAgentAtTheScenesNextUpdateAndSucceedsWithoutAScene)
{
    DravonItemEntity* dweller = Dweller("dweller", 0, 0);
    Agent& agent = MakeAgentOf(dweller, *NewTask<BTTaskDravonEntitySuicide>());
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // The dweller is only marked for removal during the step, so the pointer can still be used for
    // this question.
    EXPECT_TRUE(m_scene->IsScheduledForKill(dweller));

    // The agent is made while the scene still exists, and only the step itself happens without
    // one.
    Agent& elsewhere = MakeAgent(*NewTask<BTTaskDravonEntitySuicide>());
    DravonScene::DestroyRunning();
    m_scene = nullptr;
    EXPECT_EQ(Step(elsewhere), kBehaviourSuccess);
    // Gives the fixture a running scene again, which m_scene must point to before TearDown.
    m_scene = &DravonScene::StartNew();
}

TEST_F(DwellerSearchTasks, ADisabledStateIconLetsTheChildRunWithoutAnIconOrAScreen)
{
    // A precondition for the whole table: with a screen present, the last row would no longer fail
    // for the reason it is meant to show.
    ASSERT_EQ(GetDravonGameDelegate().GetInGameScreen(), nullptr);
    DravonMainParams& params = GetDravonMainParams();
    struct IconCase
    {
        const char* name;
        bool disableAll;
        std::vector<const char*> disabled;
        i32 expected;
    };
    // The decorator always asks for "Hungry". It is suppressed by its name in the list or by the
    // switch with an empty list; in the last row only "Sleepy" is listed, so the lookup is made
    // and fails.
    const std::vector<IconCase> cases = {
        {"listed", false, {"Sleepy", "Hungry"}, kBehaviourRunning},
        {"all disabled", true, {}, kBehaviourRunning},
        // Not suppressed: without the in-game screen there is no icon to copy.
        {"not listed", false, {"Sleepy"}, kBehaviourFailure},
    };
    for (const IconCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        params.m_disableAllStateIcons = c.disableAll;
        // The list belongs to the global parameters, so without this the names would pile up from
        // row to row and "Hungry" would still be listed in the last one.
        params.m_disableStateIcons.Clear();
        for (const char* name : c.disabled)
            params.m_disableStateIcons.Add(NameString(name));
        auto* icon = NewTask<BTTaskDravonEntityStateIconDecorator>(true);
        Set(*icon, "IconName", "Hungry");
        Agent& agent = MakeAgent(*icon);
        // Both logs are emptied before the step, the scripted one by taking its text and dropping
        // it, so the checks below see this row alone.
        m_log.Clear();
        ScriptedTaskLog::Take();
        EXPECT_EQ(Step(agent), c.expected);
        // A running result is possible here only through suppression, so one flag gives the
        // expected child start and the expected number of failure lines.
        const bool suppressed = c.expected == kBehaviourRunning;
        EXPECT_EQ(ScriptedTaskLog::Take().find("child:Start") != std::string::npos, suppressed);
        EXPECT_EQ(m_log.Count("Icon recipe: Hungry not found"), suppressed ? 0 : 1);
    }
}

// ---- On the sample dweller ----

// A game state whose in-game screen is the test's.
class IconScreenGameState : public DravonGameStateBase
{
public:
    IconScreenGameState() : DravonGameStateBase("StateIconGame") {}
    // The screen is borrowed: this state hands it out but does not release it, and the fixture
    // keeps both alive together.
    DravonUIScreenInGame* GetInGameScreen() const override { return m_screen; }
    DravonUIScreenInGame* m_screen = nullptr;
};

// The sample dweller (its body and real movement on the two-storey graph)
// running trees built in code, with the real in-game screen over the
// sample's built HUD as the current state's.
class DwellerTasksOnTheSampleDweller : public PerformanceTaskFixture
{
protected:
    void SetUp() override
    {
        PerformanceTaskFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Stopping here leaves
        // the members below null, which TearDown copes with because it still runs after a failed
        // SetUp.
        if (HasFatalFailure())
            return;
        m_screen = new DravonUIScreenInGame();
        // The watching pointer lets TearDown release the screen only if it still exists.
        m_watchScreen = m_screen;
        m_state.m_screen = m_screen;
        m_scope = std::make_unique<delegatetest::ScopedCurrentState>(&m_state);
    }
    void TearDown() override
    {
        // Trees still running finish while their screen is there.
        for (Tree& tree : m_trees)
            ReleaseTree(tree);
        // The state stops being the current one before its screen is released, so nobody can get
        // the screen from it afterwards.
        m_scope.reset();
        if (DravonUIScreenInGame* screen = m_watchScreen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        PerformanceTaskFixture::TearDown();
    }

    Tree& RunByTheDweller(BehaviourNode* root) { return Run(m_walker.entity, root); }

    // Returns null for an element that follows nothing. The result points into the screen's list
    // of records, so look it up again after anything that may change that list.
    const EntityTrackingRecord* TrackingOf(const UIElement* element) const
    {
        for (const EntityTrackingRecord& record : m_screen->GetTrackingRecords())
        {
            if (record.element.Get() == element)
                return &record;
        }
        return nullptr;
    }

    IconScreenGameState m_state;
    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<DravonUIScreenInGame> m_watchScreen;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_scope;
};
TEST_F(DwellerTasksOnTheSampleDweller, TheStateIconCopiesTheScreensElementFollowsTheBodyAndGoesWithTheBranch)
{
    const NameString iconName("SELECTED");
    UIElement* model = m_screen->FindElementByNameString(iconName);
    ASSERT_NE(model, nullptr) << "the HUD's selection marker";
    ASSERT_NE(model->GetRecipe(), nullptr);

    // Ended by its child (success), then by releasing the tree mid-run.
    for (const bool released : {false, true})
    {
        SCOPED_TRACE(released ? "released while running" : "ended by the child");
        auto* decorator = new BTTaskDravonEntityStateIconDecorator();
        ASSERT_TRUE(decorator->SetPropertyFromString("IconName", "SELECTED"));
        decorator->AddChild(MakeScripted<ScriptedGameAction>("child", "", "20"));
        Tree& tree = RunByTheDweller(decorator);
        ASSERT_EQ(Tick(tree), kBehaviourRunning) << m_log.All();

        // The copy is expected as the newest child of the screen. The check against the model
        // makes sure that it is not the HUD's own element.
        UIElement* icon = m_screen->GetLastChild();
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon, model);
        // The icon may be destroyed when the branch ends, and this pointer makes it possible to
        // ask about it afterwards.
        SafePointer<UIElement> watch(icon);
        EXPECT_EQ(icon->GetRecipe(), model->GetRecipe());
        EXPECT_TRUE(icon->IsVisibleFlag());
        const EntityTrackingRecord* tracking = TrackingOf(icon);
        ASSERT_NE(tracking, nullptr);
        // The icon follows the dweller's body, not the entity that runs the tree. The cast brings
        // both sides to the same pointer type.
        EXPECT_EQ(tracking->entity.Get(), static_cast<SafePointerRoot*>(m_body));
        EXPECT_EQ(tracking->flags, 0);

        if (released)
            ReleaseTree(tree);
        else
            EXPECT_EQ(Tick(tree), kBehaviourSuccess);
        // Either outcome counts as gone, since a released element may still exist for a while. In
        // the two checks that follow, the raw pointer is only compared and never dereferenced.
        EXPECT_TRUE(watch.Get() == nullptr || watch->IsReleased());
        EXPECT_EQ(TrackingOf(icon), nullptr);
        EXPECT_NE(m_screen->GetLastChild(), icon);
    }
    EXPECT_EQ(model->GetRecipe() != nullptr, true) << "the model stays";

    // An element the screen does not have: the failure line, the child
    // never runs.
    auto* missing = new BTTaskDravonEntityStateIconDecorator();
    ASSERT_TRUE(missing->SetPropertyFromString("IconName", "NoSuchIcon"));
    missing->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
    Tree& tree = RunByTheDweller(missing);
    // Drops the lines of the two earlier runs, whose children did start; otherwise the search for
    // "child:Start" would find them.
    ScriptedTaskLog::Take();
    EXPECT_EQ(Tick(tree), kBehaviourFailure);
    EXPECT_EQ(ScriptedTaskLog::Take().find("child:Start"), std::string::npos);
    EXPECT_EQ(m_log.Count("Icon recipe: NoSuchIcon not found"), 1);
}

TEST_F(DwellerTasksOnTheSampleDweller, SufferingRunsThroughTheRealMovementUntilItsExitHasPlayed)
{
    auto* suffer = new BTTaskDravonEntitySuffer();
    ASSERT_TRUE(suffer->SetPropertyFromString("Animation", "wince"));
    ASSERT_TRUE(suffer->SetPropertyFromString("Time", "0.5"));
    Tree& tree = RunByTheDweller(suffer);
    ASSERT_EQ(Tick(tree), kBehaviourRunning);
    // Either suffering state is accepted right after the start; the checks after the loop require
    // that both have been left.
    EXPECT_TRUE(State() == DravonMovementState::SufferTimed || State() == DravonMovementState::Suffer);
    i32 frames = 0;
    i32 status = kBehaviourRunning;
    // The frame limit turns a suffering that never ends into a failed status check instead of an
    // endless test.
    while (status == kBehaviourRunning && frames < 150)
    {
        // The movement advances first and the tree is ticked after it, so the task sees the state
        // of the frame just played.
        Frame();
        ++frames;
        status = Tick(tree);
    }
    EXPECT_EQ(status, kBehaviourSuccess) << frames << " frames";
    EXPECT_GT(frames, 5) << "the suffering takes its time";
    EXPECT_NE(State(), DravonMovementState::SufferTimed);
    EXPECT_NE(State(), DravonMovementState::Suffer);

    // A blocked character refuses.
    Access::movementBlocked(M()) = true;
    EXPECT_EQ(Tick(tree), kBehaviourFailure);
    Access::movementBlocked(M()) = false;
}

TEST_F(DwellerTasksOnTheSampleDweller, TheSufferWaitWaitsOutThePushBackAfterAShot)
{
    Tree& tree = RunByTheDweller(new BTTaskDravonEntityWaitForSuffer());
    EXPECT_EQ(Tick(tree), kBehaviourSuccess) << "standing: done within Start";

    DravonPushAfterShotRecord push;
    push.Animation = NameString("hit-reaction");
    push.FollowState = 0;
    // The push is sent to the movement directly, without a task, so the wait is tested against a
    // suffering that the tree did not cause.
    Send(DRAVON_EVENT_PUSHAFTERSHOT, &push);
    ASSERT_EQ(State(), DravonMovementState::ShotPushback);
    ASSERT_EQ(Tick(tree), kBehaviourRunning);
    i32 frames = 0;
    i32 status = kBehaviourRunning;
    while (status == kBehaviourRunning && frames < 90)
    {
        Frame();
        ++frames;
        status = Tick(tree);
        // Checked only while the wait is running: it must not outlast the pushback. In the tick
        // that ends it, the state has already changed.
        if (status == kBehaviourRunning)
            EXPECT_EQ(State(), DravonMovementState::ShotPushback);
    }
    EXPECT_EQ(status, kBehaviourSuccess) << frames << " frames";
    EXPECT_NE(State(), DravonMovementState::ShotPushback);
}
} // namespace dweller_search_test
