// A collection container on its host: tags, work points and the spawn line;
// the story events that activate, flood and destroy it; its list and the
// once-only on-empty event; packing, burning and reserving points; the
// confirmation's answer; its saved state and the after-load call.
#include "CollectionContainerFixture.h"

#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/entities/DravonGameEvents.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "support/ScratchFile.h"

using namespace containertest;

namespace
{
using CollectionContainerHost = CollectionContainerTest;

// Each mode must give its host one mode tag and not the other two, while the tag that lets story
// events reach the host is expected in all three modes.
TEST_F(CollectionContainerHost, EachModeTagsItsHostAndTheHostReceivesStoryEvents)
{
    const struct
    {
        u8 mode;
        const char* tag;
    } cases[] = {
        {kContainerModeToSecure, "CollectionContainerToSecure"},
        {kContainerModeCollection, "CollectionContainerCollection"},
        {kContainerModeTruck, "CollectionContainerTruck"},
    };
    for (const auto& c : cases)
    {
        // The mode goes into the shared configuration before Container() is called, because the
        // host is checked for its tags straight after the spawn.
        m_config.m_containerMode = c.mode;
        DravonCollectionContainerComponent* container = Container((std::string("Crate") + c.tag).c_str());
        ASSERT_NE(container, nullptr);
        DravonGameEntity* host = container->GetHostEntity();
        EXPECT_TRUE(host->HasTag(c.tag)) << c.tag;
        EXPECT_TRUE(host->HasTag("ReceiveStoryEvents")) << c.tag;
        int otherModeTags = 0;
        // The conditional binds looser than && and tighter than +=, so a row adds 1 only when it
        // is another mode's row and the host has that tag. For the truck the first two rows are
        // looked up, its own row adds 0, and the sum must be 0.
        for (const auto& other : cases)
            otherModeTags += other.mode != c.mode && host->HasTag(other.tag) ? 1 : 0;
        EXPECT_EQ(otherModeTags, 0) << c.tag;
    }
}

// Names in the two point lists are resolved against the scene at spawn. A name that is missing, or
// belongs to an entity of the wrong type, is logged and left out, and the remaining names are
// still resolved.
TEST_F(CollectionContainerHost, PointsAreFoundByNameAndGetTheirActionsOwnedByTheContainer)
{
    DravonItemEntity* table = Item("PackTable", 5.0f);
    DravonItemEntity* stove = Item("Stove", -5.0f);
    // Wall exists on the scene but is no item entity, so it takes the wrong-type branch and not
    // the not-found branch.
    Place(MakeTemplate(nullptr, ""), "Wall", spawntest::At(1.0f, 0.0f, 0.0f));
    m_config.m_packingPoints.Add(N("PackTable"));
    m_config.m_packingPoints.Add(N("NoSuchTable"));
    m_config.m_packingPoints.Add(N("Wall"));
    // Here the bad name stands before the good one, and in the packing list after it, so a
    // resolver that stopped at its first failure would lose Stove.
    m_config.m_burningPoints.Add(N("Wall"));
    m_config.m_burningPoints.Add(N("Stove"));
    m_config.m_burningPoints.Add(N("NoSuchStove"));
    m_config.m_initialHeritages.Add(N("Violin"));
    m_config.m_initialHeritages.Add(N("Atlas"));
    m_config.m_containerMode = kContainerModeCollection;
    // Calls and log are emptied after the points are placed and before the container is made, so
    // the counts below cover the container's spawn alone.
    ClearCalls();
    Log.Clear();

    DravonCollectionContainerComponent* container = Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(
        Log.Count(
            "[DravonCollectionContainerComponent] Coudn't find packing point \"NoSuchTable\" on scene!"),
        1);
    EXPECT_EQ(
        Log.Count("[DravonCollectionContainerComponent] Packing point entity \"Wall\" isn't ItemEntity!"), 1);
    EXPECT_EQ(
        Log.Count("[DravonCollectionContainerComponent] Burning point entity \"Wall\" isn't ItemEntity!"), 1);
    EXPECT_EQ(
        Log.Count(
            "[DravonCollectionContainerComponent] Coudn't find burning point \"NoSuchStove\" on scene!"),
        1);
    EXPECT_EQ(Log.Count("Spawned DravonCollectionContainerComponent mode 1 with 2 heritages"), 1)
        << Log.All();
    // The script hears that it was added to the host before it is initialised, and no Update comes
    // with the spawn.
    EXPECT_EQ(Calls(), "OnAddToHost,Init");

    // One of three names survives in each list. The size is asserted first because the lines below
    // index element 0.
    ASSERT_EQ(container->GetPackingPoints().Size(), 1);
    ASSERT_EQ(container->GetBurningPoints().Size(), 1);
    EXPECT_EQ(container->GetPackingPoints()[0].Get(), table);
    EXPECT_EQ(container->GetBurningPoints()[0].Get(), stove);
    const struct
    {
        DravonItemEntity* point;
        const char* actionClass;
    } points[] = {{table, "HeritagePackingAction"}, {stove, "HeritageBurnAction"}};
    // Both lists get the same treatment and differ only in the action's script class. The action
    // points back to the container's component, which is how a point's work finds its way to the
    // right container.
    for (const auto& p : points)
    {
        EXPECT_TRUE(p.point->GetSavableFlag()) << p.actionClass;
        ASSERT_EQ(p.point->GetActions().Size(), 1) << p.actionClass;
        const VCDravonItemAction* action = p.point->GetActions()[0];
        EXPECT_EQ(action->GetLuaClass(), N(p.actionClass));
        EXPECT_EQ(action->GetComponent(), container) << p.actionClass;
    }
    EXPECT_EQ(Heritages(*container), "Violin,Atlas") << "a copy of the configuration's items";
}

TEST_F(CollectionContainerHost, TheManagerKnowsTheContainerUntilItIsDestroyed)
{
    DravonCollectionContainerComponent* first = Container("First");
    DravonCollectionContainerComponent* second = Container("Second");
    // This is a reference to the manager's own list, not a copy, so the size and elements read
    // after the destruction below show the live registration.
    const Dynarray<DravonCollectionContainerComponent*>& known = GetDravonHeritageManager().GetContainers();
    ASSERT_EQ(known.Size(), 2);
    EXPECT_EQ(known[0], first);
    EXPECT_EQ(known[1], second);
    // Destroying the host takes its component out of the list, and the second container moves from
    // index 1 to 0. The pointer first must not be used after this.
    Manager.DestroyEntity(first->GetHostEntity());
    ASSERT_EQ(known.Size(), 1);
    EXPECT_EQ(known[0], second);
}

// With one item the valid index range is 0 to 0. Index 1 checks the upper bound and -1 the lower,
// and both give null plus a log line naming the index and the size.
TEST_F(CollectionContainerHost, GetHeritageAnswersInsideTheListAndLogsOutside)
{
    m_config.m_initialHeritages.Add(N("Violin"));
    DravonCollectionContainerComponent* container = Container();
    ASSERT_NE(container->GetHeritage(0), nullptr);
    EXPECT_EQ(*container->GetHeritage(0), N("Violin"));
    Log.Clear();
    EXPECT_EQ(container->GetHeritage(1), nullptr);
    EXPECT_EQ(container->GetHeritage(-1), nullptr);
    EXPECT_EQ(Log.Count("[DravonCollectionContainerComponent] Attempting to retrieve heritage 1 out of 1"),
              1);
    EXPECT_EQ(Log.Count("[DravonCollectionContainerComponent] Attempting to retrieve heritage -1 out of 1"),
              1);
}

using CollectionContainerEvents = CollectionContainerTest;

// A container with an activation event starts inactive and becomes safe when that event happens.
// Repeated story events still run the script's Update but do not activate it again.
TEST_F(CollectionContainerEvents, APendingActivationWaitsInactiveUntilItsEventHappens)
{
    m_config.m_activatedByEventGroupId = N("Flat");
    m_config.m_activatedByEvent = N("KeyFound");
    DravonCollectionContainerComponent* container = Container();
    EXPECT_EQ(container->GetContainerState(), kContainerStateInactive);
    // A day event is sent while KeyFound has not happened yet, so the container has to remain
    // inactive.
    container->GetHostEntity()->SendGameEvent(DRAVON_EVENT_DAYBEGIN, nullptr, false);
    EXPECT_EQ(container->GetContainerState(), kContainerStateInactive);

    // The diary tells the scene's story listeners: the container hears it.
    ClearCalls();
    // The log is not cleared again in this test, so the second count of 1 proves that the later
    // story event added no activation line.
    Log.Clear();
    Happen("Flat", "KeyFound");
    EXPECT_EQ(container->GetContainerState(), kContainerStateSafe);
    EXPECT_EQ(Log.Count("[Heritage] DravonCollectionContainerComponent Crate activated"), 1) << Log.All();
    EXPECT_EQ(Calls(), "Update");
    // This event reaches the container after its activation. The recorded calls grow from one
    // Update to two, while the state change is not repeated.
    container->GetHostEntity()->SendGameEvent(DRAVON_EVENT_ONSTORYEVENT, nullptr, false);
    EXPECT_EQ(Log.Count("[Heritage] DravonCollectionContainerComponent Crate activated"), 1);
    EXPECT_EQ(Calls(), "Update,Update");

    // An activation that has already happened leaves a new container safe.
    EXPECT_EQ(Container("Later")->GetContainerState(), kContainerStateSafe);
}

// The container passes from flooding started to flooded to destroyed as three story events happen
// in turn. Each has its own occurred flag, and those flags keep a later update from acting on the
// same event twice.
TEST_F(CollectionContainerEvents, FloodThenDestructionDestroyTheContentsOnceAndLaterUpdatesChangeNothing)
{
    m_config.m_initialHeritages.Add(N("Violin"));
    m_config.m_initialHeritages.Add(N("Atlas"));
    m_config.m_floodingStartedByEventGroupId = N("River");
    m_config.m_floodingStartedByEvent = N("Rising");
    m_config.m_floodedByEventGroupId = N("River");
    m_config.m_floodedByEvent = N("Flood");
    m_config.m_destroyedByEventGroupId = N("River");
    m_config.m_destroyedByEvent = N("Collapse");
    Put("Violin", kHeritageStateSecure);
    // Chosen for burning: it goes with the rest.
    Put("Atlas", kHeritageStateBurningPrep);
    DravonCollectionContainerComponent* container = Container();

    Happen("River", "Rising");
    EXPECT_EQ(container->GetContainerState(), kContainerStateFloodingStarted);
    EXPECT_EQ(Heritages(*container), "Violin,Atlas") << "rising water destroys nothing yet";

    // Clearing here drops the line for the rising water, so the two counts below belong to the
    // flood and the collapse.
    Log.Clear();
    Happen("River", "Flood");
    EXPECT_EQ(container->GetContainerState(), kContainerStateFlooded);
    Happen("River", "Collapse");
    EXPECT_EQ(container->GetContainerState(), kContainerStateDestroyed);
    EXPECT_EQ(Log.Count("DravonCollectionContainerComponent Crate flooded"), 1);
    EXPECT_EQ(Log.Count("DravonCollectionContainerComponent Crate destroyed"), 1);
    // The items leave the list and also change state in the manager. Both are checked, since the
    // list and the manager's records are kept separately.
    EXPECT_EQ(Heritages(*container), "");
    EXPECT_EQ(StateOf("Violin"), kHeritageStateDestroyed);
    EXPECT_EQ(StateOf("Atlas"), kHeritageStateDestroyed);
    // All three flags stay set after the destruction. The next block depends on it: UpdateState
    // finds the events happened but already handled.
    EXPECT_TRUE(container->m_floodingStartedEventOccurred);
    EXPECT_TRUE(container->m_floodingEventOccurred);
    EXPECT_TRUE(container->m_destructionEventOccurred);

    // Every event is acted on once: an item put back stays.
    Put("Globe", kHeritageStateSecure);
    // A destroyed container still accepts an item through AddHeritage, which gives the update
    // below something it could wrongly destroy.
    container->AddHeritage(N("Globe"));
    Log.Clear();
    container->UpdateState();
    EXPECT_EQ(container->GetContainerState(), kContainerStateDestroyed);
    EXPECT_EQ(Heritages(*container), "Globe");
    EXPECT_EQ(StateOf("Globe"), kHeritageStateSecure);
    EXPECT_FALSE(Log.Contains("DravonCollectionContainerComponent Crate"));

    // A container that first looks when both events have happened ends
    // destroyed, its items destroyed once.
    m_config.m_initialHeritages.Clear();
    m_config.m_initialHeritages.Add(N("Clock"));
    Put("Clock", kHeritageStateSecure);
    DravonCollectionContainerComponent* cellar = Container("Cellar");
    // The log is cleared after the spawn, so both lines counted below come from the single
    // UpdateState call, which goes through flooded and on to destroyed.
    Log.Clear();
    cellar->UpdateState();
    EXPECT_EQ(cellar->GetContainerState(), kContainerStateDestroyed);
    EXPECT_EQ(StateOf("Clock"), kHeritageStateDestroyed);
    EXPECT_EQ(Log.Count("Cellar flooded"), 1);
    EXPECT_EQ(Log.Count("Cellar destroyed"), 1);
}

// These three changes are direct calls and need no story event in the configuration. Endangering
// can be undone by reinforcing and leaves the list alone, while a collapse empties the list and
// destroys the items.
TEST_F(CollectionContainerEvents, RoomsEndangerReinforceAndCollapseTheContainer)
{
    m_config.m_initialHeritages.Add(N("Violin"));
    Put("Violin", kHeritageStateSecure);
    DravonCollectionContainerComponent* container = Container();
    Log.Clear();
    container->SetEndangered();
    EXPECT_EQ(container->GetContainerState(), kContainerStateEndangered);
    // Reinforcing takes the state from endangered back to safe, and not to a state of its own.
    container->SetReinforced();
    EXPECT_EQ(container->GetContainerState(), kContainerStateSafe);
    EXPECT_EQ(Heritages(*container), "Violin");
    container->Collapse();
    EXPECT_EQ(container->GetContainerState(), kContainerStateDestroyed);
    EXPECT_EQ(Heritages(*container), "");
    EXPECT_EQ(StateOf("Violin"), kHeritageStateDestroyed);
    EXPECT_EQ(Log.Count("[Heritage] DravonCollectionContainerComponent Crate endangered"), 1);
    EXPECT_EQ(Log.Count("[Heritage] DravonCollectionContainerComponent Crate reinforced"), 1);
    EXPECT_EQ(Log.Count("[Heritage] DravonCollectionContainerComponent Crate collapsed"), 1);
}

// The event belongs to the first change from one item to none. Refilling the list does not arm it
// again.
TEST_F(CollectionContainerEvents, TheOnEmptyEventIsRaisedOnlyTheFirstTimeTheListRunsEmpty)
{
    m_config.m_initialHeritages.Add(N("Violin"));
    m_config.m_initialHeritages.Add(N("Atlas"));
    m_config.m_onEmptyEventGroupId = N("Flat");
    m_config.m_onEmptyEvent = N("Emptied");
    DravonCollectionContainerComponent* container = Container();

    container->RemoveHeritage(N("Violin"));
    EXPECT_EQ(Raised("Flat", "Emptied"), 0) << "one item is left";
    container->RemoveHeritage(N("Atlas"));
    EXPECT_EQ(Raised("Flat", "Emptied"), 1);
    container->AddHeritage(N("Globe"));
    // The first removal empties the list a second time, and the next one asks for a name that is
    // no longer there. Neither may raise the event, so the count stays at 1.
    container->RemoveHeritage(N("Globe"));
    container->RemoveHeritage(N("Globe"));
    EXPECT_EQ(Raised("Flat", "Emptied"), 1);
    EXPECT_EQ(Heritages(*container), "");
}

// An answer of 1 means yes and 0 means no. Either way the answer uses up the pending event, so a
// dialog has to be shown again before another yes can raise anything.
TEST_F(CollectionContainerEvents, TheConfirmationRaisesItsEventOnlyOnYes)
{
    DravonCollectionContainerComponent* container = Container();
    container->ShowConfirmationDialogWithEvent(N("UI/Heritage/Burn"), N("Flat"), N("BurnAgreed"));
    container->OnConfirmationComplete(0);
    EXPECT_EQ(Raised("Flat", "BurnAgreed"), 0);
    container->OnConfirmationComplete(1);
    EXPECT_EQ(Raised("Flat", "BurnAgreed"), 0) << "the answer cleared the pending event";

    // Showing the dialog again stores the group and event anew, and this time the yes finds them
    // and raises the event once.
    container->ShowConfirmationDialogWithEvent(N("UI/Heritage/Burn"), N("Flat"), N("BurnAgreed"));
    container->OnConfirmationComplete(1);
    EXPECT_EQ(Raised("Flat", "BurnAgreed"), 1);
}

using CollectionContainerWork = CollectionContainerTest;

// The container's mode decides which prepared state is packed. Matching items leave the list, move
// on to the carried state and remember the carrier, while items prepared for the other journey
// stay.
TEST_F(CollectionContainerWork, PackingTakesTheModesPreparedItemsWithTheCarrier)
{
    DravonItemEntity* carrier = Item("Porter");
    const struct
    {
        u8 mode;
        u32 prepared;
        u32 carried;
        u32 untouched;
    } cases[] = {
        {kContainerModeToSecure, kHeritageStateSecuringPrep, kHeritageStateSecuring,
         kHeritageStateEvacuatingPrep},
        {kContainerModeCollection, kHeritageStateEvacuatingPrep, kHeritageStateEvacuating,
         kHeritageStateSecuringPrep},
        {kContainerModeTruck, kHeritageStateSecuringPrep, kHeritageStateSecuring,
         kHeritageStateEvacuatingPrep},
    };
    for (const auto& c : cases)
    {
        // The same three names are used in each round, so the manager is emptied first to keep the
        // states and the carrier of the previous mode out of this one.
        GetDravonHeritageManager().Clear();
        m_config.m_containerMode = c.mode;
        m_config.m_initialHeritages.Clear();
        m_config.m_initialHeritages.Add(N("Violin"));
        m_config.m_initialHeritages.Add(N("Atlas"));
        m_config.m_initialHeritages.Add(N("Globe"));
        Put("Violin", c.prepared);
        // The item that must stay sits between the two that go, so the first and the last entry
        // have to be removed without disturbing the middle one.
        Put("Atlas", c.untouched);
        Put("Globe", c.prepared);
        DravonCollectionContainerComponent* container =
            Container((std::string("Crate") + std::to_string(c.mode)).c_str());
        // Both kinds of preparation count, whatever the mode: two items in the mode's own prepared
        // state and one in the other make 3, although only two of them will be packed.
        EXPECT_EQ(container->GetHeritageCountInPackingState(), 3u);
        ClearCalls();
        container->PackingComplete(carrier);
        EXPECT_EQ(Heritages(*container), "Atlas") << "mode " << int(c.mode);
        EXPECT_EQ(StateOf("Violin"), c.carried) << "mode " << int(c.mode);
        EXPECT_EQ(StateOf("Globe"), c.carried);
        EXPECT_EQ(StateOf("Atlas"), c.untouched);
        EXPECT_EQ(GetDravonHeritageManager().FindItem(N("Violin"))->m_carrier.Get(), carrier);
        EXPECT_EQ(Calls(), "Update");
    }
}

// Items travel in two steps: packing hands them to a carrier, and unpacking puts what that carrier
// holds into another container. The receiving mode sets the final state: secure at a collection,
// evacuated at a truck.
TEST_F(CollectionContainerWork, UnpackingDeliversWhatTheCarrierHoldsByTheReceivingMode)
{
    DravonItemEntity* carrier = Item("Porter");
    DravonItemEntity* other = Item("Helper");
    const struct
    {
        u8 fromMode;
        u32 prepared;
        u8 toMode;
        u32 delivered;
    } cases[] = {
        {kContainerModeToSecure, kHeritageStateSecuringPrep, kContainerModeCollection, kHeritageStateSecure},
        {kContainerModeCollection, kHeritageStateEvacuatingPrep, kContainerModeTruck,
         kHeritageStateEvacuated},
    };
    for (const auto& c : cases)
    {
        GetDravonHeritageManager().Clear();
        Put("Violin", c.prepared);
        Put("Atlas", c.prepared);
        Put("Globe", c.prepared);
        m_config.m_initialHeritages.Clear();
        m_config.m_initialHeritages.Add(N("Violin"));
        m_config.m_initialHeritages.Add(N("Atlas"));
        m_config.m_containerMode = c.fromMode;
        const std::string suffix = std::to_string(c.fromMode);
        // The items reach the porter through a real packing call, so the carrier and the carried
        // state are set the way unpacking will find them.
        Container(("From" + suffix).c_str())->PackingComplete(carrier);
        m_config.m_initialHeritages.Clear();
        m_config.m_initialHeritages.Add(N("Globe"));
        // Globe is in the same carried state as the other two but with a different carrier, so a
        // choice made by state alone would deliver it too.
        Container(("Other" + suffix).c_str())->PackingComplete(other);
        m_config.m_initialHeritages.Clear();
        // The receiver is spawned with an empty list. Whatever it holds after unpacking must
        // therefore have been found through the carrier.
        m_config.m_containerMode = c.toMode;
        DravonCollectionContainerComponent* to = Container(("To" + suffix).c_str());
        ClearCalls();

        to->UnpackingComplete(carrier);
        EXPECT_EQ(Heritages(*to), "Violin,Atlas") << "mode " << int(c.toMode);
        EXPECT_EQ(StateOf("Violin"), c.delivered) << Log.All();
        EXPECT_EQ(StateOf("Atlas"), c.delivered);
        // Delivery clears the carrier, so a second unpacking from the same porter would not find
        // this item in his hands.
        EXPECT_EQ(GetDravonHeritageManager().FindItem(N("Violin"))->m_carrier.Get(), nullptr);
        EXPECT_NE(StateOf("Globe"), c.delivered) << "another dweller's box stays with him";
        EXPECT_EQ(Calls(), "Update");
    }
}

// Each burn takes the first item prepared for burning, removes it from the list and adds its
// entry's amount of the resource to a box. Violin gives 3 and Atlas 2, so the one box holds 3 and
// then 5.
TEST_F(CollectionContainerWork, TwoBurnsFillOneBoxAtTheFirstDropPlace)
{
    Entry("Violin", 3);
    Entry("Atlas", 2);
    DefineItem("Firewood");
    m_config.m_initialHeritages.Add(N("Globe"));
    m_config.m_initialHeritages.Add(N("Violin"));
    m_config.m_initialHeritages.Add(N("Atlas"));
    // Globe comes first in the list but is only secure, so the search has to go past it to reach
    // Violin.
    Put("Globe", kHeritageStateSecure);
    Put("Violin", kHeritageStateBurningPrep);
    Put("Atlas", kHeritageStateBurningPrep);
    DravonCollectionContainerComponent* container = Container();
    DravonItemEntity* stove = Item("Stove", 10.0f);

    // The two numbers are an offset from the given point: with the stove at x = 10 the box lands
    // at 10 + 2 = 12, and at y = 0 + 1 = 1.
    container->FinishBurning(N("Firewood"), 2.0f, 1.0f, stove);
    EXPECT_EQ(StateOf("Violin"), kHeritageStateBurnt);
    EXPECT_EQ(StateOf("Atlas"), kHeritageStateBurningPrep) << "one item burns at a time";
    std::vector<DravonGameEntity*> boxes;
    for (DravonGameEntity* made : EntitiesOf(m_itemTemplate))
    {
        // The box is made from the same template as the container's host and the stove, so those
        // two are filtered out by name to leave what the burn created.
        if (made->GetName() != N("Crate") && made->GetName() != N("Stove"))
            boxes.push_back(made);
    }
    ASSERT_EQ(boxes.size(), 1u) << Log.All();
    DravonItemEntity* box = DravonItemEntity::From(boxes[0]);
    EXPECT_EQ(box->GetGlobalPosition().x, 12.0f);
    EXPECT_EQ(box->GetGlobalPosition().y, 1.0f);
    EXPECT_TRUE(box->GetSavableFlag()) << Log.All();
    EXPECT_EQ(box->GetInventoryContainer().GetItemCount(N("Firewood")), 3);

    // The second burn, at the container itself, reuses the box where it is.
    container->FinishBurning(N("Firewood"), -4.0f, 0.0f, nullptr);
    EXPECT_EQ(StateOf("Atlas"), kHeritageStateBurnt);
    EXPECT_EQ(box->GetInventoryContainer().GetItemCount(N("Firewood")), 5);
    // The offset of -4 would only matter for a new box. As the existing one is reused, x is still
    // 12.
    EXPECT_EQ(box->GetGlobalPosition().x, 12.0f);
    EXPECT_EQ(Heritages(*container), "Globe");
}

TEST_F(CollectionContainerWork, BurningOrCancellingWithoutAPreparedItemLogsAndChangesNothing)
{
    m_config.m_initialHeritages.Add(N("Globe"));
    m_config.m_initialHeritages.Add(N("Violin"));
    Put("Globe", kHeritageStateSecure);
    Put("Violin", kHeritageStateBurningPrep);
    DravonCollectionContainerComponent* container = Container();
    // Cancelling returns Violin to secure, which leaves no item in the burning preparation state
    // for the two calls further down.
    container->CancelBurning();
    EXPECT_EQ(StateOf("Violin"), kHeritageStateSecure);
    EXPECT_EQ(Heritages(*container), "Globe,Violin") << "a cancelled item stays";

    Log.Clear();
    container->CancelBurning();
    // With nothing prepared, the call logs and leaves without touching the list. Globe and Violin
    // are both secure, and neither may be burnt in place of a prepared item.
    container->FinishBurning(N("Firewood"), 0.0f, 0.0f, nullptr);
    EXPECT_EQ(
        Log.Count("[Heritage] DravonCollectionContainerComponent Crate could not cancel burning - no item in "
                  "state HERITAGE_STATE_BURNING_PREP"),
        1);
    EXPECT_EQ(
        Log.Count("[Heritage] DravonCollectionContainerComponent Crate could not finish burning - no item in "
                  "state HERITAGE_STATE_BURNING_PREP"),
        1);
    EXPECT_EQ(Heritages(*container), "Globe,Violin");
    EXPECT_EQ(StateOf("Globe"), kHeritageStateSecure);
}

// A point can be drawn if it lacks the Reserved tag, and drawing it adds that tag. The action
// returned is the one carrying the requested tag, and the host's own action is used once no point
// is free.
TEST_F(CollectionContainerWork, ReservingDrawsAFreePointAndFallsBackToTheHostsOwnAction)
{
    DravonCollectionContainerComponent* container = Container();
    auto* host = DravonItemEntity::From(static_cast<Entity*>(container->GetHostEntity()));
    VCDravonItemAction* own = host->AddAction("TestPackAction", Vector());
    own->AddTag(N("HeritagePacking"));
    Dynarray<DravonItemEntity*> points;
    for (const char* name : {"TableA", "TableB", "TableC", "TableD"})
    {
        DravonItemEntity* point = Item(name);
        // An action without the tag is added first, so taking a point's first action would return
        // the wrong one.
        point->AddAction("TestOtherAction", Vector());
        point->AddAction("TestPackAction", Vector())->AddTag(N("HeritagePacking"));
        points.Add(point);
    }
    // TableB is taken beforehand, so the draw runs over three points and not four.
    points[1]->AddTag(N("Reserved"));

    // The pick among the three free points, drawn from the same seed.
    SeedRandomMWC(4242u, 777u);
    // This uses up one number of the sequence, so the generator is seeded again before the call to
    // hand the container the same number. The expectation holds only while the container draws
    // once and takes the remainder over the free points in list order: a remainder of 1 means
    // TableC.
    const u32 draw = RandomMWC();
    DravonItemEntity* const free[] = {points[0], points[2], points[3]};
    DravonItemEntity* expected = free[draw % 3u];
    SeedRandomMWC(4242u, 777u);
    VCDravonItemAction* action = container->ReserveActionPoint(points, N("HeritagePacking"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetOwner(), expected);
    EXPECT_TRUE(action->HasTag(N("HeritagePacking")));
    EXPECT_TRUE(expected->HasTag("Reserved"));

    for (DravonItemEntity* point : points)
        point->AddTag(N("Reserved"));
    EXPECT_EQ(container->ReserveActionPoint(points, N("HeritagePacking")), own) << "every point is taken";
    // Neither the points nor the host has an action with this tag, so the fallback finds nothing
    // either and the result is null.
    EXPECT_EQ(container->ReserveActionPoint(points, N("HeritageBurning")), nullptr);
}

using CollectionContainerSaved = CollectionContainerTest;

// The state is written from one host and read into another, so what the second container holds
// afterwards has come through the file.
TEST_F(CollectionContainerSaved, TheListStateAndFlagsComeBackAndTheScriptHearsTheLoad)
{
    const testsupport::ScratchFile scratch("CollectionContainerSaved");
    m_config.m_floodingStartedByEventGroupId = N("River");
    m_config.m_floodingStartedByEvent = N("Rising");
    DravonCollectionContainerComponent* saved = Container("Saved");
    saved->AddHeritage(N("Violin"));
    saved->AddHeritage(N("Atlas"));
    Happen("River", "Rising");
    saved->UpdateState();
    {
        FileWriter writer(("/" + scratch.Path()).c_str(), nullptr, nullptr, kFileFlagNone);
        // The && makes the commit depend on a successful write. The block closes the writer before
        // the reader opens the same path.
        ASSERT_TRUE(saved->GetHostEntity()->WriteSavedState(writer) && writer.Commit());
    }

    // This container starts with an empty list, as the configuration names no items. Its spawn
    // calls are cleared next, so that only the load is recorded.
    DravonCollectionContainerComponent* loaded = Container("Loaded");
    ClearCalls();
    {
        FileReader reader(("/" + scratch.Path()).c_str(), nullptr, nullptr, 0);
        ASSERT_TRUE(reader.IsOpen());
        ASSERT_TRUE(loaded->GetHostEntity()->ReadSavedState(reader)) << Log.All();
    }
    EXPECT_EQ(Heritages(*loaded), "Violin,Atlas");
    EXPECT_EQ(loaded->GetContainerState(), kContainerStateFloodingStarted);
    // The restored flag records that the rising water was already dealt with, while the flood's
    // flag stays false because that event has not happened.
    EXPECT_TRUE(loaded->m_floodingStartedEventOccurred);
    EXPECT_FALSE(loaded->m_floodingEventOccurred);
    // Loading tells the script through AfterLoad alone: there is no second Init and no Update.
    EXPECT_EQ(Calls(), "AfterLoad");
}
} // namespace

namespace
{
using CollectionContainerScript = CollectionContainerTest;

// Runs `chunk` (which returns one value) and answers it as text.
std::string ContainerScriptValue(const char* chunk)
{
    // The 1 asks for one result to be left on the Lua stack. On failure the function returns
    // before the pop.
    if (!g_luaWrapper.ExecuteString(chunk, 1))
        return "(failed)";
    // The text is copied into a std::string before the pop, because Lua may free a string once it
    // is off the stack.
    std::string text = g_luaWrapper.ToString(-1);
    g_luaWrapper.Pop(1);
    return text;
}

// The chunks reach the component through the Lua global named container, and the effects of their
// calls are then checked from C++.
TEST_F(CollectionContainerScript, TheClassTableHoldsTheConstantsAndTheRowsAnswerForTheComponent)
{

    m_config.m_containerMode = kContainerModeTruck;
    m_config.m_initialHeritages.Add(N("Violin"));
    m_config.m_initialHeritages.Add(N("Atlas"));
    Put("Violin", kHeritageStateEvacuatingPrep);
    Put("Atlas", kHeritageStateBurningPrep);
    DravonCollectionContainerComponent* container = Container();
    // The constants are members of the class table, reached through the
    // component and its script class; no global holds them.
    EXPECT_EQ(
        ContainerScriptValue("local C = container\n"
                             "return table.concat({C.CONTAINER_MODE_TO_SECURE, C.CONTAINER_MODE_COLLECTION,"
                             " C.CONTAINER_MODE_TRUCK, C.CONTAINER_STATE_SAFE,"
                             " C.CONTAINER_STATE_FLOODING_STARTED, C.CONTAINER_STATE_FLOODED,"
                             " C.CONTAINER_STATE_ENDANGERED, C.CONTAINER_STATE_DESTROYED,"
                             " C.CONTAINER_STATE_INACTIVE, TestContainer.CONTAINER_MODE_TRUCK}, ',')"
                             " .. ' ' .. tostring(CONTAINER_MODE_TRUCK)"),
        "0,1,2,0,1,2,3,4,5,2 nil")
        << Log.All();
    Log.Clear();
    // Script indices start at 0 here, so 1 is Atlas and 2 is past the end. The packing count is 1
    // because Atlas is prepared for burning, not for transport. The tostring calls are needed
    // since table.concat accepts only strings and numbers.
    EXPECT_EQ(ContainerScriptValue(
                  "return table.concat({container:GetContainerMode(), container:GetContainerState(),"
                  " container:GetHeritageCount(), container:GetHeritageCountInPackingState(),"
                  " container:GetHeritage(1), tostring(container:GetHeritage(2)),"
                  " tostring(container:GetMyHost() ~= nil)}, ',')"),
              "2,0,2,1,Atlas,nil,true");
    EXPECT_EQ(Log.Count("Attempting to retrieve heritage 2 out of 2"), 1);

    ASSERT_TRUE(g_luaWrapper.ExecuteString("container:CancelBurning()"));
    EXPECT_EQ(StateOf("Atlas"), kHeritageStateSecure);
    Put("Atlas", kHeritageStateBurningPrep);
    // Only the resource name is passed, so the script may leave out the offset and the point that
    // the C++ calls supply.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("container:FinishBurning('Firewood')")) << Log.All();
    EXPECT_EQ(StateOf("Atlas"), kHeritageStateBurnt);
    EXPECT_EQ(Heritages(*container), "Violin");
    ClearCalls();
    // A truck packs items prepared for securing, but Violin is prepared for evacuation, so nothing
    // is picked up here. The script's Update is expected all the same.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("container:PackingComplete(container:GetMyHost())"));
    EXPECT_EQ(Calls(), "Update");
    ASSERT_TRUE(g_luaWrapper.ExecuteString(
        "container:ShowConfirmationDialogWithEvent('UI/Heritage/Burn', 'Flat', 'Ok')"));
    container->OnConfirmationComplete(1);
    EXPECT_EQ(Raised("Flat", "Ok"), 1);
}
} // namespace

namespace
{
// Property names and their order are part of what is stored and edited, so renaming or moving one
// has to be a deliberate change made here too.
TEST(CollectionContainerRecords, TheConfigurationListsItsPropertiesInOrderAndNamesTheModes)
{
    std::string names;
    for (const RTTIProperty* property :
         DravonCollectionContainerComponentConfig::GetStaticRTTIClass()->GetProperties())
        names += std::string(property->GetName()) + ";";
    // The names are searched for as one unbroken run, so properties may come before or after it,
    // but none may be inserted, moved or renamed within it.
    EXPECT_NE(names.find("ContainerMode;Initial heritages;Packing points;Burning points;Events;"
                         "Activated by event groupId;Activated by event;Destroyed by event groupId;"
                         "Destroyed by event;Flooding started by event groupId;Flooding started by event;"
                         "Flooded by event groupId;Flooded by event;OnEmptyEventGroupID;OnEmptyEvent;"),
              std::string::npos)
        << names;

    DravonCollectionContainerComponentConfig config;
    EXPECT_STREQ(config.GetPropertyValueAsString("ContainerMode"), "TO_SECURE");
    // The mode is a number in memory but is read and written as text by name, so this line sets
    // the field to the truck's value and the getter gives the same name back.
    EXPECT_TRUE(config.SetPropertyFromString("ContainerMode", "TRUCK"));
    EXPECT_EQ(config.m_containerMode, kContainerModeTruck);
    EXPECT_STREQ(config.GetPropertyValueAsString("ContainerMode"), "TRUCK");
    EXPECT_STREQ(config.GetClassName(), "DravonCollectionContainerComponentConfig");

    std::string saved;
    for (const RTTIProperty* property :
         DravonCollectionContainerComponent::GetStaticRTTIClass()->GetProperties())
        saved += std::string(property->GetName()) + ";";
    // Here the whole string must match, so adding a property to the component breaks the test as
    // well. These are the list, the state and the three occurred flags, the same values the save
    // test expects to come back.
    EXPECT_EQ(saved, "Initial heritages;Container state;Container flooding started event occurred;"
                     "Container flooding event occurred;Container destruction event occurred;");
}
} // namespace
