/*
 * Builds behaviour tree nodes, runs them for an agent whose movement state the test controls, and
 * compares the codes they return with tables of cases: 0 is a pass or success, 1 a failure, 2
 * still running. A gate is asked through its condition alone, while the course of a wait is
 * stepped update by update. One fixture writes the answers of a recording listener; the other sets
 * fields of the real movement component. Orders and targets reach a node through the agent's
 * blackboard, so they are written before the node is evaluated.
 */
#include "game/bt/tasks/MovementGates.h"
#include "GameTaskFixture.h"
#include "RealMovementTaskFixture.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/GameTaskClasses.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/movement/RecordingMovementComponent.h"
#include "game/shelter/DravonScene.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIProperty.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The gates and waits on the agent's movement: the moving, stairs and
// ladder tests over every movement listener's answer (on the recording
// fake, and on the real movement component of the sample dweller), the
// waits, the gamepad gates, the target on the path on both sides of one
// unit from a path point, and the same-floor test over the running scene's
// floor areas.
namespace
{
class MovementGateTasks : public GameTaskFixture
{
protected:
    // A gate of class T over a leaf that runs, owned by the fixture.
    template <class T> T* NewGate()
    {
        auto* gate = new T();
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Own(gate);
        return gate;
    }
    // Asks only the root's condition and does not step the tree, so the scripted child has no part
    // in the result: 0 lets the child run, 1 blocks it.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    // A recording movement listener on the agent answering `state`.
    static RecordingMovementComponent& Listener(Agent& agent, const DravonMovementStateInfo& state)
    {
        // A second call adds another listener beside the first. The returned reference lets a test
        // change the answer between two steps.
        auto* fake = new RecordingMovementComponent();
        fake->Answers.Movement = state;
        agent.entity->AddComponent(fake);
        return *fake;
    }
    // The flags are independent, so a test can also build states such as climbing without moving.
    // Moving(true, false, false, true) is a walk asked for by gamepad.
    static DravonMovementStateInfo Moving(bool moving, bool climbing = false, bool stairs = false,
                                          bool gamepad = false)
    {
        DravonMovementStateInfo state;
        state.DuringMovement = moving;
        state.ClimbingUp = climbing;
        state.OnStairs = stairs;
        state.GamepadRequest = gamepad;
        return state;
    }
    static void Flag(BehaviourNode& node, const char* name, bool on) { Set(node, name, on ? "1" : "0"); }
};

// Adds nothing to its base; it gives the tests on the real component a suite name of their own.
class MovementGatesOnTheRealMovement : public RealMovementTaskFixture
{
};
} // namespace

