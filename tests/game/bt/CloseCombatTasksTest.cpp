/*
 * Checks the close-combat tree nodes by answering their questions about fight, cooldown, flight
 * and movement from fields that a test changes between steps. A test places characters, gives
 * those whose state matters a CloseCombatAnswers, builds a task into an agent and writes the
 * condition target, the run target or both to its blackboard. Evaluate then asks for the entry
 * check alone, while Step runs the tree, so one changed answer can be followed into the result.
 * The last test uses no scripted answers and drives real combat components until their fight is
 * over.
 */
#include "game/bt/tasks/CloseCombatTasks.h"
#include "SceneTaskFixture.h"
#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/CombatFixture.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/RecordingMovementComponent.h"

#include <memory>
#include <vector>

// The close-combat tasks against a stand-in for the combat and movement
// components' answers: the reach test as one table (the ladder window, the
// depth ignored, free flight, cooldown, links), the fight's watch through
// the close-combat movement state, the once-per-fight gate, the result
// read without creating the variable, the awareness kept while the branch
// runs, and the range decorator breaking its child.
namespace
{
// What the agent's combat and movement components would answer, and the
// fight orders they were given.
class CloseCombatAnswers : public DravonComponent
{
public:
    // Each event subscribed here has its own case in HandleGameEvent. A new question needs both,
    // since the default case leaves the payload untouched.
    CloseCombatAnswers()
    {
        SubscribeTo(DRAVON_EVENT_ISDURINGCLOSECOMBAT);
        SubscribeTo(DRAVON_EVENT_GETMOVEMENTSTATE);
        SubscribeTo(DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN);
        SubscribeTo(DRAVON_EVENT_ISDURINGFREEFLY);
        SubscribeTo(DRAVON_EVENT_BEGINCLOSECOMBAT);
    }
    // The payload's real type depends on the event, so each cast has to match what the asker
    // passes. Questions are answered by writing through the pointer.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_ISDURINGCLOSECOMBAT:
            *static_cast<DravonCloseCombatStatus*>(payload) = Status;
            return;
        case DRAVON_EVENT_GETMOVEMENTSTATE:
            *static_cast<i32*>(payload) = MovementState;
            return;
        case DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN:
            *static_cast<bool*>(payload) = Cooling;
            return;
        case DRAVON_EVENT_ISDURINGFREEFLY:
            *static_cast<bool*>(payload) = Flying;
            return;
        case DRAVON_EVENT_BEGINCLOSECOMBAT:
            // Here the payload is the target itself, not a place for an answer. The order is
            // written down and Status stays as it was, so a test has to switch the fight on and
            // off by hand.
            Begun.push_back(static_cast<DravonGameEntity*>(payload));
            return;
        default:
            return;
        }
    }
    // These fields are read afresh at every question, so a change made between two steps shows at
    // the next one.
    DravonCloseCombatStatus Status;
    i32 MovementState = 0;
    bool Cooling = false;
    bool Flying = false;
    // Targets in the order the fights were begun, not owned. The size tells how often the order
    // was given.
    std::vector<DravonGameEntity*> Begun;
};

