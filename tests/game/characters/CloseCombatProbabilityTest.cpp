// The close-combat hit probability of a fighter against an opponent, one
// rule at a time, and the triangle wave that makes it swing.
#include "CombatFixture.h"

#include <cmath>

using namespace combattest;

namespace
{
// Says whose blackboard names the other fighter: with OneWay only self's names the opponent, with
// Mutual each names the other.
enum class Awareness
{
    None,
    OneWay,
    Mutual,
};

// The defaults make a neutral row that expects the base 0.5, so a row states only what differs
// from it. Designated initializers must follow the declaration order, so moving a field here means
// reordering the rows that use it.
struct ProbabilityCase
{
    const char* name;
    bool dweller = false;
    Awareness awareness = Awareness::None;
    float health = 10.0f;
    bool answersHP = true;
    float period = 1.0f;
    float amplitude = 0.0f;
    // A cutoff of 0 flattens the wave completely, which is why a row with an amplitude but no
    // cutoff still expects 0.5.
    float cutoff = 0.0f;
    float phase = 0.0f;
    bool fromShadow = false;
    bool hiddenTwoSided = false;
    bool seen = false;
    // Near enough for the hidden-in-cover ambush, which the row at 1.5 no longer gets.
    float distance = 0.8f;
    bool opponentLooksAway = false;
    float expected = 0.5f;
    bool expectedAmbush = false;
};

class CloseCombatProbability : public CombatScene
{
};
} // namespace

