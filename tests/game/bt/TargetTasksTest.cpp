// The target gates on characters in the entity manager: the player's attack
// orders followed, re-ordered, withdrawn and consumed; aiming at the target
// or a remembered entity as a scripted sensor answers, in and out of sight;
// and the group test over the characters' personal information.
#include "game/bt/tasks/TargetTasks.h"
#include "SceneTaskFixture.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSensorComponent.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/characters/DravonSightTarget.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonTargetingRequest.h"
#include "scene/MeshEntity.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace targettaskstest
{
// Gives every test one dweller as the agent and three other characters as possible targets. Gates
// are built by Following, orders are written straight into the dweller's blackboard by Order and
// Give, and the results are read back from the same blackboard.
class TargetTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        // Each character stands at its own x (0, 6, -5 and 9), so the x of a destination alone
        // tells which of them it was taken from.
        m_dweller = PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_DWELLER);
        // Close-combat orders put their tag on this mesh under the dweller, not on the dweller
        // itself, so a test can see whether the gate has removed it.
        m_body = new MeshEntity();
        m_body->SetEntityKind(ENTITY_MESH);
        m_body->SetParent(m_dweller);
        m_raider = PlaceCharacter("Raider", Vector(6.0f, 0.0f, 2.0f, 1.0f), DRAVON_GROUP_ENEMY);
        m_looter = PlaceCharacter("Looter", Vector(-5.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ENEMY);
        m_previous = PlaceCharacter("Previous", Vector(9.0f, 0.0f, 4.0f, 1.0f));
    }

    // The forced-target gate of `type` over a child whose evaluation
    // answers `childCondition` and that runs by `executes`.
    Agent& Following(const char* type, ScriptedGameAction*& child, const char* executes = "2",
                     const char* childCondition = "0")
    {
        auto* gate = new BTTaskDravonDwellerIsForcedTargetPresentDecorator();
        // "0" makes the gate follow the order that Give(false, ...) writes and "1" the one that
        // Give(true, ...) writes. A test has to use matching values or the gate sees no order.
        Set(*gate, "Target Type", type);
        // Own receives the pointer below, so it is kept here for tests that set further parameters
        // once the agent exists.
        m_gate = gate;
        // With `executes` at "2" the child goes on running step after step. With "20" it runs on
        // the first step and succeeds on the second.
        child = MakeScripted<ScriptedGameAction>("Attack", "", executes, childCondition);
        gate->AddChild(child);
        return MakeAgentOf(m_dweller, Own(gate));
    }
    DravonTargetOrder& Order(bool closeCombat)
    {
        // The two kinds of order are separate variables on one blackboard. Both getters are
        // dereferenced unchecked, which relies on no test storing another type under their names.
        AIBlackboard& blackboard = m_dweller->GetAIBlackboard();
        return closeCombat ? *GetForcedCloseCombatTargetVariable(blackboard)
                           : *GetForcedTargetVariable(blackboard);
    }
    void Give(bool closeCombat, DravonGameEntity* entity, i32 moveMode = 0)
    {
        DravonTargetOrder& order = Order(closeCombat);
        order.entity = SafePointer<DravonGameEntity>(entity);
        order.run = moveMode;
        // The counter is what tells a repeated order from the one already being followed: entity
        // and move mode may be equal both times, but the counter goes from 1 to 2.
        ++order.orderCounter;
        if (closeCombat)
            m_body->AddAnimationTag(NameString("Attack"));
    }
    // Row 3 of the transform holds the translation, so this is the position of the named
    // destination.
    Vector Place(const char* name) const { return Destination(*m_dweller, name).transform[3]; }

    DravonGameEntity* m_dweller = nullptr;
    MeshEntity* m_body = nullptr;
    DravonGameEntity* m_raider = nullptr;
    DravonGameEntity* m_looter = nullptr;
    DravonGameEntity* m_previous = nullptr;
    BehaviourNode* m_gate = nullptr;
};

