// The player's attack orders to a dweller: a click on the crosshairs under
// the tap (key codes, double clicks, priorities), injected attacks, close
// combat orders and the attack from the shadow, unattackable targets,
// target priorities and recent opponents.
#include "DwellerTargetsFixture.h"

#include "game/items/VCDravonItemAction.h"
#include "game/characters/DravonNonAttackableComponent.h"
#include "game/movement/DravonItemActionState.h"
#include "input/InputKeys.h"
#include "ui/UIEvent.h"

using namespace targetstest;

namespace dwellerattackorderstest
{
// The left mouse button's code.
constexpr u32 kLeftButton = 65536;

// The crosshair's window rectangle in these tests.
DrawnCrosshair Area(const DravonTargetEntry& entry, float left, float top)
{
    // The rectangle is a square of side 0.1 that grows right and down from the given corner.
    // Area(entry, 0.5f, 0.3f) covers 0.5 to 0.6 across and 0.3 to 0.4 down, so a tap at (0.55,
    // 0.35) lies in its middle.
    return DrawnCrosshair{entry.crosshair->GetId(), left, top, left + 0.1f, top + 0.1f};
}

// One row of the click test: what is sent to the crosshair, the tags its dweller starts with, and
// whether the resulting order must be a running one.
struct ClickCase
{
    const char* label;
    u32 kind;
    u32 keyCode;
    // Handed to MakeDweller, so the dweller carries them from the start.
    std::initializer_list<const char*> tags;
    bool expectRun;
};
} // namespace dwellerattackorderstest

TEST_F(DwellerTargetsTest, AClickOrdersTheTargetUnderTheTapRunningAsItsKeyAsks)
{
    // Either the right button or a double click is enough to ask for running, and the "Defective"
    // tag overrules both. That is why each way of asking appears once without the tag and once
    // with it.
    const dwellerattackorderstest::ClickCase cases[] = {
        {"single click, left button", UIEVENT_CLICK, dwellerattackorderstest::kLeftButton, {}, false},
        {"single click, right button", UIEVENT_CLICK, kMouseButtonRight, {}, true},
        {"double click", UIEVENT_DOUBLECLICK, dwellerattackorderstest::kLeftButton, {}, true},
        {"double click, defective",
         UIEVENT_DOUBLECLICK,
         dwellerattackorderstest::kLeftButton,
         {"Defective"},
         false},
        {"right button, defective", UIEVENT_CLICK, kMouseButtonRight, {"Defective"}, false},
    };
    // One tap serves every row; the point lies inside the far crosshair's square and outside the
    // near one's.
    const u32 tap = Tap(0.55f, 0.35f);
    for (const dwellerattackorderstest::ClickCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each row gets its own dweller, so no order or recorded call of the previous row can
        // satisfy or spoil the exact comparisons below.
        Dweller& dweller = MakeDweller(c.tags);
        const float range = dweller.controller->GetCloseCombatRange();
        // Four units beyond the close combat range makes a ranged entry, while standing at exactly
        // the range still counts as close. The two assertions on `close` pin this down, because
        // the rest of the row depends on it.
        DravonItemEntity& far = MakeEnemy("Far", Vector(range + 4.0f, 0.0f, 0.0f, 1.0f));
        DravonItemEntity& near = MakeEnemy("Near", Vector(range, 0.0f, 0.0f, 1.0f));
        Sight(dweller, far);
        Sight(dweller, near);
        DravonTargetEntry& farEntry = *dweller.EntryOf(&far);
        DravonTargetEntry& nearEntry = *dweller.EntryOf(&near);
        ASSERT_FALSE(farEntry.close);
        ASSERT_TRUE(nearEntry.close);
        nearEntry.aware = false;
        // Only the far square holds the tap. The near one covers 0.2 to 0.3 across and 0.6 to 0.7
        // down.
        DrawCrosshairs({dwellerattackorderstest::Area(farEntry, 0.5f, 0.3f),
                        dwellerattackorderstest::Area(nearEntry, 0.2f, 0.6f)});

        // The event kind and the key code come from the row, and the tap id carries the position
        // by which the target is picked.
        farEntry.crosshair->DispatchStateEvent(c.kind, 0, c.keyCode, tap);
        EXPECT_EQ(dweller.ForcedTarget().entity.Get(), &far);
        EXPECT_EQ(dweller.ForcedTarget().run, c.expectRun ? 1 : 0);
        // The whole call list is compared, so a second aim or any other recorded call would fail
        // as well.
        EXPECT_EQ(dweller.calls, (DwellerCalls{"aim:Far"}));
        EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), nullptr);

        // The near crosshair is elsewhere: a click on it orders the target
        // under the tap, not the one clicked.
        nearEntry.crosshair->DispatchStateEvent(c.kind, 0, c.keyCode, tap);
        // The crosshair that receives the event only starts the handling. Had it chosen the
        // target, the near enemy would now hold a close combat order.
        EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), nullptr);
        EXPECT_EQ(dweller.ForcedTarget().entity.Get(), &far);
    }
}

