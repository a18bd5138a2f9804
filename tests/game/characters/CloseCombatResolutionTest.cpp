// How a close combat is decided and started: the winner by the draw or by
// surprise, the mode and the range each fighter is placed at, the damage a
// back-attack loser takes at once, the log line, and what the end of the
// fight deals out.
#include "CombatFixture.h"

#include <cmath>
#include <cstdio>

using namespace combattest;

namespace
{
// One row of the table the first test runs. Rows name only what differs from the defaults, which
// describe an even fight that the initiator wins in mode 0 at range 1.0 with nothing dealt at
// once. Designated initializers must follow the declaration order, so the place of a new field
// matters to each row that names it.
struct ResolutionCase
{
    const char* name;
    // Close-combat probabilities of the initiator and the opponent, not yet the odds. The odds
    // expected here are pS / (pS + pO), or 0.5 when both are 0.
    float pS = 0.5f;
    float pO = 0.5f;
    // What the next draw leaves after division by 100. By the draw the initiator wins when this
    // lies below its odds in percent: at 0.5, 49 wins and 50 loses.
    u32 remainder = 0;
    // Self attacks from behind (the controller's answer), from the shadow
    // (an ambush of its own), or the opponent falls on it from behind.
    bool selfFromBack = false;
    bool selfFromShadow = false;
    bool opponentFromBack = false;
    // Self is the enemy and the opponent the dweller, instead of the other
    // way round.
    bool selfIsEnemy = false;
    // Compared with the odds of the side that surprises: 0.6 reaches 0.4 and kills outright, but
    // stays under 0.9 and then only hurts.
    float instantKillThreshold = 0.4f;
    bool loserDies = false;
    // Expected.
    bool selfWins = true;
    // In the rows below 0 is an ordinary fight, 1 an attacking enemy pushed back by a dweller, 2
    // an instant kill and 3 another attack by surprise.
    i32 mode = 0;
    float range = 1.0f;
    // The winning side's odds (p, or 1 - p when the opponent won).
    float winChance = 0.5f;
    // Damage the loser takes at once (back attacks); 0 none.
    float damageAtOnce = 0.0f;
    i32 hitKind = 0;
    // False where the loser dies at once: it takes the hit but never enters the fight's state,
    // while the winner still does.
    bool loserGetsState = true;
};

class CloseCombatResolution : public CombatScene
{
};

std::string WinLine(const char* self, const char* other, float p)
{
    // %f prints six decimals, so odds of 0.6 must appear as 0.600000 in the captured line.
    // snprintf cuts a line too long for the buffer.
    char line[128];
    std::snprintf(line, sizeof(line), "CLOSE COMBAT %s vs %s win prob %f", self, other,
                  static_cast<double>(p));
    return line;
}
} // namespace

