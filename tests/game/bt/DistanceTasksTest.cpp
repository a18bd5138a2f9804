// The distance gates and the save action on an agent and targets placed by
// each test: distances in the x-z plane (the depth y ignored, the height z
// counted), the relation bounds, the change against "SavedDistance" with
// its equality tolerance, measuring from remembered entities (any one
// passes, gone ones passed over), the missing-target lines and the bound
// parameters.
#include "game/bt/tasks/DistanceTasks.h"
#include "GameTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonGameEntityBlackboard.h"

#include <memory>
#include <string>
#include <vector>

namespace distancetaskstest
{
// A position as an aggregate, so that table rows can write it in braces. The tests use z for
// height and y for the depth that must not count.
struct Place
{
    float x, y, z;
};

// Owns the placed entities and offers two ways to ask a tree: Evaluate runs the root's condition
// alone, while the inherited Step also starts and runs what passes.
class DistanceTasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        LinkGameTaskClasses();
    }
    void TearDown() override
    {
        // The base part goes first, so the entities outlive whatever it still takes down.
        GameTaskFixture::TearDown();
        m_entities.clear();
    }

    // The pointer stays valid until TearDown, however many entities are added after it.
    DravonGameEntity* AddEntity(const char* name, const Place& at)
    {
        m_entities.push_back(std::make_unique<DravonGameEntity>());
        DravonGameEntity* entity = m_entities.back().get();
        entity->SetName(name);
        entity->SetGlobalPosition(Vector(at.x, at.y, at.z, 1.0f));
        return entity;
    }
    // A gate over a running leaf, run by an agent at `at`.
    Agent& MakeGated(BehaviourNode* gate, const Place& at = {1.0f, 0.0f, 1.0f})
    {
        // The leaf goes in before the agent is made, so the agent is built on the complete tree.
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        return Placed(MakeAgent(Own(gate)), at);
    }
    // Hands back the same agent, so the call can be wrapped around MakeAgent.
    static Agent& Placed(Agent& agent, const Place& at)
    {
        agent.entity->SetGlobalPosition(Vector(at.x, at.y, at.z, 1.0f));
        return agent;
    }
    // A null entity is allowed and leaves the variable without a target.
    static void SetTarget(Agent& agent, const char* variable, DravonGameEntity* entity)
    {
        GetEntityVariable(agent.Blackboard(), variable)->entity = SafePointer<DravonGameEntity>(entity);
    }
    static void Remember(Agent& agent, DravonGameEntity* entity, const char* name)
    {
        DravonRememberedEntity entry;
        entry.entity = SafePointer<DravonGameEntity>(entity);
        entry.rememberedAs = NameString(name);
        // The remembered place is beside the point: measured is where it is now.
        entry.position = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        GetRememberedEnemiesVariable(agent.Blackboard())->entries.Add(entry);
    }
    // The entity dies when the function returns, but its entry stays in the list, which gives a
    // remembered entity that is gone.
    static void RememberGone(Agent& agent, const char* name)
    {
        DravonGameEntity soon;
        Remember(agent, &soon, name);
    }
    // Refers to the blackboard's own float, so assigning to it stands for an earlier save.
    static float& Saved(Agent& agent) { return *GetFloatObjectVariable(agent.Blackboard(), kBlackboardSavedDistance); }
    // Answers 0 for a pass and 1 for a failure, without starting the child.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    int ErrorLines(const char* text) const
    {
        // Counts over the whole test so far, so expectations are running totals. The conditional
        // operator binds more loosely than &&, so a line adds 1 only if text, severity and channel
        // all fit.
        int count = 0;
        for (const LogCapture::Line& line : m_log.Lines())
            count += line.text.find(text) != std::string::npos && line.severity == 4 && line.channel == 0 ? 1 : 0;
        return count;
    }

    // Owns the entities. Blackboards refer to them through SafePointer and don't keep them alive.
    std::vector<std::unique_ptr<DravonGameEntity>> m_entities;
};