// The ranges belong to parameters shared between tests, so they are saved before a test and
// written back after it. A test may then set them freely without changing the reach that the next
// one sees.
class CloseCombatTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        const DravonMainParams& params = GetDravonMainParams();
        // Index 0 is the plain range, 1 push-down and 2 pull-up; TearDown relies on the same
        // order.
        m_savedRanges[0] = params.m_closeCombatRange;
        m_savedRanges[1] = params.m_closeCombatPushDownRange;
        m_savedRanges[2] = params.m_closeCombatPullUpRange;
    }
    void TearDown() override
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_closeCombatRange = m_savedRanges[0];
        params.m_closeCombatPushDownRange = m_savedRanges[1];
        params.m_closeCombatPullUpRange = m_savedRanges[2];
        SceneTaskFixture::TearDown();
    }
    // The optional child is scripted with "2", which keeps it running at every step these tests
    // take. A Failure from a running decorator therefore comes from the decorator and not from its
    // child.
    template <class T> T* NewTask(bool withChild)
    {
        auto* task = new T();
        if (withChild)
            task->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        Own(task);
        return task;
    }
    static CloseCombatAnswers& Answers(DravonGameEntity& entity)
    {
        // Every call adds another component, so call this once per entity and keep the reference
        // for later changes.
        auto* answers = new CloseCombatAnswers();
        entity.AddComponent(answers);
        return *answers;
    }
    // A movement listener reporting a climb up a ladder and/or a link.
    static void Moving(DravonGameEntity& entity, bool climbing, bool onLink)
    {
        // Both flags go into one component, because a second call would add a second listener with
        // answers of its own.
        auto* fake = new RecordingMovementComponent();
        fake->Answers.Movement.DuringMovement = true;
        fake->Answers.Movement.ClimbingUp = climbing;
        // The answer is worded as a negative, so the flag is flipped: standing on a link means
        // NotOnLink is false.
        fake->Answers.Movement.NotOnLink = !onLink;
        entity.AddComponent(fake);
    }
    // Runs the condition check without starting or ticking the root, so a test can ask repeatedly
    // without entering the branch.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }

    float m_savedRanges[3] = {};
};

// Two fighters with real combat components.
class CloseCombatTasksOnTheRealCombat : public combattest::CombatScene
{
};
} // namespace

// Reach is a straight distance over x and z: 1.5 aside and 1.5 up gives about 2.12, beyond a range
// of 2, while 9 in y changes nothing. For a climbing target the plain range gives way to a window.
// With a range of just 0.1 a climber 0.4 aside and 0.5 above or below still passes, but 0.5 aside,
// 1.2 below or level with the agent fails.
TEST_F(CloseCombatTasks, TheReachCountsXAndHeightWithTheLadderWindowAndNeverTheDepth)
{
    DravonMainParams& params = GetDravonMainParams();
    struct ReachCase
    {
        const char* what;
        Vector target;
        float range;
        bool targetClimbing;
        bool targetOnLink;
        bool agentOnLink;
        bool agentCooling;
        bool targetFlying;
        // Expected results, 0 for success and 1 for failure. The two nodes differ in one row: a
        // target in free flight stops the task but passes the decorator, even at a distance of 9.
        i32 closeCombat;
        i32 rangeDecorator;
    };
    // The agent stands at the origin; push-down and pull-up ranges are 1.
    const std::vector<ReachCase> cases = {
        {"within range", Vector(1.5f, 0.0f, 0.0f, 1.0f), 2.0f, false, false, false, false, false, 0, 0},
        {"exactly at the range", Vector(2.0f, 0.0f, 0.0f, 1.0f), 2.0f, false, false, false, false, false, 0,
         0},
        {"beyond the range", Vector(2.5f, 0.0f, 0.0f, 1.0f), 2.0f, false, false, false, false, false, 1, 1},
        {"height counts", Vector(1.5f, 0.0f, 1.5f, 1.0f), 2.0f, false, false, false, false, false, 1, 1},
        {"depth does not", Vector(1.5f, 9.0f, 0.0f, 1.0f), 2.0f, false, false, false, false, false, 0, 0},
        {"climbing 0.5 below, 0.4 aside", Vector(0.4f, 0.0f, -0.5f, 1.0f), 0.1f, true, false, false, false,
         false, 0, 0},
        {"climbing 0.5 above, 0.4 aside", Vector(0.4f, 0.0f, 0.5f, 1.0f), 0.1f, true, false, false, false,
         false, 0, 0},
        {"climbing 0.5 aside", Vector(0.5f, 0.0f, -0.5f, 1.0f), 0.1f, true, false, false, false, false, 1, 1},
        {"climbing below the push-down range", Vector(0.4f, 0.0f, -1.2f, 1.0f), 0.1f, true, false, false,
         false, false, 1, 1},
        {"climbing level with the agent", Vector(0.4f, 0.0f, 0.0f, 1.0f), 0.1f, true, false, false, false,
         false, 1, 1},
        {"climbing beside an agent on a link", Vector(0.4f, 0.0f, -0.5f, 1.0f), 2.0f, true, false, true,
         false, false, 1, 1},
        {"target on a link", Vector(1.0f, 0.0f, 0.0f, 1.0f), 2.0f, false, true, false, false, false, 1, 1},
        {"agent cooling down", Vector(1.0f, 0.0f, 0.0f, 1.0f), 2.0f, false, false, false, true, false, 1, 1},
        {"target in free flight", Vector(9.0f, 0.0f, 0.0f, 1.0f), 2.0f, false, false, false, false, true, 1,
         0},
    };
    for (const ReachCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All three ranges are set for every row, so no row depends on the loaded parameters or on
        // the row before it.
        params.m_closeCombatRange = c.range;
        params.m_closeCombatPushDownRange = 1.0f;
        params.m_closeCombatPullUpRange = 1.0f;
        // Fresh characters for each row keep the components and tags of one row from answering in
        // the next.
        DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        DravonGameEntity* target = PlaceCharacter("target", c.target, DRAVON_GROUP_DWELLER);
        // The cooldown is the agent's and the free flight the target's, so both characters need
        // answers of their own.
        Answers(*agentEntity).Cooling = c.agentCooling;
        Answers(*target).Flying = c.targetFlying;
        if (c.agentOnLink)
            Moving(*agentEntity, false, true);
        if (c.targetClimbing || c.targetOnLink)
            Moving(*target, c.targetClimbing, c.targetOnLink);

        Agent& fighter = MakeAgentOf(agentEntity, *NewTask<BTTaskDravonEntityCloseCombat>(false));
        // The second tree runs for the same agent, so both nodes judge the same blackboard and the
        // same positions.
        Agent& gate = MakeTreeOf(fighter, *NewTask<BTTaskDravonEntityIsInCloseCombatRangeDecorator>(true));
        SetTarget(*agentEntity, kBlackboardConditionAttackTarget, target);
        EXPECT_EQ(Evaluate(fighter), c.closeCombat) << "close combat";
        EXPECT_EQ(Evaluate(gate), c.rangeDecorator) << "range decorator";
    }
}

