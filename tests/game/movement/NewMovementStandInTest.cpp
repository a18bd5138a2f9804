/*
 * The tests drive a movement component through the entity that owns it. One path runs inward: a
 * test writes into the table behind GetAnswers(), the entity sends its query events, and
 * Observed() turns the replies into a line of text to compare. The other runs outward: calls such
 * as GoTo or CarryItem become events that the component stores in GetOrders() and notes in the
 * game system call log. That log is shared beyond a single fixture, so it is emptied before and
 * after a test. Queries must leave no trace in either record.
 */
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonWalkerConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonNewMovementComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The movement component's stand-in as the game entity's own requests reach
// it: its answer table and what it records of the orders it is given.
namespace movementstandintest
{
// A character whose movement component is made by its walker
// configuration, and a crate it may take cover behind.
class NewMovementStandIn : public ::testing::Test
{
protected:
    // The log is cleared as the last step, so whatever building the entities may have noted does
    // not count in a test that expects exact calls.
    void SetUp() override
    {
        m_walker.m_runSpeed = 5.0f;
        m_character = std::make_unique<DravonItemEntity>();
        // The cast is unchecked and relies on the walker configuration creating exactly this
        // component type. The fixture never deletes the pointer, so it must be used only while
        // m_character is alive.
        m_movement = static_cast<DravonNewMovementComponent*>(m_walker.CreateComponent(0));
        m_character->AddComponent(m_movement);
        // With the character at x = 4 and the crate at x = 2, the crate stands between it and the
        // origin, the point from which Observed() asks for cover. The 4 also returns as the close
        // combat spot in the order test.
        m_character->SetGlobalPosition(Vector(4.0f, 0.0f, 0.0f, 1.0f));
        m_crate = std::make_unique<DravonItemEntity>();
        m_crate->SetGlobalPosition(Vector(2.0f, 0.0f, 0.0f, 1.0f));
        ClearGameSystemCalls();
    }
    void TearDown() override { ClearGameSystemCalls(); }

    // Every answer the character gives about its movement, as one line.
    std::string Observed()
    {
        DravonCarriedItemQuery carried;
        m_character->SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
        bool closeCombatAnimation = false;
        m_character->SendGameEvent(DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION, &closeCombatAnimation, true);
        // The start value 7 differs from every expected index, so a reply of -1 shows that the
        // component wrote it and that the query did not go unanswered.
        i32 linkIndex = 7;
        m_character->SendGameEvent(DRAVON_EVENT_GETCURRENTLINKINDEX, &linkIndex, true);
        DravonGameEntity* cover = nullptr;
        const bool coveredFromWest = m_character->GetCoverBetween(Vector(0.0f, 0.0f, 0.0f, 1.0f), cover);
        std::string line;
        line += std::string("moving=") + (m_character->IsDuringMovement() ? "1" : "0");
        line += std::string(" running=") + (m_character->IsRunning() ? "1" : "0");
        line += std::string(" link=") + (m_character->IsTraversingLink(false) ? "1" : "0");
        line += std::string(" action=") + (m_character->IsRunningItemAction() ? "1" : "0");
        // Cover counts only if the call reports it and also hands back this very crate; a true
        // result with another entity would read as 0.
        line += std::string(" cover=") + (coveredFromWest && cover == m_crate.get() ? "1" : "0");
        line += std::string(" carried=") + carried.itemName.c_str();
        line += std::string(" closecombat=") + (closeCombatAnimation ? "1" : "0");
        line += " linkindex=" + std::to_string(linkIndex);
        return line;
    }

    // The entries are copied into strings so that comparisons go by text and not by the address of
    // the logged literal.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        const Dynarray<const char*>& recorded = GetGameSystemCalls();
        for (i32 i = 0; i < recorded.Size(); ++i)
            calls.emplace_back(recorded[i]);
        return calls;
    }