TEST_F(DwellerTargetsTest, AClickOnACloseTargetOrdersACloseFightFromBehindAnUnawareTarget)
{
    // Inside the square from 0.2 to 0.3 on both axes that is drawn below.
    const u32 tap = Tap(0.25f, 0.25f);
    for (const bool aware : {true, false})
    {
        SCOPED_TRACE(aware ? "aware" : "unaware");
        Dweller& dweller = MakeDweller();
        DravonItemEntity& near =
            MakeEnemy("Near", Vector(dweller.controller->GetCloseCombatRange(), 0.0f, 0.0f, 1.0f));
        Sight(dweller, near);
        DravonTargetEntry& entry = *dweller.EntryOf(&near);
        ASSERT_TRUE(entry.close);
        // Written after the sighting, so the loop decides the awareness and not whatever the
        // sighting left in the entry.
        entry.aware = aware;
        DrawCrosshairs({dwellerattackorderstest::Area(entry, 0.2f, 0.2f)});
        entry.crosshair->DispatchStateEvent(UIEVENT_DOUBLECLICK, 0, dwellerattackorderstest::kLeftButton,
                                            tap);
        EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), &near);
        // The double click asks for running in close combat just as it does for a ranged order.
        EXPECT_EQ(dweller.ForcedCloseCombat().run, 1);
        // A single accepted order since this dweller was made. The counter lets a repeated order
        // on the same target be told from the old one.
        EXPECT_EQ(dweller.ForcedCloseCombat().orderCounter, 1);
        // The back attack is the exact opposite of the target's awareness; position and facing are
        // not varied here.
        EXPECT_EQ(dweller.controller->WasAttackedFromBack(), !aware);
        // The close combat order also leaves an "Attack" tag on the dweller's own entity.
        EXPECT_TRUE(dweller.entity->HasAnimationTag(NameString("Attack")));
        // A close target fills only the close combat order; the ranged one stays empty.
        EXPECT_EQ(dweller.ForcedTarget().entity.Get(), nullptr);
    }
}

