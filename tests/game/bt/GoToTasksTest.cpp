/*
 * Builds single-node behaviour trees, seeds the agent's blackboard with a destination, a target or
 * a forced request, steps the tree, and compares the returned status and the recorded orders with
 * literal values. Parameters and blackboard flow through a step into the agent's movement, whose
 * preset answers decide whether the task goes on running, succeeds or fails. Answers and
 * blackboard therefore have to be in place before the step that reads them. The script host and
 * the main parameters are global, so the fixture opens or saves them before a test and closes or
 * restores them afterwards.
 */
#include "GameTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"

#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"
#include "game/bt/tasks/GoToTasks.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/RecordingMovementComponent.h"
#include "game/script/GameScriptPackage.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "script/LuaWrapper.h"

#include <memory>
#include <string>
#include <vector>

// The go-to and chase tasks against a recording movement on the agent: the
// requests it receives, its answers (path found, moving, stopped, where a
// chased target will stop) set by each test.
namespace
{
// Keeps the state shared by one test: the script host session, the movements of the agents made so
// far and one item that owns the action under test. Movement pointers are borrowed and never
// deleted here, so they must not be used once their agent is gone.
class GoToTasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        LinkGameTaskClasses();
        // Repeated after the host is closed, so that hook failures remembered by the action class
        // do not carry over from one script session to the next.
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The base goes in first and without a parent, because the next registration names it as
        // the parent of GoToTestAction.
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("GoToTestAction", VCDravonItemAction::kRTTIClassName);
        // The chunk adds functions to GoToTestAction, so it can only run once that class is
        // registered. The counter is a script global, which lets ScriptCount read it back by name.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(R"(
goToTestBegun = 0
function GoToTestAction:IsEnabled(user) return true end
function GoToTestAction:OnBegin(user) goToTestBegun = goToTestBegun + 1 end
)"));
        // Both marker templates are saved because GetDravonMainParams hands out one shared object.
        // A test may overwrite them freely and TearDown puts the names back.
        m_savedParams.reject = GetDravonMainParams().m_rejectMoveDestinationTemplate;
        m_savedParams.accept = GetDravonMainParams().m_moveDestinationTemplate;
    }
    void TearDown() override
    {
        GetDravonMainParams().m_rejectMoveDestinationTemplate = m_savedParams.reject;
        GetDravonMainParams().m_moveDestinationTemplate = m_savedParams.accept;
        // Agents are torn down first, then the item whose action they may refer to, and the script
        // host last, since that action belongs to a script class and should not outlive its host.
        GameTaskFixture::TearDown();
        m_owner.reset();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // An agent at `at` running `task` with a recording movement.
    Agent& MakeWalker(BehaviourNode* task, const Vector& at = Vector(0.0f, 0.0f, 0.0f, 1.0f))
    {
        Agent& agent = MakeAgent(Own(task));
        // The start position has to be set before the first step: an offset stop is measured from
        // it, and the message for a missing path prints it.
        agent.entity->SetGlobalPosition(at);
        auto* movement = new RecordingMovementComponent();
        agent.entity->AddComponent(movement);
        // Movements are kept in the order the walkers were made. Tests that make a walker per case
        // take back() for the newest, while MovementOf() without an index gives the first.
        m_movements.push_back(movement);
        return agent;
    }
    RecordingMovementComponent& MovementOf(size_t index = 0) { return *m_movements[index]; }

    // Returns the blackboard entry itself, not a copy, so whatever a test writes through the
    // reference is what the task finds on its next step. The variable must exist, as the pointer
    // is dereferenced unchecked.
    static DravonGoToDestination& Destination(Agent& agent)
    {
        return *GetGoToDestinationVariable(agent.Blackboard(), kBlackboardGoToDestination);
    }
    // Touches only the transform. An item, action or animation already stored in the destination
    // stays, so a test can fill those in before calling this.
    static void SendTo(Agent& agent, float x, float y, float z)
    {
        Destination(agent).transform.LoadTranslation(x, y, z);
    }
    // Replaces the item held in m_owner, which destroys the previous item, so an action returned
    // by an earlier call must no longer be used. The returned action lives only as long as
    // m_owner; callers have to expect null when the item could not make one.
    VCDravonItemAction* MakeAction(bool instant)
    {
        m_owner = std::make_unique<DravonItemEntity>();
        VCDravonItemAction* action = m_owner->AddAction("GoToTestAction", Vector());
        if (action != nullptr)
            action->m_isInstant = instant;
        return action;
    }
    // Runs a chunk such as "return goToTestBegun", asks for one result and pops it again so that
    // the script stack stays balanced. A chunk that fails gives -1, which can't be mistaken for
    // the counts 0 and 1 the tests expect.
    static i32 ScriptCount(const char* global)
    {
        const std::string chunk = std::string("return ") + global;
        if (!g_luaWrapper.ExecuteString(chunk.c_str(), 1))
            return -1;
        const i32 value = static_cast<i32>(g_luaWrapper.ToNumber(-1));
        g_luaWrapper.Pop(1);
        return value;
    }

    std::vector<RecordingMovementComponent*> m_movements;
    std::unique_ptr<DravonItemEntity> m_owner;

private:
    struct
    {
        NameString reject;
        NameString accept;
    } m_savedParams;
};