// Compares the registered classes with a fixed table, so renaming a class, reordering its
// parameters or changing a default shows up here.
TEST_F(MovementGateTasks, TheClassesAreMadeByNameWithTheirParametersInOrder)
{
    // Comes before the lookups, which reach the classes by name alone.
    LinkGameTaskClasses();
    struct Parameter
    {
        const char* name;
        const char* defaultText;
    };
    struct ClassCase
    {
        const char* className;
        std::vector<Parameter> parameters;
    };
    // Parameters are compared by index, so their order in a row matters. Defaults are written as
    // the property prints them, which is why the float reads 0.000000 and the switches 0 or 1.
    const std::vector<ClassCase> cases = {
        {"BTTaskDravonEntityIsDuringMovementDecorator", {{"InvertCondition", "0"}}},
        {"BTTaskDravonEntityIsDuringSpecialMovementDecorator",
         {{"InvertCondition", "0"}, {"CheckStairs", "1"}, {"CheckLadder", "1"}}},
        {"BTTaskDravonEntityWaitWhileMovemement", {}},
        {"BTTaskDravonEntityWaitWhileGamepadMovemement", {}},
        {"BTTaskDravonEntityCheckGamepadMoveAttemptDecorator", {{"Time", "0.000000"}}},
        {"BTTaskDravonEntityIsTargetOnMyMovementPathDecorator", {{"InvertCondition", "0"}}},
        {"BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator", {}},
    };
    for (const ClassCase& c : cases)
    {
        SCOPED_TRACE(c.className);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(c.className);
        // A fatal check, because the next lines dereference the record; a failure here ends the
        // whole test, not just this class.
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "BehaviourNode");
        const DravonTaskClassEntry* entry = FindDravonTaskClass(c.className);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->helpText, nullptr);
        const Dynarray<RTTIProperty*>& properties = record->GetProperties();
        // Must hold before the loop below indexes both lists by the same i. A parameter added to a
        // class fails here until the table lists it.
        ASSERT_EQ(properties.Size(), static_cast<i32>(c.parameters.size()));
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(c.className));
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(static_cast<BehaviourNode*>(made.get())->GetClassName(), c.className);
        for (size_t i = 0; i < c.parameters.size(); ++i)
        {
            const RTTIProperty* property = properties[static_cast<i32>(i)];
            EXPECT_STREQ(property->GetName(), c.parameters[i].name);
            // None of them is read through a binding.
            EXPECT_EQ(property->GetFlags(), 0u) << c.parameters[i].name;
            EXPECT_NE(property->GetHelpText(), nullptr) << c.parameters[i].name;
            // Read from a freshly made object, so this covers the value the object starts with as
            // well as its conversion to text.
            EXPECT_STREQ(made->GetPropertyValueAsString(c.parameters[i].name), c.parameters[i].defaultText);
        }
    }
}

// The moving gate passes if some listener reports movement. The special gate needs one and the
// same listener to be moving and to have a flag whose switch is on.
TEST_F(MovementGateTasks, MovingAndSpecialMovementGatesReadEveryListenersAnswer)
{
    struct StateCase
    {
        const char* name;
        std::vector<DravonMovementStateInfo> listeners;
        // Gate results, not inverted: moving; special with both switches,
        // with the ladder only, with the stairs only.
        i32 moving;
        i32 special;
        i32 ladderOnly;
        i32 stairsOnly;
    };
    // In the row where one walks and another stands on stairs, the moving gate gives 0 but the
    // special gate 1: the flags of two listeners are not combined. Ladder and stairs flags on a
    // standing agent count for nothing.
    const std::vector<StateCase> cases = {
        {"no movement listener", {}, 1, 1, 1, 1},
        {"standing", {Moving(false)}, 1, 1, 1, 1},
        {"walking", {Moving(true)}, 0, 1, 1, 1},
        {"climbing a ladder", {Moving(true, true)}, 0, 0, 0, 1},
        {"on stairs", {Moving(true, false, true)}, 0, 0, 1, 0},
        {"ladder and stairs flags while standing", {Moving(false, true, true)}, 1, 1, 1, 1},
        {"one walks, another stands on stairs", {Moving(true), Moving(false, false, true)}, 0, 1, 1, 1},
        {"the second listener climbs", {Moving(false), Moving(true, true)}, 0, 0, 0, 1},
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* moving = NewGate<BTTaskDravonEntityIsDuringMovementDecorator>();
        auto* special = NewGate<BTTaskDravonEntityIsDuringSpecialMovementDecorator>();
        Agent& movingAgent = MakeAgent(*moving);
        // The second tree runs for the same agent, so listeners added once to movingAgent answer
        // both gates.
        Agent& specialAgent = MakeTreeOf(movingAgent, *special);
        for (const DravonMovementStateInfo& state : c.listeners)
            Listener(movingAgent, state);

        for (bool invert : {false, true})
        {
            SCOPED_TRACE(invert ? "inverted" : "not inverted");
            // Inversion swaps pass and failure: 0 becomes 1 and 1 becomes 0.
            const auto expect = [invert](i32 result) { return invert ? 1 - result : result; };
            Flag(*moving, "InvertCondition", invert);
            Flag(*special, "InvertCondition", invert);
            EXPECT_EQ(Evaluate(movingAgent), expect(c.moving));
            // The four switch settings are tried in both inversion states, which gives 64 results
            // of the special gate over the eight rows.
            const struct
            {
                bool stairs;
                bool ladder;
                i32 expected;
            } switches[] = {{true, true, c.special},
                            {false, true, c.ladderOnly},
                            {true, false, c.stairsOnly},
                            // Nothing is special: never passes, inverted always.
                            {false, false, 1}};
            for (const auto& s : switches)
            {
                Flag(*special, "CheckStairs", s.stairs);
                Flag(*special, "CheckLadder", s.ladder);
                EXPECT_EQ(Evaluate(specialAgent), expect(s.expected)) << s.stairs << s.ladder;
            }
        }
    }
}