TEST_F(DwellerTargetsTest, APadPressOnACrosshairOrdersThatCrosshairsTargetWithoutRunning)
{
    // The screen's simulated click carries no tap: no position to test.
    Dweller& dweller = MakeDweller();
    // The same two distances as in the click test: one ranged target and one close target, so the
    // kind of order shows which of them was chosen.
    const float range = dweller.controller->GetCloseCombatRange();
    DravonItemEntity& far = MakeEnemy("Far", Vector(range + 4.0f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity& near = MakeEnemy("Near", Vector(range, 0.0f, 0.0f, 1.0f));
    Sight(dweller, far);
    Sight(dweller, near);
    DravonTargetEntry& nearEntry = *dweller.EntryOf(&near);
    nearEntry.aware = false;
    // The far crosshair covers the window's corner, 0 to 0.1 on both axes. If the missing tap were
    // read as the position (0, 0), the far enemy would be hit and a ranged order would appear.
    DrawCrosshairs({dwellerattackorderstest::Area(*dweller.EntryOf(&far), 0.0f, 0.0f)});

    m_screen->SimulateClick(nearEntry.crosshair.Get());
    EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), &near);
    // No button or double click stands behind the simulated press, so nothing asks for running.
    EXPECT_EQ(dweller.ForcedCloseCombat().run, 0);
    EXPECT_TRUE(dweller.controller->WasAttackedFromBack());
    EXPECT_EQ(dweller.ForcedTarget().entity.Get(), nullptr)
        << "the crosshair at the window's corner is not meant";
}

namespace dwellerattackorderstest
{
// One row of the picking test: the priorities given to the two overlapping targets and which of
// them must receive the order.
struct PickCase
{
    const char* label;
    i32 rangedPriority;
    i32 closePriority;
    bool expectRanged;
};
} // namespace dwellerattackorderstest

TEST_F(DwellerTargetsTest, AmongTheCrosshairsUnderTheTapTheHighestPriorityWinsAndRangedWinsTies)
{
    // The tie at 0 and 0 goes to the ranged target. With 0 against 1 the close one wins, so ranged
    // is preferred only when the priorities are equal, and 5 against 1 shows the comparison
    // working the other way.
    const dwellerattackorderstest::PickCase cases[] = {
        {"equal", 0, 0, true},
        {"close higher", 0, 1, false},
        {"ranged higher", 5, 1, true},
    };
    // Inside both overlapping squares, 0.4 to 0.5 and 0.42 to 0.52, and outside the third, which
    // starts at 0.7.
    const u32 tap = Tap(0.45f, 0.45f);
    for (const dwellerattackorderstest::PickCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Dweller& dweller = MakeDweller();
        const float range = dweller.controller->GetCloseCombatRange();
        DravonItemEntity& far = MakeEnemy("Far", Vector(range + 4.0f, 0.0f, 0.0f, 1.0f));
        DravonItemEntity& near = MakeEnemy("Near", Vector(range, 0.0f, 0.0f, 1.0f));
        // The best of all, but its crosshair is not under the tap.
        DravonItemEntity& aside = MakeEnemy("Aside", Vector(range + 5.0f, 0.0f, 0.0f, 1.0f));
        for (DravonItemEntity* enemy : {&far, &near, &aside})
            Sight(dweller, *enemy);
        DravonTargetEntry& farEntry = *dweller.EntryOf(&far);
        DravonTargetEntry& nearEntry = *dweller.EntryOf(&near);
        DravonTargetEntry& asideEntry = *dweller.EntryOf(&aside);
        // Set by hand after all the sightings, so that the row's numbers are what gets compared.
        farEntry.priority = c.rangedPriority;
        nearEntry.priority = c.closePriority;
        // Higher than any priority in the table. A choice made before testing the tap would land
        // on this enemy, and both checks at the end would notice.
        asideEntry.priority = 100;
        DrawCrosshairs({dwellerattackorderstest::Area(farEntry, 0.4f, 0.4f),
                        dwellerattackorderstest::Area(nearEntry, 0.42f, 0.42f),
                        dwellerattackorderstest::Area(asideEntry, 0.7f, 0.7f)});

        // The event goes to the near crosshair in every row, yet in the ranged rows the far enemy
        // must get the order.
        nearEntry.crosshair->DispatchStateEvent(UIEVENT_DOUBLECLICK, 0, dwellerattackorderstest::kLeftButton,
                                                tap);
        // Exactly one of the two orders is filled: the loser's must stay empty, not merely come
        // second.
        EXPECT_EQ(dweller.ForcedTarget().entity.Get(), c.expectRanged ? &far : nullptr);
        EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), c.expectRanged ? nullptr : &near);
    }
}