// Sets parameters as text through reflection. A refused parameter is reported by name and the
// remaining ones are still set. The node comes back as a raw pointer for MakeWalker to pass on.
BTTaskDravonEntityGoTo* MakeGoTo(std::initializer_list<std::pair<const char*, const char*>> parameters = {})
{
    auto* task = new BTTaskDravonEntityGoTo();
    for (const auto& [name, value] : parameters)
        EXPECT_TRUE(task->SetPropertyFromString(name, value)) << name;
    return task;
}
} // namespace

TEST_F(GoToTasks, TheClassesRegisterTheirParametersInOrderAndTheChaseOnTheGoTo)
{
    const RTTIClass* goTo = RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonEntityGoTo");
    const RTTIClass* chase = RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonEntityChaseTarget");
    ASSERT_NE(goTo, nullptr);
    ASSERT_NE(chase, nullptr);
    ASSERT_NE(chase->GetBaseClass(), nullptr);
    EXPECT_STREQ(chase->GetBaseClass()->GetClassName(), "BTTaskDravonEntityGoTo");
    EXPECT_STREQ(goTo->GetBaseClass()->GetClassName(), "BehaviourNode");
    struct Parameter
    {
        const char* name;
        u32 flags;
        const char* defaultText;
    };
    // Row order is part of the check, since row i is compared with registered property i;
    // StopOffset, for instance, has to be at index 5. A null default text means that only name,
    // flags and inheritance are compared.
    const std::vector<Parameter> expected = {
        {"Door Mode", 0x80080, "0"},
        {"Unlock locked doors", 0, "0"},
        {"Move Mode", 0x80080, "0"},
        {"InstantStop", 0, "0"},
        {"PushToTarget", 0, "0"},
        {"StopOffset", 0, nullptr},
        {"IgnoreMask", 0xA0000, "0"},
        {"MaskCostMultiplier", 0, "-1.000000"},
        {"WithItemActionReservation", 0, "0"},
        {"WaitForCompletion", 0, "1"},
        {"DistanceToStop", 0x80000, "0.000000"},
        {"AvoidEntityTag", 0x80000, ""},
        {"AvoidEntityCostMult", 0, "10.000000"},
        {"AvoidWalkingNodeEntityTag", 0, ""},
        {"AvoidWalkingNodeCostMult", 0, "10.000000"},
        {"FailOnPathNotFound", 0x80000, "0"},
        {"IgnoreWalkingNodeEntityTag", 0x80000, ""},
        {"CheckReturnPath", 0, "0"},
        {"AdditionalIgnoreWalkingNodeEntityTags", 0x80000, nullptr},
        {"InheritAllGoToData", 0, "0"},
        {"SkipActionExecution", 0, "0"},
        {"FailWhenDestinationNotReached", 0, "0"},
        {"IgnoreDangerModules", 0, "0"},
        {"DistanceFromDwellerToDangerModule", 0, "0.000000"},
        {"RespectReservations", 0, "0"},
        {"RespectReservationsWithTarget", 0, "0"},
        {"AllowRunOnShortDistances", 0, "0"},
    };
    // Defaults are read from a freshly constructed node, so they are the values the constructor
    // leaves behind, printed as text. This is why a float appears as "-1.000000".
    std::unique_ptr<BTTaskDravonEntityGoTo> made(new BTTaskDravonEntityGoTo());
    const Dynarray<RTTIProperty*>& properties = goTo->GetProperties();
    // Has to stop the test on a mismatch, because the loop below indexes the properties by the
    // table's length.
    ASSERT_EQ(properties.Size(), static_cast<i32>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(properties[static_cast<i32>(i)]->GetName(), expected[i].name);
        EXPECT_EQ(properties[static_cast<i32>(i)]->GetFlags(), expected[i].flags);
        if (expected[i].defaultText != nullptr)
            EXPECT_STREQ(made->GetPropertyValueAsString(expected[i].name), expected[i].defaultText);
        // The chase adds none and inherits every one.
        EXPECT_EQ(chase->FindPropertyInHierarchy(expected[i].name), properties[static_cast<i32>(i)]);
    }
    // An empty own list, together with the identical pointers found above, shows that the chase
    // shares the go-to's property records and does not register copies.
    EXPECT_EQ(chase->GetProperties().Size(), 0);
}

