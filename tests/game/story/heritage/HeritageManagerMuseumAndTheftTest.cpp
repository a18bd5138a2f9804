/*
 * Follows items as they move between the manager, the containers and the inventories: to the
 * museum and back, into a thief's hands and back to the collection. The fixture defines the items
 * for the inventories and empties the shelter's global inventory around each test. A test puts an
 * item into a state, calls one operation and then checks the state, the inventory, the container
 * list and the log, since many refusals show themselves only as a log line.
 */
#include "HeritageManagerFixture.h"

#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"

namespace heritagetest
{
// The heritage items as item definitions of one slot each, so that
// inventories take and refuse them.
class HeritageMuseumAndTheft : public HeritageManagerTest
{
protected:
    void SetUp() override
    {
        HeritageManagerTest::SetUp();
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Free();
        // "Stone" is not a heritage item; it serves to fill an inventory.
        for (const char* name : {"Clock", "Icon", "Atlas", "Stone"})
        {
            DravonItemElementConfig definition;
            definition.m_name = N(name);
            // One unit per slot, so a single "Stone" fills a one-slot inventory and two units of
            // "Clock" need two elements.
            definition.m_stackSize = 1;
            entries.Add(definition);
        }
        Shelter() = DravonInventoryContainer();
    }
    // The shelter inventory and the item definitions are global, so what a test leaves there would
    // reach the next one.
    void TearDown() override
    {
        Shelter() = DravonInventoryContainer();
        GetDravonItemConfig().GetEntries().Free();
        HeritageManagerTest::TearDown();
    }
    static DravonInventoryContainer& Shelter() { return GetDravonGlobalState().GetGlobalInventory(); }
    // An inventory of one slot, already taken when `full`.
    static DravonInventoryContainer OneSlot(bool full)
    {
        DravonInventoryContainer inventory;
        inventory.m_slotCount = 1;
        if (full)
            inventory.AddItems(N("Stone"), 1);
        return inventory;
    }
};

TEST_F(HeritageMuseumAndTheft, OneItemGoesToTheMuseumOnlyFromTheDefaultOrSecureStates)
{
    struct Case
    {
        u32 state;
        bool sent;
    };
    // Only 0 (default) and 3 (secure) may go. 12, preparing to burn, is refused here although
    // SendAllToMuseum takes such an item along in the next test.
    const Case cases[] = {{0, true}, {3, true}, {1, false}, {9, false}, {12, false}, {11, false}};
    for (const Case& c : cases)
    {
        Manager().Clear();
        DravonCollectionContainerComponent* container =
            AddContainer("Collection", kContainerModeCollection, {"Clock"});
        Manager().PutItemForTesting(N("Clock"), c.state);
        LogCapture log;
        Manager().TrySendToMuseum(N("Clock"));
        EXPECT_EQ(State("Clock"), c.sent ? kHeritageStateSentToMuseum : c.state) << c.state;
        // The line names the state before the trip, so it is built from c.state and not from the
        // item's present state.
        const std::string sentLine = std::string("[DravonHeritageManager] \"Clock\" (state ") +
                                     GetHeritageStateName(c.state) + ") was sent to the museum.";
        const std::string refusal =
            std::string("[DravonHeritageManager] Cannot send to the museum: \"Clock\", item "
                        "state: ") +
            GetHeritageStateName(c.state) + ".";
        // Counting both texts makes sure that exactly one of them is logged: a sent item must not
        // also be reported as refused.
        EXPECT_EQ(log.Count(sentLine), c.sent ? 1 : 0) << log.All();
        EXPECT_EQ(log.Count(refusal), c.sent ? 0 : 1) << log.All();
        // The base container keeps its list; the removal is the container's.
        (void)container;
        // Destroying the host takes its container off the manager, so the next round does not
        // start with two collections.
        m_hosts.clear();
    }
    LogCapture log;
    // There is no item named "Lamp", which is a case of its own and not a refusal because of a
    // state.
    Manager().TrySendToMuseum(N("Lamp"));
    EXPECT_TRUE(
        log.Contains("[DravonHeritageManager] Attempt to send an unknown item to the museum: \"Lamp\"."));
}

TEST_F(HeritageMuseumAndTheft, TheNightTripSendsTheTakenItemsAndTheMuseumDayBringsThemBack)
{
    Manager().PutItemForTesting(N("Clock"), kHeritageStateBurningPrep);
    Manager().PutItemForTesting(N("Icon"), kHeritageStateStolen);
    Manager().PutItemForTesting(N("Atlas"), kHeritageStateSecure);
    // Takes the secure item and the one preparing to burn; the stolen one is not at hand and stays
    // stolen.
    Manager().SendAllToMuseum();
    EXPECT_EQ(State("Clock"), kHeritageStateSentToMuseum);
    EXPECT_EQ(State("Icon"), kHeritageStateStolen);
    EXPECT_EQ(State("Atlas"), kHeritageStateSentToMuseum);
    // "Clock" passes to the museum without raising its secure event.
    EXPECT_FALSE(Happened("Heir", "ClockSecured"));

    // The manager finds this container by the name of its host, so the name must stay exactly as
    // it is.
    DravonCollectionContainerComponent* wagon =
        AddContainer("ZK3_ToSecureContainer_WaggonDriving", kContainerModeToSecure, {});
    // Turns the items sent to the museum back to default, the state that fits a to-secure
    // container, and lists them in the wagon in item order.
    Manager().HandleFirstDayInMuseum();
    EXPECT_EQ(State("Clock"), kHeritageStateDefault);
    EXPECT_EQ(State("Atlas"), kHeritageStateDefault);
    EXPECT_EQ(State("Icon"), kHeritageStateStolen);
    ASSERT_EQ(wagon->GetHeritageCount(), 2u);
    EXPECT_EQ(*wagon->GetHeritage(0), N("Clock"));
    EXPECT_EQ(*wagon->GetHeritage(1), N("Atlas"));
    // The wagon was processed: its items are not placed again.
    EXPECT_EQ(Manager().GetProcessedContainers().Size(), 1);
}

TEST_F(HeritageMuseumAndTheft, StealingTakesRoomInTheInventoryAndReturningEmptiesIt)
{
    struct Case
    {
        u32 state;
        bool full;
        bool taken;
        u32 after;
    };
    // The first row has a free slot: the item moves and becomes stolen. In the second "Stone"
    // holds the only slot, so the call returns false and the state stays secure. The room is what
    // decides the return value, as the third row shows.
    const Case cases[] = {
        {kHeritageStateSecure, false, true, kHeritageStateStolen},
        {kHeritageStateSecure, true, false, kHeritageStateSecure},
        // A refused change is only logged; the item still goes.
        {kHeritageStateDefault, false, true, kHeritageStateDefault},
    };
    for (const Case& c : cases)
    {
        // Overwrites the state left by the row before, so the rows don't depend on each other.
        Manager().PutItemForTesting(N("Clock"), c.state);
        DravonInventoryContainer thief = OneSlot(c.full);
        EXPECT_EQ(Manager().StealItem(N("Clock"), &thief), c.taken);
        EXPECT_EQ(State("Clock"), c.after);
        EXPECT_EQ(thief.GetItemCount(N("Clock")), c.taken ? 1 : 0);
    }

    // Into the shelter when no inventory is named; returned all at once.
    Manager().PutItemForTesting(N("Clock"), kHeritageStateSecure);
    // A null inventory stands for the shelter's global one, here and in ReturnItem below.
    ASSERT_TRUE(Manager().StealItem(N("Clock"), nullptr));
    // A second stack of the same item goes too.
    Shelter().AddNewElement(N("Clock"), 1);
    ASSERT_EQ(Shelter().GetElements().Size(), 2);
    // The result is the number of units taken out, 1 + 1 = 2, and not merely whether something was
    // found. The state goes back to secure once for both.
    EXPECT_EQ(Manager().ReturnItem(N("Clock"), nullptr), 2);
    EXPECT_EQ(State("Clock"), kHeritageStateSecure);
    EXPECT_EQ(Shelter().GetItemCount(N("Clock")), 0);
}

TEST_F(HeritageMuseumAndTheft, TheAngryDwellerTakesOnlyASecureItemFromTheCollection)
{
    LogCapture log;
    Manager().PutItemForTesting(N("Clock"), kHeritageStateSecure);
    // The conditions are met one after another in this test: first a collection must exist, then
    // it must list the item, then the item must be secure. "Clock" is secure from the start, so
    // the first two refusals can't come from its state.
    Manager().HeritageStolenByAngryDweller(N("Clock"));
    EXPECT_TRUE(log.Contains("No collection container during HeritageStolenByAngryDweller (Clock)"));
    DravonCollectionContainerComponent* collection =
        AddContainer("Collection", kContainerModeCollection, {"Icon"});
    Manager().HeritageStolenByAngryDweller(N("Clock"));
    EXPECT_TRUE(log.Contains(
        "Heritage not found in collection container during HeritageStolenByAngryDweller (Clock)"));
    // "Icon" is listed in the collection, so only its state stands in the way.
    Manager().PutItemForTesting(N("Icon"), kHeritageStateDefault);
    Manager().HeritageStolenByAngryDweller(N("Icon"));
    EXPECT_TRUE(
        log.Contains("HeritageStolenByAngryDweller incorrect heritage (Icon) state: HERITAGE_STATE_DEFAULT"));
    EXPECT_EQ(State("Icon"), kHeritageStateDefault);

    // With the item listed as well as secure, the same call that was refused twice now goes
    // through.
    collection->AddHeritage(N("Clock"));
    Manager().HeritageStolenByAngryDweller(N("Clock"));
    EXPECT_EQ(State("Clock"), kHeritageStateStolen);
}

TEST_F(HeritageMuseumAndTheft, ANewItemJoinsTheCollectionOnceAndIsSecured)
{
    LogCapture log;
    Manager().PutItemForTesting(N("Clock"), kHeritageStateUnknown);
    // Without a collection the call logs and returns with the item untouched, so it is not secured
    // without a place to be in.
    Manager().AddNewHeritageToCollectionContainer(N("Clock"));
    EXPECT_TRUE(log.Contains("No collection container during AddNewHeritageToCollectionContainer"));
    EXPECT_EQ(State("Clock"), kHeritageStateUnknown);

    DravonCollectionContainerComponent* collection = AddContainer("Collection", kContainerModeCollection, {});
    Manager().AddNewHeritageToCollectionContainer(N("Clock"));
    EXPECT_EQ(State("Clock"), kHeritageStateSecure);
    // Joining the collection in play raises the secure event, unlike the placement of starting
    // states on the first day.
    EXPECT_TRUE(Happened("Heir", "ClockSecured"));
    // The repeated call meets two objections, the state that is already secure and the name that
    // is already listed, and logs both; the count below stays at 1.
    Manager().AddNewHeritageToCollectionContainer(N("Clock"));
    // Log texts are matched letter for letter, so a changed message in the manager needs the same
    // change here.
    EXPECT_TRUE(log.Contains(
        "AddNewHeritageToCollectionContainer incoewct heritage(Clock) state: HERITAGE_STATE_SECURE"));
    EXPECT_TRUE(log.Contains("AddNewHeritageToCollectionContainer heritage(Clock) already is in cc"));
    EXPECT_EQ(collection->GetHeritageCount(), 1u);
}

TEST_F(HeritageMuseumAndTheft, StolenItemsBackInTheShelterReturnToTheCollection)
{
    LogCapture log;
    Manager().AutoReturnStolenHeritages();
    EXPECT_TRUE(log.Contains("[DravonHeritageManager] No collection container during auto-return"));

    DravonCollectionContainerComponent* collection = AddContainer("Collection", kContainerModeCollection, {});
    Manager().PutItemForTesting(N("Clock"), kHeritageStateStolen);
    Manager().PutItemForTesting(N("Icon"), kHeritageStateStolen);
    // Only "Clock" is put back into the shelter. "Icon" is stolen too but lies elsewhere, which is
    // why it must stay stolen below.
    Shelter().AddItems(N("Clock"), 1);
    Manager().AutoReturnStolenHeritages();
    EXPECT_EQ(State("Clock"), kHeritageStateSecure);
    EXPECT_EQ(State("Icon"), kHeritageStateStolen);
    // The return takes the unit out of the inventory, so the item is not both in the shelter and
    // in the collection.
    EXPECT_EQ(Shelter().GetItemCount(N("Clock")), 0);
    EXPECT_TRUE(collection->HasHeritage(N("Clock")));
    EXPECT_FALSE(collection->HasHeritage(N("Icon")));

    // Once the evacuation has begun, day begin runs the return.
    Timeline().m_evacuateEvent = Event("Heir", "Evacuate");
    // Naming the event in the timeline does not start the evacuation; it must also have happened.
    HappenEvent("Heir", "Evacuate");
    Shelter().AddItems(N("Icon"), 1);
    Manager().OnDayBegin();
    EXPECT_EQ(State("Icon"), kHeritageStateSecure);
}

TEST_F(HeritageMuseumAndTheft, StealRulesNeedASecureItemAndTheirEvents)
{
    // Its address is compared with the candidate near the end, so no further rule may be added in
    // between, as the array could move.
    DravonHeritageStealRuleEntry& rule = Timeline().m_stealRules[Timeline().m_stealRules.Grow(1, true)];
    rule.m_heritageItemId = N("Icon");
    rule.m_location = N("Church");
    rule.m_requiredEvents.Add(Event("Heir", "DoorOpen"));
    rule.m_disabledByEvents.Add(Event("Heir", "Guarded"));
    DravonHeritageStealCandidate candidate;

    // The state is looked at before the events: the log speaks of the item not being secured,
    // although "DoorOpen" has not happened either.
    Manager().PutItemForTesting(N("Icon"), kHeritageStateDefault);
    LogCapture log;
    EXPECT_FALSE(Manager().IsHeritageForSteal(N("Icon")));
    EXPECT_TRUE(
        log.Contains("Heritage Icon isn't secured. Heritage state: HERITAGE_STATE_DEFAULT. Continue..."));
    EXPECT_TRUE(log.Contains("[IsHeritageForSteal] isHeritageConfig: true, timeline: Heirlooms"));

    Manager().PutItemForTesting(N("Icon"), kHeritageStateSecure);
    // Secure now, but the required event is still open, so the rule yields no candidate even at
    // the right place.
    EXPECT_FALSE(Manager().TryGetHeritageForStolenCandidate(N("Church"), candidate));
    EXPECT_TRUE(log.Contains("Heritage Icon. No event: DoorOpen. Continue..."));
    EXPECT_TRUE(
        log.Contains("[TryGetHeritageForStolenCandidate] Heritage Icon not pass requirments. Continue..."));

    HappenEvent("Heir", "DoorOpen");
    EXPECT_TRUE(Manager().IsHeritageForSteal(N("Icon")));
    // IsHeritageForSteal is not given a place and says yes, while the search for a candidate also
    // needs the rule's location: "Market" fails and "Church" fits.
    EXPECT_FALSE(Manager().TryGetHeritageForStolenCandidate(N("Market"), candidate));
    ASSERT_TRUE(Manager().TryGetHeritageForStolenCandidate(N("Church"), candidate));
    // The candidate points into the configuration and holds no copies, so it must not be used
    // after the configuration is reset or grown.
    EXPECT_EQ(candidate.rule, &rule);
    EXPECT_EQ(candidate.entry, &Entry(1));

    // "DoorOpen" has still happened, so this shows that a disabling event outweighs a met
    // requirement.
    HappenEvent("Heir", "Guarded");
    EXPECT_FALSE(Manager().IsHeritageForSteal(N("Icon")));
    EXPECT_TRUE(log.Contains("Heritage Icon. Blocking event: Guarded avalible. Continue..."));

    SetTimeline("Elsewhere");
    // The rules hang on the timeline, so without a configuration for it the answer is no.
    EXPECT_FALSE(Manager().IsHeritageForSteal(N("Icon")));
    EXPECT_TRUE(log.Contains("[IsHeritageForSteal] isHeritageConfig: false, timeline: Elsewhere"));
}
} // namespace heritagetest
