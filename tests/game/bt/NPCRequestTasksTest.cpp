/*
 * Each test puts one task, or one gate over a scripted child, at the root of a behaviour tree and
 * gives that tree to a character in the scene. Evaluate asks the root only for its condition,
 * while Step runs the tree, so a test can tell what a gate answers from what it does once its
 * branch runs. Input and outcome pass through the character's blackboard and tags, the visits
 * system and the log of game system calls. The last three are read back after the run, and the
 * shared ones are emptied around each test so that no test sees another's leftovers.
 */
#include "game/bt/tasks/NPCRequestTasks.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/VisitsPoolFixture.h"

#include <string>
#include <vector>

// The NPC request and visit tasks on characters of a running scene: the
// offer tags, the during-request gate around the close of a trade, the
// last-result gate against every result code, the visit's begin through
// the visits system and joining the shelter through the real dweller
// controller.
namespace
{
class NPCRequestTasks : public SceneTaskFixture
{
protected:
    // The base comes first, so whatever its own set-up logs is dropped here as well. Take is
    // called only for its side effect of emptying the script log.
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        GetDravonVisitsSystem().Clear();
        ClearGameSystemCalls();
        ScriptedTaskLog::Take();
    }
    // Runs in the reverse order of SetUp: the visits, which point at characters, go before the
    // scene fixture is taken down.
    void TearDown() override
    {
        GetDravonVisitsSystem().Clear();
        ClearGameSystemCalls();
        SceneTaskFixture::TearDown();
    }
    // The loops call this repeatedly with the same name, so a case has to work with the pointer it
    // gets back; the name does not single out one character.
    DravonGameEntity* Visitor(const char* name) { return PlaceCharacter(name, Vector(0.0f, 0.0f, 0.0f, 1.0f)); }
    // The child's execution script defaults to "2", which keeps it running. A gate that ends while
    // its child is in that state has therefore ended by its own decision. The fixture owns the
    // gate afterwards, so callers must not delete it.
    template <class T> T* Gate(const char* childExecutes = "2")
    {
        auto* gate = new T();
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "2", childExecutes));
        Own(gate);
        return gate;
    }
    // Starts nothing, but it is not free of side effects: a gate may create blackboard variables
    // while it evaluates.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    // Keeps the entity's order and any duplicates, so comparing the result also catches a tag that
    // was added twice.
    static std::vector<std::string> Tags(const DravonGameEntity& entity)
    {
        std::vector<std::string> tags;
        for (i32 i = 0; i < entity.GetTagCount(); ++i)
            tags.push_back(entity.GetTag(i).c_str());
        return tags;
    }
};
} // namespace

// Each entry gives a name, a number and the default as text. The empty lists assert that the last
// two tasks register no parameters at all.
TEST_F(NPCRequestTasks, TheClassesRegisterTheirParametersInOrderWithTheirDefaults)
{
    ExpectTaskParameters("BTTaskDravonEntityEnableNPCRequest", {{"Enable", 0, "1"}, {"Trade", 0, "1"}});
    ExpectTaskParameters("BTTaskDravonEntityIsDuringNPCRequestDecorator",
                         {{"InvertCondition", 0, "0"}, {"ReturnSuccessOnBreak", 0, "1"}});
    ExpectTaskParameters("BTTaskDravonEntityCheckLastNPCRequestResultDecorator", {{"CheckSuccess", 0x80, "1"}});
    ExpectTaskParameters("BTTaskDravonEntityBeginVisit", {});
    ExpectTaskParameters("BTTaskDravonEntityJoinShelter", {});
}

