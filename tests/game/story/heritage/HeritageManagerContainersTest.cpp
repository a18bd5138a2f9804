/*
 * Checks how containers registered with the manager give the items their starting states, and how
 * containers are found, removed and topped up as days pass. The mode of a container decides the
 * state: to-secure gives default, collection gives secure and truck gives evacuated. OnFirstDay
 * builds the items from the running timeline and places them, while ProcessNewContainers and
 * OnDayBegin pick up containers that came later. A list of processed containers keeps one from
 * being applied twice.
 */
#include "HeritageManagerFixture.h"

#include "game/shelter/DravonGlobalState.h"

namespace heritagetest
{
TEST_F(HeritageManagerTest, TheFirstDayMakesOneUnknownItemPerEntryThenPlacesTheContainers)
{
    // An item from before the first day: it triggers the log line below and must be gone
    // afterwards, since three items are expected and not four.
    Manager().PutItemForTesting(N("Leftover"), 3);
    AddContainer("Collection", kContainerModeCollection, {"Clock"});
    AddContainer("Truck", kContainerModeTruck, {"Icon"});
    LogCapture log;
    Manager().OnFirstDay();
    EXPECT_TRUE(
        log.Contains("[DravonHeritageManager] OnFirstDay Heritages.Size() > 0 - ignore this error when "
                     "started from the editor."));
    ASSERT_EQ(Manager().GetItems().Size(), 3);
    // The items follow the order of the timeline's entries, not the order of the containers.
    EXPECT_EQ(Manager().GetItems()[0].m_idName, N("Clock"));
    EXPECT_EQ(Manager().GetItems()[2].m_idName, N("Atlas"));
    EXPECT_EQ(State("Clock"), kHeritageStateSecure);
    EXPECT_EQ(State("Icon"), kHeritageStateEvacuated);
    // No container lists "Atlas", so it keeps the state that OnFirstDay gives a new item.
    EXPECT_EQ(State("Atlas"), kHeritageStateUnknown);
    EXPECT_EQ(Manager().GetProcessedContainers().Size(), 2);
    EXPECT_TRUE(log.Contains(
        "[DravonHeritageManager] Initial heritage state: \"Clock\", state: HERITAGE_STATE_SECURE, "
        "container Collection."));
    // Initial states raise no events.
    EXPECT_FALSE(Happened("Heir", "ClockSecured"));
    EXPECT_FALSE(Happened("Heir", "IconEvacuated"));

    SetTimeline("Elsewhere");
    // Without a configuration for the timeline there is nothing to build, yet the items and the
    // processed list of the earlier run are still emptied.
    Manager().OnFirstDay();
    EXPECT_TRUE(Manager().GetItems().IsEmpty());
    EXPECT_TRUE(Manager().GetProcessedContainers().IsEmpty());
    EXPECT_TRUE(log.Contains("[DravonHeritageManager] No configuration for timeline \"Elsewhere\"."));
}

TEST_F(HeritageManagerTest, AContainerIsProcessedOnceAndADuplicateKeepsItsFirstState)
{
    // The order of these two calls decides the result: "Clock" gets default from the first
    // container, and the secure state of the second is turned down as a duplicate. "Lamp" has no
    // entry in the timeline, so it is reported and not placed.
    AddContainer("ToSecure", kContainerModeToSecure, {"Clock", "Lamp"});
    AddContainer("Collection", kContainerModeCollection, {"Clock", "Icon"});
    LogCapture log;
    Manager().OnFirstDay();
    EXPECT_EQ(State("Clock"), kHeritageStateDefault);
    EXPECT_EQ(State("Icon"), kHeritageStateSecure);
    const LogCapture::Line* duplicate = nullptr;
    const LogCapture::Line* missing = nullptr;
    // The lines are searched one by one because the channel and severity of the match are needed
    // as well as its text.
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find(
                "Duplicate heritage detected: \"Clock\" is also defined in container Collection.") !=
            std::string::npos)
            duplicate = &line;
        if (line.text.find(
                "Heritage \"Lamp\" not found in HeritageConfig but defined in container ToSecure.") !=
            std::string::npos)
            missing = &line;
    }
    ASSERT_NE(duplicate, nullptr) << log.All();
    ASSERT_NE(missing, nullptr) << log.All();
    EXPECT_EQ(duplicate->channel, kChannelResources);
    EXPECT_EQ(duplicate->severity, kLogError);
    // The duplicate stays listed in both.
    EXPECT_TRUE(Manager().GetContainers()[1]->HasHeritage(N("Clock")));

    // A second pass leaves processed containers alone; a new one is placed.
    Manager().PutItemForTesting(N("Clock"), kHeritageStateUnknown);
    AddContainer("Truck", kContainerModeTruck, {"Atlas"});
    log.Clear();
    Manager().ProcessNewContainers();
    EXPECT_EQ(State("Clock"), kHeritageStateUnknown);
    EXPECT_EQ(State("Atlas"), kHeritageStateEvacuated);
    // The two old containers are not walked again, so their duplicate is not reported a second
    // time either.
    EXPECT_EQ(log.Count("Duplicate heritage"), 0);
    EXPECT_EQ(Manager().GetProcessedContainers().Size(), 3);
}

