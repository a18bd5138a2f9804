// The shooting gates on characters of a running scene: the shoot detector
// fed by the characters' own shooter list and its ageing (the shooter of
// the first entry, the shots of the last two updates, the proposal taken
// back only over a target it replaced, the commit of both sets), the
// series events around a finished and an interrupted child, the hit
// probability against its inclusive minimum, and the close-target list.
#include "game/bt/tasks/ShootGates.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "game/bt/DravonEntityListVariable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonCombatComponent.h"
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonDistantCombatInfo.h"
#include "game/entities/DravonGameEvents.h"

#include <cmath>
#include <vector>

namespace shootgatestest
{
// Writes down the ids of the events it listens to, in order.
class EventRecorder : public DravonComponent
{
public:
    // HandleGameEvent stores whatever reaches it without a check of its own, so the ids subscribed
    // here decide what the list can hold. A test that compares the whole list has to subscribe to
    // the end events as well as the begin events.
    explicit EventRecorder(std::initializer_list<i32> ids)
    {
        for (const i32 id : ids)
            SubscribeTo(id);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void*, void*) override
    {
        m_ids.push_back(eventId);
    }

    std::vector<i32> m_ids;
};

// The guard carries the shooter list and runs the detector, First and Second do the shooting, and
// Previous is the target that a proposal replaces.
class ShootGates : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        // The four x values differ (0, 5, -4 and 9), so the x of a destination is enough to tell
        // whose place was written into it.
        m_guard = PlaceCharacter("Guard", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        m_first = PlaceCharacter("First", Vector(5.0f, 3.0f, 2.0f, 1.0f));
        m_second = PlaceCharacter("Second", Vector(-4.0f, 0.0f, 1.0f, 1.0f));
        m_previous = PlaceCharacter("Previous", Vector(9.0f, 0.0f, 0.0f, 1.0f));
    }
    // Asks for the condition alone, without a start or an update. What a test then finds on the
    // blackboard was written by the check itself, which keeps the detector's proposal apart from
    // its commit.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    // `gate` over a child that runs, run by `character`.
    Agent& Gating(DravonGameEntity* character, BehaviourNode* gate)
    {
        gate->AddChild(MakeScripted<ScriptedGameAction>("Shoot", "", "2"));
        return MakeAgentOf(character, Own(gate));
    }

    // The detector over a child whose evaluation answers `childCondition`
    // and which runs once started.
    Agent& Detecting(const char* childCondition = "0")
    {
        auto* gate = new BTTaskDravonEntityShootDetectorDecorator();
        // The child's evaluation is scripted as text: with "0" the detector's check succeeds, with
        // "1" the child refuses and the check fails.
        gate->AddChild(MakeScripted<ScriptedGameAction>("React", "", "2", childCondition));
        return MakeAgentOf(m_guard, Own(gate));
    }
    // The condition set before the gate: the previous target at (9, 0, 0)
    // with an animation.
    void PresetConditionSet()
    {
        // Target, place and item differ from what a proposal of First writes (First, x 5, no
        // item), so a replaced set can be told from an untouched or restored one.
        SetTarget(*m_guard, kBlackboardConditionAttackTarget, m_previous);
        DravonGoToDestination& destination = Destination(*m_guard, kBlackboardConditionGoToDestination);
        destination.transform.LoadTranslation(9.0f, 0.0f, 0.0f);
        destination.overrideAnimation = NameString("Wave");
        destination.item = SafePointer<DravonGameEntity>(m_previous);
    }
    Vector ConditionPlace() const
    {
        // Row 3 of the matrix is its translation, so this is the destination's position without
        // its orientation.
        return Destination(*m_guard, kBlackboardConditionGoToDestination).transform[3];
    }

    // Outlives the scene's characters, whose combat components it made.
    DravonCombatComponentConfig m_combatConfig;
    DravonGameEntity* m_guard = nullptr;
    DravonGameEntity* m_first = nullptr;
    DravonGameEntity* m_second = nullptr;
    DravonGameEntity* m_previous = nullptr;
};

TEST_F(ShootGates, TheParametersAreRegistered)
{
    ExpectTaskParameters("BTTaskDravonEntityShootDetectorDecorator", {});
    ExpectTaskParameters("BTTaskDravonEntityShootingSeriesDecorator", {});
    ExpectTaskParameters("BTTaskDravonEntityCheckHitProbabilityDecorator",
                         {{"MinProbability", 0, "0.500000"}});
    ExpectTaskParameters("BTTaskDravonDwellerAnyShootTargetsDecorator", {});
}

