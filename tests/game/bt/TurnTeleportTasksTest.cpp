// Turning, teleport, the gait speeds and the position-conflict flag, on
// agents whose movement is the recording fake: the turn's point for each
// way of choosing it and the wait while the turn moves the agent, the
// teleport to a named entity of a real entity manager with its two log
// lines, the three multipliers sent every time, and the flag set by the
// task and held by the decorator while its child runs.
#include "game/bt/tasks/TurnTeleportTasks.h"
#include "GameTaskFixture.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/movement/RecordingMovementComponent.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"

#include <string>
#include <vector>

namespace turnteleporttaskstest
{
// Each test builds one node, sets its parameters as text, hands it to an agent and drives it with
// Step, whose result is 0 for success, 1 for failure and 2 for still running. Where movement
// matters, the recording component stands in for the real one: the test reads the orders it
// received and sets the answers it gives back to the task. The teleport tests add a running entity
// manager, because their task looks its destination up by name. The conflict flag lives on the
// entity itself, so that test reads it there and needs no movement component.
class TurnTeleportTasks : public GameTaskFixture
{
protected:
    // An agent running `root`, its movement the recording fake.
    Agent& MakeMovingAgent(BehaviourNode& root, RecordingMovementComponent*& movement)
    {
        Agent& agent = MakeAgent(Own(&root));
        // The pointer handed back is only borrowed, for reading Orders and setting Answers; tests
        // must not delete it.
        movement = new RecordingMovementComponent();
        agent.entity->AddComponent(movement);
        return agent;
    }
    // A body for the agent facing `forward` (its world matrix's third row);
    // the agent owns it.
    void GiveBody(Agent& agent, const Vector& forward)
    {
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(agent.entity.get());
        // Rows 0 and 1 stay those of the identity, so for a forward of (-0.5, 0, 0) this is not a
        // proper rotation. The snap cases depend only on the sign of the forward's x.
        Matrix place = Matrix::ONE;
        place[2] = forward;
        // The position is read at this moment, so the agent must be placed before it is given a
        // body.
        place[3] = agent.entity->GetGlobalPosition();
        body->SetGlobalLocationMatrix(place);
    }
};

TEST_F(TurnTeleportTasks, TheTurnAimsAtTheTargetTheSideOrTheDestinationThenWaitsWhileMoving)
{
    struct Case
    {
        const char* what;
        const char* ignoreDepth;
        bool toTarget;
        bool snap;
        bool body;
        float forwardX;
        // The status of the first Step: 2 when a turn is ordered, 1 when the task fails. The loop
        // also uses it to decide whether the attack target is filled in.
        i32 start;
        // Depth is y. With IgnoreDepth the destination (9, 7, 4) becomes (9, 3, 4), keeping the
        // agent's own 3; without it the 7 stays. A snap aims 5 to the side along x from the agent:
        // 2 - 5 = -3 or 2 + 5 = 7. The failing case never reads this field.
        Vector point;
    };
    // The agent at (2, 3, 1), the destination (9, 7, 4), the target (-6, -5, 8).
    const std::vector<Case> cases = {
        {"the defaults: the destination at the agent's depth", "1", false, false, false, 0, 2,
         Vector(9, 3, 4, 1)},
        {"the destination in depth too", "0", false, false, false, 0, 2, Vector(9, 7, 4, 1)},
        {"the target", "1", true, false, false, 0, 2, Vector(-6, 3, 8, 1)},
        {"the target in depth too", "0", true, false, false, 0, 2, Vector(-6, -5, 8, 1)},
        {"no target: fails without a turn", "1", true, false, false, 0, 1, Vector()},
        {"snap, the body facing -x", "1", false, true, true, -0.5f, 2, Vector(-3, 3, 1, 1)},
        {"snap, the body facing +x", "1", false, true, true, 0.5f, 2, Vector(7, 3, 1, 1)},
        {"snap, the body's forward x exactly 0: +x", "1", false, true, true, 0.0f, 2, Vector(7, 3, 1, 1)},
    };
    // One target serves all the cases; the blackboards refer to it through a SafePointer and do
    // not own it.
    DravonGameEntity target;
    target.SetGlobalPosition(Vector(-6.0f, -5.0f, 8.0f, 1.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* task = new BTTaskDravonEntityTurnTowardsPoint();
        Set(*task, "IgnoreDepth", c.ignoreDepth);
        Set(*task, "TurnToTarget", c.toTarget ? "1" : "0");
        Set(*task, "TurnToSnap", c.snap ? "1" : "0");
        RecordingMovementComponent* movement = nullptr;
        Agent& agent = MakeMovingAgent(*task, movement);
        agent.entity->SetGlobalPosition(Vector(2.0f, 3.0f, 1.0f, 1.0f));
        // For a forward x of 0 the body faces +z instead, so its forward is still a real direction
        // and only the x is zero.
        if (c.body)
            GiveBody(agent, Vector(c.forwardX, 0.0f, c.forwardX == 0.0f ? 1.0f : 0.0f, 0.0f));
        // The destination is written in every case, so the target and snap cases also show that it
        // is passed over when another way is chosen.
        GetGoToDestinationVariable(agent.Blackboard(), kBlackboardGoToDestination)
            ->transform.LoadTranslation(9, 7, 4);
        // The case that expects failure leaves the variable without an entity, though TurnToTarget
        // is on.
        if (c.toTarget && c.start == 2)
            GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity =
                SafePointer<DravonGameEntity>(&target);
        // Must be set before the first Step, so that the movement reports itself busy from the
        // start and the task has something to wait for.
        movement->Answers.Movement.DuringMovement = true;
        EXPECT_EQ(Step(agent), c.start);
        // An assertion that stops the test, since the checks below read LastTurn, which means
        // something only after an order.
        ASSERT_EQ(movement->Orders.TurnCount, c.start == 2 ? 1 : 0);
        if (c.start != 2)
            continue;
        const DravonTurnTowardsPointRequest& turn = movement->Orders.LastTurn;
        EXPECT_EQ(turn.Point.x, c.point.x);
        EXPECT_EQ(turn.Point.y, c.point.y);
        EXPECT_EQ(turn.Point.z, c.point.z);
        EXPECT_FALSE(turn.AlwaysTurn);
        EXPECT_EQ(Step(agent), 2) << "still turning";
        movement->Answers.Movement.DuringMovement = false;
        EXPECT_EQ(Step(agent), 0);
        // Three updates, still one order: waiting must not send the turn again.
        EXPECT_EQ(movement->Orders.TurnCount, 1) << "one turn asked";
    }
}

// The teleport over a real entity manager, where spawn points are found by
// name.
class Teleport : public TurnTeleportTasks
{
protected:
    void SetUp() override
    {
        TurnTeleportTasks::SetUp();
        // The two corners bound the world, and the spawn point at (12, 0.5, 4) lies inside them.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 20.0f, 100.0f, 1.0f), 8.0f));
        auto* spawn = new Entity();
        spawn->SetName("Cellar");
        spawn->SetParent(GetEntityManager().GetRootEntity());
        spawn->SetGlobalRotation(Vector(0.0f, 90.0f, 0.0f, 0.0f));
        spawn->SetGlobalPosition(Vector(12.0f, 0.5f, 4.0f, 1.0f));
    }
    void TearDown() override
    {
        // The reverse of SetUp: the fixture lets its agents go while the entity manager is still
        // open.
        TurnTeleportTasks::TearDown();
        GetEntityManager().Close();
    }
};

TEST_F(Teleport, TheAgentStopsMovesToTheNamedEntityAndFacesItsWay)
{
    auto* task = new BTTaskDravonTeleport();
    Set(*task, "SpawnPointName", "Cellar");
    RecordingMovementComponent* movement = nullptr;
    Agent& agent = MakeMovingAgent(*task, movement);
    agent.entity->SetName("Ada");
    agent.entity->SetGlobalPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f));
    // Hidden only so that the log lines have "Hidden: true" to report.
    agent.entity->SetFlags(ENTITYFLAG_HIDDEN);