// One table of parameter sets against the request the movement receives.
TEST_F(GoToTasks, TheRequestCarriesTheDestinationAndTheParameters)
{
    struct Case
    {
        const char* label;
        std::vector<std::pair<const char*, const char*>> parameters;
        // The number the movement receives, which combines two parameters. Door Mode 0 gives 7 and
        // the same mode with unlocking gives 519, so unlocking adds 512. A mode without a mapping,
        // such as 9, arrives as 9.
        u32 doorMode;
        i32 goToMode;
        std::vector<std::string> ignoreTags;
        // The further ignore tags, through a tree variable; null: unbound.
        const char* extraTags = nullptr;
    };
    const std::vector<Case> cases = {
        {"defaults: leave open, walk", {}, 7u, 0, {}},
        {"close when previously closed, run", {{"Door Mode", "1"}, {"Move Mode", "1"}}, 16u, 1, {}},
        {"close all, unlocking", {{"Door Mode", "2"}, {"Unlock locked doors", "1"}}, 568u, 0, {}},
        {"leave open, unlocking, slow walk", {{"Unlock locked doors", "1"}, {"Move Mode", "2"}}, 519u, 2, {}},
        {"an unnamed door mode passes unchanged", {{"Door Mode", "9"}}, 9u, 0, {}},
        {"an empty main ignore tag adds nothing", {}, 7u, 0, {"Crate", "Rubble"}, "Crate,Rubble"},
        {"the main ignore tag comes first",
         {{"IgnoreWalkingNodeEntityTag", "Fire"}},
         7u,
         0,
         {"Fire", "Crate"},
         "Crate"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        BTTaskDravonEntityGoTo* task = MakeGoTo();
        for (const auto& [name, value] : c.parameters)
            Set(*task, name, value);
        // The list parameter gets its value from the variable "Extra" as one comma-separated text:
        // "Crate,Rubble" arrives as two tags in that order. With "Fire" as the single tag and
        // "Crate" as the extra one, the request holds Fire, then Crate.
        if (c.extraTags != nullptr)
            Bind(*task, "AdditionalIgnoreWalkingNodeEntityTags", "Extra");
        Agent& agent = MakeWalker(task);
        RecordingMovementComponent& movement = *m_movements.back();
        // The table lives for one round of the loop, while the agent stays until the test ends.
        // The instance therefore has to be given null again before the round is over.
        SpeakerTable table;
        if (c.extraTags != nullptr)
        {
            table.Set("Extra", c.extraTags);
            agent.instance->SetSpeakerTable(&table);
        }
        SendTo(agent, 4.0f, 1.0f, 2.0f);
        // The movement reports no motion by default, so the end poll finishes within the first
        // step. The agent still stands at the origin, far from (4, 1, 2), yet the task succeeds
        // because FailWhenDestinationNotReached is off.
        EXPECT_EQ(Step(agent), kBehaviourSuccess) << "standing still at once: the walk is over";
        agent.instance->SetSpeakerTable(nullptr);
        // Stops the test when nothing was sent, since LastMoveRequest would then say nothing about
        // this case.
        ASSERT_EQ(movement.Orders.MoveRequestCount, 1);
        const DravonMoveRequest& sent = movement.Orders.LastMoveRequest;
        EXPECT_EQ(sent.DoorMode, c.doorMode);
        EXPECT_EQ(sent.GoToMode, c.goToMode);
        EXPECT_TRUE(sent.OnlySimpleLinks);
        EXPECT_FLOAT_EQ(sent.DestinationTransform[3].x, 4.0f);
        EXPECT_FLOAT_EQ(sent.DestinationTransform[3].z, 2.0f);
        EXPECT_EQ(sent.TargetItemAction, nullptr);
        std::vector<std::string> tags;
        for (const NameString& tag : sent.IgnoreNodeTags.names)
            tags.emplace_back(tag.c_str());
        EXPECT_EQ(tags, c.ignoreTags);
        EXPECT_EQ(movement.Orders.StopCount, 0);
    }
}

TEST_F(GoToTasks, TheSearchSettingsAndBoundParametersReachTheRequest)
{
    BTTaskDravonEntityGoTo* task = MakeGoTo({{"IgnoreMask", "5"},
                                             {"MaskCostMultiplier", "3"},
                                             {"WithItemActionReservation", "1"},
                                             {"AvoidEntityTag", "Stranger"},
                                             {"AvoidEntityCostMult", "4"},
                                             {"AvoidWalkingNodeEntityTag", "Fire"},
                                             {"AvoidWalkingNodeCostMult", "6"},
                                             {"CheckReturnPath", "1"},
                                             {"IgnoreDangerModules", "1"},
                                             {"DistanceFromDwellerToDangerModule", "2.5"},
                                             {"AllowRunOnShortDistances", "1"},
                                             {"RespectReservations", "1"},
                                             {"RespectReservationsWithTarget", "1"}});
    // Bound: the distance to stop and the move mode come from the scope.
    Bind(*task, "DistanceToStop", "Near");
    // The table holds text that is converted to the parameter's type: "1.5" becomes a stop
    // distance of 1.5 and "1" becomes move mode 1. Both differ from the default 0, so a binding
    // that was ignored would show.
    Bind(*task, "Move Mode", "Gait");
    Agent& agent = MakeWalker(task);
    SpeakerTable table;
    table.Set("Near", "1.5");
    table.Set("Gait", "1");
    agent.instance->SetSpeakerTable(&table);
    DravonGameEntity target;
    // RespectReservationsWithTarget puts the attack target into the request as ReservationTarget,
    // so the variable has to be filled before the step.
    GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity = &target;
    SendTo(agent, 1.0f, 0.0f, 0.0f);
    Step(agent);
    agent.instance->SetSpeakerTable(nullptr);
    ASSERT_EQ(MovementOf().Orders.MoveRequestCount, 1);
    const DravonMoveRequest& sent = MovementOf().Orders.LastMoveRequest;
    EXPECT_EQ(sent.IgnoreMask, 5u);
    EXPECT_FLOAT_EQ(sent.MaskCostMultiplier, 3.0f);
    EXPECT_TRUE(sent.ReserveAction);
    EXPECT_FLOAT_EQ(sent.StopDistance, 1.5f);
    EXPECT_EQ(sent.GoToMode, 1);
    EXPECT_EQ(sent.CostTagA, NameString("Stranger"));
    EXPECT_FLOAT_EQ(sent.CostTagAMultiplier, 4.0f);
    EXPECT_EQ(sent.CostTagB, NameString("Fire"));
    EXPECT_FLOAT_EQ(sent.CostTagBMultiplier, 6.0f);
    EXPECT_TRUE(sent.CheckReverseFirst);
    EXPECT_TRUE(sent.AvoidDangerModules);
    EXPECT_FLOAT_EQ(sent.DangerModuleDistance, 2.5f);
    EXPECT_TRUE(sent.KeepRunOnShortPath);
    EXPECT_TRUE(sent.RespectReservations);
    EXPECT_EQ(sent.ReservationTarget, &target);
    // A plain go-to leaves the chase mark off even with an attack target on the blackboard; only
    // the chase task is expected to set it.
    EXPECT_FALSE(sent.Chase);
}

TEST_F(GoToTasks, InstantStopAsksTheMovementToStopUntilItAnswers)
{
    struct Case
    {
        const char* label;
        bool waitForCompletion;
        bool pushToTarget;
    };
    for (const Case& c : {Case{"waiting", true, false}, Case{"not waiting", false, false},
                          Case{"pushing on to the target", true, true}})
    {
        SCOPED_TRACE(c.label);
        BTTaskDravonEntityGoTo* task = MakeGoTo({{"InstantStop", "1"},
                                                 {"WaitForCompletion", c.waitForCompletion ? "1" : "0"},
                                                 {"PushToTarget", c.pushToTarget ? "1" : "0"}});
        Agent& agent = MakeWalker(task);
        RecordingMovementComponent& movement = *m_movements.back();
        DravonGameEntity target;
        GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity = &target;
        // Set before the first step, because the task already asks for a stop when it starts and
        // polls the answer in the same step.
        movement.Answers.Stopped = false;
        if (!c.waitForCompletion)
        {
            // Without waiting, the stop order from the start is the only one, and the task
            // succeeds although the movement has not answered yet.
            EXPECT_EQ(Step(agent), kBehaviourSuccess);
            EXPECT_EQ(movement.Orders.StopCount, 1);
        }
        else
        {
            // The first step sends two orders, one from the start and one from the first update.
            // The second and third steps send one each, which makes four. The answer set before
            // the third step is seen only after that step's own order went out.
            EXPECT_EQ(Step(agent), kBehaviourRunning);
            EXPECT_EQ(Step(agent), kBehaviourRunning);
            movement.Answers.Stopped = true;
            EXPECT_EQ(Step(agent), kBehaviourSuccess);
            // Start's stop, then one per update until it was answered.
            EXPECT_EQ(movement.Orders.StopCount, 4);
        }
        EXPECT_EQ(movement.Orders.MoveRequestCount, 0);
        EXPECT_TRUE(movement.Orders.LastStop.StopOrder);
        EXPECT_EQ(movement.Orders.LastStop.PushToTarget, c.pushToTarget);
        // The attack target is on the blackboard in all three cases, so a null target here shows
        // that it is passed on only when pushing is asked for.
        EXPECT_EQ(movement.Orders.LastStop.Target, c.pushToTarget ? &target : nullptr);
        // The agent is released while this round's target, a local entity, still exists.
        Release(agent);
    }
}

TEST_F(GoToTasks, InstantStopWithAnOffsetWalksThatFarFromTheAgent)
{
    BTTaskDravonEntityGoTo* task = MakeGoTo({{"InstantStop", "1"}});
    ASSERT_TRUE(task->SetPropertyFromString("StopOffset", "2 0 -1 0"));
    Agent& agent = MakeWalker(task, Vector(3.0f, 1.0f, 4.0f, 1.0f));
    // A destination that must not be used. The offset is added to the agent's own position: (3, 1,
    // 4) plus (2, 0, -1) gives (5, 1, 3), and that goes out as a walk in place of the stop order.
    SendTo(agent, 40.0f, 0.0f, 0.0f);
    Step(agent);
    ASSERT_EQ(MovementOf().Orders.MoveRequestCount, 1);
    EXPECT_EQ(MovementOf().Orders.StopCount, 0);
    const Vector& to = MovementOf().Orders.LastMoveRequest.DestinationTransform[3];
    EXPECT_FLOAT_EQ(to.x, 5.0f);
    EXPECT_FLOAT_EQ(to.y, 1.0f);
    EXPECT_FLOAT_EQ(to.z, 3.0f);
}

TEST_F(GoToTasks, AnInstantActionBeginsOnTheSpotUnlessItIsToBeSkipped)
{
    for (bool skip : {false, true})
    {
        SCOPED_TRACE(skip ? "skipped" : "begun");
        // Both rounds share one script session, so the counter is set back; otherwise the skipped
        // round would still see the count of the first.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("goToTestBegun = 0"));
        BTTaskDravonEntityGoTo* task = MakeGoTo({{"SkipActionExecution", skip ? "1" : "0"}});
        Agent& agent = MakeWalker(task);
        RecordingMovementComponent& movement = *m_movements.back();
        VCDravonItemAction* action = MakeAction(true);
        ASSERT_NE(action, nullptr);
        // Action and item are set together, because a destination whose item no longer exists is
        // refused before the action is looked at.
        Destination(agent).action = action;
        Destination(agent).item = m_owner.get();
        Destination(agent).overrideAnimation = NameString("sit");
        SendTo(agent, 2.0f, 0.0f, 0.0f);
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(ScriptCount("goToTestBegun"), skip ? 0 : 1);
        // The two ways exclude each other. An instant action that begins on the spot sends no
        // walk, while a skipped one sends a walk that still carries the action, its animation
        // override and the skip mark for the movement.
        EXPECT_EQ(movement.Orders.MoveRequestCount, skip ? 1 : 0);
        if (skip)
        {
            EXPECT_TRUE(movement.Orders.LastMoveRequest.SkipActionExecution);
            EXPECT_EQ(movement.Orders.LastMoveRequest.TargetItemAction, action);
            EXPECT_EQ(movement.Orders.LastMoveRequest.ActionAnimationOverride, NameString("sit"));
        }
        // The agent goes before the item, since its destination still refers to the item and its
        // action.
        Release(agent);
        m_owner.reset();
    }
}

TEST_F(GoToTasks, ADestinationWhoseActionOrItemIsGoneFailsWithoutARequest)
{
    for (bool actionGone : {true, false})
    {
        SCOPED_TRACE(actionGone ? "the item and its action are gone" : "only the item is gone");
        Agent& agent = MakeWalker(MakeGoTo());
        RecordingMovementComponent& movement = *m_movements.back();
        if (actionGone)
        {
            Destination(agent).action = MakeAction(false);
            Destination(agent).item = m_owner.get();
            // Destroys the item and its action after the destination was pointed at them. A
            // destination that never had an item is walked to normally, so the task has to tell a
            // pointer whose object died from one that was never set.
            m_owner.reset();
        }
        else
        {
            // The local owner ends with this block, so the item is already destroyed when the
            // agent is stepped. No action was ever set here, which shows that a dead item is
            // enough to fail.
            auto item = std::make_unique<DravonGameEntity>();
            Destination(agent).item = item.get();
        }
        SendTo(agent, 2.0f, 0.0f, 0.0f);
        EXPECT_EQ(Step(agent), kBehaviourFailure);
        EXPECT_EQ(movement.Orders.MoveRequestCount, 0);
        EXPECT_TRUE(m_log.Contains("the destination's item or action is gone")) << m_log.All();
        Release(agent);
    }
}

// The end poll: running while the movement says it moves, then the arrival
// test: squared x-z distance against DistanceToStop + 1 (DistanceToStop 3:
// allowance 4).
TEST_F(GoToTasks, TheEndPollComparesTheSquaredDistanceWithTheStopDistancePlusOne)
{
    struct Case
    {
        float stoppedAt;
        bool check;
        i32 expected;
    };
    // The limit is inclusive and compares a squared distance with an unsquared allowance. Stopping
    // 2.0 short gives 4.0 and passes, 1.9 gives 3.61 and passes, 2.05 gives 4.2025 and fails, and
    // 3.0 gives 9 and fails unless the check is off. A stop distance of 3 therefore tolerates only
    // 2 units.
    for (const Case& c : {Case{2.0f, true, kBehaviourSuccess}, Case{3.0f, true, kBehaviourFailure},
                          Case{1.9f, true, kBehaviourSuccess}, Case{2.05f, true, kBehaviourFailure},
                          Case{3.0f, false, kBehaviourSuccess}})
    {
        SCOPED_TRACE(std::to_string(c.stoppedAt) + (c.check ? " checked" : " unchecked"));
        BTTaskDravonEntityGoTo* task =
            MakeGoTo({{"DistanceToStop", "3"}, {"FailWhenDestinationNotReached", c.check ? "1" : "0"}});
        Agent& agent = MakeWalker(task);
        RecordingMovementComponent& movement = *m_movements.back();
        SendTo(agent, 10.0f, 0.0f, 5.0f);
        // Without this the poll would see a finished walk in the first step, and the arrival test
        // would measure from the origin.
        movement.Answers.Movement.DuringMovement = true;
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        // It stops `stoppedAt` short along x; the depth does not count.
        agent.entity->SetGlobalPosition(Vector(10.0f - c.stoppedAt, 7.0f, 5.0f, 1.0f));
        movement.Answers.Movement.DuringMovement = false;
        EXPECT_EQ(Step(agent), c.expected);
        // One request for the whole walk: neither the polling nor a failed arrival test sends
        // another.
        EXPECT_EQ(movement.Orders.MoveRequestCount, 1);
        Release(agent);
    }
}

TEST_F(GoToTasks, WithoutWaitingTheTaskSucceedsAsTheRequestIsSent)
{
    Agent& agent = MakeWalker(MakeGoTo({{"WaitForCompletion", "0"}}));
    // A waiting task would still be running while the movement reports motion, so success in the
    // next step shows that the end poll was left out.
    MovementOf().Answers.Movement.DuringMovement = true;
    SendTo(agent, 3.0f, 0.0f, 0.0f);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(MovementOf().Orders.MoveRequestCount, 1);
}

TEST_F(GoToTasks, NoPathIsLoggedAndFailsOnlyWhenAsked)
{
    for (bool failOnPathNotFound : {false, true})
    {
        SCOPED_TRACE(failOnPathNotFound ? "failing" : "going on");
        Agent& agent = MakeWalker(MakeGoTo({{"FailOnPathNotFound", failOnPathNotFound ? "1" : "0"}}),
                                  Vector(1, 2, 3, 1));
        RecordingMovementComponent& movement = *m_movements.back();
        movement.Answers.PathFound = false;
        SendTo(agent, 4.0f, 5.0f, 6.0f);
        // The log still holds the message of the previous round, so the check is for exactly one
        // more entry than before. The text prints the agent's position first and the destination
        // second.
        const int before =
            m_log.Count("Path not found from 1.000000 2.000000 3.000000 to 4.000000 5.000000 6.000000");
        // The missing path is logged either way. If the task is not asked to fail, it goes on to
        // the end poll, finds no motion and succeeds.
        EXPECT_EQ(Step(agent), failOnPathNotFound ? kBehaviourFailure : kBehaviourSuccess);
        EXPECT_EQ(m_log.Count("Path not found from 1.000000 2.000000 3.000000 to 4.000000 5.000000 6.000000"),
                  before + 1)
            << m_log.All();
        Release(agent);
    }
}

TEST_F(GoToTasks, AnInterruptedWalkEndsTheTaskAndLeavesTheMovementGoing)
{
    Agent& agent = MakeWalker(MakeGoTo());
    MovementOf().Answers.Movement.DuringMovement = true;
    SendTo(agent, 3.0f, 0.0f, 0.0f);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    // Read by the next step, which ends the running task with failure. Any code relying on an
    // interrupt to halt the agent has to send its own stop, because the task sends none.
    agent.instance->SetInterruptFlag(true);
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    agent.instance->SetInterruptFlag(false);
    // Nothing more is sent: the movement keeps the walk it was given.
    EXPECT_EQ(MovementOf().Orders.MoveRequestCount, 1);
    EXPECT_EQ(MovementOf().Orders.StopCount, 0);
}

// The player's forced move, sent as it stands, with the click feedback of a
// dweller's mouse order: a refused move shows the reject marker and plays
// "UI_Wrong"; a missing marker template is only logged.
TEST_F(GoToTasks, AForcedMoveIsSentAsItStandsWithTheClickFeedback)
{
    // No template has this name, so an attempt to show the marker leaves a log line that can be
    // counted. TearDown restores the real name.
    GetDravonMainParams().m_rejectMoveDestinationTemplate = NameString("NoSuchRejectMarker");
    struct Case
    {
        const char* label;
        bool pathFound;
        bool dweller;
        bool gamepad;
        bool expectFeedback;
    };
    // The path is refused in all three cases, so only the agent's group and the kind of input
    // vary. Feedback needs a dweller and an order that did not come from a gamepad.
    for (const Case& c : {Case{"a dweller's refused click", false, true, false, true},
                          Case{"a gamepad order", false, true, true, false},
                          Case{"not a dweller", false, false, false, false}})
    {
        SCOPED_TRACE(c.label);
        Agent& agent = MakeWalker(MakeGoTo({{"InheritAllGoToData", "1"}}));
        RecordingMovementComponent& movement = *m_movements.back();
        if (c.dweller)
            agent.entity->SetGroup(DRAVON_GROUP_DWELLER);
        movement.Answers.PathFound = c.pathFound;
        DravonMoveRequest* forced = GetForcedDestinationVariable(agent.Blackboard());
        ASSERT_NE(forced, nullptr);
        forced->DestinationTransform.LoadTranslation(6.0f, 1.0f, 2.0f);
        forced->OrderMode = 256;
        forced->GamepadRequest = c.gamepad;
        // An ordinary destination that has to be ignored: the request must carry x 6 from the
        // forced move, not 99.
        SendTo(agent, 99.0f, 0.0f, 0.0f);
        const int markers = m_log.Count("Unable to find template: NoSuchRejectMarker");
        const int sounds = m_log.Count("UI_Wrong");
        // Success despite the refused path, because FailOnPathNotFound keeps its default of off.
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        ASSERT_EQ(movement.Orders.MoveRequestCount, 1);
        EXPECT_EQ(movement.Orders.LastMoveRequest.OrderMode, 256u) << "the forced request itself";
        EXPECT_FLOAT_EQ(movement.Orders.LastMoveRequest.DestinationTransform[3].x, 6.0f);
        EXPECT_EQ(m_log.Count("Unable to find template: NoSuchRejectMarker"),
                  markers + (c.expectFeedback ? 1 : 0));
        EXPECT_EQ(m_log.Count("UI_Wrong") > sounds, c.expectFeedback) << m_log.All();
        Release(agent);
    }
}

// A player's order after a walk to an item that is gone since (a heap
// cleared away, a box emptied and removed): the destination left from that
// walk still names the item, and the forced move goes out all the same.
TEST_F(GoToTasks, AForcedMoveGoesOutThoughTheLastDestinationsItemIsGone)
{
    Agent& agent = MakeWalker(MakeGoTo({{"InheritAllGoToData", "1"}}));
    RecordingMovementComponent& movement = *m_movements.back();
    movement.Answers.PathFound = true;
    {
        // The entity is destroyed at the end of this block, which leaves the destination naming a
        // dead item. An ordinary go-to fails in that state; with InheritAllGoToData the forced
        // request is used and the old destination must not block it.
        DravonGameEntity heap;
        Destination(agent).item = &heap;
    }
    DravonMoveRequest* forced = GetForcedDestinationVariable(agent.Blackboard());
    ASSERT_NE(forced, nullptr);
    forced->DestinationTransform.LoadTranslation(12.5f, 1.0f, -4.0f);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    ASSERT_EQ(movement.Orders.MoveRequestCount, 1);
    EXPECT_FLOAT_EQ(movement.Orders.LastMoveRequest.DestinationTransform[3].x, 12.5f);
    EXPECT_FALSE(m_log.Contains("the destination's item or action is gone")) << m_log.All();
    Release(agent);
}

// The chase re-aims only when the target's stop point has moved more than
// 0.2 (squared, x-z) from the destination last sent.
TEST_F(GoToTasks, TheChaseReAimsOnlyWhenTheTargetsStopPointMovesFarEnough)
{
    Agent& agent = MakeWalker(new BTTaskDravonEntityChaseTarget());
    RecordingMovementComponent& movement = MovementOf();
    movement.Answers.CurrentLinkIndex = 12;
    DravonGameEntity target;
    auto* targetMovement = new RecordingMovementComponent();
    target.AddComponent(targetMovement);
    targetMovement->Answers.AnswerStopPosition = true;
    targetMovement->Answers.StopPosition = Vector(5.0f, 0.0f, 1.0f, 1.0f);
    // Both the run variable and the condition variable need the target before the first step. With
    // neither set the gate fails, as the last test here shows.
    GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity = &target;
    GetEntityVariable(agent.Blackboard(), kBlackboardConditionAttackTarget)->entity = &target;
    movement.Answers.Movement.DuringMovement = true;

    EXPECT_EQ(Step(agent), kBehaviourRunning);
    ASSERT_EQ(movement.Orders.MoveRequestCount, 1);
    EXPECT_TRUE(movement.Orders.LastMoveRequest.Chase);
    EXPECT_FLOAT_EQ(movement.Orders.LastMoveRequest.DestinationTransform[3].x, 5.0f);
    ASSERT_FALSE(targetMovement->Orders.StopPositionQueries.empty());
    EXPECT_EQ(targetMovement->Orders.StopPositionQueries.back(), 12) << "asked with the chaser's link";

    // The rows build on each other, since each is measured from the destination last sent. After
    // the third row that is z 1.45, so z 1.6 is 0.15 away (0.0225 squared) and sends nothing.
    // Measured from the first destination it would be 0.36 and would re-aim.
    struct Move
    {
        Vector stop;
        int expectedRequests;
    };
    // 0.4 along x: 0.16 squared stays; a depth change does not count; 0.45
    // from the last destination (0.2025) re-aims.
    for (const Move& move :
         {Move{Vector(5.4f, 0.0f, 1.0f, 1.0f), 1}, Move{Vector(5.0f, 9.0f, 1.0f, 1.0f), 1},
          Move{Vector(5.0f, 0.0f, 1.45f, 1.0f), 2}, Move{Vector(5.0f, 0.0f, 1.6f, 1.0f), 2}})
    {
        targetMovement->Answers.StopPosition = move.stop;
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        EXPECT_EQ(movement.Orders.MoveRequestCount, move.expectedRequests)
            << move.stop.x << " " << move.stop.y << " " << move.stop.z;
    }
    // The target it chases stays the one it started with.
    DravonGameEntity other;
    // Changing the attack target in mid-chase has no effect, because the chase follows its own
    // blackboard variable "ChaseTarget".
    GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity = &other;
    EXPECT_EQ(GetEntityVariable(agent.Blackboard(), "ChaseTarget")->entity.Get(), &target);
    // Caught up: the walk has ended; the chase variable is cleared.
    movement.Answers.Movement.DuringMovement = false;
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(GetEntityVariable(agent.Blackboard(), "ChaseTarget")->entity.Get(), nullptr);
}

TEST_F(GoToTasks, AChaseWithoutALiveTargetSucceedsAndItsGateFails)
{
    Agent& agent = MakeWalker(new BTTaskDravonEntityChaseTarget());
    // Gate and run are called directly on the root because they answer differently: a failing gate
    // would otherwise hide that the run itself, having nobody to chase, ends with success and
    // sends no request.
    EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourFailure);
    EXPECT_EQ(agent.root->Tick(*agent.instance, 0), kBehaviourSuccess);
    EXPECT_EQ(MovementOf().Orders.MoveRequestCount, 0);
}