TEST_F(ShootGates, TheDetectorProposesTheFirstShooterOfTheLastTwoUpdates)
{
    struct Case
    {
        const char* what;
        int agings;
        bool passes;
    };
    const Case cases[] = {
        {"shot during this update", 0, true},
        {"shot during the last update", 1, true},
        {"shot two updates ago", 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Agent& agent = Detecting();
        // The cases share one guard. Entries left from the case before would stand ahead of the
        // new ones and could answer in their place.
        GetShootersVariable(m_guard->GetAIBlackboard())->entries.Clear();
        PresetConditionSet();
        // Both shots have the same age, so the expected answer First shows that the order in the
        // list decides, not the latest shot.
        m_guard->AddShooter(m_first);
        m_guard->AddShooter(m_second);
        for (int i = 0; i < c.agings; ++i)
            m_guard->AgeShooters();
        const i32 answer = Evaluate(agent);
        if (!c.passes)
        {
            EXPECT_EQ(answer, kBehaviourFailure);
            // A failed check must leave the preset set as it was: the target is still Previous and
            // x is still 9, although the list holds two entries.
            EXPECT_EQ(Target(*m_guard, kBlackboardConditionAttackTarget), m_previous) << "nothing proposed";
            EXPECT_EQ(ConditionPlace().x, 9.0f);
            continue;
        }
        EXPECT_EQ(answer, kBehaviourSuccess);
        EXPECT_EQ(Target(*m_guard, kBlackboardConditionAttackTarget), m_first);
        const DravonGoToDestination& destination = Destination(*m_guard, kBlackboardConditionGoToDestination);
        EXPECT_EQ(destination.transform[3].x, 5.0f);
        EXPECT_EQ(destination.transform[3].y, 3.0f);
        EXPECT_EQ(destination.transform[3].z, 2.0f);
        // The preset item was Previous. The proposal replaces the whole goal, so no item of the
        // old target may remain attached to the new place.
        EXPECT_EQ(destination.item.Get(), nullptr);
    }
}

TEST_F(ShootGates, AFailedChildTakesTheProposalBackOnlyOverATargetItReplaced)
{
    struct Case
    {
        const char* what;
        bool previousTarget;
        const char* childCondition;
        bool shooterStays;
    };
    const Case cases[] = {
        {"the child starts: the shooter stays", true, "0", true},
        {"the child fails over a previous target: restored", true, "1", false},
        {"the child fails over an empty target: the shooter stays", false, "1", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Agent& agent = Detecting(c.childCondition);
        GetShootersVariable(m_guard->GetAIBlackboard())->entries.Clear();
        PresetConditionSet();
        // Only the target is emptied; the destination stays at x 9 with its animation and item.
        // That the place still reads 5 afterwards shows that nothing is taken back in this case,
        // not even the destination.
        if (!c.previousTarget)
            SetTarget(*m_guard, kBlackboardConditionAttackTarget, nullptr);
        m_guard->AddShooter(m_first);
        // Once a shooter is found, the gate's answer is the child's answer. In the third case the
        // check fails and yet the proposal stays on the blackboard.
        EXPECT_EQ(Evaluate(agent), c.childCondition[0] == '0' ? kBehaviourSuccess : kBehaviourFailure);
        if (c.shooterStays)
        {
            EXPECT_EQ(Target(*m_guard, kBlackboardConditionAttackTarget), m_first);
            EXPECT_EQ(ConditionPlace().x, 5.0f);
            continue;
        }
        // The restore covers the target, the place, the animation and the item together. Putting
        // back the target alone would send the guard to the shooter's place with the old target.
        EXPECT_EQ(Target(*m_guard, kBlackboardConditionAttackTarget), m_previous);
        EXPECT_EQ(ConditionPlace().x, 9.0f);
        const DravonGoToDestination& destination = Destination(*m_guard, kBlackboardConditionGoToDestination);
        EXPECT_STREQ(destination.overrideAnimation.c_str(), "Wave");
        EXPECT_EQ(destination.item.Get(), m_previous);
    }
}

TEST_F(ShootGates, TheStartCommitsTheShooterToBothSetsAndAGoneShooterStartsNothing)
{
    Agent& agent = Detecting();
    DravonGoToDestination& run = Destination(*m_guard, kBlackboardGoToDestination);
    // The run set starts with an animation and an item so that the later checks for empty values
    // prove that the commit clears them.
    run.overrideAnimation = NameString("Wave");
    run.item = SafePointer<DravonGameEntity>(m_previous);
    // A different animation in the condition set shows which of the two sets the commit clears:
    // "Wave" has to go from the run set, "Crouch" has to survive here.
    Destination(*m_guard, kBlackboardConditionGoToDestination).overrideAnimation = NameString("Crouch");
    m_guard->AddShooter(m_first);

    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Target(*m_guard, kBlackboardAttackTarget), m_first);
    EXPECT_EQ(Target(*m_guard, kBlackboardConditionAttackTarget), m_first);
    EXPECT_EQ(run.transform[3].x, 5.0f);
    EXPECT_EQ(run.transform[3].z, 2.0f);
    EXPECT_EQ(run.transform[0].x, 1.0f) << "a pure translation";
    EXPECT_TRUE(run.overrideAnimation.IsEmpty());
    EXPECT_EQ(run.item.Get(), nullptr);
    EXPECT_EQ(ConditionPlace().x, 5.0f);
    EXPECT_STREQ(Destination(*m_guard, kBlackboardConditionGoToDestination).overrideAnimation.c_str(),
                 "Crouch");

    // A shooter destroyed since: neither the gate nor the start takes it.
    Agent& other = Detecting();
    // First's entry would still be recent enough to pass, so it has to go before the destroyed
    // shooter can be the only candidate.
    GetShootersVariable(m_guard->GetAIBlackboard())->entries.Clear();
    {
        // The entity lives on the stack and is destroyed at the end of this block, while its entry
        // stays in the guard's list.
        DravonGameEntity gone;
        m_guard->AddShooter(&gone);
    }
    // The first half of the test committed First here. Without this reset the final check for null
    // could not show that the failed start wrote nothing.
    SetTarget(*m_guard, kBlackboardAttackTarget, nullptr);
    EXPECT_EQ(Evaluate(other), kBehaviourFailure);
    // Start is called directly because the failing check keeps an ordinary update from reaching
    // it. It has to look for the living shooter itself and not rely on the check before it.
    EXPECT_EQ(static_cast<BTTaskDravonEntityShootDetectorDecorator*>(other.root)->Start(*other.instance, 0),
              kBehaviourFailure);
    EXPECT_EQ(Target(*m_guard, kBlackboardAttackTarget), nullptr);
}

TEST_F(ShootGates, TheSeriesEndsAfterItsChildAlsoWhenInterrupted)
{
    const std::vector<i32> begin = {DRAVON_EVENT_BEGINSHOOTINGSERIES, DRAVON_EVENT_BEGINCOVERLEAN};
    // The end events come in the same order as the begin events, series first and then cover lean,
    // not mirrored.
    const std::vector<i32> both = {DRAVON_EVENT_BEGINSHOOTINGSERIES, DRAVON_EVENT_BEGINCOVERLEAN,
                                   DRAVON_EVENT_ENDSHOOTINGSERIES, DRAVON_EVENT_ENDCOVERLEAN};
    for (const bool interrupted : {false, true})
    {
        SCOPED_TRACE(interrupted ? "interrupted" : "finished");
        auto* series = new BTTaskDravonEntityShootingSeriesDecorator();
        series->AddChild(MakeScripted<ScriptedGameAction>("Fire", "", "20"));
        Agent& agent = MakeAgent(Own(series));
        auto* recorder = new EventRecorder({DRAVON_EVENT_BEGINSHOOTINGSERIES, DRAVON_EVENT_ENDSHOOTINGSERIES,
                                            DRAVON_EVENT_BEGINCOVERLEAN, DRAVON_EVENT_ENDCOVERLEAN});
        // The recorder is attached before the first step, since the begin events are sent during
        // that step.
        agent.entity->AddComponent(recorder);
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        EXPECT_EQ(recorder->m_ids, begin);
        if (interrupted)
        {
            // Releasing the instance data of a running tree is the interruption: no further update
            // takes place, so the end events must come from the release itself.
            agent.root->ReleaseInstanceData(*agent.instance, 0);
        }
        else
        {
            EXPECT_EQ(Step(agent), kBehaviourSuccess);
        }
        // Comparing the whole list also rules out a second pair of end events, whichever way the
        // series stopped.
        EXPECT_EQ(recorder->m_ids, both);
    }
}

TEST_F(ShootGates, TheHitProbabilityPassesFromItsMinimumOn)
{
    struct Case
    {
        const char* what;
        // Below 0: no component answers.
        float answer;
        const char* minimum;
        i32 expected;
    };
    // 0.5 has an exact float form, so the first case is a true equality and 0.49 is the nearest
    // miss. In the last case no component is attached; the probability stays at its starting value
    // of 1 and reaches even a minimum of 1.
    const Case cases[] = {
        {"exactly the minimum", 0.5f, "0.5", kBehaviourSuccess},
        {"just below it", 0.49f, "0.5", kBehaviourFailure},
        {"above it", 0.8f, "0.5", kBehaviourSuccess},
        {"minimum 0, a certain miss", 0.0f, "0", kBehaviourSuccess},
        {"unanswered: a certain hit", -1.0f, "1", kBehaviourSuccess},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = new BTTaskDravonEntityCheckHitProbabilityDecorator();
        Set(*gate, "MinProbability", c.minimum);
        // A new shooter for each case keeps the answering component of an earlier case from
        // replying in the unanswered one.
        DravonGameEntity* shooter = PlaceCharacter("Shooter", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        Agent& agent = Gating(shooter, gate);
        DravonDistantCombatInfo asked;
        if (c.answer >= 0.0f)
            shooter->AddComponent(
                new SceneTaskEventAnswer(DRAVON_EVENT_CALCULATEDISTANTCOMBAT,
                                         [&asked, &c](void* payload)
                                         {
                                             auto& shot = *static_cast<DravonDistantCombatInfo*>(payload);
                                             // The copy is taken before the answer is written, so
                                             // it holds the request as the gate sent it.
                                             asked = shot;
                                             shot.HitProbability = c.answer;
                                         }));
        SetTarget(*shooter, kBlackboardConditionAttackTarget, m_first);
        EXPECT_EQ(Evaluate(agent), c.expected);
        if (c.answer >= 0.0f)
        {
            // The request has to name the proposed target and start from probability 1, full
            // damage fraction and no damage; a component that scales these values relies on them.
            EXPECT_EQ(asked.Target, m_first);
            EXPECT_EQ(asked.HitProbability, 1.0f);
            EXPECT_EQ(asked.DamageFraction, 1.0f);
            EXPECT_EQ(asked.Damage, 0.0f);
        }
        // No proposed target: the gate fails, whatever the minimum.
        SetTarget(*shooter, kBlackboardConditionAttackTarget, nullptr);
        EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
    }
}

TEST_F(ShootGates, TheCombatComponentsShotProbabilityIsTheBoundThatStillPasses)
{
    auto* combat = static_cast<DravonCombatComponent*>(m_combatConfig.CreateComponent(0));
    m_guard->AddComponent(combat);
    // The same target and starting values as in the gate's own request, so the number computed
    // here is the one the gate will compare.
    DravonDistantCombatInfo shot;
    shot.Target = m_first;
    shot.HitProbability = 1.0f;
    shot.DamageFraction = 1.0f;
    const float probability = combat->GetShotProbability(shot);
    // A result of 1 could not be told from an unanswered request, and a result of 0 would say
    // nothing about the shot's odds, so both ends are excluded first.
    ASSERT_GT(probability, 0.0f);
    ASSERT_LT(probability, 1.0f);
    SetTarget(*m_guard, kBlackboardConditionAttackTarget, m_first);
    // nextafter gives the smallest float above the probability; for 0.5 that would be about
    // 0.50000006. The two minimums are neighbours, one that must pass and one that must fail.
    for (const float minimum : {probability, std::nextafter(probability, 2.0f)})
    {
        auto* gate = new BTTaskDravonEntityCheckHitProbabilityDecorator();
        // The exact value: a text form would round it.
        *static_cast<float*>(gate->GetRTTIClass()
                                 ->FindPropertyInHierarchy("MinProbability")
                                 ->GetDataPointer(RTTIObjectAddress(gate))) = minimum;
        EXPECT_EQ(Evaluate(Gating(m_guard, gate)),
                  minimum == probability ? kBehaviourSuccess : kBehaviourFailure);
    }
}

TEST_F(ShootGates, AnyShootTargetsNeedsOneEntryOfTheCloseList)
{
    Agent& agent = Gating(m_guard, new BTTaskDravonDwellerAnyShootTargetsDecorator());
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "empty";
    // The entry goes into the other list, so a gate that read the wrong variable would pass here.
    GetEntityList(m_guard->GetAIBlackboard(), kBlackboardHitTargets)->entries.Add(DravonTargetEntry());
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "a ranged target only";
    DravonTargetEntry entry;
    entry.target = SafePointer<DravonGameEntity>(m_first);
    GetEntityList(m_guard->GetAIBlackboard(), kBlackboardShootTargets)->entries.Add(entry);
    EXPECT_EQ(Evaluate(agent), kBehaviourSuccess);

    // A variable of another kind under the name counts as empty, logged.
    Agent& clash = Gating(m_second, new BTTaskDravonDwellerAnyShootTargetsDecorator());
    // Second is used because the guard's list already holds an entry. The integer now occupies the
    // name under which the gate looks for an entity list.
    m_second->GetAIBlackboard().SetInt(kBlackboardShootTargets, 3);
    EXPECT_EQ(Evaluate(clash), kBehaviourFailure);
    EXPECT_TRUE(m_log.Contains("AI blackboard type inconsistency for variable ShootTargets"));
}
} // namespace shootgatestest