    EXPECT_EQ(Step(agent), 0);
    // The position is read from the entity because no move order is sent; the rotation goes out as
    // an order, so it is checked in the recorder.
    const Vector& now = agent.entity->GetGlobalPosition();
    EXPECT_EQ(now.x, 12.0f);
    EXPECT_EQ(now.y, 0.5f);
    EXPECT_EQ(now.z, 4.0f);
    EXPECT_EQ(movement->Orders.StopActionCount, 1);
    EXPECT_EQ(movement->Orders.StopNowCount, 1);
    EXPECT_EQ(movement->Orders.LastStopNow.First, 0u);
    EXPECT_EQ(movement->Orders.LastStopNow.Second, 0u);
    EXPECT_TRUE(movement->Orders.LastStopNow.StopOrder);
    EXPECT_EQ(movement->Orders.RotationCount, 1);
    EXPECT_NEAR(movement->Orders.LastRotation.y, 90.0f, 1e-3f);
    // Stopped before it moves, turned after.
    std::vector<i32> ids(movement->Orders.EventIds.begin(), movement->Orders.EventIds.end());
    EXPECT_EQ(ids, (std::vector<i32>{DRAVON_EVENT_STOPCURRENTACTION, DRAVON_EVENT_STOPMOVEMENT,
                                     DRAVON_EVENT_SET_ROTATION}));
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : m_log.Lines())
    {
        // rfind limited to position 0 can match only at the very start, so this keeps just the
        // lines that begin with the task's tag.
        if (line.text.rfind("[BTTaskDravonTeleport]", 0) != 0)
            continue;
        EXPECT_EQ(line.severity, kLogDefault);
        EXPECT_EQ(line.channel, kChannelGeneral);
        lines.push_back(line.text);
    }
    // The first line still shows the old position (1, 2, 3), so it is written before the move, and
    // the second shows the new one, so it is written after.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "[BTTaskDravonTeleport] Entity Ada (Hidden: true) pos: [1.00; 2.00; 3.00; 1.00] will be "
                  "teleported to \"Cellar\" pos [12.00; 0.50; 4.00; 1.00]",
                  "[BTTaskDravonTeleport] Ada (Hidden: true) actual pos: [12.00; 0.50; 4.00; 1.00]"}));
}