// The ban depends on who attacks: a dweller tagged "Running" is refused to an enemy and allowed to
// another dweller. A missing target fails for the dweller as well.
TEST_F(CloseCombatTasks, AnEnemyCannotFightARunningDwellerNorAnyoneAGoneTarget)
{
    auto* enemy = new DravonEnemyEntity();
    enemy->SetParent(GetEntityManager().GetRootEntity());
    enemy->SetGlobalPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* dweller =
        PlaceCharacter("dweller", Vector(1.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_DWELLER);
    // This test sets no range, so the loaded one has to cover the distances used: 1 from the
    // enemy, and 2 from the other dweller at x -1 to this one at x 1.
    Agent& fighter = MakeAgentOf(enemy, *NewTask<BTTaskDravonEntityCloseCombat>(false));
    SetTarget(*enemy, kBlackboardConditionAttackTarget, dweller);
    EXPECT_EQ(Evaluate(fighter), kBehaviourSuccess);
    // Nothing but the tag changes between the two checks, so the failure cannot come from distance
    // or cooldown.
    dweller->AddTag(NameString("Running"));
    EXPECT_EQ(Evaluate(fighter), kBehaviourFailure) << "a running dweller";

    // A dweller may still fight a running dweller.
    DravonGameEntity* other = PlaceCharacter("other", Vector(-1.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_DWELLER);
    Agent& friendly = MakeAgentOf(other, *NewTask<BTTaskDravonEntityCloseCombat>(false));
    SetTarget(*other, kBlackboardConditionAttackTarget, dweller);
    EXPECT_EQ(Evaluate(friendly), kBehaviourSuccess);

    SetTarget(*other, kBlackboardConditionAttackTarget, nullptr);
    EXPECT_EQ(Evaluate(friendly), kBehaviourFailure) << "no target";
}

// Three answers each keep the task running on their own: in combat, scheduled, and movement state
// 46. The test turns them on one after another and expects success only when all are off.
TEST_F(CloseCombatTasks, TheFightIsBegunWithTheRunTargetAndWatchedToTheEndOfItsClosingAnimation)
{
    DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* target = PlaceCharacter("target", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    CloseCombatAnswers& answers = Answers(*agentEntity);
    Agent& agent = MakeAgentOf(agentEntity, *NewTask<BTTaskDravonEntityCloseCombat>(false));
    SetTarget(*agentEntity, kBlackboardConditionAttackTarget, target);
    // The entry check reads the condition target and the started task fights the run target, so
    // both have to be filled before the first Step.
    SetTarget(*agentEntity, kBlackboardAttackTarget, target);

    answers.Status.InCloseCombat = true;
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    ASSERT_EQ(answers.Begun.size(), 1u);
    EXPECT_EQ(answers.Begun[0], target);
    answers.Status.InCloseCombat = false;
    // The fight flag is already off here, so the scheduled flag alone must hold the task.
    answers.Status.Scheduled = true;
    EXPECT_EQ(Step(agent), kBehaviourRunning) << "scheduled";
    answers.Status.Scheduled = false;
    answers.MovementState = 46;
    EXPECT_EQ(Step(agent), kBehaviourRunning) << "the closing animation";
    answers.MovementState = 0;
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // Four steps, one order: the fight is begun when the task starts and not on each tick.
    EXPECT_EQ(answers.Begun.size(), 1u) << "begun once";

    // A fight the combat component refuses ends the task at once.
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // The finished task is started afresh by this Step and gives a second order. No answer reports
    // a fight, so it ends in the same step, with success rather than failure.
    EXPECT_EQ(answers.Begun.size(), 2u);
}

// With no fight at the start the wait fails by default and succeeds when "FailWhenNoCombat" is 0.
// The setting matters for the start only: once a wait has been running, the end of the fight is a
// success for the strict one too.
TEST_F(CloseCombatTasks, TheWaitsFollowTheFightAndTheCooldown)
{
    DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    CloseCombatAnswers& answers = Answers(*agentEntity);
    auto* strict = NewTask<BTTaskDravonEntityWaitWhileInCloseCombat>(false);
    auto* lenient = NewTask<BTTaskDravonEntityWaitWhileInCloseCombat>(false);
    Set(*lenient, "FailWhenNoCombat", "0");
    Agent& strictAgent = MakeAgentOf(agentEntity, *strict);
    // The further trees belong to the same agent, so a single set of answers drives all three
    // nodes.
    Agent& lenientAgent = MakeTreeOf(strictAgent, *lenient);
    Agent& cooldown = MakeTreeOf(strictAgent, *NewTask<BTTaskDravonEntityWaitForCombatCooldown>(false));

    EXPECT_EQ(Step(strictAgent), kBehaviourFailure) << "no fight, fails";
    EXPECT_EQ(Step(lenientAgent), kBehaviourSuccess) << "no fight, succeeds on its first tick";
    // The movement state counts as a fight by itself, with every flag in Status still off.
    answers.MovementState = 46;
    EXPECT_EQ(Step(strictAgent), kBehaviourRunning);
    answers.MovementState = 0;
    EXPECT_EQ(Step(strictAgent), kBehaviourSuccess);

    // The cooldown wait is held by this answer alone and keeps running however often it is
    // stepped, until the answer turns false.
    answers.Cooling = true;
    EXPECT_EQ(Step(cooldown), kBehaviourRunning);
    EXPECT_EQ(Step(cooldown), kBehaviourRunning);
    answers.Cooling = false;
    EXPECT_EQ(Step(cooldown), kBehaviourSuccess);
}

// While the agent cools down the plain gate gives 0, success, and the inverted one gives 1,
// failure. Without a cooldown the two swap.
TEST_F(CloseCombatTasks, TheCooldownGateFollowsTheAnswerAndItsInversion)
{
    DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    CloseCombatAnswers& answers = Answers(*agentEntity);
    auto* plain = NewTask<BTTaskDravonEntityIsInCloseCombatCooldownDecorator>(true);
    auto* inverted = NewTask<BTTaskDravonEntityIsInCloseCombatCooldownDecorator>(true);
    Set(*inverted, "InvertCondition", "1");
    Agent& plainAgent = MakeAgentOf(agentEntity, *plain);
    Agent& invertedAgent = MakeTreeOf(plainAgent, *inverted);
    for (bool cooling : {false, true})
    {
        answers.Cooling = cooling;
        EXPECT_EQ(Evaluate(plainAgent), cooling ? 0 : 1) << cooling;
        EXPECT_EQ(Evaluate(invertedAgent), cooling ? 1 : 0) << cooling;
    }
}

// The check writes the opponent and its position into the condition variables as a proposal.
// Starting the branch carries them over to the run variables, and a failed condition takes them
// back.
TEST_F(CloseCombatTasks, TheInCombatGateProposesTheOpponentAndPassesOncePerFightWithFirstTime)
{
    DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* opponent = PlaceCharacter("opponent", Vector(3.0f, 0.0f, 1.0f, 1.0f));
    DravonGameEntity* earlier = PlaceCharacter("earlier", Vector(-5.0f, 0.0f, 0.0f, 1.0f));
    CloseCombatAnswers& answers = Answers(*agentEntity);
    auto* gate = NewTask<BTTaskDravonEntityIsInCloseCombatDecorator>(true);
    Set(*gate, "FirstTime", "1");
    Agent& agent = MakeAgentOf(agentEntity, *gate);
    // An older target is stored first so that the restore further down has something to bring
    // back; with an empty variable a plain clearing would pass too.
    SetTarget(*agentEntity, kBlackboardConditionAttackTarget, earlier);

    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "no opponent";
    answers.Status.InCloseCombat = true;
    answers.Status.Opponent = opponent;
    // With "FirstTime" this number tells one fight from the next. It stays 1 for the rest of the
    // test, so every later check is about the same fight.
    answers.Status.Resolutions = 1;
    ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
    EXPECT_EQ(Target(*agentEntity, kBlackboardConditionAttackTarget), opponent);
    // Row 3 of the transform holds the position. The opponent stands at x 3 and z 1; x is compared
    // in the proposal here and z in the run destination below.
    EXPECT_FLOAT_EQ(Destination(*agentEntity, kBlackboardConditionGoToDestination).transform[3].x, 3.0f);

    // Taking the proposal back restores the earlier target.
    gate->OnConditionFailed(*agent.instance, 0);
    EXPECT_EQ(Target(*agentEntity, kBlackboardConditionAttackTarget), earlier);

    // This still passes for fight 1 although Evaluate has already succeeded for it: checking alone
    // does not use the fight up.
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Target(*agentEntity, kBlackboardAttackTarget), opponent);
    EXPECT_FLOAT_EQ(Destination(*agentEntity, kBlackboardGoToDestination).transform[3].z, 1.0f);
    // The same gate node goes into a second instance next, so the data of the first is released
    // before that. Which fight was handled is remembered per instance, not in the node.
    Release(agent);

    Agent& again = MakeAgentOf(agentEntity, *gate);
    // A fresh instance has handled no fight yet.
    EXPECT_EQ(Step(again), kBehaviourRunning);
}

// Fight 4 passes once and is refused from then on, whether the flag or the closing animation
// reports it. A new number, 5, opens the gate again.
TEST_F(CloseCombatTasks, FirstTimeFailsForTheRestOfTheFightAlsoInTheClosingAnimation)
{
    DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* opponent = PlaceCharacter("opponent", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    CloseCombatAnswers& answers = Answers(*agentEntity);
    auto* gate = new BTTaskDravonEntityIsInCloseCombatDecorator();
    // Scripted with "0" the child succeeds on its first tick, so the branch for a fight is
    // finished within one Step. The running child of NewTask would keep it open.
    gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "0"));
    Own(gate);
    Set(*gate, "FirstTime", "1");
    Agent& agent = MakeAgentOf(agentEntity, *gate);

    answers.Status.InCloseCombat = true;
    answers.Status.Opponent = opponent;
    answers.Status.Resolutions = 4;
    EXPECT_EQ(Step(agent), kBehaviourSuccess) << "the branch ran for fight 4";
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "fight 4 again";
    answers.Status.InCloseCombat = false;
    // State 46 still belongs to fight 4, because the number has not moved.
    answers.MovementState = 46;
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "fight 4's closing animation";
    answers.MovementState = 0;
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "no fight";
    // A fight that is merely scheduled is enough for the gate; the in-combat flag is still off
    // here.
    answers.Status.Scheduled = true;
    answers.Status.Resolutions = 5;
    EXPECT_EQ(Evaluate(agent), kBehaviourSuccess) << "the next fight";
}

TEST_F(CloseCombatTasks, TheInvertedInCombatGateAndAStartWithoutOpponent)
{
    DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* opponent = PlaceCharacter("opponent", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    CloseCombatAnswers& answers = Answers(*agentEntity);
    auto* inverted = NewTask<BTTaskDravonEntityIsInCloseCombatDecorator>(true);
    Set(*inverted, "InvertCondition", "1");
    Agent& invertedAgent = MakeAgentOf(agentEntity, *inverted);
    // One row is one combination of answers, and only an opponent plus a fight in state 0 fails. A
    // fight without an opponent is not among the rows.
    struct InvertedCase
    {
        bool opponent;
        bool fight;
        i32 movementState;
        i32 expected;
    };
    // Inverted, no opponent or no fight passes; a fight fails unless the
    // movement is in the close-combat state.
    const std::vector<InvertedCase> cases = {
        {false, false, 0, 0}, {true, false, 0, 0}, {true, false, 46, 0},
        {true, true, 0, 1},   {true, true, 46, 0},
    };
    for (const InvertedCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.opponent << c.fight << " state " << c.movementState);
        answers.Status.Opponent = c.opponent ? opponent : nullptr;
        answers.Status.InCloseCombat = c.fight;
        answers.MovementState = c.movementState;
        EXPECT_EQ(Evaluate(invertedAgent), c.expected);
    }

    // The evaluation found a fight, but the opponent is gone at Start: the
    // branch cannot be pointed at anyone and fails.
    auto* plain = NewTask<BTTaskDravonEntityIsInCloseCombatDecorator>(true);
    // The plain gate shares the agent and therefore the answers, which hold the values of the last
    // row until they are set again below.
    Agent& plainAgent = MakeTreeOf(invertedAgent, *plain);
    answers.Status.Opponent = opponent;
    answers.Status.InCloseCombat = true;
    ASSERT_EQ(Evaluate(plainAgent), kBehaviourSuccess);
    answers.Status.Opponent = nullptr;
    // Start is called directly because a Step could repeat the entry check and fail there, leaving
    // the missing opponent at Start untested.
    EXPECT_EQ(plain->Start(*plainAgent.instance, 0), kBehaviourFailure);
}

// "Result" picks the outcome to wait for: 0 draw, 1 win, 2 loss. A stored 2 therefore gives
// failure, failure, success for the three settings. A missing variable and one of another type
// both count as 0.
TEST_F(CloseCombatTasks, TheResultGateReadsTheLastResultWithoutCreatingItADrawWhenNeverWritten)
{
    struct ResultCase
    {
        const char* what;
        i32 written; // -1: never written, -2: a variable of another kind
        i32 draw;
        i32 win;
        i32 loose;
    };
    const std::vector<ResultCase> cases = {
        {"never written", -1, 0, 1, 1},
        {"won", 1, 1, 0, 1},
        {"lost", 2, 1, 1, 0},
        {"another kind", -2, 0, 1, 1},
    };
    for (const ResultCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new character brings a blackboard without the variable, which the "never written" row
        // depends on.
        DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        AIBlackboard& blackboard = agentEntity->GetAIBlackboard();
        // A value of -1 matches neither branch and leaves the variable absent. For -2 a bool true
        // is stored, which must not be taken for the 1 of a win.
        if (c.written >= 0)
            blackboard.SetInt("LastCloseCombatResult", c.written);
        else if (c.written == -2)
            blackboard.SetBool("LastCloseCombatResult", true);
        // The order matters: the index is the number given to "Result" in the loop.
        const i32 expected[] = {c.draw, c.win, c.loose};
        for (i32 result = 0; result < 3; ++result)
        {
            auto* gate = NewTask<BTTaskDravonEntityCloseCombatResultDecorator>(true);
            Set(*gate, "Result", std::to_string(result).c_str());
            Agent& agent = MakeAgentOf(agentEntity, *gate);
            EXPECT_EQ(Evaluate(agent), expected[result]) << "Result " << result;
        }
        // Looked up after all three gates have run, so a variable created by any of them would
        // show in the "never written" row.
        EXPECT_EQ(blackboard.FindVariable("LastCloseCombatResult") != nullptr, c.written != -1)
            << "read without creating";
    }
    // The row with the bool is the one that stores a wrong type. The mismatch is reported in the
    // log while the gate goes on with a draw.
    EXPECT_TRUE(m_log.Contains("AI blackboard type inconsistency for variable LastCloseCombatResult"));
}

// The target is copied to its own blackboard variable when the branch starts and cleared when the
// branch ends, so nothing is left behind after success.
TEST_F(CloseCombatTasks, AwarenessHoldsTheTargetExactlyWhileTheBranchRuns)
{
    DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* target = PlaceCharacter("target", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    auto* gate = new BTTaskDravonEntityCloseCombatAwerenessDecorator();
    // The script "20" runs on the first tick and succeeds on the second, which gives one step to
    // look at the variable while it is held.
    gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "20"));
    Own(gate);
    Agent& agent = MakeAgentOf(agentEntity, *gate);

    // The child is not ticked by this failed step: the next one still gets the first entry of its
    // script and is running.
    EXPECT_EQ(Step(agent), kBehaviourFailure) << "no target";
    SetTarget(*agentEntity, kBlackboardAttackTarget, target);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Target(*agentEntity, "CloseCombatAwereness"), target);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(Target(*agentEntity, "CloseCombatAwereness"), nullptr);
}

