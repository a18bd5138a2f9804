/*
 * Drives the bookkeeping a movement keeps for item actions, using script-backed actions, and reads
 * the results back through the test access class. Set-up spawns one character and one barrel, and
 * the actions a test makes all hang on that barrel, so they share one owner. A reservation shows
 * in two places, the action's own list of holders and a flag in the movement, and several checks
 * depend on the two disagreeing. The cover test skips the setters and writes the movement's fields
 * directly, then asks the public query.
 */
#include "game/movement/MovementComponentFixture.h"

#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMovementState.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

// The item actions the movement keeps: the current one (interrupted and
// given back when replaced), the pending one (reserved for the character as
// asked, blocking its owner), and what being in cover means.

namespace
{
namespace S = DravonMovementState;
using Access = DravonNewMovementComponentTestAccess;

// A fatal assertion in SetUp skips the test body, but TearDown still runs, so TearDown relies on
// nothing except the script flag.
class MovementActions : public MovementComponentFixture
{
protected:
    void SetUp() override
    {
        MovementComponentFixture::SetUp();
        m_dweller = SpawnDweller();
        ASSERT_NE(m_dweller, nullptr);
        m_movement = MovementOf(*m_dweller);
        ASSERT_NE(m_movement, nullptr);
        // The actions' script class lets anybody use them.
        if (!g_luaWrapper.IsOpen())
        {
            ASSERT_TRUE(g_luaWrapper.Init());
            // Remembers that this fixture opened the script state. One that was already open
            // belongs to someone else and is left open by TearDown.
            m_closeScripts = true;
        }
        // The class is registered before the chunk below runs, because a Lua method definition
        // needs its table to exist already.
        g_luaWrapper.RegisterClass("MovementTestAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(
            g_luaWrapper.ExecuteString("function MovementTestAction:IsEnabled(user) return true end"));
        m_owner =
            DravonItemEntity::From(Manager.CreateEntityInGame("Props/SupplyBarrel", nullptr, Matrix::ONE, 0));
        ASSERT_NE(m_owner, nullptr) << m_log.All();
    }

    void TearDown() override
    {
        // The base fixture goes first, while the script state is still open; closing it is the
        // last step.
        MovementComponentFixture::TearDown();
        if (m_closeScripts)
            g_luaWrapper.Close();
    }

    VCDravonItemAction* NewAction()
    {
        VCDravonItemAction* action = m_owner->AddAction("MovementTestAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        // The fatal ASSERT form returns without a value and cannot be used in a function that
        // returns a pointer. A failure therefore comes back as null, and callers check it before
        // use.
        EXPECT_NE(action, nullptr);
        return action;
    }

    // Looks only for the test's character, by identity; other holders in the list make no
    // difference.
    bool ReservedByDweller(const VCDravonItemAction& action) const
    {
        for (const SafePointer<DravonGameEntity>& holder : action.GetReservations())
        {
            if (holder.Get() == m_dweller)
                return true;
        }
        return false;
    }

    DravonGameEntity* m_dweller = nullptr;
    DravonNewMovementComponent* m_movement = nullptr;
    DravonItemEntity* m_owner = nullptr;
    bool m_closeScripts = false;
};
} // namespace

TEST_F(MovementActions, ReplacingTheCurrentActionInterruptsItAndGivesBackItsReservation)
{
    VCDravonItemAction* bench = NewAction();
    VCDravonItemAction* stove = NewAction();
    ASSERT_TRUE(bench != nullptr && stove != nullptr);
    // The action has to be running first, otherwise the later check that it was interrupted would
    // pass without anything having happened.
    ASSERT_TRUE(bench->Begin(m_dweller)) << m_log.All();
    bench->Reserve(m_dweller);
    Access::SetCurrentAction(*m_movement, bench);
    EXPECT_EQ(Access::lastAction(*m_movement).Get(), bench);
    EXPECT_EQ(Access::previousAction(*m_movement).Get(), bench);
    // Reserve above filled only the action's list. This flag tells the movement that the
    // reservation is its own to give back when bench is replaced.
    Access::actionReserved(*m_movement) = true;

    Access::SetCurrentAction(*m_movement, stove);
    EXPECT_FALSE(bench->GetIsRunning()) << "interrupted";
    EXPECT_FALSE(ReservedByDweller(*bench));
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), stove);
    EXPECT_FALSE(Access::actionReserved(*m_movement));
    EXPECT_EQ(Access::lastAction(*m_movement).Get(), stove);
    EXPECT_EQ(Access::previousAction(*m_movement).Get(), stove);

    // An action that does not run is not interrupted, and one this
    // character did not reserve keeps its reservations.
    stove->Reserve(m_dweller);
    // The flag has been false since the replacement, so stove's reservation, made directly on the
    // action, survives the clearing.
    Access::SetCurrentAction(*m_movement, nullptr);
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), nullptr);
    EXPECT_TRUE(ReservedByDweller(*stove));
    // Clearing keeps the last actions.
    EXPECT_EQ(Access::lastAction(*m_movement).Get(), stove);
    EXPECT_EQ(Access::previousAction(*m_movement).Get(), stove);
}

