// Attacks on a character that is already fighting wait for it; fighters
// that vanish end what waited for them or what they were part of.
#include "CombatFixture.h"

using namespace combattest;

namespace
{
// Keeps fights open until a test lets them end, so that others can queue up for a busy fighter or
// lose their opponent halfway.
class CloseCombatScheduling : public CombatScene
{
protected:
    // `first` fights `second` (the draw makes the first win), both
    // animating until told otherwise.
    void StartFight(Fighter& first, Fighter& second)
    {
        // A remainder of 0 lies below the 50 percent that two fighters of default probability give
        // the initiator.
        SeedNextDrawRemainder(0);
        Attack(first, second);
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_TRUE(second.Combat->IsInCloseCombat());
        // Set after the attack but before any update, since an update that finds neither fighter
        // animating ends the fight.
        first.Spy->Animating = true;
        second.Spy->Animating = true;
    }

    // Compares whole lines, so both the owner's name and the event's name have to match exactly.
    static i32 Count(const std::vector<std::string>& log, const std::string& line)
    {
        i32 count = 0;
        for (const std::string& entry : log)
            count += entry == line ? 1 : 0;
        return count;
    }
};
} // namespace

// Two fights keep the raider and the helper busy, which gives the scout one opponent to wait for
// and another to switch to. The helper's fight is never updated and has to be still running at the
// end.
TEST_F(CloseCombatScheduling, ASecondOrderOnlyReplacesTheOpponentTheAttackWaitsFor)
{
    Fighter& guard = AddFighter("Guard", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    Fighter& raider = AddFighter("Raider", 2.0f, -1.0f, DRAVON_GROUP_ENEMY);
    Fighter& helper = AddFighter("Helper", 4.0f, -1.0f, DRAVON_GROUP_DWELLER);
    Fighter& looter = AddFighter("Looter", 6.0f, -1.0f, DRAVON_GROUP_ENEMY);
    Fighter& scout = AddFighter("Scout", 8.0f, -1.0f, DRAVON_GROUP_ENEMY);
    StartFight(guard, raider);
    StartFight(looter, helper);
    Log.clear();

    Attack(guard, looter);
    EXPECT_FALSE(guard.Combat->IsCloseCombatScheduled()) << "a fighter takes no orders while it fights";
    // The helper is busy: the scout's attack waits, announced once; a
    // second order changes only whom it waits for.
    Attack(scout, helper);
    EXPECT_TRUE(scout.Combat->IsCloseCombatScheduled());
    EXPECT_EQ(scout.Combat->GetScheduledOpponent(), helper.Entity);
    Attack(scout, raider);
    EXPECT_EQ(scout.Combat->GetScheduledOpponent(), raider.Entity);
    EXPECT_EQ(Count(Log, "Scout: DRAVON_EVENT_BEGINCLOSECOMBATSCHEDULE"), 1);
    DravonCloseCombatStatus status;
    // The same state asked for by event: waiting and fighting are separate flags in the answer.
    scout.Entity->SendGameEvent(DRAVON_EVENT_ISDURINGCLOSECOMBAT, &status, false);
    EXPECT_TRUE(status.Scheduled);
    EXPECT_FALSE(status.InCloseCombat);

    // While the raider fights, the scout waits.
    Step(0.1f, {&guard, &raider, &scout});
    EXPECT_TRUE(scout.Combat->IsCloseCombatScheduled());
    EXPECT_EQ(Count(Log, "Scout: DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE"), 0);

    // Once the raider's fight is over the scout fights it.
    guard.Spy->Animating = false;
    raider.Spy->Animating = false;
    // The scout is left out of this step, because its own update would start the next fight before
    // the log is cleared.
    Step(0.1f, {&guard, &raider});
    ASSERT_FALSE(raider.Combat->IsInCloseCombat());
    Log.clear();
    // The fight starts with its animations.
    scout.Spy->Animating = true;
    raider.Spy->Animating = true;
    // The scout's update finds the raider free, ends the wait and forces the raider into the
    // fight. No remainder is loaded, as no check below depends on who wins.
    Step(0.1f, {&scout});
    EXPECT_FALSE(scout.Combat->IsCloseCombatScheduled());
    EXPECT_TRUE(scout.Combat->IsInCloseCombat());
    EXPECT_EQ(scout.Combat->GetOpponent(), raider.Entity);
    EXPECT_EQ(Count(Log, "Scout: DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE"), 1);
    EXPECT_EQ(Count(Log, "Raider: DRAVON_EVENT_FORCECLOSECOMBAT"), 1);
    EXPECT_TRUE(helper.Combat->IsInCloseCombat()) << "the other fight goes on";
}

// The looter only waits for the raider and is no part of its fight. Comparing the whole log shows
// that the end of the wait is the one thing its spy records.
TEST_F(CloseCombatScheduling, AWaitedForOpponentThatVanishesEndsTheScheduleWithoutAFight)
{
    Fighter& guard = AddFighter("Guard", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    Fighter& raider = AddFighter("Raider", 2.0f, -1.0f, DRAVON_GROUP_ENEMY);
    Fighter& looter = AddFighter("Looter", 6.0f, -1.0f, DRAVON_GROUP_ENEMY);
    StartFight(guard, raider);
    Attack(looter, raider);
    ASSERT_TRUE(looter.Combat->IsCloseCombatScheduled());
    Manager.DestroyEntity(raider.Entity);
    Log.clear();
    Step(0.1f, {&looter});
    EXPECT_FALSE(looter.Combat->IsCloseCombatScheduled());
    EXPECT_FALSE(looter.Combat->IsInCloseCombat());
    EXPECT_EQ(Log, std::vector<std::string>{"Looter: DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE"});
}

// The guard's spy still reports an animation after the raider is gone, so it is the missing
// opponent that ends the fight. That one update must also take back the tags the fight put on the
// guard's body.
TEST_F(CloseCombatScheduling, AnOpponentThatVanishesMidFightEndsItWithoutDamage)
{
    // Lies above the fight's odds of 0.5, which makes it a weak one; the fixture's 0 would give no
    // tag.
    Params.Set(&DravonMainParams::m_weakCloseCombatThreshold, 0.6f);
    Fighter& guard = AddFighter("Guard", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    Fighter& raider = AddFighter("Raider", 2.0f, -1.0f, DRAVON_GROUP_ENEMY);
    // The raider holds a knife the guard's fight animation follows.
    DravonItemElementConfig knife;
    knife.m_name = NameString("Knife");
    // The slot takes a pointer, so the knife must live as long as the raider can be asked what it
    // carries.
    raider.Spy->Carried.slotItems[DravonItemElementConfig::kSlotMeelee] = &knife;
    StartFight(guard, raider);
    MeshEntity* body = guard.Entity->GetCollidableChild();
    // Asserted before the raider goes: had the tags never been set, their absence at the end would
    // show nothing.
    ASSERT_TRUE(body->HasAnimationTag(NameString("WeakCombat")));
    ASSERT_EQ(guard.Combat->GetOpponentWeaponTag(), NameString("Enemy-Knife"));
    ASSERT_TRUE(body->HasAnimationTag(NameString("Enemy-Knife")));

    Manager.DestroyEntity(raider.Entity);
    Log.clear();
    Step(0.1f, {&guard});

    EXPECT_FALSE(guard.Combat->IsInCloseCombat());
    EXPECT_FALSE(guard.Combat->IsCloseCombatAnimationRunning());
    EXPECT_TRUE(guard.Spy->Hits.empty());
    EXPECT_EQ(Count(Log, "Guard: DRAVON_EVENT_FINISHCLOSECOMBAT"), 1);
    EXPECT_EQ(Count(Log, "Guard: DRAVON_EVENT_LEAVECLOSECOMBATSTATE"), 1);
    EXPECT_EQ(Count(Log, "Guard: DRAVON_EVENT_REDUCEHP"), 0);
    EXPECT_FALSE(body->HasAnimationTag(NameString("WeakCombat")));
    EXPECT_FALSE(body->HasAnimationTag(NameString("Enemy-Knife")));
    EXPECT_TRUE(guard.Combat->GetOpponentWeaponTag().IsEmpty());
    // And the guard can fight again.
    Fighter& looter = AddFighter("Looter", 1.0f, -1.0f, DRAVON_GROUP_ENEMY);
    SeedNextDrawRemainder(0);
    // Follows with no time passed, so the broken-off fight must leave nothing behind that blocks a
    // new one.
    Attack(guard, looter);
    EXPECT_EQ(guard.Combat->GetOpponent(), looter.Entity);
}

// The other way round from the test above: the initiator goes. The raider had lost the draw, yet
// its own update takes it out of the fight without the loser's damage.
TEST_F(CloseCombatScheduling, TheAttackedSideWhoseAttackerVanishesLeavesTheFightToo)
{
    Fighter& guard = AddFighter("Guard", 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
    Fighter& raider = AddFighter("Raider", 2.0f, -1.0f, DRAVON_GROUP_ENEMY);
    StartFight(guard, raider);
    Manager.DestroyEntity(guard.Entity);
    Log.clear();
    Step(0.1f, {&raider});
    EXPECT_FALSE(raider.Combat->IsInCloseCombat());
    EXPECT_TRUE(raider.Spy->Hits.empty());
    EXPECT_EQ(Count(Log, "Raider: DRAVON_EVENT_LEAVECLOSECOMBATSTATE"), 1);
}