TEST_F(HeritageManagerTest, ContainersAreFoundByModeAndByItemAndLeaveOnDestruction)
{
    AddContainer("First", kContainerModeToSecure, {"Clock"});
    DravonCollectionContainerComponent* collection =
        AddContainer("Second", kContainerModeCollection, {"Icon"});
    DravonCollectionContainerComponent* third = AddContainer("Third", kContainerModeToSecure, {"Atlas"});
    EXPECT_EQ(Manager().GetContainer(kContainerModeCollection), collection);
    // No first day is run here: the lookup works from the lists of the registered containers, not
    // from placed items.
    EXPECT_EQ(Manager().FindContainerOfHeritage(N("Atlas")), third);
    EXPECT_EQ(Manager().FindContainerOfHeritage(N("Lamp")), nullptr);
    LogCapture log;
    EXPECT_EQ(Manager().GetContainer(kContainerModeTruck), nullptr);
    EXPECT_TRUE(log.Contains("[DravonHeritageManager] GetContainer: no CONTAINER_MODE_TRUCK found"));

    // The last entry moves into the freed slot; an unknown one changes nothing.
    DestroyHost(0);
    ASSERT_EQ(Manager().GetContainers().Size(), 2);
    // The order was First, Second, Third; with slot 0 freed it is Third, Second. Code that holds
    // an index into this list can't rely on it after a removal.
    EXPECT_EQ(Manager().GetContainers()[0], third);
    Manager().UnregisterContainer(nullptr);
    EXPECT_EQ(Manager().GetContainers().Size(), 2);
}

TEST_F(HeritageManagerTest, DayBeginPlacesLateContainersAndCompletesTheCollection)
{
    DravonCollectionContainerComponent* collection =
        AddContainer("Collection", kContainerModeCollection, {"Clock"});
    Manager().OnFirstDay();
    // "Icon" is secure but listed in no container, which is the gap that the day begin has to
    // close.
    Manager().PutItemForTesting(N("Icon"), kHeritageStateSecure);
    AddContainer("Late", kContainerModeToSecure, {"Atlas"});

    // Day 1: the late container waits; the secure item joins the collection.
    GetDravonGlobalState().SetCurrentDay(1);
    Manager().OnDayBegin();
    EXPECT_EQ(State("Atlas"), kHeritageStateUnknown);
    // "Clock" was there from the start at index 0, so the added "Icon" stands at index 1.
    ASSERT_EQ(collection->GetHeritageCount(), 2u);
    EXPECT_EQ(*collection->GetHeritage(1), N("Icon"));

    GetDravonGlobalState().SetCurrentDay(2);
    Manager().OnDayBegin();
    EXPECT_EQ(State("Atlas"), kHeritageStateDefault);
    // Still 2: "Icon" is already listed and is not added again, and "Atlas" is in the default
    // state, not secure.
    EXPECT_EQ(collection->GetHeritageCount(), 2u);
    // The day lives in a global state that outlasts this test, so it is put back for the next one.
    GetDravonGlobalState().SetCurrentDay(0);
}

TEST_F(HeritageManagerTest, DayEndTakesTheBoxesOffTheCarriers)
{
    AddContainer("Collection", kContainerModeCollection, {});
    Manager().OnFirstDay();
    DravonGameEntity carrier;
    carrier.SetName("Marek");
    carrier.AddTag(N("HeritageCarrier"));
    Manager().PutItemForTesting(N("Clock"), kHeritageStateSecuringPrep);
    // This call ties the carrier to the item; OnEndDay later names that dweller in its log and
    // takes the tag off. The item starts in the preparation state, from which the change to
    // securing is accepted.
    ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), kHeritageStateSecuring, &carrier));
    LogCapture log;
    Manager().OnEndDay();
    EXPECT_TRUE(log.Contains("[DravonHeritageManager] OnEndDay with dweller Marek carrying box"));
    EXPECT_FALSE(carrier.HasTag("HeritageCarrier"));
    EXPECT_EQ(CallsStartingWith("DravonHeritageManager::OnEndDay").size(), 1u);
}
} // namespace heritagetest