    // Members are destroyed in reverse order, so the configuration, declared first, outlives the
    // character and the component that refers to it. Keep it above them.
    DravonWalkerConfig m_walker;
    std::unique_ptr<DravonItemEntity> m_character;
    std::unique_ptr<DravonItemEntity> m_crate;
    DravonNewMovementComponent* m_movement = nullptr;
};

TEST_F(NewMovementStandIn, TheGameEntitysQueriesGetTheAnswersOfTheTable)
{
    // Each case starts from a default table, changes a few fields and gives the full expected
    // line, so a field that disturbs an unrelated answer also fails. The crate is passed in
    // because the setters capture nothing.
    const struct
    {
        const char* name;
        std::function<void(DravonMovementAnswers&, DravonGameEntity* crate)> set;
        const char* observed;
    } cases[] = {
        {"standing still", [](DravonMovementAnswers&, DravonGameEntity*) {},
         "moving=0 running=0 link=0 action=0 cover=0 carried= closecombat=0 linkindex=-1"},
        {"walking", [](DravonMovementAnswers& a, DravonGameEntity*) { a.Movement.DuringMovement = true; },
         "moving=1 running=0 link=0 action=0 cover=0 carried= closecombat=0 linkindex=-1"},
        {"running over a link",
         [](DravonMovementAnswers& a, DravonGameEntity*)
         {
             a.Movement.DuringMovement = true;
             // Running needs more than movement: the walking case sets DuringMovement alone and
             // reads running=0, while mode 1 added to it reads running=1.
             a.Movement.GoToMode = 1;
             // This flag is negative: false means the character is on a link, which the entity
             // reports as link=1.
             a.Movement.NotOnLink = false;
             a.CurrentLinkIndex = 3;
         },
         "moving=1 running=1 link=1 action=0 cover=0 carried= closecombat=0 linkindex=3"},
        {"an action running",
         [](DravonMovementAnswers& a, DravonGameEntity*) { a.ItemAction.ActionRunning = true; },
         "moving=0 running=0 link=0 action=1 cover=0 carried= closecombat=0 linkindex=-1"},
        {"the second action flag",
         [](DravonMovementAnswers& a, DravonGameEntity*) { a.ItemAction.SecondActionFlag = true; },
         "moving=0 running=0 link=0 action=1 cover=0 carried= closecombat=0 linkindex=-1"},
        {"in cover behind the crate",
         [](DravonMovementAnswers& a, DravonGameEntity* crate)
         {
             a.Cover.InCover = true;
             a.Cover.CoverItem = crate;
         },
         "moving=0 running=0 link=0 action=0 cover=1 carried= closecombat=0 linkindex=-1"},
        {"carrying a lamp and fighting",
         [](DravonMovementAnswers& a, DravonGameEntity*)
         {
             a.Carried.itemName.Set("Lamp");
             a.DuringCloseCombatAnimation = true;
         },
         "moving=0 running=0 link=0 action=0 cover=0 carried=Lamp closecombat=1 linkindex=-1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // GetAnswers() returns a reference, so this assignment resets the component's own table.
        // Without it, the lamp or the cover of one case would leak into the next.
        m_movement->GetAnswers() = DravonMovementAnswers();
        c.set(m_movement->GetAnswers(), m_crate.get());
        EXPECT_EQ(Observed(), c.observed);
    }

    // One record per listener, this walker's from the table.
    m_movement->GetAnswers().Movement.GoToMode = 2;
    Dynarray<DravonMovementStateInfo> states;
    EXPECT_EQ(m_character->SendGameEventWithResults(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &states, true),
              1);
    // An assertion that ends the test is needed here, because the next line reads element 0 and
    // the array could be empty.
    ASSERT_EQ(states.Size(), 1);
    EXPECT_EQ(states[0].GoToMode, 2);
    // Queries never recorded as orders.
    EXPECT_EQ(m_movement->GetOrders().EventIds.Size(), 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(NewMovementStandIn, OrdersAreRecordedInTheirOrderWithTheirLastRequests)
{
    const Vector cell(6.0f, 0.0f, 4.0f, 1.0f);
    m_character->GoTo(cell);
    m_character->TurnTowardPoint(Vector(1.0f, 0.0f, 2.0f, 1.0f), true);
    m_character->PlaySimpleAnimation(NameString("Wave"), true, true);
    // This order also changes the answer table: the next query returns "Pistol" although the test
    // never wrote to GetAnswers().
    m_character->CarryItem(NameString("Pistol"), 0);
    // The same record serves both queries. It still holds "Pistol" at the second one, so the empty
    // name found there must have been written by the reply.
    DravonCarriedItemQuery carried;
    m_character->SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
    EXPECT_STREQ(carried.itemName.c_str(), "Pistol") << "what is taken in hand is carried";
    m_character->SetCloseCombat(true);
    m_character->SetCloseCombat(false);
    m_character->StopMovementWithGrace();
    m_character->CarryItem(NameString(), 2);
    m_character->SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
    EXPECT_STREQ(carried.itemName.c_str(), "") << "an empty name puts it away";

    const DravonMovementOrders& orders = m_movement->GetOrders();
    // Eight ids for eight orders: SetCloseCombat gives a different event for true and for false,
    // and the two carried item queries in between are absent.
    const std::vector<i32> expectedIds = {DRAVON_EVENT_GOTOCELL,
                                          DRAVON_EVENT_TURNTOWARDSPOINT,
                                          DRAVON_EVENT_PLAYSIMPLEANIMATION,
                                          DRAVON_EVENT_CARRYITEM,
                                          DRAVON_EVENT_ENTERCLOSECOMBATSTATE,
                                          DRAVON_EVENT_LEAVECLOSECOMBATSTATE,
                                          DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE,
                                          DRAVON_EVENT_CARRYITEM};
    EXPECT_EQ(std::vector<i32>(orders.EventIds.Data, orders.EventIds.Data + orders.EventIds.Size()),
              expectedIds);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DravonNewMovementComponent::GoToCell",
                                                 "DravonNewMovementComponent::TurnTowardsPoint",
                                                 "DravonNewMovementComponent::PlaySimpleAnimation",
                                                 "DravonNewMovementComponent::CarryItem",
                                                 "DravonNewMovementComponent::EnterCloseCombatState",
                                                 "DravonNewMovementComponent::LeaveCloseCombatState",
                                                 "DravonNewMovementComponent::StopMovementWhenPossible",
                                                 "DravonNewMovementComponent::CarryItem"}));

    EXPECT_EQ(orders.MoveRequestCount, 1);
    // Row 3 of the transform holds the position, so x is the cell's 6.
    EXPECT_EQ(orders.LastMoveRequest.DestinationTransform[3].x, cell.x);
    EXPECT_FALSE(orders.LastMoveRequest.UseDestinationTransform);
    EXPECT_EQ(orders.TurnCount, 1);
    EXPECT_EQ(orders.LastTurn.Point.x, 1.0f);
    EXPECT_TRUE(orders.LastTurn.Flag);
    EXPECT_EQ(orders.SimpleAnimationCount, 1);
    EXPECT_STREQ(orders.LastSimpleAnimation.AnimationName.c_str(), "Wave");
    EXPECT_TRUE(orders.LastSimpleAnimation.Loop);
    EXPECT_EQ(orders.LastSimpleAnimation.PivotDrive, 1);
    EXPECT_EQ(orders.LastSimpleAnimation.Result, 0) << "nothing plays";
    EXPECT_EQ(orders.CarryRequestCount, 2);
    // Only the latest request of a kind is kept: the count is 2, but the Pistol request with value
    // 0 has been replaced by the empty name with value 2.
    EXPECT_STREQ(orders.LastCarryRequest.itemName.c_str(), "");
    EXPECT_EQ(orders.LastCarryRequest.value, 2);
    EXPECT_EQ(orders.CloseCombatEnterCount, 1);
    EXPECT_EQ(orders.CloseCombatLeaveCount, 1);
    EXPECT_FALSE(orders.InCloseCombatState);
    // The spot is the character's own x from SetUp. The earlier order to go to x = 6 was recorded
    // without moving it.
    EXPECT_EQ(orders.LastCloseCombat.Spot.x, 4.0f);
    EXPECT_EQ(orders.StopCount, 1);
    // StopMovementWithGrace sends a record with its event; a stop sent with a null payload leaves
    // this false, as a later test shows.
    EXPECT_TRUE(orders.LastStopHadRecord);
    EXPECT_TRUE(orders.LastStop.StopOrder);

    m_movement->ClearOrders();
    EXPECT_EQ(m_movement->GetOrders().EventIds.Size(), 0);
    EXPECT_EQ(m_movement->GetOrders().MoveRequestCount, 0);
}

