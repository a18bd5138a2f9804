// The answer to a ranged shot in the classic rules and in skull mode, each
// expected value worked out by hand from the rules with the tuning below.
#include "CombatFixture.h"

#include "game/characters/DravonDistantCombatInfo.h"
#include "game/items/DravonItemElementConfig.h"

#include <cmath>

using namespace combattest;

namespace
{
// Chooses the group the shooter is added to; the target always joins the enemy group. The hit
// probability rules differ by shooter: for a running target a dweller goes from 0.5 to 0.35, an
// enemy to 0.25.
enum class Shooter
{
    Dweller,
    Enemy,
};

// One row of the table. The defaults describe a plain classic shot, so a row names only what
// departs from it. Rows use designated initializers, which must follow the order of declaration:
// moving a field here can stop the table from compiling.
struct ShotCase
{
    const char* name;
    Shooter shooter = Shooter::Dweller;
    // The shooter's own hit probability before any modifier. Rows may go outside 0 to 1 to reach
    // the clamps.
    float base = 0.5f;
    float distance = 4.0f;
    float shooterHeight = 0.0f;
    // The target looks along x (-1: at the shooter, 1: away) or into the
    // depth (lookY).
    float targetLookX = -1.0f;
    // The depth part of the look direction. At (0, 1) the side bonus is expected; at (-0.7, 0.7)
    // it is not, so a diagonal look still counts as facing the shooter.
    float targetLookY = 0.0f;
    // -1 stands still; else its speed mode.
    i32 targetMoving = -1;
    // When false the target is given an item name, which keeps the 0.03 bonus for a target not in
    // combat out of the other rows.
    bool targetHoldsNothing = false;
    bool weapon = false;
    bool skull = false;
    // Skull mode: the shooter runs; seconds since it stopped and since it
    // shot (large: long ago).
    bool running = false;
    // Ignored by the penalty while `running` is set, but it still takes part in choosing the order
    // of the timer steps.
    float sinceStop = 100.0f;
    float sinceShot = 100.0f;
    float backDamageMult = 2.0f;
    float baseDamage = 1.0f;
    bool mixed = false;
    // The default equals `base`, and the default damage equals `baseDamage`, so a row without
    // expectations says that its rule adds nothing.
    float expected = 0.5f;
    float expectedDamage = 1.0f;
    bool expectedHitReaction = false;
    bool expectedNoCritical = false;
};

class RangedShot : public CombatScene
{
protected:
    // The hit probability modifiers all differ in size, so a wrong sum points to the rule that was
    // missed or wrongly applied.
    void SetUp() override
    {
        CombatScene::SetUp();
        Params.Set(&DravonMainParams::m_skullCombatModeEnabled, false);
        Params.Set(&DravonMainParams::m_mixedCombatMode, false);
        Params.Set(&DravonMainParams::m_orangeShockMode, false);
        // Takes the damage fraction against the shooter's full damage. The test that measures
        // against hit points turns this off.
        Params.Set(&DravonMainParams::m_skullFractureFromMaxWeaponDamage, true);
        Params.Set(&DravonMainParams::m_minHitProb, 0.05f);
        Params.Set(&DravonMainParams::m_maxHitProb, 0.95f);
        Params.Set(&DravonMainParams::m_baseDistanceDamage, 1.0f);
        Params.Set(&DravonMainParams::m_dwellersHitProbModWalkingTarget, -0.05f);
        Params.Set(&DravonMainParams::m_dwellersHitProbModRunningTarget, -0.15f);
        Params.Set(&DravonMainParams::m_dwellersHitProbModSlowlyMovingTarget, -0.02f);
        Params.Set(&DravonMainParams::m_enemiesHitProbModRunningTarget, -0.25f);
        Params.Set(&DravonMainParams::m_dwellersHitProbModBackAttack, 0.1f);
        Params.Set(&DravonMainParams::m_enemiesHitProbModBackAttack, 0.2f);
        Params.Set(&DravonMainParams::m_hitProbModSideAttack, 0.07f);
        Params.Set(&DravonMainParams::m_hitProbModTopAttack, 0.06f);
        Params.Set(&DravonMainParams::m_hitProbModTargetNotInCombat, 0.03f);
        Params.Set(&DravonMainParams::m_skullCombatModePenaltyOnMove, 0.3f);
        Params.Set(&DravonMainParams::m_skullCombatModePenaltyOnShoot, 0.2f);
        // Penalties fade linearly over these 3 seconds: 1.5 s after a stop, 0.3 has shrunk to
        // 0.15, and the probability is 0.5 x 0.85 = 0.425.
        Params.Set(&DravonMainParams::m_skullCombatModePenaltyCooldownTime, 3.0f);
        Params.Set(&DravonMainParams::m_skullCombatModePenaltyOnMoveDistanceThreshold, 2.0f);
        // Compared with the penalty, as the expected flags show: 0.15 and 0.1 leave criticals
        // possible, while 0.25, 0.3 and 0.5 rule them out. A penalty equal to the threshold
        // already counts.
        Params.Set(&DravonMainParams::m_skullCombatModeGraySkullThreshold, 0.25f);
        Params.Set(&DravonMainParams::m_skullCombatModeHitAnimationThreshold, 0.6f);
        Params.Set(&DravonMainParams::m_skullCombatModeMinimalDamagePercentForCritic, 0.1f);
        m_rifle.m_name = NameString("TestRifle");
        // The fall-off angle grows by 0.1 per metre: 0.4 at a distance of 4 and 1.0 at 10, which
        // gives the two cosines the table uses.
        m_rifle.m_combatSinA = 0.1f;
        m_rifle.m_combatSinB = 0.0f;
        m_rifle.m_combatSinC = 1.0f;
        m_rifle.m_combatSinMax = 1.0f;
        m_rifle.m_damageBoostMultiplier = 1.5f;
        // At a distance of 4 the boost makes the damage 1.5; at 10 it no longer applies and the
        // damage stays 1.
        m_rifle.m_damageBoostMaxDistance = 6.0f;
        m_stick.m_name = NameString("TestStick");
    }