TEST_F(DwellerTargetsTest, AClickWithNoCrosshairUnderTheTapOrdersNothing)
{
    // Far from the only crosshair, which covers 0.1 to 0.2 on both axes.
    const u32 tap = Tap(0.9f, 0.9f);
    Dweller& dweller = MakeDweller();
    DravonItemEntity& far =
        MakeEnemy("Far", Vector(dweller.controller->GetCloseCombatRange() + 4.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, far);
    DravonTargetEntry& entry = *dweller.EntryOf(&far);
    DrawCrosshairs({dwellerattackorderstest::Area(entry, 0.1f, 0.1f)});
    // The crosshair itself receives the event, so what is tested is a click that arrives but whose
    // position meets no square.
    entry.crosshair->DispatchStateEvent(UIEVENT_DOUBLECLICK, 0, dwellerattackorderstest::kLeftButton, tap);
    EXPECT_EQ(dweller.ForcedTarget().entity.Get(), nullptr);
    // Not even an aim is recorded, so the click ends before any order is tried.
    EXPECT_TRUE(dweller.calls.empty());
}

namespace dwellerattackorderstest
{
// One row of the injected attack test. The target's state and the targeting's state are varied
// separately.
struct InjectCase
{
    const char* label;
    bool listed;
    bool dead;
    // How many times ShowTargeting is called before the attack; zero leaves the targeting as a new
    // dweller has it.
    i32 shows;
    // How many times DisableTargeting is called, after the calls that show it.
    i32 disables;
    bool expectOrder;
};
} // namespace dwellerattackorderstest

TEST_F(DwellerTargetsTest, AnInjectedAttackOrdersOnlyListedLivingTargetsWhileTheTargetingIsShownAndEnabled)
{
    // Each refused row differs from the first in a single condition, so a failure points at the
    // check that went wrong.
    const dwellerattackorderstest::InjectCase cases[] = {
        {"listed and shown", true, false, 1, 0, true},
        {"in no list", false, false, 1, 0, false},
        {"dead", true, true, 1, 0, false},
        {"hidden", true, false, 0, 0, false},
        {"disabled", true, false, 1, 1, false},
    };
    // Every row runs for a ranged and for a close target, since the two lead to different orders
    // but share the same conditions.
    for (const bool close : {false, true})
    {
        for (const dwellerattackorderstest::InjectCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.label << (close ? ", close" : ", ranged"));
            Dweller& dweller = MakeDweller();
            const float range = dweller.controller->GetCloseCombatRange();
            DravonItemEntity& enemy =
                MakeEnemy("Raider", Vector(close ? range : range + 4.0f, 0.0f, 0.0f, 1.0f));
            if (c.listed)
                Sight(dweller, enemy);
            // The row "in no list" never sights its enemy, has no entry and skips this block.
            if (DravonTargetEntry* entry = dweller.EntryOf(&enemy))
            {
                ASSERT_EQ(entry->close, close);
                // Unaware on purpose: a close order must then count as an attack from behind,
                // which the last check relies on.
                entry->aware = false;
            }
            // Tagged only after the sighting, so the enemy entered the list alive and dies while
            // being a target.
            if (c.dead)
                enemy.AddTag(NameString("Dead"));
            for (i32 i = 0; i < c.shows; ++i)
                dweller.controller->ShowTargeting();
            for (i32 i = 0; i < c.disables; ++i)
                dweller.controller->DisableTargeting();

            // An injected attack names its target directly. There is no crosshair, key code or tap
            // to pick by or to ask for running.
            dweller.controller->InjectAttack(&enemy);
            DravonTargetOrder& ranged = dweller.ForcedTarget();
            DravonTargetOrder& closeOrder = dweller.ForcedCloseCombat();
            // The conjunction as a whole is the condition of the choice: the enemy is expected
            // only for an accepted order of this kind, and nullptr otherwise.
            EXPECT_EQ(ranged.entity.Get(), c.expectOrder && !close ? &enemy : nullptr);
            EXPECT_EQ(closeOrder.entity.Get(), c.expectOrder && close ? &enemy : nullptr);
            if (c.expectOrder)
            {
                EXPECT_EQ((close ? closeOrder : ranged).run, 1) << "injected attacks run";
                // All the targets here are unaware, so the flag follows `close`: a ranged order
                // does not set it.
                EXPECT_EQ(dweller.controller->WasAttackedFromBack(), close)
                    << "from behind an unaware target";
            }
        }
    }
}