TEST_F(CloseCombatProbability, EachRuleAloneAsTheTableSays)
{
    // At the base of 0.5 the wave moves the result by half its value: amplitude 0.2 gives 0.4 at
    // the start and 0.6 at the peak, and a cutoff of 0.1 narrows that to 0.45 and 0.55. Ambush and
    // bonus are separate results: shadow and cover raise the chance to 0.75, while an attack from
    // behind sets the ambush flag and leaves 0.5.
    const ProbabilityCase cases[] = {
        {.name = "base only", .expected = 0.5f},
        {.name = "dominance: self is aware of the opponent, not the other way",
         .awareness = Awareness::OneWay,
         .expected = 0.7f},
        {.name = "no dominance when both are aware", .awareness = Awareness::Mutual, .expected = 0.5f},
        {.name = "half the hit points lost", .health = 5.0f, .expected = 0.45f},
        {.name = "no hit points told: counted as unhurt",
         .health = 5.0f,
         .answersHP = false,
         .expected = 0.5f},
        {.name = "wave at its start: -A",
         .period = 2.0f,
         .amplitude = 0.2f,
         .cutoff = 1.0f,
         .phase = 0.0f,
         .expected = 0.4f},
        {.name = "wave a quarter in: 0",
         .period = 2.0f,
         .amplitude = 0.2f,
         .cutoff = 1.0f,
         .phase = 0.5f,
         .expected = 0.5f},
        {.name = "wave at its peak: +A",
         .period = 2.0f,
         .amplitude = 0.2f,
         .cutoff = 1.0f,
         .phase = 1.0f,
         .expected = 0.6f},
        {.name = "wave falling, three quarters in: 0",
         .period = 2.0f,
         .amplitude = 0.2f,
         .cutoff = 1.0f,
         .phase = 1.5f,
         .expected = 0.5f},
        {.name = "wave at its start, cut off",
         .period = 2.0f,
         .amplitude = 0.2f,
         .cutoff = 0.1f,
         .phase = 0.0f,
         .expected = 0.45f},
        {.name = "wave at its peak, cut off",
         .period = 2.0f,
         .amplitude = 0.2f,
         .cutoff = 0.1f,
         .phase = 1.0f,
         .expected = 0.55f},
        {.name = "wave without a cutoff set stays neutral",
         .period = 2.0f,
         .amplitude = 0.2f,
         .phase = 1.0f,
         .expected = 0.5f},
        {.name = "amplitude 0, cutoff 0", .period = 2.0f, .phase = 1.0f, .expected = 0.5f},
        {.name = "amplitude 0, cutoff 0.3", .period = 2.0f, .cutoff = 0.3f, .phase = 0.3f, .expected = 0.5f},
        {.name = "a dweller from the shadow",
         .dweller = true,
         .fromShadow = true,
         .expected = 0.75f,
         .expectedAmbush = true},
        {.name = "an enemy ignores the shadow", .fromShadow = true, .expected = 0.5f},
        {.name = "hidden in a two-sided cover, close and unseen",
         .dweller = true,
         .hiddenTwoSided = true,
         .expected = 0.75f,
         .expectedAmbush = true},
        {.name = "hidden in a two-sided cover, but seen",
         .dweller = true,
         .hiddenTwoSided = true,
         .seen = true,
         .expected = 0.5f},
        {.name = "hidden in a two-sided cover, too far",
         .dweller = true,
         .hiddenTwoSided = true,
         .distance = 1.5f,
         .expected = 0.5f},
        {.name = "a dweller behind an opponent who has seen no dweller for long",
         .dweller = true,
         .opponentLooksAway = true,
         .expected = 0.5f,
         .expectedAmbush = true},
        {.name = "a dweller in front of that opponent", .dweller = true, .expected = 0.5f},
        {.name = "behind, but past the back-attack range",
         .dweller = true,
         .distance = 12.0f,
         .opponentLooksAway = true,
         .expected = 0.5f},
    };
    for (const ProbabilityCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fighter& self = AddFighter("Self", 0.0f, 1.0f, c.dweller ? DRAVON_GROUP_DWELLER : DRAVON_GROUP_ENEMY);
        // Self stands at 0 facing the positive direction. An opponent facing the same way has his
        // back to self, and one facing -1 looks at him.
        Fighter& other =
            AddFighter("Other", c.distance, c.opponentLooksAway ? 1.0f : -1.0f, DRAVON_GROUP_ENEMY);
        self.Config.m_closeCombatHitProbabilityFluctuationPeriod = c.period;
        self.Config.m_closeCombatHitProbabilityFluctuationAmplitude = c.amplitude;
        self.Config.m_closeCombatHitProbabilityFluctuationAmplitudeCutoff = c.cutoff;
        // No time step runs before the question, so the answer uses exactly this phase.
        self.Combat->SetFluctuationPhase(c.phase);
        self.Spy->Health = c.health;
        self.Spy->AnswersHP = c.answersHP;
        self.Spy->Shadow.FromShadow = c.fromShadow;
        self.Spy->Shadow.HiddenInTwoSidedCover = c.hiddenTwoSided;
        // Set on the opponent's spy, because the cover rule asks whether the opponent sees self,
        // not the reverse.
        other.Spy->SeesEveryone = c.seen;
        if (c.awareness != Awareness::None)
            GetEntityVariable(self.Entity->GetAIBlackboard(), "CloseCombatAwereness")->entity = other.Entity;
        if (c.awareness == Awareness::Mutual)
            GetEntityVariable(other.Entity->GetAIBlackboard(), "CloseCombatAwereness")->entity = self.Entity;

        // Asked the way the other fighter asks.
        DravonCloseCombatHitProbInfo info;
        info.Asker = other.Entity;
        self.Entity->SendGameEvent(DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO, &info, false);
        // The record's ambush answers for self against the asker; the same
        // question through the operation, with self's own opponent.
        bool ambush = true;
        // The flag went in as true, so a row that expects no ambush also proves that the operation
        // writes false instead of leaving the argument alone.
        const float p = self.Combat->GetCloseCombatHitProbability(self.Entity, other.Entity, &ambush);
        EXPECT_NEAR(p, c.expected, 1e-5f);
        EXPECT_EQ(ambush, c.expectedAmbush);
        EXPECT_NEAR(info.HitProbability, c.expected, 1e-5f);
        // The base is reported apart from the result and stays 0.5 in each row, whichever rules
        // changed the hit probability.
        EXPECT_FLOAT_EQ(info.BaseProbability, 0.5f);
        EXPECT_EQ(info.Ambush, c.expectedAmbush);
        // Both fighters go before the next row adds its own pair under the same names, so no
        // leftover opponent can affect its result.
        Manager.DestroyEntity(self.Entity);
        Manager.DestroyEntity(other.Entity);
    }
}