// Both trees start with the target 1 away, inside the range of 2. After the move to 5 only the one
// with "BreakOnConditionChange" ends, while the other tested its condition on entry and carries
// on.
TEST_F(CloseCombatTasks, TheRangeDecoratorBreaksItsChildOnceTheRunTargetLeavesReach)
{
    GetDravonMainParams().m_closeCombatRange = 2.0f;
    DravonGameEntity* agentEntity = PlaceCharacter("agent", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* target = PlaceCharacter("target", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    auto* breaking = NewTask<BTTaskDravonEntityIsInCloseCombatRangeDecorator>(true);
    Set(*breaking, "BreakOnConditionChange", "1");
    auto* steady = NewTask<BTTaskDravonEntityIsInCloseCombatRangeDecorator>(true);
    Agent& breakingAgent = MakeAgentOf(agentEntity, *breaking);
    Agent& steadyAgent = MakeTreeOf(breakingAgent, *steady);
    // The same entity is in both variables, so moving it changes what the entry check and the
    // running check measure.
    SetTarget(*agentEntity, kBlackboardConditionAttackTarget, target);
    SetTarget(*agentEntity, kBlackboardAttackTarget, target);

    EXPECT_EQ(Step(breakingAgent), kBehaviourRunning);
    EXPECT_EQ(Step(steadyAgent), kBehaviourRunning);
    target->SetGlobalPosition(Vector(5.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Step(breakingAgent), kBehaviourFailure);
    EXPECT_EQ(Step(steadyAgent), kBehaviourRunning);

    // The run target is still set, so this failure shows that the entry check looks at the
    // condition target alone.
    SetTarget(*agentEntity, kBlackboardConditionAttackTarget, nullptr);
    EXPECT_EQ(Evaluate(breakingAgent), kBehaviourFailure);
    EXPECT_TRUE(
        m_log.Contains("No attack target specified in BTTaskDravonEntityIsInCloseCombatRangeDecorator"));
}

// Here the order reaches real combat components, so the fight starts and ends by their own rules
// and both fighters have to take part.
TEST_F(CloseCombatTasksOnTheRealCombat, TheTaskBeginsARealFightAndSucceedsOnceItIsOver)
{
    combattest::Fighter& guard = AddFighter("Guard", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    combattest::Fighter& raider = AddFighter("Raider", 1.0f, -1.0f, DRAVON_GROUP_ENEMY);
    Params.Set(&DravonMainParams::m_closeCombatRange, 2.0f);
    // Task, tree entity and instance are locals, so they are destroyed in reverse order at the end
    // of the test. The two clean-up calls at the bottom have to come before that.
    BTTaskDravonEntityCloseCombat task;
    BehaviourTreeEntity treeEntity;
    treeEntity.SetParent(guard.Entity);
    BehaviourTreeInstance instance(&treeEntity);
    ASSERT_TRUE(instance.Build(&task));
    AIBlackboard& blackboard = guard.Entity->GetAIBlackboard();
    // Written straight to the blackboard, since this fixture is a combat scene and has no
    // SetTarget helper.
    GetEntityVariable(blackboard, kBlackboardConditionAttackTarget)->entity =
        SafePointer<DravonGameEntity>(raider.Entity);
    GetEntityVariable(blackboard, kBlackboardAttackTarget)->entity =
        SafePointer<DravonGameEntity>(raider.Entity);

    EXPECT_EQ(task.CheckCondition(instance, 0), kBehaviourSuccess);
    SeedNextDrawRemainder(0);
    // Both animations are reported as playing before the first tick, and the fight is expected to
    // be still on after it. They are switched off later to let it finish.
    guard.Spy->Animating = true;
    raider.Spy->Animating = true;
    EXPECT_EQ(instance.TickTree(&task), kBehaviourRunning);
    EXPECT_TRUE(guard.Combat->IsInCloseCombat());
    EXPECT_TRUE(raider.Combat->IsInCloseCombat());
    EXPECT_EQ(task.CheckCondition(instance, 0), kBehaviourSuccess) << "no cooldown yet";

    guard.Spy->Animating = false;
    raider.Spy->Animating = false;
    i32 result = kBehaviourRunning;
    // At most 300 updates of 0.1, so 30 in total: a fight that never ends fails the expectation
    // below instead of hanging the test.
    for (i32 update = 0; update < 300 && result == kBehaviourRunning; ++update)
    {
        // Combat is advanced before the tree, so each tick judges the state of the current update.
        Step(0.1f, {&guard, &raider});
        result = instance.TickTree(&task);
    }
    EXPECT_EQ(result, kBehaviourSuccess);
    EXPECT_FALSE(guard.Combat->IsInCloseCombat());
    // The instance data is released while task and instance still exist, and the tree entity is
    // detached from the guard before it goes out of scope.
    task.ReleaseInstanceData(instance, 0);
    treeEntity.SetParent(nullptr);
}