// Each row adds a fresh pair, attacks once and reads the outcome with no time passed, so only the
// start of the fight is seen. The rows with a surprise load a remainder that would give the draw
// to the other side, so the draw cannot explain their winner.
TEST_F(CloseCombatResolution, TheDrawOrTheSurpriseDecidesTheModeRangeAndDamage)
{
    // The shadow rows expect 0.6 because 0.5 * 1.5 = 0.75 and 0.75 / (0.75 + 0.5) = 0.6. A plain
    // back attack leaves the odds at 0.5. The 6.0 dealt at once is twice the base damage of 3 set
    // by the fixture.
    const ResolutionCase cases[] = {
        {.name = "even odds, remainder 49: the initiator wins", .remainder = 49},
        {.name = "even odds, remainder 50: the opponent wins", .remainder = 50, .selfWins = false},
        {.name = "pS 0 never wins by the draw",
         .pS = 0.0f,
         .remainder = 0,
         .selfWins = false,
         .winChance = 1.0f},
        {.name = "pO 0 always loses it", .pO = 0.0f, .remainder = 99, .winChance = 1.0f},
        {.name = "both 0: even odds, remainder 49", .pS = 0.0f, .pO = 0.0f, .remainder = 49},
        {.name = "both 0: even odds, remainder 50",
         .pS = 0.0f,
         .pO = 0.0f,
         .remainder = 50,
         .selfWins = false},
        {.name = "an ambush from the shadow at the instant-kill threshold",
         .remainder = 99,
         .selfFromShadow = true,
         .mode = 2,
         .range = 0.8f,
         .winChance = 0.6f,
         .damageAtOnce = 6.0f,
         .hitKind = DRAVON_HIT_INSTANT_KILL,
         .loserGetsState = false},
        {.name = "an ambush below the instant-kill threshold",
         .remainder = 99,
         .selfFromShadow = true,
         .instantKillThreshold = 0.9f,
         .mode = 3,
         .range = 0.8f,
         .winChance = 0.6f,
         .damageAtOnce = 6.0f,
         .hitKind = DRAVON_HIT_BACK_ATTACK},
        {.name = "a back attack whose double damage kills",
         .remainder = 99,
         .selfFromBack = true,
         .instantKillThreshold = 0.9f,
         .loserDies = true,
         .mode = 3,
         .range = 0.8f,
         .damageAtOnce = 6.0f,
         .hitKind = DRAVON_HIT_BACK_ATTACK,
         .loserGetsState = false},
        {.name = "the opponent falls on the initiator from behind",
         .remainder = 0,
         .opponentFromBack = true,
         .instantKillThreshold = 0.9f,
         .selfWins = false,
         .mode = 3,
         .range = 0.8f,
         .damageAtOnce = 6.0f,
         .hitKind = DRAVON_HIT_BACK_ATTACK},
        {.name = "an enemy losing to a dweller is pushed",
         .remainder = 50,
         .selfIsEnemy = true,
         .selfWins = false,
         .mode = 1,
         .range = 1.1f},
    };
    for (const ResolutionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log.clear();
        Lines.Clear();
        Params.Set(&DravonMainParams::m_closeCombatBackAttackInstantKillProbabilityThreshold,
                   c.instantKillThreshold);
        const u32 selfGroup = c.selfIsEnemy ? DRAVON_GROUP_ENEMY : DRAVON_GROUP_DWELLER;
        const u32 otherGroup = c.selfIsEnemy ? DRAVON_GROUP_DWELLER : DRAVON_GROUP_ENEMY;
        Fighter& self = AddFighter("Self", 0.0f, 1.0f, selfGroup, c.pS);
        // Three metres off and looking at self: no back attack of its own.
        Fighter& other = AddFighter("Other", 3.0f, -1.0f, otherGroup, c.pO);
        self.Spy->AttackedFromBack = c.selfFromBack;
        self.Spy->Shadow.FromShadow = c.selfFromShadow;
        other.Spy->AttackedFromBack = c.opponentFromBack;
        Fighter& loser = c.selfWins ? other : self;
        Fighter& winner = c.selfWins ? self : other;
        loser.Spy->DiesOfHits = c.loserDies;
        // Has to be the last step before the attack: any other draw in between would use up the
        // loaded remainder.
        SeedNextDrawRemainder(c.remainder);

        Attack(self, other);

        // Repeats the multiplier of 1.5 the fixture sets for attacks from the shadow, so the two
        // must change together.
        const float pS = c.selfFromShadow ? c.pS * 1.5f : c.pS;
        // The log gives the initiator's odds whoever wins. With pS 0 it reads 0.000000, while
        // GetWinProbability below gives the winner's odds, 1.0.
        EXPECT_TRUE(Lines.Contains(WinLine("Self", "Other", DravonCloseCombatWinChance(pS, c.pO))))
            << Lines.All();
        EXPECT_EQ(LastResult(winner), 1);
        EXPECT_EQ(LastResult(loser), 2);
        EXPECT_TRUE(self.Combat->IsInCloseCombat());
        EXPECT_TRUE(self.Combat->IsCloseCombatAnimationRunning());
        // Holds in the rows where the opponent dies at once as well: only its state is missing,
        // not its part in the fight.
        EXPECT_TRUE(other.Combat->IsInCloseCombat());
        EXPECT_EQ(other.Combat->GetOpponent(), self.Entity);
        EXPECT_NEAR(self.Combat->GetWinProbability(), c.winChance, 1e-5f);

        ASSERT_EQ(winner.Spy->States.size(), 1u);
        const DravonCloseCombatStateInfo& won = winner.Spy->States[0];
        EXPECT_TRUE(won.Winner);
        EXPECT_EQ(won.Mode, c.mode);
        EXPECT_EQ(won.Opponent, loser.Entity);
        ASSERT_EQ(loser.Spy->States.size(), c.loserGetsState ? 1u : 0u);
        if (c.loserGetsState)
        {
            const DravonCloseCombatStateInfo& lost = loser.Spy->States[0];
            EXPECT_FALSE(lost.Winner);
            EXPECT_EQ(lost.Mode, c.mode);
            // Only the distance is checked, so the initiator may stand on either side of the
            // opponent.
            EXPECT_NEAR(std::fabs(lost.Spot.x - won.Spot.x), c.range, 1e-5f);
            // Caught from behind, the loser faces away from the winner;
            // otherwise the two face each other.
            const float towardsWinner = won.Spot.x > lost.Spot.x ? 1.0f : -1.0f;
            // A winner standing to the right makes towardsWinner 1: the loser then looks along +1
            // in an ordinary fight and along -1 when caught from behind. Damage at once is what
            // marks a surprise here.
            EXPECT_FLOAT_EQ(lost.Facing.x, c.damageAtOnce > 0.0f ? -towardsWinner : towardsWinner);
        }
        // The initiator steps up to an opponent who stays where it stands.
        const DravonCloseCombatStateInfo* otherState =
            !c.selfWins ? &won : (loser.Spy->States.empty() ? nullptr : &loser.Spy->States[0]);
        // Null when the opponent lost and died at once, which leaves no state to read a spot from.
        if (otherState != nullptr)
            EXPECT_FLOAT_EQ(otherState->Spot.x, 3.0f);

        if (c.damageAtOnce > 0.0f)
        {
            ASSERT_EQ(loser.Spy->Hits.size(), 1u);
            EXPECT_FLOAT_EQ(loser.Spy->Hits[0].Damage, c.damageAtOnce);
            EXPECT_EQ(loser.Spy->Hits[0].HitKind, c.hitKind);
            EXPECT_EQ(loser.Spy->Hits[0].InstantKill, c.hitKind == DRAVON_HIT_INSTANT_KILL);
            EXPECT_EQ(loser.Spy->Hits[0].Attacker.Get(), winner.Entity);
        }
        else
        {
            EXPECT_TRUE(loser.Spy->Hits.empty());
        }
        EXPECT_TRUE(winner.Spy->Hits.empty());
        Manager.DestroyEntity(self.Entity);
        Manager.DestroyEntity(other.Entity);
    }
}