TEST_F(CloseCombatProbability, TheWaveRunsFromMinusToPlusAmplitudeAndItsPhaseWrapsAtThePeriod)
{
    // The wave's own turning points and its middle, with and without a
    // cutoff; a period that is not positive keeps it at 0.
    EXPECT_FLOAT_EQ(DravonCloseCombatFluctuation(0.0f, 1.0f, 0.3f, 1.0f), -0.3f);
    // The arguments are phase, period, amplitude and cutoff. Half a period in, the wave is at its
    // top, +0.3; from there it falls to -0.3 at phase 1.0, so 0.75 lies midway at 0.
    EXPECT_FLOAT_EQ(DravonCloseCombatFluctuation(0.5f, 1.0f, 0.3f, 1.0f), 0.3f);
    EXPECT_NEAR(DravonCloseCombatFluctuation(0.75f, 1.0f, 0.3f, 1.0f), 0.0f, 1e-6f);
    // At a full period the wave is back at its starting value, so wrapping the phase to 0 causes
    // no jump.
    EXPECT_NEAR(DravonCloseCombatFluctuation(1.0f, 1.0f, 0.3f, 1.0f), -0.3f, 1e-6f);
    // The cutoff limits the height after the amplitude is applied: 0.3 is cut to 0.2.
    EXPECT_FLOAT_EQ(DravonCloseCombatFluctuation(0.5f, 1.0f, 0.3f, 0.2f), 0.2f);
    // A negative cutoff gives a flat wave, not a limit with its ends swapped.
    EXPECT_FLOAT_EQ(DravonCloseCombatFluctuation(0.5f, 1.0f, 0.3f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(DravonCloseCombatFluctuation(0.5f, 0.0f, 0.3f, 1.0f), 0.0f);

    Fighter& self = AddFighter("Self", 0.0f, 1.0f, DRAVON_GROUP_ENEMY);
    self.Config.m_closeCombatHitProbabilityFluctuationPeriod = 1.0f;
    Step(0.4f, {&self});
    EXPECT_NEAR(self.Combat->GetFluctuationPhase(), 0.4f, 1e-5f);
    Step(0.4f, {&self});
    Step(0.4f, {&self});
    // Three steps of 0.4 add up to 1.2, which wraps at the period of 1.0 to 0.2.
    EXPECT_NEAR(self.Combat->GetFluctuationPhase(), 0.2f, 1e-5f);
    // A step longer than a whole period leaves the phase inside it.
    Step(3.5f, {&self});
    // From 0.2 the step reaches 3.7, so taking off a single period would leave 2.7, outside the
    // range. Only the range is checked: 0 belongs to it, the period itself does not.
    EXPECT_GE(self.Combat->GetFluctuationPhase(), 0.0f);
    EXPECT_LT(self.Combat->GetFluctuationPhase(), 1.0f);
}

TEST_F(CloseCombatProbability, TheWinChanceIsEvenWhenNeitherSideCanHit)
{
    EXPECT_FLOAT_EQ(DravonCloseCombatWinChance(0.5f, 0.5f), 0.5f);
    // The chance is the first side's share of the sum: 0.3 / (0.3 + 0.1) = 0.75.
    EXPECT_FLOAT_EQ(DravonCloseCombatWinChance(0.3f, 0.1f), 0.75f);
    EXPECT_FLOAT_EQ(DravonCloseCombatWinChance(0.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(DravonCloseCombatWinChance(0.5f, 0.0f), 1.0f);
    // The share would be 0 / 0 here, so the even chance has to be a case of its own.
    EXPECT_FLOAT_EQ(DravonCloseCombatWinChance(0.0f, 0.0f), 0.5f);
    // A negative side makes no chance outside [0, 1].
    EXPECT_FLOAT_EQ(DravonCloseCombatWinChance(0.6f, -0.2f), 1.0f);
    // The bare share would be -0.2 / 0.4 = -0.5, and 0.6 / 0.4 = 1.5 for the pair above; the
    // expected values are the ends of the range.
    EXPECT_FLOAT_EQ(DravonCloseCombatWinChance(-0.2f, 0.6f), 0.0f);
    // NaN compares false with everything, so it can slip through range checks. The test demands
    // only that the result is a number and does not fix which one.
    EXPECT_FALSE(std::isnan(DravonCloseCombatWinChance(std::nanf(""), 0.5f)));
}