TEST_F(NewMovementStandIn, ACharacterOrderedAboutAllGameLongKeepsOnlyTheLatestOrders)
{
    // The loop and the stop give kept + 11 orders, so the 11 oldest ids drop out and the newest
    // sits at kept - 1. The counter is not capped: it reaches kept + 10, and the last destination
    // is x = kept + 9.
    const i32 kept = DravonMovementOrders::kMaxEventIds;
    for (i32 i = 0; i < kept + 10; ++i)
        m_character->GoTo(Vector(static_cast<float>(i), 0.0f, 0.0f, 1.0f));
    m_character->StopMovementWithGrace();
    const DravonMovementOrders& orders = m_movement->GetOrders();
    ASSERT_EQ(orders.EventIds.Size(), kept);
    EXPECT_EQ(orders.EventIds[kept - 1], DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE);
    EXPECT_EQ(orders.EventIds[0], DRAVON_EVENT_GOTOCELL);
    EXPECT_EQ(orders.MoveRequestCount, kept + 10);
    EXPECT_EQ(orders.LastMoveRequest.DestinationTransform[3].x, static_cast<float>(kept + 9));
}

TEST_F(NewMovementStandIn, EveryEventWithoutItsRecordIsHeardAndLeftAlone)
{
    // Orders and queries may come without a payload (a stop order does by
    // design); none is read then, and the orders are still counted.
    for (i32 id : m_movement->GetEventIds())
        EXPECT_EQ(m_character->SendGameEvent(id, nullptr, true), 1) << id;
    const DravonMovementOrders& orders = m_movement->GetOrders();
    // GetEventIds() lists queries as well as orders, and all are heard, but just the seven order
    // kinds are recorded: go, turn, animate, carry, enter, leave and stop.
    EXPECT_EQ(orders.EventIds.Size(), 7);
    EXPECT_EQ(orders.MoveRequestCount, 1);
    EXPECT_EQ(orders.StopCount, 1);
    EXPECT_FALSE(orders.LastStopHadRecord);
    EXPECT_FALSE(orders.InCloseCombatState) << "entered, then left";
    EXPECT_TRUE(m_movement->GetAnswers().Carried.itemName.IsEmpty());
}

TEST_F(NewMovementStandIn, TheComponentReadsItsWalkerConfigurationOrTheDefaultsWithoutOne)
{
    // Comparing addresses shows that the component refers to the fixture's configuration itself
    // and not to a copy.
    EXPECT_EQ(&m_movement->GetWalkerConfig(), &m_walker);
    EXPECT_EQ(m_movement->GetWalkerConfig().m_runSpeed, 5.0f);
    // A null configuration is allowed and gives the default values. The default run speed of 6.5
    // differs from the 5.0 of SetUp, so the two sources cannot be confused.
    DravonNewMovementComponent unbound(nullptr);
    EXPECT_EQ(unbound.GetWalkerConfig().m_runSpeed, 6.5f);
    EXPECT_EQ(unbound.GetWalkerConfig().m_minMoraleLevelToDisableRun, DravonWalkerConfig::kNeverDisableRun);
    // Before any initialisation the misc settings are the defaults.
    EXPECT_STREQ(unbound.GetWalkerMiscInfo().RunSound.c_str(), "Run");
    EXPECT_TRUE(unbound.GetWalkerMiscInfo().OneAtATime);
}
} // namespace movementstandintest