    DravonItemElementConfig m_rifle;
    DravonItemElementConfig m_stick;
};
} // namespace

// Builds a fresh pair of fighters for each row, plays the shooter's past on the clock, then asks
// for one shot and compares the answer.
TEST_F(RangedShot, EachRuleOfBothModesAsTheTableSays)
{
    const float cos04 = std::cos(0.4f);
    const float cos10 = std::cos(1.0f);
    // Classic modifiers are added to the base: a dweller at the target's back has 0.5 + 0.1 = 0.6.
    // Skull penalties are summed and then multiply it: half of each gives 0.5 x (1 - 0.15 - 0.1) =
    // 0.375. Skull damage is the full damage times that probability, held between zero and the
    // full damage: from behind, 1 x 0.6 x 3 = 1.8 becomes 1.
    const ShotCase cases[] = {
        {.name = "classic: the base alone, no weapon: factors 1"},
        {.name = "classic: a walking target", .targetMoving = 0, .expected = 0.45f},
        {.name = "classic: a running target", .targetMoving = 1, .expected = 0.35f},
        {.name = "classic: a slowly moving target", .targetMoving = 2, .expected = 0.48f},
        {.name = "classic: a running target shot by an enemy",
         .shooter = Shooter::Enemy,
         .targetMoving = 1,
         .expected = 0.25f},
        {.name = "classic: a speed mode past the row adds nothing", .targetMoving = 12},
        {.name = "classic: the target's back",
         .targetLookX = 1.0f,
         .expected = 0.6f,
         .expectedDamage = 2.0f,
         .expectedHitReaction = true},
        {.name = "classic: an enemy at the target's back",
         .shooter = Shooter::Enemy,
         .targetLookX = 1.0f,
         .expected = 0.7f,
         .expectedDamage = 2.0f,
         .expectedHitReaction = true},
        {.name = "classic: the target faces into the depth",
         .targetLookX = 0.0f,
         .targetLookY = 1.0f,
         .expected = 0.57f},
        {.name = "classic: the target faces a little off the depth",
         .targetLookX = -0.7f,
         .targetLookY = 0.7f},
        {.name = "classic: from 1.5 m above", .shooterHeight = 1.5f, .expected = 0.56f},
        {.name = "classic: from 1.3 m above: not from the top", .shooterHeight = 1.3f},
        {.name = "classic: a target holding nothing", .targetHoldsNothing = true, .expected = 0.53f},
        {.name = "classic: an enemy does not care what the target holds",
         .shooter = Shooter::Enemy,
         .targetHoldsNothing = true},
        {.name = "classic: a weapon's fall-off and boost within its reach",
         .weapon = true,
         .expected = 0.5f * cos04,
         .expectedDamage = 1.5f},
        {.name = "classic: a weapon's fall-off past its boost",
         .distance = 10.0f,
         .weapon = true,
         .expected = 0.5f * cos10},
        {.name = "classic: clamped above", .base = 1.2f, .expected = 0.95f},
        {.name = "classic: clamped below", .base = -0.3f, .expected = 0.05f},
        {.name = "skull: no penalty long after", .skull = true, .expectedDamage = 0.5f},
        {.name = "skull: running: the full move penalty",
         .skull = true,
         .running = true,
         .expected = 0.35f,
         .expectedDamage = 0.35f,
         .expectedNoCritical = true},
        {.name = "skull: half the cooldown after the stop",
         .skull = true,
         .sinceStop = 1.5f,
         .expected = 0.425f,
         .expectedDamage = 0.425f},
        {.name = "skull: half the cooldown after a shot",
         .skull = true,
         .sinceShot = 1.5f,
         .expected = 0.45f,
         .expectedDamage = 0.45f},
        {.name = "skull: both at once",
         .skull = true,
         .sinceStop = 1.5f,
         .sinceShot = 1.5f,
         .expected = 0.375f,
         .expectedDamage = 0.375f,
         .expectedNoCritical = true},
        {.name = "skull: running just after a shot",
         .skull = true,
         .running = true,
         .sinceShot = 0.0f,
         .expected = 0.25f,
         .expectedDamage = 0.25f,
         .expectedNoCritical = true},
        {.name = "skull: the back never deals more than the full damage",
         .targetLookX = 1.0f,
         .skull = true,
         .backDamageMult = 3.0f,
         .expected = 0.6f,
         .expectedDamage = 1.0f,
         .expectedHitReaction = true},
        {.name = "skull: a negative full damage deals none",
         .skull = true,
         .baseDamage = -2.0f,
         .expectedDamage = 0.0f,
         .expectedNoCritical = true},
        {.name = "skull, mixed: full damage and a plain hit",
         .skull = true,
         .mixed = true,
         .expectedDamage = 1.0f,
         .expectedHitReaction = true,
         .expectedNoCritical = true},
    };
    for (const ShotCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // These four settings are written on every pass, so no row inherits the mode or damage of
        // the one before it.
        Params.Set(&DravonMainParams::m_skullCombatModeEnabled, c.skull);
        Params.Set(&DravonMainParams::m_mixedCombatMode, c.mixed);
        Params.Set(&DravonMainParams::m_damageMultOnBackAttack, c.backDamageMult);
        Params.Set(&DravonMainParams::m_baseDistanceDamage, c.baseDamage);
        Fighter& shooter = AddFighter(
            "Shooter", 0.0f, 1.0f, c.shooter == Shooter::Dweller ? DRAVON_GROUP_DWELLER : DRAVON_GROUP_ENEMY);
        Fighter& target = AddFighter("Target", c.distance, -1.0f, DRAVON_GROUP_ENEMY);
        // Placed anew because `AddFighter` is given neither the height nor the row's look
        // direction.
        Place(shooter, 0.0f, c.shooterHeight, 1.0f);
        Place(target, c.distance, 0.0f, c.targetLookX, c.targetLookY);
        shooter.Config.m_baseHitProbability = c.base;
        if (!c.targetHoldsNothing)
            target.Spy->Carried.itemName = NameString("TestStick");
        if (c.targetMoving >= 0)
        {
            target.Spy->Movement.DuringMovement = true;
            target.Spy->Movement.GoToMode = c.targetMoving;
        }
        // The blackboard receives the address of the fixture's item, not a copy of its own, so the
        // item must stay in place while the shooter lives.
        GetCarriedItemVariable(shooter.Entity->GetAIBlackboard())->item = c.weapon ? &m_rifle : nullptr;

        // The shooter's timers: long ago, then the stop and the shot.
        Step(100.0f, {&shooter});
        // The older event has to be played first, since the clock only moves forward. With the
        // stop 1.5 s ago and the shot 100 s ago, the shot comes first, 98.5 s pass, then come the
        // run, the stop and the last 1.5 s.
        if (c.sinceStop < c.sinceShot)
        {
            shooter.Entity->SendGameEvent(DRAVON_EVENT_SHOTOCCURED, nullptr, false);
            Step(c.sinceShot - c.sinceStop, {&shooter});
        }
        shooter.Spy->Movement.DuringMovement = true;
        shooter.Spy->Movement.GoToMode = 1;
        // Lies above the 2.0 move threshold, so the run counts for the move penalty.
        shooter.Spy->Movement.FootstepDistance = 2.5f;
        // A step of no length lets the combat component notice the movement without ageing either
        // timer.
        Step(0.0f, {&shooter});
        ASSERT_TRUE(shooter.Combat->IsRunning());
        // A running row skips the stop and keeps moving through the waits below, so its move
        // penalty stays whole.
        if (!c.running)
        {
            shooter.Spy->Movement = DravonMovementStateInfo();
            Step(0.0f, {&shooter});
            ASSERT_FALSE(shooter.Combat->IsRunning());
        }
        // Here the stop is the older event, or as old as the shot. With both at 1.5 s the first
        // wait is zero and the second ages them together.
        if (c.sinceShot <= c.sinceStop)
        {
            Step(c.sinceStop - c.sinceShot, {&shooter});
            shooter.Entity->SendGameEvent(DRAVON_EVENT_SHOTOCCURED, nullptr, false);
            Step(c.sinceShot, {&shooter});
        }
        else
        {
            Step(c.sinceStop, {&shooter});
        }

        DravonDistantCombatInfo shot;
        shot.Target = target.Entity;
        shooter.Entity->SendGameEvent(DRAVON_EVENT_CALCULATEDISTANTCOMBAT, &shot, false);
        EXPECT_NEAR(shot.HitProbability, c.expected, 1e-5f);
        EXPECT_NEAR(shot.Damage, c.expectedDamage, 1e-5f);
        EXPECT_EQ(shot.HitReaction, c.expectedHitReaction);
        EXPECT_EQ(shot.NoCritical, c.expectedNoCritical);
        EXPECT_GE(shot.HitProbability, 0.05f);
        EXPECT_LE(shot.HitProbability, 0.95f);
        // Mixed mode is left out: its row expects full damage, and the fraction is not checked
        // there.
        if (c.skull && !c.mixed)
        {
            // The shooter's full damage is the reference of the fraction.
            const float full = c.baseDamage > 0.0f ? c.baseDamage : 0.0f;
            // A full damage of zero or less expects a fraction of zero, which also keeps this line
            // from dividing by zero.
            EXPECT_NEAR(shot.DamageFraction, full > 0.0f ? c.expectedDamage / full : 0.0f, 1e-5f);
        }
        // Both go before the next row, which adds fighters with the same names to the same scene.
        Manager.DestroyEntity(shooter.Entity);
        Manager.DestroyEntity(target.Entity);
    }
}