// Traces the order counter through one agent: no order fails, counter 1 runs, counter 2 ends the
// running branch, and the next step starts again with 2 as the counter to compare against.
TEST_F(TargetTasks, ACloseCombatOrderGivenAgainEndsTheBranchWhichThenStartsAfresh)
{
    ScriptedGameAction* child = nullptr;
    Agent& agent = Following("1", child);
    EXPECT_EQ(Step(agent), kBehaviourFailure) << "no order yet";

    Give(true, m_raider);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_FALSE(m_body->HasAnimationTag(NameString("Attack"))) << "the evaluation takes the order's tag off";
    // Starting writes the target and its position into both the run variables and the condition
    // variables, so later evaluations and the running child agree on the enemy.
    EXPECT_EQ(Target(*m_dweller, kBlackboardAttackTarget), m_raider);
    EXPECT_EQ(Target(*m_dweller, kBlackboardConditionAttackTarget), m_raider);
    EXPECT_EQ(Place(kBlackboardGoToDestination).x, 6.0f);
    EXPECT_EQ(Place(kBlackboardGoToDestination).z, 2.0f);
    EXPECT_EQ(Place(kBlackboardConditionGoToDestination).x, 6.0f);
    EXPECT_EQ(Step(agent), kBehaviourRunning);

    // Discards what the child logged while it started, so the finish looked for below can only
    // come from the step that ends the branch.
    ScriptedTaskLog::Take();
    Give(true, m_raider);
    EXPECT_EQ(Step(agent), kBehaviourFailure) << "the same enemy ordered again";
    // The child's script would keep it running, so its finish must have been brought about by the
    // gate.
    EXPECT_NE(ScriptedTaskLog::Take().find("Attack:Finish(i)"), std::string::npos);
    EXPECT_EQ(Order(true).entity.Get(), m_raider) << "an order given again is not consumed";
    EXPECT_EQ(Step(agent), kBehaviourRunning) << "started afresh with the new counter";
    // A second step is needed here: had the start kept the old counter, the comparison on this
    // step would fail the branch again.
    EXPECT_EQ(Step(agent), kBehaviourRunning);
}

TEST_F(TargetTasks, TheRunningBranchEndsWhenTheOrderChangesAndACompletedOneIsConsumed)
{
    struct Case
    {
        const char* label;
        bool closeCombat;
        // Edits the live order directly instead of calling Give, so exactly one field differs from
        // what the branch started with.
        std::function<void(DravonTargetOrder&)> change;
        i32 expected;
    };
    // Entity and move mode are watched for a shooting order while its counter is ignored. For a
    // close-combat order a raised counter alone is enough to end the branch.
    const Case cases[] = {
        {"withdrawn", false, [](DravonTargetOrder& o) { o.entity = SafePointer<DravonGameEntity>(); },
         kBehaviourFailure},
        {"another entity", false,
         [this](DravonTargetOrder& o) { o.entity = SafePointer<DravonGameEntity>(m_looter); },
         kBehaviourFailure},
        {"another move mode", false, [](DravonTargetOrder& o) { o.run = 1; }, kBehaviourFailure},
        {"a new counter of a shooting order", false, [](DravonTargetOrder& o) { ++o.orderCounter; },
         kBehaviourRunning},
        {"a new counter of a close-combat order", true, [](DravonTargetOrder& o) { ++o.orderCounter; },
         kBehaviourFailure},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ScriptedGameAction* child = nullptr;
        Agent& agent = Following(c.closeCombat ? "1" : "0", child);
        Give(c.closeCombat, m_raider);
        // The change means something only against a running branch, so the test stops here if the
        // branch did not start.
        ASSERT_EQ(Step(agent), kBehaviourRunning);
        c.change(Order(c.closeCombat));
        EXPECT_EQ(Step(agent), c.expected);
        Release(agent);
        // All cases share one dweller, so its order goes back to the default before the next gate
        // is built. Otherwise the entity, mode and counter of one case would leak into the next.
        Order(c.closeCombat) = DravonTargetOrder();
    }

    // A branch that ends on its own uses the order up.
    ScriptedGameAction* child = nullptr;
    Agent& agent = Following("0", child, "20");
    Give(false, m_raider);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // Consuming clears the entity, which leaves the gate in the same position as before any order.
    // Compare the interrupted branch of the previous test, where the order stays.
    EXPECT_EQ(Order(false).entity.Get(), nullptr);
    EXPECT_EQ(Step(agent), kBehaviourFailure) << "until the player orders again";
}