namespace dwellerattackorderstest
{
// One row of the shadow test: the dweller's cover, the enemy's distance and whether the enemy
// sees.
struct ShadowCase
{
    const char* label;
    bool twoSidedCover;
    float distance;
    bool seen;
    bool expectShadow;
};

// Puts the dweller into a cover action open on both sides.
void EnterTwoSidedCover(Dweller& dweller, DravonItemEntity& wall)
{
    // The action is added to the wall, so the wall has to outlive the dweller's stay in cover.
    VCDravonItemAction* cover = wall.AddAction("CoverAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // A fatal assertion returns only from this helper. The caller carries on, and its own checks
    // must then show the failure.
    ASSERT_NE(cover, nullptr);
    cover->AddTag(NameString("CoverBoth"));
    // The event's payload is the address of a safe pointer to the action, not the action itself.
    SafePointer<VCDravonItemAction> begun(cover);
    dweller.Raise(DRAVON_EVENT_BEGINITEMACTION, &begun);
    // The tests below depend on this state, so it is checked before any order is given.
    ASSERT_TRUE(dweller.controller->IsInTwoSidedCover());
}
} // namespace dwellerattackorderstest

TEST_F(DwellerTargetsTest, ACloseCombatOrderFromTwoSidedCoverOnANearUnseeingTargetAttacksFromTheShadow)
{
    // "CloseCombat Attack From Shadow Range" is 1 here; the distance is the
    // side view's (x and z), the depth (y) does not count.
    const dwellerattackorderstest::ShadowCase cases[] = {
        {"near, unseen", true, 0.5f, false, true},
        {"not in two-sided cover", false, 0.5f, false, false},
        {"at the range", true, 1.0f, false, false},
        {"seen", true, 0.5f, true, false},
    };
    // Only the first row meets all the conditions, and each of the others breaks one. A distance
    // of 0.5 is below the range of 1, while 1.0 is not, so the comparison is strict.
    for (const dwellerattackorderstest::ShadowCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Dweller& dweller = MakeDweller();
        // Declared inside the loop but before the order is given, so it lives through the whole
        // row, also when no cover is entered.
        DravonItemEntity wall;
        if (c.twoSidedCover)
            dwellerattackorderstest::EnterTwoSidedCover(dweller, wall);
        // The depth of 5 is a trap for a full distance: that would be about 5.02 and miss the
        // range in every row, while the side view's distance is just the row's value along z.
        DravonItemEntity& enemy = MakeEnemy("Raider", Vector(0.0f, 5.0f, c.distance, 1.0f));
        auto* sight = new EnemySight();
        sight->trulySeen = c.seen;
        enemy.AddComponent(sight);

        // With both flags false the order neither runs nor counts as a blow from behind, so an
        // attack from the shadow is seen to be a state of its own.
        dweller.controller->SetForcedCloseCombatTarget(&enemy, false, false);
        EXPECT_EQ(dweller.controller->IsAttackingFromShadow(), c.expectShadow);
        EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), &enemy);
        EXPECT_EQ(dweller.ForcedCloseCombat().run, 0);
        EXPECT_EQ(dweller.ForcedCloseCombat().orderCounter, 1);
        EXPECT_FALSE(dweller.controller->WasAttackedFromBack());
        // The dweller's components go while the wall and its cover action still exist; the wall is
        // destroyed at the end of this pass.
        dweller.entity->RemoveAllComponents();
        enemy.RemoveAllComponents();
    }
}

