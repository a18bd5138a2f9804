// Combat mode, weapon range and facing on characters of a running scene
// whose controller's combat-mode answer is a stand-in: every dweller
// switched whoever asks, empty hands counting as out of combat mode, the
// gates tested once on entry unless asked to re-test, the range bound
// (inclusive, negative unlimited, depth ignored), the strict facing gate
// against the turning decorator's lenient test with a forward x of exactly
// 0, and blocking the target.
#include "game/bt/tasks/CombatModeTasks.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/movement/DravonBlockEntityRequest.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/movement/RecordingMovementComponent.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"

#include <vector>

namespace combatmodetaskstest
{
// Stands in for a controller's combat mode: answers whether it is on and
// takes the switch requests (all of them written down).
class CombatModeStandIn : public DravonComponent
{
public:
    // HandleGameEvent tells these two events apart with a single comparison. A third subscription
    // would fall into the switch-request branch and be cast to the wrong type.
    CombatModeStandIn()
    {
        SubscribeTo(DRAVON_EVENT_ISINCOMBATMODE);
        SubscribeTo(DRAVON_EVENT_SETCOMBATMODE);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // Both branches read or write through the payload, so an event without one is dropped
        // first.
        if (payload == nullptr)
            return;
        if (eventId == DRAVON_EVENT_ISINCOMBATMODE)
        {
            *static_cast<bool*>(payload) = m_on;
            return;
        }
        m_requests.push_back(*static_cast<const DravonCombatModeRequest*>(payload));
        // The request takes effect at once, so a gate asking after the switch sees the new mode as
        // it would with a controller.
        m_on = m_requests.back().combatMode;
    }

    // The mode can be set directly by a test or by a request; only requests are recorded, so an
    // empty list proves that nobody asked for a switch.
    bool m_on = false;
    std::vector<DravonCombatModeRequest> m_requests;
};

// Places a guard at the origin and an enemy at x 3, z 4, which is a distance of exactly 5, the
// range given to the rifle. Tests that need other distances move the enemy.
class CombatModeTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        m_rifle.m_weaponRange = 5.0f;
        m_guard = PlaceCharacter("Guard", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        m_enemy = PlaceCharacter("Enemy", Vector(3.0f, 0.0f, 4.0f, 1.0f));
    }
    // Asks the root's condition without starting it, so the result is that of the gate and never
    // of its child.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }

    // Adds a component on every call, so a character gets it once; the returned reference is used
    // to change the mode later.
    static CombatModeStandIn& GiveCombatMode(DravonGameEntity& character, bool on)
    {
        auto* standIn = new CombatModeStandIn();
        standIn->m_on = on;
        character.AddComponent(standIn);
        return *standIn;
    }
    static void Hold(DravonGameEntity& character, const DravonItemElementConfig* item)
    {
        // Stores the pointer, not a copy, so the item has to outlive its use by the character.
        // Null means empty hands.
        GetCarriedItemVariable(character.GetAIBlackboard())->item = item;
    }
    // A body facing `forward` (its world matrix's third row); the
    // character owns it.
    static void GiveBody(DravonGameEntity& character, const Vector& forward)
    {
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(&character);
        // Starting from the identity, only the facing and position rows are replaced. The forward
        // vector is taken as given, so it may be shorter than 1.
        Matrix place = Matrix::ONE;
        place[2] = forward;
        place[3] = character.GetGlobalPosition();
        body->SetGlobalLocationMatrix(place);
    }
    // `gate` over a child that runs until told otherwise, run by `character`.
    Agent& Guarding(DravonGameEntity* character, BehaviourNode* gate)
    {
        // The script "2" keeps the child running, so any other result of a Step was decided by the
        // gate. The gate receives a child here and should come without one.
        gate->AddChild(MakeScripted<ScriptedGameAction>("Fight", "", "2"));
        return MakeAgentOf(character, Own(gate));
    }

    // A member and not a local, because the characters' carried-item variables point at it.
    DravonItemElementConfig m_rifle;
    // Outlives the scene's characters, whose controllers it made.
    DravonDwellerControllerConfig m_controllerConfig;
    DravonGameEntity* m_guard = nullptr;
    DravonGameEntity* m_enemy = nullptr;
};