// With "CheckMoveMode" on, evaluation compares the move mode and leaves the proposed target alone.
// The start does not depend on such a proposal, since it copies the order into both sets of
// variables itself.
TEST_F(TargetTasks, TheMoveModeGatePassesOnTheModeAloneAndTheStartStillTakesTheOrderOver)
{
    ScriptedGameAction* child = nullptr;
    Agent& agent = Following("0", child);
    Set(*m_gate, "CheckMoveMode", "1");
    Set(*m_gate, "AcceptedMoveMode", "1");
    // An earlier target is planted in the condition set, so a proposal made by the evaluation
    // would show as a change from it.
    SetTarget(*m_dweller, kBlackboardConditionAttackTarget, m_previous);

    Give(false, m_raider, 0);
    // CheckCondition is called directly so that only the evaluation happens. Step would also start
    // the branch and overwrite the target that is checked below.
    EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourFailure) << "walking, run asked for";
    // The mode is changed in place, with the counter untouched, to show that the mode by itself
    // turns the answer from failure to success.
    Order(false).run = 1;
    EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourSuccess);
    EXPECT_EQ(Target(*m_dweller, kBlackboardConditionAttackTarget), m_previous) << "nothing proposed";

    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Target(*m_dweller, kBlackboardAttackTarget), m_raider);
    EXPECT_EQ(Target(*m_dweller, kBlackboardConditionAttackTarget), m_raider);
    EXPECT_EQ(Place(kBlackboardGoToDestination).x, 6.0f);
    EXPECT_EQ(Place(kBlackboardConditionGoToDestination).x, 6.0f);
}

// The gate proposes the order's target before it asks its child, so the child can judge the new
// enemy. When the child refuses, the gate has to put the earlier target back.
TEST_F(TargetTasks, AFailedChildTakesTheProposedOrderBack)
{
    // The cast is needed because a braced list in a range-for must have a single element type, and
    // a bare nullptr has its own.
    for (DravonGameEntity* before : {m_previous, static_cast<DravonGameEntity*>(nullptr)})
    {
        SCOPED_TRACE(before != nullptr ? "a target before" : "no target before");
        ScriptedGameAction* child = nullptr;
        // The last argument makes the child's evaluation fail, so the gate gets as far as
        // proposing the raider and no further.
        Agent& agent = Following("0", child, "2", "1");
        Give(false, m_raider);
        SetTarget(*m_dweller, kBlackboardConditionAttackTarget, before);
        // No character stands at x 1, so finding this value afterwards would mean the destination
        // had not been written at all.
        Destination(*m_dweller, kBlackboardConditionGoToDestination)
            .transform.LoadTranslation(1.0f, 0.0f, 0.0f);
        EXPECT_EQ(Step(agent), kBehaviourFailure);
        EXPECT_EQ(Target(*m_dweller, kBlackboardConditionAttackTarget), before);
        // With an earlier target the destination moves to it, at x 9. With none there is no
        // position to return to, so the raider's x 6 from the proposal remains although the target
        // is empty again.
        EXPECT_EQ(Place(kBlackboardConditionGoToDestination).x, before != nullptr ? 9.0f : 6.0f)
            << "the destination follows a restored target";
        EXPECT_EQ(Order(false).entity.Get(), m_raider);
    }
}