// The texts are matched as substrings, yet the gate's text doesn't match the change gate's line:
// "Decorator" follows "Target" directly here, while there "Change" stands between them.
const char* const kMissingForGate = "Not specified target for BTTaskDravonEntityCheckDistanceToTargetDecorator";
const char* const kMissingForChange =
    "Not specified target for BTTaskDravonEntityCheckDistanceToTargetChangeDecorator";
const char* const kMissingForSave = "Not specified target for BTTaskDravonEntitySaveDistanceToTarget";

TEST_F(DistanceTasks, TheClassesAreMadeByNameWithTheirParametersInOrder)
{
    // Flags, defaults and order are all compared. PositionInsteadOfTarget is the one parameter
    // without the listenable flag, and the change gate and the save action don't have it at all.
    const u32 in = kBehaviourPropertyListenable;
    ExpectTaskParameters("BTTaskDravonEntityCheckDistanceToTargetDecorator", {{"Relation", in | 0x80, "0"},
                                                                          {"Distance", in, "10.000000"},
                                                                          {"RememberedInsteadOfMeName", in, ""},
                                                                          {"PositionInsteadOfTarget", 0, "0"}});
    ExpectTaskParameters("BTTaskDravonEntityCheckDistanceToTargetChangeDecorator",
                     {{"Relation", in | 0x80, "0"}, {"Distance", in, "10.000000"}, {"RememberedInsteadOfMeName", in, ""}});
    ExpectTaskParameters("BTTaskDravonEntitySaveDistanceToTarget", {{"RememberedInsteadOfMeName", in, ""}});
}