// Here the flags are not handed to the gates: the movement component has to work them out from its
// route, its state and its link animation.
TEST_F(MovementGatesOnTheRealMovement, TheGatesSeeTheDwellersLadderAndStairsThroughItsMovement)
{
    struct RealCase
    {
        const char* name;
        std::function<void()> setUp;
        i32 moving;
        i32 special;
        i32 ladderOnly;
    };
    const auto onRoute = [this](i32 linkType, i32 state)
    {
        // The first two points carry the link type under test and the last is plain. With the
        // index at 1, the current point and the one before it both have that type.
        SetRoute({{3, linkType}, {4, linkType}, {5, DRAVON_LINKKIND_SIMPLE}});
        Access::routeIndex(*m_movement) = 1;
        Access::isFollowingRoute(*m_movement) = true;
        Access::movementState(*m_movement) = state;
    };
    const std::vector<RealCase> cases = {
        {"standing", [] {}, 1, 1, 1},
        {"walking a plain route", [&] { onRoute(DRAVON_LINKKIND_SIMPLE, State::Walk); }, 0, 1, 1},
        {"walking up stairs", [&] { onRoute(DRAVON_LINKKIND_STAIRS, State::Walk); }, 0, 0, 1},
        {"climbing a ladder",
         [&]
         {
             // The ladder row also names a link animation; the other rows run with the empty name
             // left by the reset below.
             onRoute(DRAVON_LINKKIND_LADDER, State::LinkAnimationWait);
             Access::linkAnimation(*m_movement) = NameString("climb-up");
         },
         0, 0, 0},
    };
    for (const RealCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All rows share one movement component, so it goes back to idle with no route before
        // setUp. Otherwise the route or animation of one row would carry over into the next.
        Access::route(*m_movement).Clear();
        Access::routeIndex(*m_movement) = 0;
        Access::isFollowingRoute(*m_movement) = false;
        Access::movementState(*m_movement) = State::Idle;
        Access::linkAnimation(*m_movement) = NameString();
        c.setUp();
        Tree& moving = RunByTheDweller(new BTTaskDravonEntityIsDuringMovementDecorator());
        Tree& special = RunByTheDweller(new BTTaskDravonEntityIsDuringSpecialMovementDecorator());
        EXPECT_EQ(Evaluate(moving), c.moving);
        EXPECT_EQ(Evaluate(special), c.special);
        // Both switches start as on, so the evaluation above covers stairs and ladder. With stairs
        // off only the ladder is left: the stairs row goes from 0 to 1, the ladder row stays at 0.
        Set(*special.root, "CheckStairs", "0");
        EXPECT_EQ(Evaluate(special), c.ladderOnly);
    }
}