TEST_F(DwellerTargetsTest, AnAttackFromTheShadowIsNotReconsideredWhileItLasts)
{
    Dweller& dweller = MakeDweller();
    DravonItemEntity wall;
    dwellerattackorderstest::EnterTwoSidedCover(dweller, wall);
    // At 0.5 with no sight component, this enemy meets the conditions for an attack from the
    // shadow.
    DravonItemEntity& near = MakeEnemy("Near", Vector(0.5f, 0.0f, 0.0f, 1.0f));
    // Stands at the same spot but sees the dweller. As a first order it would be refused the
    // shadow, as the row "seen" in the previous test shows.
    DravonItemEntity& seeing = MakeEnemy("Seeing", Vector(0.5f, 0.0f, 0.0f, 1.0f));
    auto* sight = new EnemySight();
    sight->trulySeen = true;
    seeing.AddComponent(sight);
    dweller.controller->SetForcedCloseCombatTarget(&near, true, true);
    ASSERT_TRUE(dweller.controller->IsAttackingFromShadow());
    dweller.controller->SetForcedCloseCombatTarget(&seeing, true, false);
    // The second order finds the attack already running and leaves the flag alone, although its
    // own target would not earn it.
    EXPECT_TRUE(dweller.controller->IsAttackingFromShadow());
    EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), &seeing);
    // The target changes and the order is counted as usual; only the decision about the shadow is
    // kept.
    EXPECT_EQ(dweller.ForcedCloseCombat().orderCounter, 2);
    dweller.entity->RemoveAllComponents();
    seeing.RemoveAllComponents();
}

TEST_F(DwellerTargetsTest, AnUnattackableTargetTakesNoOrderAndItsProtectionHearsOfTheAttempt)
{
    DravonNonAttackableComponentConfig config;
    // The key must come back unchanged in the dweller's "say:" call below.
    config.m_attackAttemptText = NameString("Text/DontShootHim");
    // The tag alone must block the order. The component only adds the reaction, so both set-ups
    // are tried with both kinds of order.
    for (const bool withProtection : {false, true})
    {
        for (const bool close : {false, true})
        {
            SCOPED_TRACE(testing::Message() << (withProtection ? "protected" : "no component")
                                            << (close ? ", close" : ", ranged"));
            Dweller& dweller = MakeDweller();
            DravonItemEntity& enemy = MakeEnemy("Child", Vector(1.0f, 0.0f, 0.0f, 1.0f), {"UNATTACKABLE"});
            DravonNonAttackableComponent* protection = nullptr;
            if (withProtection)
            {
                protection = static_cast<DravonNonAttackableComponent*>(config.CreateComponent(0));
                enemy.AddComponent(protection);
            }
            if (close)
                dweller.controller->SetForcedCloseCombatTarget(&enemy, true, true);
            else
                dweller.controller->SetForcedTarget(&enemy, true);

            EXPECT_EQ(dweller.ForcedTarget().entity.Get(), nullptr);
            EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), nullptr);
            // A refused order is not counted, so nobody watching the counter takes it for a new
            // one.
            EXPECT_EQ(dweller.ForcedCloseCombat().orderCounter, 0);
            // The close order asked for with both flags true still leaves no trace, so the refusal
            // comes before the flags are stored.
            EXPECT_FALSE(dweller.controller->WasAttackedFromBack());
            // The protected target's configured text is spoken by the dweller who tried to attack.
            // Without the component the refusal is silent.
            EXPECT_EQ(dweller.calls, withProtection ? DwellerCalls{"say:Text/DontShootHim"} : DwellerCalls{});
            // The component remembers that an attempt was made, for a ranged as well as a close
            // order.
            if (protection != nullptr)
                EXPECT_TRUE(protection->m_isEverUsed);
            dweller.entity->RemoveAllComponents();
            enemy.RemoveAllComponents();
        }
    }
}