// Adds scripted answers for the two events the targeting gate sends: the sensor query, answered
// from m_sensor, and the aiming request, whose target is appended to m_aimed. Tests steer the
// first and read the second.
class Targeting : public TargetTasks
{
protected:
    void SetUp() override
    {
        TargetTasks::SetUp();
        m_dweller->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_ISINRANGE,
                                                         [this](void* payload)
                                                         {
                                                             // The payload arrives untyped. The cast holds
                                                             // because this component answers
                                                             // DRAVON_EVENT_ISINRANGE, whose payload is the
                                                             // in-range query.
                                                             auto* query =
                                                                 static_cast<DravonInRangeQuery*>(payload);
                                                             const auto found = m_sensor.find(query->Subject);
                                                             // An entity that is not in the map leaves the query
                                                             // as the sender filled it.
                                                             if (found == m_sensor.end())
                                                                 return;
                                                             query->InSight = found->second == 'S';
                                                             query->Remembered = found->second == 'R';
                                                         }));
        m_dweller->AddComponent(new SceneTaskEventAnswer(
            DRAVON_EVENT_BEGINTARGETING, [this](void* payload)
            { m_aimed.push_back(static_cast<DravonTargetingRequest*>(payload)->Target); }));
        // A room may be an attack target too, and the gate aims at it without asking for it in the
        // sight list.
        m_room = PlaceCharacter("Room", Vector(3.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ROOM);
    }
    // Fills the sight list on the blackboard, which the tests of the attack target use. It does
    // not touch m_sensor, which answers for remembered entities.
    void SeeAs(DravonGameEntity* entity, i32 state)
    {
        DravonSightTarget target;
        target.entity = SafePointer<DravonGameEntity>(entity);
        target.state = state;
        GetSightTargetsVariable(m_dweller->GetAIBlackboard())->targets.Add(target);
    }
    // Entries are appended, so the order of calls is the order in which the gate looks through the
    // entities of a given name.
    void Remember(DravonGameEntity* entity, const char* name)
    {
        DravonRememberedEntity entry;
        entry.entity = SafePointer<DravonGameEntity>(entity);
        entry.rememberedAs = NameString(name);
        GetRememberedEnemiesVariable(m_dweller->GetAIBlackboard())->entries.Add(entry);
    }
    Agent& Aiming(const char* rememberedName, bool onlyInSight, ScriptedGameAction*& child)
    {
        auto* gate = new BTTaskDravonTargetingDecorator();
        Set(*gate, "RememberedInsteadOfTargetName", rememberedName);
        Set(*gate, "OnlyTargetsInSight", onlyInSight ? "1" : "0");
        // The child keeps running until a test changes its script or releases the agent, so the
        // gate can be watched over several steps.
        child = MakeScripted<ScriptedGameAction>("Shoot", "", "2");
        gate->AddChild(child);
        return MakeAgentOf(m_dweller, Own(gate));
    }

    // What the scripted sensor answers about an entity: 'S' seen now, 'R'
    // remembered, anything else (or absent) neither.
    std::map<const Entity*, char> m_sensor;
    std::vector<Entity*> m_aimed;
    DravonGameEntity* m_room = nullptr;
};