TEST_F(DistanceTasks, TheDistanceGateComparesTheXZDistanceWithTheBound)
{
    // The relation is stored as a number: 0 less, 1 less or equal, 2 equal, 3 greater, 4 greater
    // or equal. In the row with both axes the target is 6 away in x and 8 in z, and the root of 36
    // + 64 is 10. At (1, 40, 1) only y differs, so the distance is 0.
    struct Case
    {
        const char* what;
        Place target;
        const char* relation; // null: the defaults ("Less", 10)
        const char* distance;
        i32 expected;
    };
    // The agent stands at (1, 0, 1).
    const std::vector<Case> cases = {
        {"defaults: nearer than 10", {6.0f, 0.0f, 1.0f}, nullptr, nullptr, 0},
        {"defaults: 10 exactly is not less", {11.0f, 0.0f, 1.0f}, nullptr, nullptr, 1},
        {"10 exactly: less or equal", {11.0f, 0.0f, 1.0f}, "1", "10", 0},
        {"10 exactly: equal", {11.0f, 0.0f, 1.0f}, "2", "10", 0},
        {"10 exactly: not greater", {11.0f, 0.0f, 1.0f}, "3", "10", 1},
        {"10 exactly: greater or equal", {-9.0f, 0.0f, 1.0f}, "4", "10", 0},
        {"farther: greater", {12.0f, 0.0f, 1.0f}, "3", "10", 0},
        {"along both axes: 6 and 8 make 10", {7.0f, 0.0f, 9.0f}, "2", "10", 0},
        {"the depth does not count", {1.0f, 40.0f, 1.0f}, "2", "0", 0},
        {"straight above: the height counts", {1.0f, 0.0f, 4.0f}, "0", "3", 1},
        {"straight above, at the bound", {1.0f, 0.0f, 4.0f}, "1", "3", 0},
        {"straight below, beyond a smaller bound", {1.0f, 0.0f, -2.0f}, "3", "2", 0},
        {"a relation outside the enumeration holds for nothing", {1.0f, 0.0f, 1.0f}, "7", "10", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = new BTTaskDravonEntityCheckDistanceToTargetDecorator();
        // Relation and distance are null together, so one check decides for both whether the
        // defaults stay.
        if (c.relation != nullptr)
        {
            Set(*gate, "Relation", c.relation);
            Set(*gate, "Distance", c.distance);
        }
        Agent& agent = MakeGated(gate);
        // The gate decides before anything starts and therefore measures to the proposed target in
        // the condition variable.
        SetTarget(agent, kBlackboardConditionAttackTarget, AddEntity("Target", c.target));
        // The run target is not what the gate measures.
        SetTarget(agent, kBlackboardAttackTarget, AddEntity("Elsewhere", {500.0f, 0.0f, 0.0f}));
        EXPECT_EQ(Evaluate(agent), c.expected);
    }
    // Each row has a live target, so the failing rows fail by comparison and not for want of a
    // target.
    EXPECT_EQ(m_log.Count("Not specified target"), 0);
}

TEST_F(DistanceTasks, WithoutATargetTheGatesLogEveryTimeUnlessMeasuringToTheDestination)
{
    auto* gate = new BTTaskDravonEntityCheckDistanceToTargetDecorator();
    Agent& agent = MakeGated(gate);
    {
        // The entity is destroyed at the end of this block, so the variable was set but refers to
        // nothing when the gate is evaluated.
        DravonGameEntity soon;
        SetTarget(agent, kBlackboardConditionAttackTarget, &soon);
    }
    EXPECT_EQ(Evaluate(agent), 1);
    EXPECT_EQ(Step(agent), 1);
    // One line comes from Evaluate and one from Step: the message is repeated at each evaluation,
    // not logged just once.
    EXPECT_EQ(ErrorLines(kMissingForGate), 2) << "a gone target is none";

    auto* change = new BTTaskDravonEntityCheckDistanceToTargetChangeDecorator();
    Agent& changing = MakeGated(change);
    EXPECT_EQ(Evaluate(changing), 1);
    EXPECT_EQ(ErrorLines(kMissingForChange), 1);

    // To the proposed destination: no target needed, the depth ignored.
    struct Case
    {
        const char* relation;
        const char* distance;
        i32 expected;
    };
    // From the agent at (1, 0, 1) to (4, 30, 5) it is 3 in x and 4 in z, so 5. That is not less
    // than 5, but it is less or equal, equal, and greater than 4.9.
    for (const Case& c : std::vector<Case>{{"0", "5", 1}, {"1", "5", 0}, {"2", "5", 0}, {"3", "4.9", 0}})
    {
        SCOPED_TRACE(std::string(c.relation) + " " + c.distance);
        auto* toDestination = new BTTaskDravonEntityCheckDistanceToTargetDecorator();
        Set(*toDestination, "PositionInsteadOfTarget", "1");
        Set(*toDestination, "Relation", c.relation);
        Set(*toDestination, "Distance", c.distance);
        Agent& walker = MakeGated(toDestination);
        GetGoToDestinationVariable(walker.Blackboard(), kBlackboardConditionGoToDestination)
            ->transform.LoadTranslation(4.0f, 30.0f, 5.0f);
        // The run destination is the agent's own place, at distance 0. A gate that read this one
        // would pass the first row, as 0 is less than 5.
        GetGoToDestinationVariable(walker.Blackboard(), kBlackboardGoToDestination)
            ->transform.LoadTranslation(1.0f, 0.0f, 1.0f);
        EXPECT_EQ(Evaluate(walker), c.expected);
    }
    // The count is still that of the first gate: measuring to a destination doesn't complain about
    // the missing target.
    EXPECT_EQ(ErrorLines(kMissingForGate), 2);
}

TEST_F(DistanceTasks, RememberedEntitiesAreMeasuredWhereTheyAreAndAnyOnePasses)
{
    // Near at 3 meets "less than 5" and Far at 30 meets "greater than 20", while neither is
    // exactly 10. The agent, at 0.5, would pass "less than 2", so that row fails only if the
    // remembered entities truly replace it. With nobody under the name the gate fails even for
    // bounds that almost any distance would meet.
    struct Case
    {
        const char* what;
        bool changeGate;
        float saved;
        const char* name;
        const char* relation;
        const char* distance;
        i32 expected;
    };
    // The target at (0, 0, 0), the agent half a unit beside it. Remembered
    // as "Ally": something gone, Far at 30 and Near at 3 (both remembered
    // at the target's own place); as "Other": Close at 1.
    const std::vector<Case> cases = {
        {"one near enough passes", false, 0.0f, "Ally", "0", "5", 0},
        {"one far enough passes", false, 0.0f, "Ally", "3", "20", 0},
        {"none in between", false, 0.0f, "Ally", "2", "10", 1},
        {"the agent itself does not count", false, 0.0f, "Ally", "0", "2", 1},
        {"another name", false, 0.0f, "Other", "0", "2", 0},
        {"nobody under the name", false, 0.0f, "Nobody", "3", "0", 1},
        {"change: one grew far enough", true, 0.0f, "Ally", "3", "20", 0},
        {"change: none grew that far", true, 0.0f, "Ally", "3", "40", 1},
        {"change: one is where it was", true, 3.0f, "Ally", "2", "0", 0},
        {"change: the other name's entity is not asked", true, 1.0f, "Ally", "2", "0", 1},
        {"change: nobody under the name", true, 0.0f, "Nobody", "4", "0", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BehaviourNode* gate = nullptr;
        if (c.changeGate)
            gate = new BTTaskDravonEntityCheckDistanceToTargetChangeDecorator();
        else
            gate = new BTTaskDravonEntityCheckDistanceToTargetDecorator();
        Set(*gate, "RememberedInsteadOfMeName", c.name);
        Set(*gate, "Relation", c.relation);
        Set(*gate, "Distance", c.distance);
        Agent& agent = MakeGated(gate, {0.5f, 0.0f, 0.0f});
        // The saved value matters to the change gate. With 3 saved, Near has changed by 0 and
        // passes "equal"; with 1 saved, only Close would, but it is remembered under the other
        // name.
        Saved(agent) = c.saved;
        SetTarget(agent, kBlackboardConditionAttackTarget, AddEntity("Target", {0.0f, 0.0f, 0.0f}));
        // The gone entry comes first in the list, so the gate has to go on past it to reach Far
        // and Near.
        RememberGone(agent, "Ally");
        Remember(agent, AddEntity("Far", {0.0f, 0.0f, 30.0f}), "Ally");
        // The 9 in depth must not count: Near is 3 from the target, not about 9.5.
        Remember(agent, AddEntity("Near", {3.0f, 9.0f, 0.0f}), "Ally");
        Remember(agent, AddEntity("Close", {0.0f, 0.0f, 1.0f}), "Other");
        EXPECT_EQ(Evaluate(agent), c.expected);
    }
}

// The bound is an amount of change in the direction the relation names. From 5 to 2 the distance
// shrank by 3, so "less" holds for bound 2 but not for 3, and "less or equal" holds for 3.
// "Greater" measures growth in the same way.
TEST_F(DistanceTasks, TheChangeGateComparesTheChangeAgainstTheSavedDistance)
{
    struct Case
    {
        const char* what;
        float saved; // negative: never saved
        float now;
        const char* relation;
        const char* distance;
        i32 expected;
    };
    // With nothing saved the change is the distance itself: 12 grew past 10, 8 did not. "Equal"
    // disregards the bound and asks whether the change is within a tolerance, which the rows place
    // between 0.000005 and 0.00005. Floats near 5 lie about 0.0000005 apart, so both values really
    // differ from 5.
    const std::vector<Case> cases = {
        {"never saved: the plain distance grew past the bound", -1.0f, 12.0f, "3", "10", 0},
        {"never saved: not past it", -1.0f, 8.0f, "3", "10", 1},
        {"shrank by 3: more than 2", 5.0f, 2.0f, "0", "2", 0},
        {"shrank by 3: not more than 3", 5.0f, 2.0f, "0", "3", 1},
        {"shrank by 3: 3 or more", 5.0f, 2.0f, "1", "3", 0},
        {"shrank: it did not grow", 5.0f, 2.0f, "3", "0", 1},
        {"grew by 3: more than 2", 5.0f, 8.0f, "3", "2", 0},
        {"grew by 3: not more than 3", 5.0f, 8.0f, "3", "3", 1},
        {"grew by 3: 3 or more", 5.0f, 8.0f, "4", "3", 0},
        {"grew: it did not shrink", 5.0f, 8.0f, "1", "0", 1},
        {"unchanged: equal whatever the bound", 5.0f, 5.0f, "2", "100", 0},
        {"within the tolerance: equal", 5.0f, 5.000005f, "2", "0", 0},
        {"beyond the tolerance: not equal", 5.0f, 5.00005f, "2", "0", 1},
        {"changed: not equal", 5.0f, 6.0f, "2", "1", 1},
        {"unchanged: not shrunk by more than 0", 5.0f, 5.0f, "0", "0", 1},
        {"unchanged: shrunk by 0 or more", 5.0f, 5.0f, "1", "0", 0},
        {"a relation outside the enumeration", 5.0f, 9.0f, "9", "0", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = new BTTaskDravonEntityCheckDistanceToTargetChangeDecorator();
        Set(*gate, "Relation", c.relation);
        Set(*gate, "Distance", c.distance);
        Agent& agent = MakeGated(gate, {0.0f, 0.0f, 0.0f});
        // Negative rows skip the assignment altogether, so the gate meets an agent for which no
        // distance was stored.
        if (c.saved >= 0.0f)
            Saved(agent) = c.saved;
        // Along the height, with some depth that does not count.
        SetTarget(agent, kBlackboardConditionAttackTarget, AddEntity("Target", {0.0f, 3.0f, c.now}));
        EXPECT_EQ(Evaluate(agent), c.expected);
    }
}

TEST_F(DistanceTasks, TheSaveActionStoresTheDistanceToTheStartedTarget)
{
    // Measured to this entity the result would be about 99, so the expected 5 shows that the run
    // target was used.
    DravonGameEntity* proposed = AddEntity("Proposed", {100.0f, 0.0f, 0.0f});
    // From (1, 0, 1) it is 3 in x and 4 in z, which makes 5. The 7 in depth is left out.
    DravonGameEntity* target = AddEntity("Target", {4.0f, 7.0f, 5.0f});
    auto* save = new BTTaskDravonEntitySaveDistanceToTarget();
    Agent& agent = Placed(MakeAgent(Own(save)), {1.0f, 0.0f, 1.0f});
    SetTarget(agent, kBlackboardConditionAttackTarget, proposed);
    SetTarget(agent, kBlackboardAttackTarget, target);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_FLOAT_EQ(Saved(agent), 5.0f) << "to the run target, in the x-z plane";

    // From the first live entity remembered under the name.
    auto* fromRemembered = new BTTaskDravonEntitySaveDistanceToTarget();
    Set(*fromRemembered, "RememberedInsteadOfMeName", "Ally");
    Agent& other = Placed(MakeAgent(Own(fromRemembered)), {1.0f, 0.0f, 1.0f});
    SetTarget(other, kBlackboardConditionAttackTarget, proposed);
    SetTarget(other, kBlackboardAttackTarget, target);
    RememberGone(other, "Ally");
    // Each wrong choice would give its own number: the agent is 5 from the target, Stranger 1 and
    // Second 0. Only First, at z 7 against the target's 5, gives 2.
    Remember(other, AddEntity("Stranger", {4.0f, 0.0f, 6.0f}), "Other");
    Remember(other, AddEntity("First", {4.0f, 0.0f, 7.0f}), "Ally");
    Remember(other, AddEntity("Second", {4.0f, 0.0f, 5.0f}), "Ally");
    EXPECT_EQ(Step(other), kBehaviourSuccess);
    EXPECT_FLOAT_EQ(Saved(other), 2.0f);

    // Nobody remembered under the name: the gate fails, silently.
    Set(*fromRemembered, "RememberedInsteadOfMeName", "Nobody");
    // A marker that differs from the 2 saved before, so that any write by the failing step would
    // show.
    Saved(other) = 1.0f;
    EXPECT_EQ(Step(other), kBehaviourFailure);
    EXPECT_EQ(Saved(other), 1.0f);
    EXPECT_EQ(m_log.Count("Not specified target"), 0);
}

TEST_F(DistanceTasks, TheSaveActionFailsWithoutATargetInEitherPhase)
{
    auto* save = new BTTaskDravonEntitySaveDistanceToTarget();
    Agent& agent = Placed(MakeAgent(Own(save)), {1.0f, 0.0f, 1.0f});
    Saved(agent) = 3.0f;
    // The run target alone is not enough: the condition asks for a proposed target and fails,
    // although this one is 5 away and could be measured.
    SetTarget(agent, kBlackboardAttackTarget, AddEntity("Target", {4.0f, 0.0f, 5.0f}));
    EXPECT_EQ(Step(agent), kBehaviourFailure) << "no proposed target";
    EXPECT_EQ(ErrorLines(kMissingForSave), 1);
    EXPECT_EQ(Saved(agent), 3.0f);

    // The gate passed on the proposal, but the branch started without a
    // target: nothing is measured to nowhere.
    SetTarget(agent, kBlackboardConditionAttackTarget, AddEntity("Proposed", {4.0f, 0.0f, 5.0f}));
    SetTarget(agent, kBlackboardAttackTarget, nullptr);
    // The condition passes on the proposal and the start then finds no run target. That failure
    // leaves the saved 3 alone and logs nothing, so the count below stays at 1.
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_EQ(Saved(agent), 3.0f);
    EXPECT_EQ(ErrorLines(kMissingForSave), 1);
}

TEST_F(DistanceTasks, BoundParametersReadTheRelationByNameAndTheBoundAsANumber)
{
    // A bound relation is matched by its exact name. "less", "0" and an empty text name no
    // relation and hold for nothing, although 5 is less than 9 and "Less" would have passed.
    struct Case
    {
        const char* relation;
        const char* distance;
        i32 expected;
    };
    // The target 5 from the agent.
    const std::vector<Case> cases = {
        {"Greater Equal", "5", 0}, {"Less Equal", "5", 0}, {"Less", "5", 1}, {"Greater", "4.5", 0},
        {"less", "9", 1},          {"0", "9", 1},          {"", "9", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.relation + "\" " + c.distance);
        auto* gate = new BTTaskDravonEntityCheckDistanceToTargetDecorator();
        // Stored values that would give the other answer.
        Set(*gate, "Relation", c.expected == 0 ? "7" : "1");
        Set(*gate, "Distance", "100");
        Bind(*gate, "Relation", "Relation");
        Bind(*gate, "Distance", "Distance");
        // The name of the remembered entity is bound too, under a key that differs from the
        // parameter's own name.
        Bind(*gate, "RememberedInsteadOfMeName", "From");
        Agent& agent = MakeGated(gate, {0.0f, 0.0f, 0.0f});
        SpeakerTable scope;
        scope.Set("Relation", c.relation);
        scope.Set("Distance", c.distance);
        scope.Set("From", "Ally");
        agent.instance->SetSpeakerTable(&scope);
        SetTarget(agent, kBlackboardConditionAttackTarget, AddEntity("Target", {0.0f, 0.0f, 0.0f}));
        // Ally is 3 in x and 4 in z from the target, so the measured distance is 5. The agent
        // stands on the target at distance 0, so the first row would fail if the bound name were
        // not applied.
        Remember(agent, AddEntity("Ally", {3.0f, 0.0f, 4.0f}), "Ally");
        EXPECT_EQ(Evaluate(agent), c.expected);
        // The scope ends with this row but the agent doesn't, so the pointer to it has to be taken
        // back first.
        agent.instance->SetSpeakerTable(nullptr);
    }
}
} // namespace distancetaskstest