// The spies' Animating flags take the place of real animations. The fight goes on while either
// flag is set, and the first update that finds both off settles it for both sides.
TEST_F(CloseCombatResolution, WhenBothAnimationsAreOverTheLoserIsHurtPushedAndBothCoolDown)
{
    Params.Set(&DravonMainParams::m_closeCombatDwellerCooldownOnWin, 0.5f);
    Params.Set(&DravonMainParams::m_closeCombatEnemyCooldownOnLoose, 3.0f);
    Params.Set(&DravonMainParams::m_closeCombatStaminaCostOnWin, 1.0f);
    Params.Set(&DravonMainParams::m_closeCombatStaminaCostOnLoose, 4.0f);
    Fighter& self = AddFighter("Self", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    Fighter& other = AddFighter("Other", 3.0f, -1.0f, DRAVON_GROUP_ENEMY);
    SeedNextDrawRemainder(10);
    Attack(self, other);
    ASSERT_EQ(LastResult(self), 1);
    self.Spy->Animating = true;
    other.Spy->Animating = true;
    Log.clear();

    Step(0.5f, {&self, &other});
    EXPECT_TRUE(other.Spy->Hits.empty()) << "no damage while the animations run";
    self.Spy->Animating = false;
    Step(0.5f, {&self, &other});
    EXPECT_TRUE(other.Spy->Hits.empty()) << "nor while one of them runs";
    other.Spy->Animating = false;
    Log.clear();
    Step(0.5f, {&self, &other});

    // The log is compared whole, so the order counts: each side finishes and starts its cooldown,
    // both leave the state, and only then come the damage, the stamina costs and the push. All of
    // it happens during self's update, before other has its turn.
    const std::vector<std::string> expected = {
        "Self: DRAVON_EVENT_FINISHCLOSECOMBAT",
        "Self: DRAVON_EVENT_BEGINCOMBATCOOLDOWN",
        "Other: DRAVON_EVENT_FINISHCLOSECOMBAT",
        "Other: DRAVON_EVENT_BEGINCOMBATCOOLDOWN",
        "Self: DRAVON_EVENT_LEAVECLOSECOMBATSTATE",
        "Other: DRAVON_EVENT_LEAVECLOSECOMBATSTATE",
        "Other: DRAVON_EVENT_REDUCEHP",
        "Self: DRAVON_EVENT_REDUCESTAMINA",
        "Other: DRAVON_EVENT_REDUCESTAMINA",
        "Other: DRAVON_EVENT_PUSHAFTERCLOSECOMBAT",
    };
    EXPECT_EQ(Log, expected);
    ASSERT_EQ(other.Spy->Hits.size(), 1u);
    EXPECT_FLOAT_EQ(other.Spy->Hits[0].Damage, 3.0f);
    EXPECT_EQ(other.Spy->Hits[0].HitKind, DRAVON_HIT_CLOSE_COMBAT);
    EXPECT_TRUE(other.Spy->Hits[0].EffectsAlreadyRaised);
    EXPECT_TRUE(other.Spy->Hits[0].DeathAnimationFlag);
    EXPECT_EQ(self.Spy->Stamina, std::vector<float>{1.0f});
    EXPECT_EQ(other.Spy->Stamina, std::vector<float>{4.0f});
    EXPECT_FALSE(self.Combat->IsInCloseCombat());
    EXPECT_FALSE(self.Combat->IsCloseCombatAnimationRunning());
    EXPECT_FALSE(other.Combat->IsInCloseCombat());
    // The winner's cooldown starts within its own update, so nothing of this step's 0.5 is taken
    // off it.
    EXPECT_FLOAT_EQ(self.Combat->GetCooldown(), 0.5f);
    // The loser's cooldown began within this step, before its own update.
    EXPECT_FLOAT_EQ(other.Combat->GetCooldown(), 2.5f);
    // The loser's skull-mode timers start anew; the winner's stay.
    EXPECT_EQ(other.Combat->GetStoppedMovingTime(), GetGame().GetGameplayTimer().GetGameTime());
    EXPECT_EQ(self.Combat->GetStoppedMovingTime(), Time());
    // Starts as false, so a true can only come from the answer. Further down it goes in as true
    // and has to come back false.
    bool cooling = false;
    other.Entity->SendGameEvent(DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN, &cooling, false);
    EXPECT_TRUE(cooling);

    Log.clear();
    // The first step takes the loser from 2.5 to 2.0 and the second, 3.0 long, runs it out. Each
    // end is told once, the winner's first.
    Step(0.5f, {&self, &other});
    Step(3.0f, {&self, &other});
    EXPECT_EQ(Log, (std::vector<std::string>{"Self: DRAVON_EVENT_ENDCOMBATCOOLDOWN",
                                             "Other: DRAVON_EVENT_ENDCOMBATCOOLDOWN"}));
    other.Entity->SendGameEvent(DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN, &cooling, false);
    EXPECT_FALSE(cooling);
}

// Calls the damage step directly, with no fight behind it. The second argument is the one hurt,
// and its group decides whether the pad is asked to vibrate.
TEST_F(CloseCombatResolution, ADwellerHurtInCloseCombatAsksForThePadToVibrate)
{
    Fighter& self = AddFighter("Self", 0.0f, 1.0f, DRAVON_GROUP_ENEMY);
    Fighter& other = AddFighter("Other", 3.0f, -1.0f, DRAVON_GROUP_DWELLER);
    EXPECT_TRUE(self.Combat->DealCloseCombatDamage(self.Entity, self.Entity, 0.0f, false, false, 0.0f) ==
                false);
    EXPECT_FALSE(GetDravonGameDelegate().IsVibrationPending()) << "no damage, no vibration";
    self.Combat->DealCloseCombatDamage(self.Entity, other.Entity, 1.0f, false, false, 0.0f);
    EXPECT_TRUE(GetDravonGameDelegate().IsVibrationPending());
    // Cleared so that the last check speaks of the enemy's hurt alone.
    GetDravonGameDelegate().ClearPendingVibration();
    other.Combat->DealCloseCombatDamage(other.Entity, self.Entity, 1.0f, false, false, 0.0f);
    EXPECT_FALSE(GetDravonGameDelegate().IsVibrationPending()) << "an enemy's hurt is not felt";
}

// A target that reports both moving and climbing up is dealt with inside the attack itself: a
// push, one hit of the base damage and a result for each side, with no animation to wait for.
TEST_F(CloseCombatResolution, AClimbingTargetIsPushedDownWithoutAFight)
{
    Fighter& self = AddFighter("Self", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    Fighter& other = AddFighter("Other", 1.0f, -1.0f, DRAVON_GROUP_ENEMY);
    other.Spy->Movement.DuringMovement = true;
    other.Spy->Movement.ClimbingUp = true;
    Attack(self, other);
    EXPECT_TRUE(other.Spy->States.empty());
    EXPECT_FALSE(self.Combat->IsInCloseCombat());
    ASSERT_EQ(other.Spy->Hits.size(), 1u);
    EXPECT_FLOAT_EQ(other.Spy->Hits[0].Damage, 3.0f);
    EXPECT_EQ(LastResult(self), 1);
    EXPECT_EQ(LastResult(other), 2);
    // The log has an entry to read, because the hit asserted above wrote a line too. The push must
    // come before that damage.
    EXPECT_EQ(Log[0], "Other: DRAVON_EVENT_PUSHDOWN");
    EXPECT_FALSE(Lines.Contains("CLOSE COMBAT"));
}

// A simulation asks only who would win: the answer comes back in the record, and the asking
// fighter neither enters a fight nor takes a hit. Thirty metres of distance and a shared group do
// not prevent it.
TEST_F(CloseCombatResolution, ASimulatedFightIsWonByTheDrawAgainstTheOdds)
{
    struct SimulationCase
    {
        const char* name;
        float pS;
        float pO;
        // 0x40000000 >> 16 is 16384, and 16384 / 65536 = 0.25; 0xC0000000 gives 49152 / 65536 =
        // 0.75. Self wins when u lies below its odds.
        u32 seed;
        bool selfWins;
    };
    // u = (seed >> 16) / 65536 of the state before the draw.
    const SimulationCase cases[] = {
        {"u 0.25 below even odds", 0.5f, 0.5f, 0x40000000u, true},
        {"u 0.75 above even odds", 0.5f, 0.5f, 0xC0000000u, false},
        {"u 0.75 below odds of 0.8", 0.8f, 0.2f, 0xC0000000u, true},
        {"both unable to hit: even odds", 0.0f, 0.0f, 0xC0000000u, false},
    };
    for (const SimulationCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fighter& self = AddFighter("Self", 0.0f, 1.0f, DRAVON_GROUP_ENEMY, c.pS);
        Fighter& other = AddFighter("Other", 30.0f, -1.0f, DRAVON_GROUP_ENEMY, c.pO);
        // Simulations draw from this generator, while a real fight draws from the
        // multiply-with-carry one, so SeedNextDrawRemainder would not decide the winner here.
        SeedRandomLCG(c.seed);
        DravonCloseCombatSimulation simulation;
        simulation.Opponent = other.Entity;
        self.Entity->SendGameEvent(DRAVON_EVENT_SIMULATECLOSECOMBAT, &simulation, false);
        EXPECT_EQ(simulation.Winner, c.selfWins ? self.Entity : other.Entity);
        EXPECT_FLOAT_EQ(simulation.Damage, 3.0f);
        // Stays at 1 whatever the odds were, unlike after a real attack, where it holds the
        // winner's odds.
        EXPECT_FLOAT_EQ(self.Combat->GetWinProbability(), 1.0f);
        EXPECT_FALSE(self.Combat->IsInCloseCombat());
        EXPECT_TRUE(self.Spy->Hits.empty());
        Manager.DestroyEntity(self.Entity);
        Manager.DestroyEntity(other.Entity);
    }
}