TEST_F(Teleport, ANameNoEntityHasFailsWithoutStoppingAnything)
{
    for (const char* name : {"Attic", ""})
    {
        SCOPED_TRACE(name);
        auto* task = new BTTaskDravonTeleport();
        Set(*task, "SpawnPointName", name);
        RecordingMovementComponent* movement = nullptr;
        Agent& agent = MakeMovingAgent(*task, movement);
        agent.entity->SetGlobalPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f));
        EXPECT_EQ(Step(agent), 1);
        EXPECT_EQ(agent.entity->GetGlobalPosition().x, 1.0f);
        // No event at all, not even a stop: the name has to be resolved before the agent is
        // disturbed.
        EXPECT_TRUE(movement->Orders.EventIds.IsEmpty());
    }
    EXPECT_FALSE(m_log.Contains("[BTTaskDravonTeleport]"));
}

TEST_F(TurnTeleportTasks, AllThreeSpeedMultipliersAreSentEveryTime)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> parameters;
        // Run, walk, the fourth, slow walk.
        float sent[4];
    };
    // The sent order differs from the parameters' order: WalkSpeed 0.5 lands in slot 1 and
    // SlowWalkSpeed 0.25 in slot 3. Slot 2 stays 1 in all three cases.
    const std::vector<Case> cases = {
        {"the defaults", {}, {1, 1, 1, 1}},
        {"run only", {{"RunSpeed", "1.5"}}, {1.5f, 1, 1, 1}},
        {"each its own",
         {{"RunSpeed", "2"}, {"SlowWalkSpeed", "0.25"}, {"WalkSpeed", "0.5"}},
         {2, 0.5f, 1, 0.25f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* task = new BTTaskDravonSetMovementSpeedMultipliers();
        for (const auto& [name, value] : c.parameters)
            Set(*task, name, value);
        RecordingMovementComponent* movement = nullptr;
        Agent& agent = MakeMovingAgent(*task, movement);
        EXPECT_EQ(Step(agent), 0);
        // The second update sends the same values again, hence the count of 2 below; the task does
        // not skip unchanged multipliers.
        EXPECT_EQ(Step(agent), 0);
        EXPECT_EQ(movement->Orders.SpeedMultipliersCount, 2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(movement->Orders.LastSpeedMultipliers.Multipliers[i], c.sent[i]) << i;
    }
}

TEST_F(TurnTeleportTasks, TheConflictFlagIsSetByTheTaskAndHeldByTheDecoratorWhileItsChildRuns)
{
    for (const bool value : {true, false})
    {
        // Both starting values are tried, to show that the result depends on the parameter alone.
        for (const bool before : {true, false})
        {
            SCOPED_TRACE(std::string(value ? "set" : "cleared") + (before ? " from on" : " from off"));
            auto* task = new BTTaskDravonEntitySetResolvePositionConflicts();
            Set(*task, "ResolvePositionConflicts", value ? "1" : "0");
            Agent& agent = MakeAgent(Own(task));
            agent.entity->SetResolvePositionConflicts(before);
            EXPECT_EQ(Step(agent), 0);
            EXPECT_EQ(agent.entity->GetResolvePositionConflicts(), value);

            // The decorator: the value while the child runs, the opposite
            // after it, whether it ends or is interrupted.
            for (const bool interrupted : {false, true})
            {
                auto* decorator = new BTTaskDravonEntitySetResolvePositionConflictsDecorator();
                Set(*decorator, "ResolvePositionConflicts", value ? "1" : "0");
                decorator->AddChild(MakeScripted<ScriptedGameAction>("Child", "", "20"));
                Agent& held = MakeAgent(Own(decorator));
                held.entity->SetResolvePositionConflicts(before);
                EXPECT_EQ(Step(held), 2);
                EXPECT_EQ(held.entity->GetResolvePositionConflicts(), value);
                // A second owner keeps the entity alive past Release, so its flag can still be
                // read below.
                const std::shared_ptr<DravonGameEntity> entity = held.entity;
                if (interrupted)
                    Release(held);
                else
                    EXPECT_EQ(Step(held), 0);
                // The earlier value is not restored: a flag that was on before, held on by the
                // decorator, ends up off.
                EXPECT_EQ(entity->GetResolvePositionConflicts(), !value)
                    << (interrupted ? "interrupted" : "ended");
            }
        }
    }
}
} // namespace turnteleporttaskstest