namespace dwellerattackorderstest
{
// One row of the priority test: what the enemy is, how it stands to the dweller, and the sum it
// must reach.
struct PriorityCase
{
    const char* label;
    std::initializer_list<const char*> tags;
    // nullptr writes no attitude on the enemy's blackboard at all.
    const char* attitude;
    bool recentOpponent;
    bool item;
    i32 expect;
};
} // namespace dwellerattackorderstest

TEST_F(DwellerTargetsTest, ATargetsPriorityAddsUpRecentFightsHostilityItsKindAndItsWounds)
{
    // "Wounded" is 2.75 on every target; it counts only for items.
    const dwellerattackorderstest::PriorityCase cases[] = {
        {"plain", {}, nullptr, false, false, 0},
        {"recent opponent", {}, nullptr, true, false, 10000},
        {"hostile", {}, "Bad", false, false, 1000},
        {"friendly", {}, "Good", false, false, 0},
        {"warrior", {"Warrior"}, nullptr, false, false, 300},
        {"retreating warrior", {"Warrior", "WarriorRetreat"}, nullptr, false, false, 200},
        {"coward", {"Coward"}, nullptr, false, false, 100},
        {"warrior and coward", {"Warrior", "Coward"}, nullptr, false, false, 300},
        {"wounded item", {}, nullptr, false, true, 2},
        {"everything", {"Warrior"}, "Bad", true, true, 11302},
    };
    // One dweller serves all rows. Each row has an enemy of its own, so an opponent noted in one
    // row adds nothing to the next.
    Dweller& dweller = MakeDweller();
    // The last row is the sum of the parts: 10000 for the recent fight, 1000 for hostility, 300
    // for the warrior and 2 for the wounds, 11302 in all. The wounds' 2.75 loses its fraction, a
    // retreat lowers the warrior's 300 to 200, and a warrior who is also a coward counts as a
    // warrior only.
    for (const dwellerattackorderstest::PriorityCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonItemEntity& enemy = MakeEnemy(c.label, Vector(5.0f, 0.0f, 0.0f, 1.0f), c.tags);
        enemy.SetParameterValue(NameString("Wounded"), 2.75f, 0);
        // The item bit is cleared first and set again only where the row asks, so the group a new
        // enemy starts with does not decide the result.
        const u32 group = enemy.GetGroup() & ~static_cast<u32>(DRAVON_GROUP_ITEM);
        enemy.SetGroup(c.item ? group | DRAVON_GROUP_ITEM : group);
        if (c.attitude != nullptr)
            enemy.SetAIBlackboardValue("Attitude", c.attitude);
        if (c.recentOpponent)
            dweller.controller->NoteOpponent(&enemy);
        // Built by hand and never listed: the target alone is enough to compute a priority.
        DravonTargetEntry entry;
        entry.target = &enemy;
        EXPECT_EQ(dweller.controller->ComputeTargetPriority(entry), c.expect);
    }
    EXPECT_EQ(dweller.controller->ComputeTargetPriority(DravonTargetEntry()), 0) << "no target";
}