// Records one digit per update, so the string shows both how long the wait ran and how it ended.
TEST_F(MovementGateTasks, WaitingWhileMovingEndsInTheUpdateTheAgentStands)
{
    struct WaitCase
    {
        const char* name;
        // Updates in which the agent still moves when the wait starts.
        int movingUpdates;
        const char* statuses;
    };
    const std::vector<WaitCase> cases = {
        {"standing: succeeds when it starts", 0, "0"},
        {"moving for one update", 1, "20"},
        {"moving for three updates", 3, "2220"},
    };
    for (const WaitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* wait = new BTTaskDravonEntityWaitWhileMovemement();
        Own(wait);
        Agent& agent = MakeAgent(*wait);
        RecordingMovementComponent& movement = Listener(agent, Moving(c.movingUpdates > 0));
        std::string statuses;
        // The bound keeps a wait that does not end from hanging the test; the string then fails
        // the comparison.
        for (int update = 0; update < 10; ++update)
        {
            // Set before the step, so the step sees this update's state. With movingUpdates 3,
            // updates 0, 1 and 2 still move and give 222, and update 3 stands and gives the final
            // 0.
            movement.Answers.Movement.DuringMovement = update < c.movingUpdates;
            const i32 status = Step(agent);
            statuses += static_cast<char>('0' + status);
            // Stops at the first result other than running, so a wait that starts again cannot add
            // digits.
            if (status != 2)
                break;
        }
        EXPECT_EQ(statuses, c.statuses);
    }
}

TEST_F(MovementGateTasks, TheGamepadWaitStartsOnlyForAGamepadOrderThatIsWalked)
{
    struct GamepadCase
    {
        const char* name;
        bool orderByGamepad;
        DravonMovementStateInfo movement;
        i32 gate;
    };
    // The gate needs three things: an order by gamepad, an agent that moves, and a movement
    // reported as by gamepad. Only the third row has them all; the second, fourth and fifth rows
    // each lack exactly one.
    const std::vector<GamepadCase> cases = {
        {"a mouse order walked", false, Moving(true), 1},
        {"a mouse order, a gamepad walk reported", false, Moving(true, false, false, true), 1},
        {"a gamepad order walked by gamepad", true, Moving(true, false, false, true), 0},
        {"a gamepad order, the walk is the mouse's", true, Moving(true), 1},
        {"a gamepad order, standing", true, Moving(false, false, false, true), 1},
    };
    for (const GamepadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* wait = new BTTaskDravonEntityWaitWhileGamepadMovemement();
        Own(wait);
        Agent& agent = MakeAgent(*wait);
        Listener(agent, c.movement);
        DravonMoveRequest* order = GetForcedDestinationVariable(agent.Blackboard());
        ASSERT_NE(order, nullptr);
        // Written through the pointer into the agent's blackboard, where the gate finds it on the
        // next evaluation.
        order->GamepadRequest = c.orderByGamepad;
        EXPECT_EQ(Evaluate(agent), c.gate);
    }

    // No order stored yet: the variable is made as a mouse order.
    auto* wait = new BTTaskDravonEntityWaitWhileGamepadMovemement();
    Own(wait);
    Agent& fresh = MakeAgent(*wait);
    Listener(fresh, Moving(true, false, false, true));
    EXPECT_EQ(Evaluate(fresh), 1);
}

// Two listeners move at once, one by gamepad and one not, to show which of them keeps the wait
// running.
TEST_F(MovementGateTasks, TheGamepadWaitEndsWithTheGamepadWalkWhileAnotherWalkGoesOn)
{
    auto* wait = new BTTaskDravonEntityWaitWhileGamepadMovemement();
    Own(wait);
    Agent& agent = MakeAgent(*wait);
    RecordingMovementComponent& pad = Listener(agent, Moving(true, false, false, true));
    Listener(agent, Moving(true));
    GetForcedDestinationVariable(agent.Blackboard())->GamepadRequest = true;
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(Step(agent), 2);
    // Only the gamepad flag drops; both listeners still report movement. The wait succeeds all the
    // same, so plain movement does not prolong it.
    pad.Answers.Movement.GamepadRequest = false;
    EXPECT_EQ(Step(agent), 0);
}