TEST_F(NPCRequestTasks, TheOfferTagsAreAddedOnceAndRemovedByEnabling)
{
    const struct
    {
        const char* enable;
        const char* trade;
        // With Enable 1 and Trade 1, the list starts as Other, TradeDisabled, NPCRequestDisabled.
        // The first run takes out TradeDisabled, and the second finds nothing to remove and still
        // succeeds.
        std::vector<std::string> tagsAfterTwoRuns;
    } cases[] = {
        {"0", "1", {"Other", "TradeDisabled"}},
        {"0", "0", {"Other", "NPCRequestDisabled"}},
        {"1", "1", {"Other", "NPCRequestDisabled"}},
        {"1", "0", {"Other", "TradeDisabled"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("Enable ") + c.enable + " Trade " + c.trade);
        DravonGameEntity* trader = Visitor("trader");
        trader->AddTag(NameString("Other"));
        // Enabling finds both tags on and takes off its own.
        if (c.enable[0] == '1')
        {
            trader->AddTag(NameString("TradeDisabled"));
            trader->AddTag(NameString("NPCRequestDisabled"));
        }
        auto* task = new BTTaskDravonEntityEnableNPCRequest();
        Set(*task, "Enable", c.enable);
        Set(*task, "Trade", c.trade);
        Agent& agent = MakeAgentOf(trader, Own(task));
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        // The repeat is what shows that disabling does not add its tag a second time.
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(Tags(*trader), c.tagsAfterTwoRuns);
        Release(agent);
    }
}

TEST_F(NPCRequestTasks, TheDuringRequestGateEndsItsChildInTheUpdateAfterTheClose)
{
    const struct
    {
        const char* name;
        const char* returnSuccessOnBreak;
        i32 afterClose;
    } cases[] = {
        {"default", nullptr, kBehaviourSuccess},
        {"failure on break", "0", kBehaviourFailure},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonGameEntity* trader = Visitor("trader");
        auto* gate = Gate<BTTaskDravonEntityIsDuringNPCRequestDecorator>();
        // Null leaves the parameter untouched, so the first case exercises the registered default
        // of "1".
        if (c.returnSuccessOnBreak != nullptr)
            Set(*gate, "ReturnSuccessOnBreak", c.returnSuccessOnBreak);
        Agent& agent = MakeAgentOf(trader, *gate);
        EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "no trade yet";
        // Has to be an assertion that stops the test, because the variable is dereferenced right
        // after it.
        ASSERT_NE(trader->GetAIBlackboard().FindVariable(kBlackboardLastNPCRequestState), nullptr)
            << "the gate makes the state variable";

        DravonNPCRequestState& state = *GetNPCRequestStateVariable(trader->GetAIBlackboard());
        state.inProgress = 1;
        ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        // The trade closes: the running byte stays until the entity's
        // update clears both.
        state.finished = 1;
        // The finished byte alone does not break the branch; the gate holds on while inProgress is
        // still 1.
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        // Called by hand in place of the entity's update. The log is then emptied, so a Finish
        // found below can only come from the next step.
        trader->ResetNPCRequestState();
        ScriptedTaskLog::Take();
        // The child's script still says running, so this result is the gate's: success by default,
        // failure with "0".
        EXPECT_EQ(Step(agent), c.afterClose);
        EXPECT_NE(ScriptedTaskLog::Take().find("child:Finish(i)"), std::string::npos);
        Release(agent);
    }

    // Inverted, the gate lets its branch in while nothing runs.
    DravonGameEntity* idle = Visitor("idle");
    auto* inverted = Gate<BTTaskDravonEntityIsDuringNPCRequestDecorator>();
    Set(*inverted, "InvertCondition", "1");
    Agent& agent = MakeAgentOf(idle, *inverted);
    EXPECT_EQ(Evaluate(agent), kBehaviourSuccess);
    GetNPCRequestStateVariable(idle->GetAIBlackboard())->inProgress = 1;
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
}

TEST_F(NPCRequestTasks, TheLastResultGatePassesOnlyAfterATradeWithTheCheckedResult)
{
    // The index is the CheckSuccess value, so the inner loop tries all six against each trade.
    const char* const names[] = {"Failure", "Success", "Wait", "Cant make it", "Important Success", "Postpone"};
    // The result of the last trade (none: no trade since the AI started)
    // and the "CheckSuccess" values that pass.
    const struct
    {
        const char* name;
        bool traded;
        i32 result;
        // Compared with values from 0 to 5, so -1 never matches and every check must fail. A
        // result of 4 passes only for 4, not for the plain "Success" of 1.
        i32 passes; // -1: none
    } cases[] = {
        {"before any trade", false, 0, -1},
        {"refused", true, 0, 0},
        {"accepted", true, 1, 1},
        {"accepted with an important item", true, 4, 4},
    };
    for (const auto& c : cases)
    {
        for (i32 checked = 0; checked < 6; ++checked)
        {
            SCOPED_TRACE(std::string(c.name) + ", CheckSuccess " + names[checked]);
            DravonGameEntity* trader = Visitor("trader");
            auto* gate = Gate<BTTaskDravonEntityCheckLastNPCRequestResultDecorator>();
            Set(*gate, "CheckSuccess", std::to_string(checked).c_str());
            Agent& agent = MakeAgentOf(trader, *gate);
            if (c.traded)
            {
                trader->GetAIBlackboard().SetBool(kBlackboardWasNPCRequest, true);
                *GetNPCRequestResultVariable(trader->GetAIBlackboard()) = c.result;
            }
            EXPECT_EQ(Evaluate(agent), checked == c.passes ? kBehaviourSuccess : kBehaviourFailure);
            EXPECT_EQ(trader->GetAIBlackboard().FindVariable(kBlackboardWasNPCRequest) != nullptr, c.traded)
                << "read without creating it";
            Release(agent);
        }
    }
}

// An int 1 is not converted to true: the flag reads as unset, the gate fails and the mismatch is
// logged.
TEST_F(NPCRequestTasks, TheLastResultGateCountsAMistypedTradeFlagAsNoTrade)
{
    DravonGameEntity* trader = Visitor("trader");
    auto* gate = Gate<BTTaskDravonEntityCheckLastNPCRequestResultDecorator>();
    Set(*gate, "CheckSuccess", "0");
    Agent& agent = MakeAgentOf(trader, *gate);
    trader->GetAIBlackboard().SetInt(kBlackboardWasNPCRequest, 1);
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
    EXPECT_TRUE(m_log.Contains("AI blackboard type inconsistency for variable WasNPCRequest"));
}

// A visit whose spawned visitors the test names.
class BeginVisitTestVisit : public DravonVisitEntry
{
public:
    void AddVisitor(DravonGameEntity* visitor)
    {
        SpawnedVisitors().Add(SafePointer<DravonGameEntity>(visitor));
    }
};

// The visit changes state only when it is spawned and lists the agent. The waiting tag goes and
// the system is notified in all three cases.
TEST_F(NPCRequestTasks, BeginningAVisitBeginsOnlyTheSpawnedVisitsOfTheAgent)
{
    const struct
    {
        const char* name;
        bool listed;
        u32 stateBefore;
        u32 stateAfter;
    } cases[] = {
        {"spawned visit of the agent", true, DravonVisitEntry::kSpawned, DravonVisitEntry::kBegun},
        {"visit of the agent not spawned", true, DravonVisitEntry::kScheduled, DravonVisitEntry::kScheduled},
        {"spawned visit of someone else", false, DravonVisitEntry::kSpawned, DravonVisitEntry::kSpawned},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the previous case's visit, which would otherwise still be found; a reference to
        // it must not be used past this point.
        GetDravonVisitsSystem().Clear();
        DravonGameEntity* visitor = Visitor("visitor");
        DravonGameEntity* other = Visitor("other");
        visitor->AddTag(NameString("VisitWaitingForBegin"));
        BeginVisitTestVisit& visit = AddPoolVisit<BeginVisitTestVisit>("Caller", true);
        visit.AddVisitor(c.listed ? visitor : other);
        visit.m_state = c.stateBefore;
        Agent& agent = MakeAgentOf(visitor, Own(new BTTaskDravonEntityBeginVisit()));
        // Drops calls made during the set-up, so the count of one below covers the step alone.
        ClearGameSystemCalls();
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(visit.m_state, c.stateAfter);
        EXPECT_FALSE(visitor->HasTag("VisitWaitingForBegin"));
        ASSERT_EQ(GetGameSystemCalls().Size(), 1);
        EXPECT_STREQ(GetGameSystemCalls()[0], "DravonVisitsSystem::OnVisitorBeginVisit");
        Release(agent);
    }
}

// Built by hand because joining needs an item entity with a dweller controller, which Visitor does
// not add.
TEST_F(NPCRequestTasks, AJoiningGuestBecomesADwellerThroughItsController)
{
    auto* guest = new DravonItemEntity();
    guest->SetEntityKind(DRAVON_TEMPLATE_GAMEENTITY);
    guest->SetName("guest");
    guest->SetParent(GetEntityManager().GetRootEntity());
    guest->AddTag(NameString("Guest"));
    DravonDwellerControllerConfig config;
    guest->AddComponent(config.CreateComponent(0));
    // Pins the starting value: -1 stands for not joined, so the 0 read later is a real change and
    // not an untouched count.
    ASSERT_EQ(guest->GetAIBlackboard().GetInt(kBlackboardDaysSinceJoin), -1);

    Agent& agent = MakeAgentOf(guest, Own(new BTTaskDravonEntityJoinShelter()));
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_FALSE(guest->HasTag("Guest"));
    EXPECT_TRUE(guest->HasTag("Dweller"));
    EXPECT_EQ(guest->GetAIBlackboard().GetInt(kBlackboardDaysSinceJoin), 0);
    // Stops the test before the index below if the scene has no dweller.
    ASSERT_EQ(m_scene->GetDwellerCount(), 1);
    EXPECT_EQ(m_scene->GetDweller(0), guest);
}