TEST_F(Targeting, TheAttackTargetIsAimedAtWhileTheSensorListsItOrItIsARoom)
{
    struct Case
    {
        const char* label;
        bool onlyInSight;
        std::function<void()> setUp;
        int aimed; // 0 nobody, 1 the raider, 2 the room
    };
    // Being listed is what counts, not the state: a lost raider is still aimed at, while a looter
    // in the list does not help the raider.
    const Case cases[] = {
        {"seen", true, [this] { SeeAs(m_raider, DravonSightTarget::kInSight); }, 1},
        {"lost but still listed", true, [this] { SeeAs(m_raider, DravonSightTarget::kLost); }, 1},
        {"someone else seen", true, [this] { SeeAs(m_looter, DravonSightTarget::kInSight); }, 0},
        {"out of sight, not asked to be in it", false, [] {}, 1},
        {"a room out of sight", true, [this] { SetTarget(*m_dweller, kBlackboardAttackTarget, m_room); }, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The common starting point is laid down before c.setUp runs, so a case can replace it, as
        // the room case does with the attack target.
        SetTarget(*m_dweller, kBlackboardAttackTarget, m_raider);
        GetSightTargetsVariable(m_dweller->GetAIBlackboard())->targets.Clear();
        c.setUp();
        ScriptedGameAction* child = nullptr;
        Agent& agent = Aiming("", c.onlyInSight, child);
        m_aimed.clear();
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        Entity* expected = c.aimed == 1 ? m_raider : c.aimed == 2 ? m_room : nullptr;
        // The request goes out on every step, even with nobody to aim at, so two steps give two
        // equal entries: raider twice when seen, null twice when only the looter is.
        EXPECT_EQ(m_aimed, (std::vector<Entity*>{expected, expected}));
        // Changing the script of the running child lets the branch end by itself with success, in
        // contrast to a release.
        child->m_executes.script = "0";
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(m_aimed.back(), nullptr) << "the branch's end stops the aiming";
    }
}

// The target is chosen anew on each step. Emptying the sight list turns the next requests to null,
// but losing the target does not fail the branch.
TEST_F(Targeting, ForgottenTargetsAreAimedAtAsNobodyWhileTheBranchRunsOn)
{
    SetTarget(*m_dweller, kBlackboardAttackTarget, m_raider);
    SeeAs(m_raider, DravonSightTarget::kLost);
    ScriptedGameAction* child = nullptr;
    Agent& agent = Aiming("", true, child);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    GetSightTargetsVariable(m_dweller->GetAIBlackboard())->targets.Clear();
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(m_aimed, (std::vector<Entity*>{m_raider, nullptr, nullptr}));
}

TEST_F(Targeting, TheFirstRememberedEntityTheSensorStillKnowsIsAimedAt)
{
    {
        // This entity dies at the end of the block while its entry stays first in the list. The
        // sensor map still says 'S' for its address, so it must be skipped because the entry's
        // pointer has become empty.
        DravonGameEntity gone;
        Remember(&gone, "Foe");
        m_sensor[&gone] = 'S';
    }
    // Stands ahead of the raider and is seen, so only the name "Friend" keeps it from being
    // chosen.
    Remember(m_previous, "Friend");
    Remember(m_raider, "Foe");
    Remember(m_looter, "Foe");
    m_sensor[m_previous] = 'S';
    struct Case
    {
        const char* label;
        bool onlyInSight;
        char raider, looter;
    };
    const Case cases[] = {
        {"the first one seen", true, '-', 'S'},
        {"the first one remembered", true, 'R', 'S'},
        {"neither known", true, '-', '-'},
        {"any first one when sight does not matter", false, '-', '-'},
    };
    // Matched to `cases` by index, so both lists have to be changed together. In the second case
    // the raider wins although the looter is seen, because list order counts and being remembered
    // is enough.
    Entity* const expected[] = {m_looter, m_raider, nullptr, m_raider};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        m_sensor[m_raider] = c.raider;
        m_sensor[m_looter] = c.looter;
        ScriptedGameAction* child = nullptr;
        Agent& agent = Aiming("Foe", c.onlyInSight, child);
        m_aimed.clear();
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        // Stops before m_aimed[0] is read if no request went out.
        ASSERT_EQ(m_aimed.size(), 1u);
        EXPECT_EQ(m_aimed[0], expected[i]);
        Release(agent);
    }
}