TEST_F(MovementGatesOnTheRealMovement, TheGamepadAttemptGatePassesFromItsTimeOn)
{
    struct AttemptCase
    {
        float pushed;
        const char* time;
        i32 expected;
    };
    const std::vector<AttemptCase> cases = {
        {0.4f, "0.5", 1}, {0.5f, "0.5", 0}, {0.75f, "0.5", 0}, {0.0f, "0", 0}, {0.0f, "0.1", 1},
    };
    // One gate serves all rows, since both the pushed time and Time are set anew before each
    // evaluation.
    auto* gate = new BTTaskDravonEntityCheckGamepadMoveAttemptDecorator();
    Tree& tree = RunByTheDweller(gate);
    for (const AttemptCase& c : cases)
    {
        Access::gamepadMoveAttemptTime(*m_movement) = c.pushed;
        Set(*gate, "Time", c.time);
        EXPECT_EQ(Evaluate(tree), c.expected) << c.pushed << " pushed, time " << c.time;
    }
}

// With no listener on the agent the pushed time reads as 0, which meets a Time of 0 but not one of
// 0.01.
TEST_F(MovementGateTasks, WithoutAnAnswerTheGamepadStickCountsAsNotPushed)
{
    for (const auto& [time, expected] : std::vector<std::pair<const char*, i32>>{{"0", 0}, {"0.01", 1}})
    {
        auto* gate = NewGate<BTTaskDravonEntityCheckGamepadMoveAttemptDecorator>();
        Set(*gate, "Time", time);
        Agent& agent = MakeAgent(*gate);
        EXPECT_EQ(Evaluate(agent), expected) << time;
    }
}

TEST_F(MovementGatesOnTheRealMovement, TheTargetIsOnThePathWithinOneUnitOfAPathPoint)
{
    // Path points at x 3, 4 and 5 (depth 1, height 4).
    SetRoute({{3, DRAVON_LINKKIND_SIMPLE}, {4, DRAVON_LINKKIND_SIMPLE}, {5, DRAVON_LINKKIND_SIMPLE}});
    struct PathCase
    {
        const char* name;
        Vector target;
        i32 expected;
    };
    // Distance is measured in x and z to the nearest point, and exactly 1 still counts. A target
    // at x 5.9 is 0.9 from the point at 5 and passes; at 6.1 it is 1.1 away and fails. A depth of
    // 30 against the path's 1 changes nothing.
    const std::vector<PathCase> cases = {
        {"0.9 beyond the last point", Vector(5.9f, 1.0f, 4.0f, 1.0f), 0},
        {"1.1 beyond the last point", Vector(6.1f, 1.0f, 4.0f, 1.0f), 1},
        {"exactly 1 before the first point", Vector(2.0f, 1.0f, 4.0f, 1.0f), 0},
        {"0.9 above a point", Vector(4.0f, 1.0f, 4.9f, 1.0f), 0},
        {"1.1 below a point", Vector(4.0f, 1.0f, 2.9f, 1.0f), 1},
        {"far in depth, on the path in x and z", Vector(4.0f, 30.0f, 4.0f, 1.0f), 0},
    };
    auto* gate = new BTTaskDravonEntityIsTargetOnMyMovementPathDecorator();
    Tree& tree = RunByTheDweller(gate);
    DravonBlackboardEntity* target = GetEntityVariable(m_dweller->GetAIBlackboard(), "ConditionAttackTarget");
    ASSERT_NE(target, nullptr);
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Lives for one pass only. After the loop the blackboard entry still exists but its entity
        // is gone, which is the state the last checks need.
        DravonGameEntity other;
        other.SetGlobalPosition(c.target);
        target->entity = SafePointer<DravonGameEntity>(&other);
        Set(*gate, "InvertCondition", "0");
        EXPECT_EQ(Evaluate(tree), c.expected);
        Set(*gate, "InvertCondition", "1");
        EXPECT_EQ(Evaluate(tree), 1 - c.expected);
    }
    // The target gone: the gate fails either way.
    for (const char* invert : {"0", "1"})
    {
        // With a target, inversion turns a failure into a pass; without one the result stays 1, so
        // inversion does not apply to a missing target.
        Set(*gate, "InvertCondition", invert);
        EXPECT_EQ(Evaluate(tree), 1) << invert;
    }
}