// The event's payload is a plain float that receives the configured base, with no modifier or
// clamp applied.
TEST_F(RangedShot, TheBaseHitProbabilityIsTheCombatInfo)
{
    Fighter& shooter = AddFighter("Shooter", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    shooter.Config.m_baseHitProbability = 0.62f;
    float answer = 0.0f;
    shooter.Entity->SendGameEvent(DRAVON_EVENT_GETCOMBATINFO, &answer, false);
    EXPECT_FLOAT_EQ(answer, 0.62f);
    EXPECT_TRUE(shooter.Entity->IsInGroups(DRAVON_GROUP_ATTACKABLE));
}

TEST_F(RangedShot, SkullModeMeasuresTheFractionAgainstTheTargetsHitPoints)
{
    Params.Set(&DravonMainParams::m_skullCombatModeEnabled, true);
    Params.Set(&DravonMainParams::m_skullFractureFromMaxWeaponDamage, false);
    Params.Set(&DravonMainParams::m_baseDistanceDamage, 4.0f);
    Fighter& shooter = AddFighter("Shooter", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    Fighter& target = AddFighter("Target", 4.0f, -1.0f, DRAVON_GROUP_ENEMY);
    // Without an item the dweller would gain 0.03 and the damage would be 4 x 0.53 = 2.12.
    target.Spy->Carried.itemName = NameString("TestStick");
    // Outlasts the 3 second cooldown, so no penalty touches the numbers below.
    Step(100.0f, {&shooter});
    DravonDistantCombatInfo shot;
    shot.Target = target.Entity;
    // 4 x 0.5 = 2 of the target's 10 hit points.
    shooter.Entity->SendGameEvent(DRAVON_EVENT_CALCULATEDISTANTCOMBAT, &shot, false);
    EXPECT_FLOAT_EQ(shot.Damage, 2.0f);
    EXPECT_FLOAT_EQ(shot.DamageFraction, 0.2f);
    // The fraction of 0.2 is above the 0.1 needed for a critical.
    EXPECT_FALSE(shot.NoCritical);
    EXPECT_FALSE(shot.HitReaction) << "half the full damage is below the hit-animation threshold";
    // A target that tells no hit points takes no fraction, and no NaN.
    target.Spy->AnswersHP = false;
    // The same struct is sent again, still holding 0.2 and a possible critical, so the answer must
    // overwrite both.
    shooter.Entity->SendGameEvent(DRAVON_EVENT_CALCULATEDISTANTCOMBAT, &shot, false);
    EXPECT_FLOAT_EQ(shot.DamageFraction, 0.0f);
    EXPECT_TRUE(shot.NoCritical);
}

TEST_F(RangedShot, ThePenaltiesTogetherNeverTakeMoreThanTheWholeProbability)
{
    Params.Set(&DravonMainParams::m_skullCombatModeEnabled, true);
    Params.Set(&DravonMainParams::m_skullCombatModePenaltyOnMove, 0.8f);
    Params.Set(&DravonMainParams::m_skullCombatModePenaltyOnShoot, 0.8f);
    // With the fixture's minimum of 0.05 the clamp would lift the result and hide the zero.
    Params.Set(&DravonMainParams::m_minHitProb, 0.0f);
    Fighter& shooter = AddFighter("Shooter", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    Fighter& target = AddFighter("Target", 4.0f, -1.0f, DRAVON_GROUP_ENEMY);
    shooter.Spy->Movement.DuringMovement = true;
    shooter.Spy->Movement.GoToMode = 1;
    // Exactly the move threshold, which must count as running: with the shot's penalty alone, a
    // fifth of the probability would be left.
    shooter.Spy->Movement.FootstepDistance = 2.0f;
    Step(100.0f, {&shooter});
    // Sent after the long step and followed by no other, so the shot's penalty is still at its
    // full 0.8.
    shooter.Entity->SendGameEvent(DRAVON_EVENT_SHOTOCCURED, nullptr, false);
    DravonDistantCombatInfo shot;
    shot.Target = target.Entity;
    shooter.Entity->SendGameEvent(DRAVON_EVENT_CALCULATEDISTANTCOMBAT, &shot, false);
    // 1.6 of penalty counts as 1: nothing left, never a negative chance.
    EXPECT_FLOAT_EQ(shot.HitProbability, 0.0f);
    // The damage follows the probability down to zero, and a zero fraction then rules out a
    // critical as well.
    EXPECT_FLOAT_EQ(shot.Damage, 0.0f);
    EXPECT_TRUE(shot.NoCritical);
}