// Each entry is name, flags and default text. Tests that leave a parameter unset rely on these
// defaults, for example "Enable" being 1 and "CheckOnlyOnEnter" being 1.
TEST_F(CombatModeTasks, TheParametersAreRegistered)
{
    // Of all these parameters only "FailOnNoWeapon" carries this flag; it is also the one the
    // weapon range test binds to a variable.
    const u32 in = kBehaviourPropertyListenable;
    ExpectTaskParameters("BTTaskDravonEntityEnableCombatMode", {{"Enable", 0, "1"}});
    for (const char* name : {"BTTaskDravonEntityCheckIfIsInCombatModeDecorator",
                             "BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator"})
        ExpectTaskParameters(name, {{"InvertCondition", 0, "0"}, {"CheckOnlyOnEnter", 0, "1"}});
    ExpectTaskParameters("BTTaskDravonEntityIsTargetInWeaponsRangeDecorator",
                         {{"FailOnNoWeapon", in, "0"}, {"BreakOnConditionChange", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityIsTurnedTowardsEnemyDecorator",
                         {{"BreakOnConditionChange", 0, "0"}});
    // An empty list expects the turning decorator to have no parameters.
    ExpectTaskParameters("BTTaskDravonEntityRotateTowardsTargetDecorator", {});
    ExpectTaskParameters("BTTaskDravonEntityBlockTarget", {{"Block", 0, "1"}, {"StopMovement", 0, "0"}});
}

// The switch goes to the scene's list of dwellers and not to the agent running the task, which is
// why an enemy can give it and stays unaffected itself.
TEST_F(CombatModeTasks, AnEnemySwitchesEveryDwellersCombatMode)
{
    DravonGameEntity* cook = PlaceCharacter("Cook", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    m_scene->AddDweller(m_guard);
    m_scene->AddDweller(cook);
    CombatModeStandIn& guardMode = GiveCombatMode(*m_guard, false);
    // The cook starts with combat mode already on, so the first pass shows that a dweller gets the
    // request even when nothing changes for it.
    CombatModeStandIn& cookMode = GiveCombatMode(*cook, true);
    CombatModeStandIn& enemyMode = GiveCombatMode(*m_enemy, false);
    for (const bool enable : {true, false})
    {
        SCOPED_TRACE(enable ? "on" : "off");
        auto* task = new BTTaskDravonEntityEnableCombatMode();
        Set(*task, "Enable", enable ? "1" : "0");
        Agent& agent = MakeAgentOf(m_enemy, Own(task));
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        for (CombatModeStandIn* mode : {&guardMode, &cookMode})
        {
            // back() on an empty vector is undefined, so the test stops here if no request
            // arrived.
            ASSERT_FALSE(mode->m_requests.empty());
            EXPECT_EQ(mode->m_requests.back().combatMode, enable);
            // This flag is true for switching on and for switching off; it does not follow
            // "Enable".
            EXPECT_TRUE(mode->m_requests.back().secondFlag);
            EXPECT_EQ(mode->m_on, enable);
        }
        EXPECT_TRUE(enemyMode.m_requests.empty()) << "the enemy is no dweller";
    }
    // Two passes, one request each: a dweller is not told twice by one run of the task.
    EXPECT_EQ(guardMode.m_requests.size(), 2u);
}

// The condition is combat mode and an item in hand, taken together, and the inversion applies to
// that whole answer. Combat mode with empty hands is therefore false, and success when inverted.
TEST_F(CombatModeTasks, TheAgentIsInCombatModeOnlyWithSomethingInHand)
{
    struct Case
    {
        const char* what;
        bool combatMode;
        bool holding;
        bool invert;
        i32 expected;
    };
    const Case cases[] = {
        {"combat mode, armed", true, true, false, kBehaviourSuccess},
        {"combat mode, empty hands", true, false, false, kBehaviourFailure},
        {"out of combat mode, armed", false, true, false, kBehaviourFailure},
        {"inverted: combat mode, empty hands", true, false, true, kBehaviourSuccess},
        {"inverted: combat mode, armed", true, true, true, kBehaviourFailure},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonGameEntity* character = PlaceCharacter("Fighter", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        GiveCombatMode(*character, c.combatMode);
        Hold(*character, c.holding ? &m_rifle : nullptr);
        auto* gate = new BTTaskDravonEntityCheckIfIsInCombatModeDecorator();
        Set(*gate, "InvertCondition", c.invert ? "1" : "0");
        EXPECT_EQ(Evaluate(Guarding(character, gate)), c.expected);
    }
    // Without a controller, nobody is in combat mode.
    Hold(*m_enemy, &m_rifle);
    // The enemy holds the rifle but has nothing that answers the question, so the missing answer
    // alone makes the gate fail.
    EXPECT_EQ(Evaluate(Guarding(m_enemy, new BTTaskDravonEntityCheckIfIsInCombatModeDecorator())),
              kBehaviourFailure);
}

TEST_F(CombatModeTasks, TheDwellerControllersCombatModeOpensTheGateWhileSomethingIsInHand)
{
    auto* controller = static_cast<DravonDwellerControllerComponent*>(m_controllerConfig.CreateComponent(0));
    m_guard->AddComponent(controller);
    // The enabling task reaches dwellers through this list, so without the entry the guard would
    // not be switched.
    m_scene->AddDweller(m_guard);
    Hold(*m_guard, &m_rifle);
    Agent& gated = Guarding(m_guard, new BTTaskDravonEntityCheckIfIsInCombatModeDecorator());
    EXPECT_EQ(Evaluate(gated), kBehaviourFailure) << "not in combat mode yet";

    // "Enable" is left at its default, which switches combat mode on.
    auto* enable = new BTTaskDravonEntityEnableCombatMode();
    EXPECT_EQ(Step(MakeAgentOf(m_enemy, Own(enable))), kBehaviourSuccess);
    EXPECT_EQ(Evaluate(gated), kBehaviourSuccess);
    Hold(*m_guard, nullptr);
    EXPECT_EQ(Evaluate(gated), kBehaviourFailure) << "empty hands";
    // The rifle is given back so that the last failure comes from the mode being switched off and
    // not from empty hands.
    Hold(*m_guard, &m_rifle);

    auto* disable = new BTTaskDravonEntityEnableCombatMode();
    Set(*disable, "Enable", "0");
    EXPECT_EQ(Step(MakeAgentOf(m_enemy, Own(disable))), kBehaviourSuccess);
    EXPECT_EQ(Evaluate(gated), kBehaviourFailure);
}

// By default the gates let a running child finish even when combat mode ends. With
// "CheckOnlyOnEnter" at 0 the next step fails instead, for the agent's own gate and the target's
// alike.
TEST_F(CombatModeTasks, TheCombatModeGatesStopTheirChildOnlyWhenAskedToReTest)
{
    for (const bool onlyOnEnter : {true, false})
    {
        SCOPED_TRACE(onlyOnEnter ? "only on enter" : "every update");
        DravonGameEntity* self = PlaceCharacter("Self", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        DravonGameEntity* target = PlaceCharacter("Target", Vector(2.0f, 0.0f, 0.0f, 1.0f));
        CombatModeStandIn& selfMode = GiveCombatMode(*self, true);
        CombatModeStandIn& targetMode = GiveCombatMode(*target, true);
        Hold(*self, &m_rifle);
        Hold(*target, &m_rifle);
        // Entry reads the condition target and the test while running reads the run target, so the
        // target gate needs both.
        SetTarget(*self, kBlackboardConditionAttackTarget, target);
        SetTarget(*self, kBlackboardAttackTarget, target);
        auto* selfGate = new BTTaskDravonEntityCheckIfIsInCombatModeDecorator();
        auto* targetGate = new BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator();
        Set(*selfGate, "CheckOnlyOnEnter", onlyOnEnter ? "1" : "0");
        Set(*targetGate, "CheckOnlyOnEnter", onlyOnEnter ? "1" : "0");
        Agent& selfAgent = Guarding(self, selfGate);
        // The child is attached by hand because Guarding would create a new agent, and this tree
        // has to share the one that selfGate runs on.
        targetGate->AddChild(MakeScripted<ScriptedGameAction>("Watch", "", "2"));
        Agent& targetAgent = MakeTreeOf(selfAgent, Own(targetGate));
        // Both gates must open first; otherwise a later failure could be mistaken for a stopped
        // branch.
        ASSERT_EQ(Evaluate(selfAgent), kBehaviourSuccess);
        ASSERT_EQ(Evaluate(targetAgent), kBehaviourSuccess);
        EXPECT_EQ(Step(selfAgent), kBehaviourRunning);
        EXPECT_EQ(Step(targetAgent), kBehaviourRunning);
        // Both leave combat mode while their branches run.
        selfMode.m_on = false;
        targetMode.m_on = false;
        const i32 expected = onlyOnEnter ? kBehaviourRunning : kBehaviourFailure;
        EXPECT_EQ(Step(selfAgent), expected);
        EXPECT_EQ(Step(targetAgent), expected);
    }
}

// Inversion turns the answer about a target around, not the lack of one, so a missing target is a
// failure in both settings.
TEST_F(CombatModeTasks, TheTargetGateFailsWithoutATargetInvertedOrNot)
{
    Hold(*m_enemy, &m_rifle);
    // The enemy is armed and in combat mode throughout, which makes the plain gate succeed and the
    // inverted one fail as soon as it is the target.
    GiveCombatMode(*m_enemy, true);
    for (const char* invert : {"0", "1"})
    {
        auto* gate = new BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator();
        Set(*gate, "InvertCondition", invert);
        Set(*gate, "CheckOnlyOnEnter", "0");
        Agent& agent = Guarding(m_guard, gate);
        SetTarget(*m_guard, kBlackboardConditionAttackTarget, nullptr);
        EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << invert;
        SetTarget(*m_guard, kBlackboardConditionAttackTarget, m_enemy);
        EXPECT_EQ(Evaluate(agent), invert[0] == '0' ? kBehaviourSuccess : kBehaviourFailure);
    }
    // A running check whose target went: the branch ends.
    auto* gate = new BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator();
    // Without this the gate would not look at its target again, and the loss further down would go
    // unnoticed.
    Set(*gate, "CheckOnlyOnEnter", "0");
    Agent& agent = Guarding(m_guard, gate);
    SetTarget(*m_guard, kBlackboardConditionAttackTarget, m_enemy);
    SetTarget(*m_guard, kBlackboardAttackTarget, m_enemy);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    // The condition target stays in place, so the failure that follows comes from the running test
    // missing its run target.
    SetTarget(*m_guard, kBlackboardAttackTarget, nullptr);
    EXPECT_EQ(Step(agent), kBehaviourFailure);
}

// Distance is taken over x and z. A target at 3 and 4 is exactly 5 away and passes, also with 60
// in y; 4.01 in place of 4 gives about 5.008 and fails. Direction plays no part, so -4.9 is within
// reach.
TEST_F(CombatModeTasks, TheWeaponRangeCountsXAndHeightAndIncludesItsBound)
{
    DravonItemElementConfig unlimited;
    // A negative range means no limit, so a target at x 90 and z 30 still passes.
    unlimited.m_weaponRange = -1.0f;
    struct Case
    {
        const char* what;
        const DravonItemElementConfig* item;
        Vector target;
        // Used as the parameter's own text. Where a bound value exists it wins: "0" bound to
        // "true" fails with empty hands, and "1" bound to "0" passes.
        const char* failOnNoWeapon;
        // A bound "FailOnNoWeapon" reads this text instead (null: unbound).
        const char* bound;
        i32 expected;
    };
    // The guard at the origin; the rifle reaches 5.
    const std::vector<Case> cases = {
        {"exactly at the range", &m_rifle, Vector(3, 0, 4, 1), "0", nullptr, kBehaviourSuccess},
        {"at the range, far in depth", &m_rifle, Vector(3, 60, 4, 1), "0", nullptr, kBehaviourSuccess},
        {"just beyond", &m_rifle, Vector(3, 0, 4.01f, 1), "0", nullptr, kBehaviourFailure},
        {"behind, within", &m_rifle, Vector(-4.9f, 0, 0, 1), "0", nullptr, kBehaviourSuccess},
        {"unlimited", &unlimited, Vector(90, 0, 30, 1), "0", nullptr, kBehaviourSuccess},
        {"empty hands pass", nullptr, Vector(90, 0, 0, 1), "0", nullptr, kBehaviourSuccess},
        {"empty hands fail when asked", nullptr, Vector(1, 0, 0, 1), "1", nullptr, kBehaviourFailure},
        {"asked through a bound variable", nullptr, Vector(1, 0, 0, 1), "0", "true", kBehaviourFailure},
        {"a bound variable saying no", nullptr, Vector(1, 0, 0, 1), "1", "0", kBehaviourSuccess},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = new BTTaskDravonEntityIsTargetInWeaponsRangeDecorator();
        Set(*gate, "FailOnNoWeapon", c.failOnNoWeapon);
        Agent& agent = Guarding(m_guard, gate);
        // The instance is given a pointer to this local table, so the pointer is taken back at the
        // end of the row, before the table is destroyed.
        SpeakerTable table;
        if (c.bound != nullptr)
        {
            Bind(*gate, "FailOnNoWeapon", "Strict");
            table.Set("Strict", c.bound);
            agent.instance->SetSpeakerTable(&table);
        }
        // Guard and enemy are shared by all rows, so item, position and target are written again
        // for each one.
        Hold(*m_guard, c.item);
        m_enemy->SetGlobalPosition(c.target);
        SetTarget(*m_guard, kBlackboardConditionAttackTarget, m_enemy);
        EXPECT_EQ(Evaluate(agent), c.expected);
        agent.instance->SetSpeakerTable(nullptr);
    }
    // The last row leaves the guard with empty hands, which pass by default; the failure here is
    // due to the missing target alone.
    SetTarget(*m_guard, kBlackboardConditionAttackTarget, nullptr);
    EXPECT_EQ(Evaluate(Guarding(m_guard, new BTTaskDravonEntityIsTargetInWeaponsRangeDecorator())),
              kBehaviourFailure)
        << "no target";
}

// The enemy moves from 3 to 7 with a rifle that reaches 5. The entry check has passed by then, so
// the change counts only if the gate was asked to keep testing.
TEST_F(CombatModeTasks, ATargetLeavingTheRangeEndsTheBranchOnlyWithBreakOnConditionChange)
{
    Hold(*m_guard, &m_rifle);
    for (const bool breaks : {false, true})
    {
        SCOPED_TRACE(breaks ? "breaks" : "keeps running");
        auto* gate = new BTTaskDravonEntityIsTargetInWeaponsRangeDecorator();
        Set(*gate, "BreakOnConditionChange", breaks ? "1" : "0");
        Agent& agent = Guarding(m_guard, gate);
        // Puts the enemy back in range, as the pass before left it at 7 and the branch could not
        // be entered.
        m_enemy->SetGlobalPosition(Vector(3.0f, 0.0f, 0.0f, 1.0f));
        SetTarget(*m_guard, kBlackboardConditionAttackTarget, m_enemy);
        SetTarget(*m_guard, kBlackboardAttackTarget, m_enemy);
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        m_enemy->SetGlobalPosition(Vector(7.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(Step(agent), breaks ? kBehaviourFailure : kBehaviourRunning);
    }
}

// The gate succeeds when the target's x offset and the forward x have the same sign: -0.25 and -3
// pass. At the same x it fails, yet the decorator orders no turn as long as forward x is not 0.
// With forward x exactly 0 the gate fails and the turn is ordered, wherever the target is.
TEST_F(CombatModeTasks, FacingIsStrictForTheGateAndLenientForTheTurn)
{
    struct Case
    {
        const char* what;
        float forwardX;
        float targetX;
        bool moving;
        i32 gate;
        // Whether a turn is ordered. It is not simply the opposite of the gate: at the same x, or
        // while moving, the gate fails and no turn follows.
        bool turns;
    };
    // The guard at the origin.
    const std::vector<Case> cases = {
        {"facing +x, target ahead", 1.0f, 3.0f, false, kBehaviourSuccess, false},
        {"facing +x, target behind", 1.0f, -3.0f, false, kBehaviourFailure, true},
        {"facing +x, target at the same x", 1.0f, 0.0f, false, kBehaviourFailure, false},
        {"facing -x (not normalised), target ahead", -0.25f, -3.0f, false, kBehaviourSuccess, false},
        {"forward x exactly 0, target on +x", 0.0f, 3.0f, false, kBehaviourFailure, true},
        {"forward x exactly 0, target at the same x", 0.0f, 0.0f, false, kBehaviourFailure, true},
        {"moving: no turn", 1.0f, -3.0f, true, kBehaviourFailure, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonGameEntity* character = PlaceCharacter("Turner", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        // When x is 0 the vector points along z instead, so the facing is never a zero vector.
        GiveBody(*character, Vector(c.forwardX, 0.0f, c.forwardX == 0.0f ? 1.0f : 0.0f, 0.0f));
        auto* movement = new RecordingMovementComponent();
        // A character under way is not turned, even with its target behind it.
        movement->Answers.Movement.DuringMovement = c.moving;
        character->AddComponent(movement);
        // The 2 in y lets the turn order below show that it carries the target's position; y and z
        // do not affect the facing itself.
        m_enemy->SetGlobalPosition(Vector(c.targetX, 2.0f, 1.0f, 1.0f));
        SetTarget(*character, kBlackboardConditionAttackTarget, m_enemy);
        SetTarget(*character, kBlackboardAttackTarget, m_enemy);

        Agent& facing = Guarding(character, new BTTaskDravonEntityIsTurnedTowardsEnemyDecorator());
        EXPECT_EQ(Evaluate(facing), c.gate);
        auto* rotate = new BTTaskDravonEntityRotateTowardsTargetDecorator();
        rotate->AddChild(MakeScripted<ScriptedGameAction>("Aim", "", "2"));
        Agent& turning = MakeTreeOf(facing, Own(rotate));
        // The child keeps running whether or not a turn is ordered: the decorator only adds the
        // turn and does not block the branch.
        EXPECT_EQ(Step(turning), kBehaviourRunning);
        EXPECT_EQ(Step(turning), kBehaviourRunning);
        // Two steps give two orders, so the turn is repeated on every tick while the facing stays
        // wrong. The recorder never changes the body's facing.
        EXPECT_EQ(movement->Orders.TurnCount, c.turns ? 2 : 0);
        if (c.turns)
        {
            EXPECT_EQ(movement->Orders.LastTurn.Point.x, c.targetX);
            EXPECT_EQ(movement->Orders.LastTurn.Point.y, 2.0f);
            EXPECT_FALSE(movement->Orders.LastTurn.AlwaysTurn);
        }
    }
}

// The guard keeps facing +x while the enemy goes from x 3 to x -3. That ends the running branch
// only with "BreakOnConditionChange".
TEST_F(CombatModeTasks, TheFacingGateEndsTheBranchOnceTheTargetIsBehindOnlyWhenAsked)
{
    GiveBody(*m_guard, Vector(1.0f, 0.0f, 0.0f, 0.0f));
    SetTarget(*m_guard, kBlackboardConditionAttackTarget, m_enemy);
    SetTarget(*m_guard, kBlackboardAttackTarget, m_enemy);
    for (const bool breaks : {false, true})
    {
        SCOPED_TRACE(breaks ? "breaks" : "keeps running");
        auto* gate = new BTTaskDravonEntityIsTurnedTowardsEnemyDecorator();
        Set(*gate, "BreakOnConditionChange", breaks ? "1" : "0");
        Agent& agent = Guarding(m_guard, gate);
        // Each pass starts with the enemy in front again, since the branch can only be entered
        // that way.
        m_enemy->SetGlobalPosition(Vector(3.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        m_enemy->SetGlobalPosition(Vector(-3.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(Step(agent), breaks ? kBehaviourFailure : kBehaviourRunning);
    }
    SetTarget(*m_guard, kBlackboardConditionAttackTarget, nullptr);
    EXPECT_EQ(Evaluate(Guarding(m_guard, new BTTaskDravonEntityIsTurnedTowardsEnemyDecorator())),
              kBehaviourFailure)
        << "no target";
}

// The target gets one request per run, carrying both parameters unchanged. Without a target
// nothing is sent and the task still succeeds.
TEST_F(CombatModeTasks, BlockingSendsTheRequestToTheTargetAndSucceedsWithoutOne)
{
    std::vector<DravonBlockEntityRequest> requests;
    // The callback writes into a local vector by reference, so the enemy must not receive this
    // event once the test body has ended.
    m_enemy->AddComponent(
        new SceneTaskEventAnswer(DRAVON_EVENT_BLOCKENTITY, [&requests](void* payload)
                                 { requests.push_back(*static_cast<DravonBlockEntityRequest*>(payload)); }));
    struct Case
    {
        const char* block;
        const char* stop;
        u8 expectedBlock;
        u8 expectedStop;
    };
    // Different values for the two parameters come first, so swapped fields would be noticed; both
    // set together comes last.
    const Case cases[] = {{"1", "0", 1, 0}, {"0", "1", 0, 1}, {"1", "1", 1, 1}};
    for (const Case& c : cases)
    {
        auto* task = new BTTaskDravonEntityBlockTarget();
        Set(*task, "Block", c.block);
        Set(*task, "StopMovement", c.stop);
        Agent& agent = MakeAgentOf(m_guard, Own(task));
        SetTarget(*m_guard, kBlackboardAttackTarget, m_enemy);
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().Block, c.expectedBlock);
        EXPECT_EQ(requests.back().StopNow, c.expectedStop);
    }
    EXPECT_EQ(requests.size(), 3u);
    SetTarget(*m_guard, kBlackboardAttackTarget, nullptr);
    EXPECT_EQ(Step(MakeAgentOf(m_guard, Own(new BTTaskDravonEntityBlockTarget()))), kBehaviourSuccess);
    // Still 3: the run without a target reached nobody, although the enemy is listening.
    EXPECT_EQ(requests.size(), 3u);
}
} // namespace combatmodetaskstest