// Puts the real sensor component in place of the scripted answers. It works on a new character
// because the dweller already carries a scripted answer to the same query.
TEST_F(Targeting, TheSensorsOwnAnswersPickTheRememberedEntity)
{
    DravonGameEntity* scout = PlaceCharacter("Scout", Vector(1.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ENEMY);
    scout->AddComponent(new DravonSensorComponent(nullptr));
    std::vector<Entity*> aimed;
    scout->AddComponent(new SceneTaskEventAnswer(
        DRAVON_EVENT_BEGINTARGETING,
        [&aimed](void* payload) { aimed.push_back(static_cast<DravonTargetingRequest*>(payload)->Target); }));
    AIBlackboard& blackboard = scout->GetAIBlackboard();
    // Previous comes first in memory but is never put in the sight list, so the sensor has to
    // reject it before the raider is reached.
    for (DravonGameEntity* entity : {m_previous, m_raider, m_looter})
    {
        DravonRememberedEntity entry;
        entry.entity = SafePointer<DravonGameEntity>(entity);
        entry.rememberedAs = NameString("Foe");
        GetRememberedEnemiesVariable(blackboard)->entries.Add(entry);
    }
    DravonSightTargets& sight = *GetSightTargetsVariable(blackboard);
    // The sight list has the opposite order, looter then raider, which shows that the order of the
    // remembered entries decides.
    for (DravonGameEntity* entity : {m_looter, m_raider})
    {
        DravonSightTarget target;
        target.entity = SafePointer<DravonGameEntity>(entity);
        target.state = entity == m_raider ? DravonSightTarget::kLost : DravonSightTarget::kInSight;
        sight.targets.Add(target);
    }
    // "OnlyTargetsInSight" keeps its default here. The expected picks need it to be on, as
    // otherwise the first remembered entity, m_previous, would be aimed at.
    auto* gate = new BTTaskDravonTargetingDecorator();
    Set(*gate, "RememberedInsteadOfTargetName", "Foe");
    gate->AddChild(MakeScripted<ScriptedGameAction>("Shoot", "", "2"));
    Agent& agent = MakeAgentOf(scout, Own(gate));

    EXPECT_EQ(Step(agent), kBehaviourRunning);
    // Index 1 is the raider, added second. The gate then moves on to the looter within the same
    // running branch.
    sight.targets.RemoveAt(1);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(aimed, (std::vector<Entity*>{m_raider, m_looter}))
        << "the lost raider first, then the seen looter";
    // While the recording lives: the release stops the aiming too.
    Release(agent);
    EXPECT_EQ(aimed.back(), nullptr);
}

TEST_F(TargetTasks, TheGroupGateComparesTheGroupTagsOfAgentAndTarget)
{
    // The event answers below hold references to these two vectors, so each case changes the tags
    // by assigning to them and no component has to be replaced.
    std::vector<const char*> dwellerTags;
    std::vector<const char*> raiderTags;
    auto answer = [](std::vector<const char*>& tags)
    {
        return [&tags](void* payload)
        {
            for (const char* tag : tags)
                static_cast<DravonPersonalInfo*>(payload)->m_groupTags.Add(NameString(tag));
        };
    };
    m_dweller->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_GETPERSONALINFO, answer(dwellerTags)));
    m_raider->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_GETPERSONALINFO, answer(raiderTags)));
    struct Case
    {
        const char* label;
        std::vector<const char*> mine, theirs;
        bool withTarget;
        // Inverting swaps the two answers as long as there is a target. Without one the gate fails
        // both ways, so a missing target never passes as a different group.
        i32 plain, inverted;
    };
    const Case cases[] = {
        {"one shared name", {"Shelter", "Family"}, {"Raiders", "Family"}, true, 0, 1},
        {"names compare exactly", {"Family"}, {"family"}, true, 1, 0},
        {"nothing shared", {"Shelter"}, {"Raiders"}, true, 1, 0},
        {"no tags at all", {}, {}, true, 1, 0},
        {"no target", {"Family"}, {"Family"}, false, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        dwellerTags = c.mine;
        raiderTags = c.theirs;
        // The gate reads the condition set, since it is asked through CheckCondition and never
        // started.
        SetTarget(*m_dweller, kBlackboardConditionAttackTarget, c.withTarget ? m_raider : nullptr);
        for (bool invert : {false, true})
        {
            auto* gate = new BTTaskDravonEntityTargetHasTheSameGroupDecorator();
            Set(*gate, "InvertCondition", invert ? "1" : "0");
            gate->AddChild(MakeScripted<ScriptedGameAction>("Child"));
            Agent& agent = MakeAgentOf(m_dweller, Own(gate));
            // The log collects over all cases and both settings, so the line is counted as a
            // difference from this point.
            const int before =
                m_log.Count("No target set in BTTaskDravonEntityTargetHasTheSameGroupDecorator!");
            EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), invert ? c.inverted : c.plain);
            EXPECT_EQ(m_log.Count("No target set in BTTaskDravonEntityTargetHasTheSameGroupDecorator!") -
                          before,
                      c.withTarget ? 0 : 1);
        }
    }
}
} // namespace targettaskstest