TEST_F(MovementActions, APendingActionIsReservedAsAskedAndReleasedOnlyWhenAsked)
{
    VCDravonItemAction* bed = NewAction();
    VCDravonItemAction* chair = NewAction();
    VCDravonItemAction* radio = NewAction();
    ASSERT_TRUE(bed != nullptr && chair != nullptr && radio != nullptr);

    // After the action come two switches: reserve the new action, and release the old one. The
    // name is the animation override stored with the request.
    EXPECT_EQ(Access::SetPendingAction(*m_movement, bed, true, false, NameString("sleep")), bed);
    EXPECT_TRUE(ReservedByDweller(*bed));
    EXPECT_TRUE(Access::pendingActionReserved(*m_movement));
    EXPECT_STREQ(Access::actionAnimationOverride(*m_movement).c_str(), "sleep");

    // Replaced without the release flag: the old reservation stays.
    EXPECT_EQ(Access::SetPendingAction(*m_movement, chair, true, false, NameString()), chair);
    // The movement's flag now speaks for chair alone. Bed's reservation is no longer tracked,
    // which is why the test later removes it by hand.
    EXPECT_TRUE(ReservedByDweller(*bed));
    EXPECT_TRUE(ReservedByDweller(*chair));
    // The empty name replaces "sleep"; an override does not carry over to the next pending action.
    EXPECT_TRUE(Access::actionAnimationOverride(*m_movement).IsEmpty());

    // Replaced with it: given back; not reserving leaves the new one free.
    EXPECT_EQ(Access::SetPendingAction(*m_movement, radio, false, true, NameString()), radio);
    EXPECT_FALSE(ReservedByDweller(*chair));
    EXPECT_FALSE(ReservedByDweller(*radio));
    EXPECT_FALSE(Access::pendingActionReserved(*m_movement));
    EXPECT_EQ(Access::pendingAction(*m_movement).Get(), radio);

    // Without a reservation held, the release flag gives nothing back.
    bed->Unreserve(m_dweller);
    // Reserved behind the movement's back: the action lists the character while the movement's
    // flag is still false from the previous request.
    radio->Reserve(m_dweller);
    EXPECT_EQ(Access::SetPendingAction(*m_movement, nullptr, false, true, NameString()), nullptr);
    EXPECT_TRUE(ReservedByDweller(*radio));
    EXPECT_EQ(Access::pendingAction(*m_movement).Get(), nullptr);
}

TEST_F(MovementActions, AnActionThatBlocksItsOwnerTagsTheOwnerAndNoneTakesTheCharactersTagOff)
{
    VCDravonItemAction* locker = NewAction();
    ASSERT_NE(locker, nullptr);
    locker->AddTag(NameString("BlockOwner"));
    // Neither switch is set, so blocking the owner does not depend on a reservation.
    Access::SetPendingAction(*m_movement, locker, false, false, NameString());
    EXPECT_TRUE(m_owner->HasTag("BlockOwner"));
    EXPECT_FALSE(m_dweller->HasTag("BlockOwner"));

    // The tag on the character itself goes with a pending action that is
    // none, or gone.
    m_dweller->AddTag(NameString("BlockOwner"));
    // This action has no tag of its own and shares the barrel with locker, so the tag seen on the
    // owner at the end is the one locker put there.
    VCDravonItemAction* plain = NewAction();
    Access::SetPendingAction(*m_movement, plain, false, false, NameString());
    EXPECT_TRUE(m_dweller->HasTag("BlockOwner")) << "a live action keeps it";
    Access::SetPendingAction(*m_movement, nullptr, false, false, NameString());
    EXPECT_FALSE(m_dweller->HasTag("BlockOwner"));
    // The owner keeps its tag: its own rules take it off.
    EXPECT_TRUE(m_owner->HasTag("BlockOwner"));
}

TEST_F(MovementActions, ACharacterIsInCoverOnlyInARunningCoverActionOutsideIdleAndTheAttacks)
{
    VCDravonItemAction* wall = NewAction();
    ASSERT_NE(wall, nullptr);
    // Started once for the whole table, so the rows differ only in the three fields written in the
    // loop.
    ASSERT_TRUE(wall->Begin(m_dweller)) << m_log.All();
    const struct
    {
        const char* name;
        bool current;
        bool cover;
        // The attack states do not count as one block: enter and end rule cover out, while begin,
        // a separate value, leaves it in force.
        i32 state;
        bool inCover;
    } cases[] = {
        {"hiding behind it", true, true, S::ActionIdle, true},
        {"entering it", true, true, S::ActionEnter, true},
        {"standing idle", true, true, S::Idle, false},
        {"attack enter", true, true, S::ActionAttackEnter, false},
        {"attack end", true, true, S::ActionAttackEnd, false},
        {"attack begin comes after the attacks", true, true, S::ActionAttackBegin, true},
        {"no cover action", true, false, S::ActionIdle, false},
        {"no action", false, true, S::ActionIdle, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Written directly because SetCurrentAction would interrupt the running action when the
        // last row puts null in its place.
        Access::currentAction(*m_movement) = c.current ? wall : nullptr;
        Access::actionIsCover(*m_movement) = c.cover;
        Access::movementState(*m_movement) = c.state;
        EXPECT_EQ(m_movement->IsInCover(), c.inCover);
    }
    wall->Interrupt();
    // The last row left no current action but kept the cover flag true. With the action put back
    // and the state at ActionIdle, this matches the first row except that the action no longer
    // runs.
    Access::currentAction(*m_movement) = wall;
    Access::movementState(*m_movement) = S::ActionIdle;
    EXPECT_FALSE(m_movement->IsInCover()) << "an action that stopped running";
}