TEST_F(DwellerTargetsTest, RecentOpponentsAreDroppedOnceTenSecondsPassedSinceTheirLastFightOrWhenGone)
{
    Dweller& dweller = MakeDweller();
    DravonItemEntity& first = MakeEnemy("First", Vector(5.0f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity& second = MakeEnemy("Second", Vector(5.0f, 0.0f, 0.0f, 1.0f));
    // Held on the heap so that it can be destroyed in the middle of the test while the controller
    // still has it noted.
    auto gone = std::make_unique<DravonItemEntity>();
    auto isRecent = [&](DravonItemEntity& enemy)
    {
        DravonTargetEntry entry;
        entry.target = &enemy;
        // These enemies have no other source of priority, so reaching 10000 can only mean a recent
        // fight.
        return dweller.controller->ComputeTargetPriority(entry) >= 10000;
    };
    dweller.controller->NoteOpponent(&first);
    dweller.controller->NoteOpponent(gone.get());
    // Noting nobody must be harmless, both here and when the list is aged later.
    dweller.controller->NoteOpponent(nullptr);
    dweller.controller->AgeRecentOpponents(6.0f);
    dweller.controller->NoteOpponent(&second);
    // The first opponent is now at 6 + 4 = 10 seconds and the second, noted between the two steps,
    // at 4.
    dweller.controller->AgeRecentOpponents(4.0f);
    // The limit itself still counts as recent; an opponent is dropped only when its time is above
    // ten.
    EXPECT_TRUE(isRecent(first)) << "ten seconds exactly";
    // A new fight starts its time again.
    dweller.controller->NoteOpponent(&first);
    // Destroyed while noted, so the next ageing meets an opponent that no longer exists.
    gone.reset();
    // The first opponent, noted again, stands at 6.5 seconds and the second at 4 + 6.5 = 10.5.
    // Without the restart the first would be at 16.5 and dropped too.
    dweller.controller->AgeRecentOpponents(6.5f);
    EXPECT_TRUE(isRecent(first));
    EXPECT_FALSE(isRecent(second)) << "10.5 s";
    // Takes the first opponent to 10.5 seconds, so a renewed fight runs out by the same rule.
    dweller.controller->AgeRecentOpponents(4.0f);
    EXPECT_FALSE(isRecent(first));
}

TEST_F(DwellerTargetsTest, DuringAShootingSeriesNoClickOrInjectedAttackOrdersAndNewCrosshairsAreDisabled)
{
    const u32 tap = Tap(0.35f, 0.35f);
    Dweller& dweller = MakeDweller();
    // The focus and the shown targeting provide what an attack normally needs, so a refusal below
    // can only come from the shooting series.
    dweller.Focus(true);
    dweller.controller->ShowTargeting();
    const float range = dweller.controller->GetCloseCombatRange();
    DravonItemEntity& far = MakeEnemy("Far", Vector(range + 4.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, far);
    DravonTargetEntry& entry = *dweller.EntryOf(&far);
    DrawCrosshairs({dwellerattackorderstest::Area(entry, 0.3f, 0.3f)});

    dweller.Raise(DRAVON_EVENT_BEGINSHOOTINGSERIES);
    UIEventInfo click;
    click.element = entry.crosshair.Get();
    click.tapId = tap;
    // The click is handed straight to the controller instead of going through the crosshair, which
    // is disabled at this time, so the refusal tested is the controller's own.
    dweller.controller->OnTargetWidgetClicked(click, true);
    // The second way to an order, raised as an event this time, must be closed as well.
    dweller.Raise(DRAVON_EVENT_INJECTATTACK, &far);
    EXPECT_EQ(dweller.ForcedTarget().entity.Get(), nullptr);
    // Sighted in the middle of the series, so its crosshair is created while the others are
    // already disabled.
    DravonItemEntity& second = MakeEnemy("Second", Vector(range + 5.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, second);
    EXPECT_FALSE(dweller.EntryOf(&second)->crosshair->IsEnabledFlag());
    EXPECT_FALSE(entry.crosshair->IsEnabledFlag());

    dweller.Raise(DRAVON_EVENT_ENDSHOOTINGSERIES);
    // Ending the series also enables the crosshair that was created during it.
    EXPECT_TRUE(dweller.EntryOf(&second)->crosshair->IsEnabledFlag());
    // The same tap now gives a running order, so the series leaves no lasting block behind.
    dweller.EntryOf(&far)->crosshair->DispatchStateEvent(UIEVENT_CLICK, 0, kMouseButtonRight, tap);
    EXPECT_EQ(dweller.ForcedTarget().entity.Get(), &far);
    EXPECT_EQ(dweller.ForcedTarget().run, 1);
}