// The gate passes when both positions fall in floor areas of equal level; the areas themselves may
// differ.
TEST_F(MovementGateTasks, TheSameFloorGateComparesTheLevelsOfTheFloorAreasBothStandIn)
{
    // Ends the running scene however the test is left, so its floor areas do not reach later
    // tests. Declared first, it is destroyed after the other locals.
    struct SceneGuard
    {
        ~SceneGuard() { DravonScene::DestroyRunning(); }
    } sceneGuard;
    DravonScene& scene = DravonScene::StartNew();
    const auto box = [](float minX, float minZ, float maxX, float maxZ)
    {
        // The corners are given in x and z; y is the depth and spans -2 to 2 for every area.
        BoundingBox4 area;
        area.min = Vector(minX, -2.0f, minZ, 1.0f);
        area.max = Vector(maxX, 2.0f, maxZ, 1.0f);
        return area;
    };
    // Two rooms on level 0 and one above them.
    scene.AddFloorArea(FloorArea(box(0, 0, 10, 4), 0));
    scene.AddFloorArea(FloorArea(box(10, 0, 20, 4), 0));
    scene.AddFloorArea(FloorArea(box(0, 4, 20, 8), 1));

    struct FloorCase
    {
        const char* name;
        Vector agent;
        Vector target;
        i32 expected;
    };
    const Vector ground(1.0f, 0.0f, 1.0f, 1.0f);
    // Positions are tested half a unit higher and at depth 0. A target at z -0.3 is looked up at
    // 0.2, inside the lower rooms, and passes. One at 3.6 is looked up at 4.1, inside the upper
    // area, and fails, though 3.6 itself lies on level 0. A position outside all areas fails on
    // either side.
    const std::vector<FloorCase> cases = {
        {"the next room on the level", ground, Vector(15.0f, 0.0f, 1.0f, 1.0f), 0},
        {"the floor above", ground, Vector(1.0f, 0.0f, 5.0f, 1.0f), 1},
        {"far in depth: the depth is taken as 0", ground, Vector(15.0f, 9.0f, 1.0f, 1.0f), 0},
        {"feet just below the floor: half a unit up it stands in", ground, Vector(15.0f, 0.0f, -0.3f, 1.0f),
         0},
        {"feet just below the floor above", ground, Vector(15.0f, 0.0f, 3.6f, 1.0f), 1},
        {"the target outside every area", ground, Vector(30.0f, 0.0f, 1.0f, 1.0f), 1},
        {"the agent outside every area", Vector(-5.0f, 0.0f, 1.0f, 1.0f), ground, 1},
    };
    for (const FloorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* gate = NewGate<BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator>();
        Agent& agent = MakeAgent(*gate);
        agent.entity->SetGlobalPosition(c.agent);
        // Declared in the loop body so that it outlives the evaluation that reads it through the
        // blackboard.
        DravonGameEntity target;
        target.SetGlobalPosition(c.target);
        GetEntityVariable(agent.Blackboard(), "ConditionAttackTarget")->entity =
            SafePointer<DravonGameEntity>(&target);
        EXPECT_EQ(Evaluate(agent), c.expected);
    }

    // No target: fails.
    auto* gate = NewGate<BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator>();
    Agent& alone = MakeAgent(*gate);
    // The agent itself stands on level 0, so the failure can come only from the missing target.
    alone.entity->SetGlobalPosition(ground);
    EXPECT_EQ(Evaluate(alone), 1);
}
