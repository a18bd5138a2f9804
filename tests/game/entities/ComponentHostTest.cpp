/*
 * Exercises event dispatch and component lookup over a small tree of hosts. Recording components
 * append "label:id" to one shared list of calls, so comparing that list shows who was called and
 * in which order, while the return value of a dispatch gives the number of calls made. The last
 * argument of the dispatch and query methods decides whether child hosts take part. Components are
 * created with new and handed to a host, and the tests never delete them.
 */
#include "game/entities/DravonComponentHost.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/entities/RecordingComponent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using Calls = std::vector<std::string>;

// A parent host with two children, the first of which has a child of its
// own: parent -> {first -> {grandchild}, second}.
struct HostTree
{
    DravonComponentHost parent;
    DravonComponentHost first;
    DravonComponentHost grandchild;
    DravonComponentHost second;
    Calls calls;

    HostTree()
    {
        // The order of these calls fixes the order of the children: "f" and "g" are heard before
        // "s", and a search by class name goes through first.
        parent.AddChildHost(&first);
        first.AddChildHost(&grandchild);
        parent.AddChildHost(&second);
    }
    RecordingComponent* Add(DravonComponentHost& host, const char* label, std::initializer_list<i32> events,
                            const char* className = nullptr)
    {
        auto* component = new RecordingComponent(calls, label, events, className);
        host.AddComponent(component);
        return component;
    }
};
} // namespace

TEST(ComponentHost, AnEventReachesThisHostsListenersInOrderThenTheChildrenDepthFirst)
{
    // The components are added out of tree order, so the expected order can come only from the
    // tree. On one host the order of adding counts: p2 follows p1, although DAYBEGIN is the second
    // entry in its own list.
    HostTree tree;
    tree.Add(tree.parent, "p1", {DRAVON_EVENT_DAYBEGIN});
    tree.Add(tree.second, "s", {DRAVON_EVENT_DAYBEGIN});
    tree.Add(tree.grandchild, "g", {DRAVON_EVENT_DAYBEGIN});
    tree.Add(tree.first, "f", {DRAVON_EVENT_DAYBEGIN, DRAVON_EVENT_DIE});
    tree.Add(tree.parent, "p2", {DRAVON_EVENT_DIE, DRAVON_EVENT_DAYBEGIN});

    // Two listeners on the parent plus one each on first, grandchild and second make 5.
    EXPECT_EQ(tree.parent.SendGameEvent(DRAVON_EVENT_DAYBEGIN, nullptr, true), 5);
    EXPECT_EQ(tree.calls, (Calls{"p1:86", "p2:86", "f:86", "g:86", "s:86"}));

    // Without recursion only the host's own listeners hear it; an event
    // without listeners reaches no one.
    tree.calls.clear();
    EXPECT_EQ(tree.parent.SendGameEvent(DRAVON_EVENT_DAYBEGIN, nullptr, false), 2);
    // Nobody has subscribed to SKIPTIME yet, so the list compared next still holds just the two
    // calls of the dispatch before.
    EXPECT_EQ(tree.parent.SendGameEvent(DRAVON_EVENT_SKIPTIME, nullptr, true), 0);
    EXPECT_EQ(tree.calls, (Calls{"p1:86", "p2:86"}));
    EXPECT_TRUE(tree.parent.HasListeners(DRAVON_EVENT_DIE, false));
    EXPECT_FALSE(tree.second.HasListeners(DRAVON_EVENT_DIE, true));
    EXPECT_TRUE(tree.first.HasListeners(DRAVON_EVENT_DIE, true));
    EXPECT_FALSE(tree.parent.HasListeners(DRAVON_EVENT_SKIPTIME, true));
    // The sole SKIPTIME listener now sits two levels below the parent, so the parent's answer
    // depends on the recursion flag alone.
    tree.Add(tree.grandchild, "late", {DRAVON_EVENT_SKIPTIME});
    EXPECT_FALSE(tree.parent.HasListeners(DRAVON_EVENT_SKIPTIME, false));
    EXPECT_TRUE(tree.parent.HasListeners(DRAVON_EVENT_SKIPTIME, true));
}

TEST(ComponentHost, ASubscriptionListedTwiceIsHeardTwiceAndRemovedTwice)
{
    DravonComponentHost host;
    Calls calls;
    // Each entry in the list of events is a subscription of its own. The dispatch therefore makes
    // 2 + 1 = 3 calls, both of "twice" first because it was added first.
    auto* twice = new RecordingComponent(calls, "twice", {DRAVON_EVENT_UPDATE, DRAVON_EVENT_UPDATE});
    auto* once = new RecordingComponent(calls, "once", {DRAVON_EVENT_UPDATE});
    host.AddComponent(twice);
    host.AddComponent(once);
    EXPECT_EQ(twice->GetHost(), &host);

    EXPECT_EQ(host.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true), 3);
    EXPECT_EQ(calls, (Calls{"twice:0", "twice:0", "once:0"}));

    // Removing a single entry per component would leave a count of 1 here, with an entry for a
    // component the host no longer has.
    host.RemoveAllComponents();
    EXPECT_EQ(host.GetListenerCount(DRAVON_EVENT_UPDATE), 0);
    EXPECT_TRUE(host.GetComponents().IsEmpty());
    EXPECT_EQ(host.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true), 0);
}

TEST(ComponentHost, AListenerAddedDuringItsOwnEventIsCalledFromTheNextDispatchOn)
{
    DravonComponentHost host;
    Calls calls;
    auto* adder = new RecordingComponent(calls, "adder", {DRAVON_EVENT_ONAFTERINIT});
    // Limits the handler to one addition. Without it each dispatch would add another component.
    bool added = false;
    adder->m_onEvent = [&](DravonComponentHost& on, i32, void*)
    {
        if (added)
            return;
        added = true;
        on.AddComponent(new RecordingComponent(calls, "new", {DRAVON_EVENT_ONAFTERINIT}));
    };
    host.AddComponent(adder);

    // The new listener joins the very event being dispatched, yet the count stays 1. The next
    // dispatch reaches both, the older one first.
    EXPECT_EQ(host.SendGameEvent(DRAVON_EVENT_ONAFTERINIT, nullptr, true), 1);
    EXPECT_EQ(calls, (Calls{"adder:47"}));
    EXPECT_EQ(host.SendGameEvent(DRAVON_EVENT_ONAFTERINIT, nullptr, true), 2);
    EXPECT_EQ(calls, (Calls{"adder:47", "adder:47", "new:47"}));
}

TEST(ComponentHost, ListenersShareThePayloadAndTheLastWriterWins)
{
    DravonComponentHost host;
    Calls calls;
    for (const char* label : {"a", "b"})
    {
        auto* component = new RecordingComponent(calls, label, {DRAVON_EVENT_GETHP});
        // The label is captured by value because the handler runs after the loop variable is gone.
        // The handler writes through the payload unchecked, so a sender of this event must pass a
        // std::string.
        component->m_onEvent = [label](DravonComponentHost&, i32, void* payload)
        { *static_cast<std::string*>(payload) += label; };
        host.AddComponent(component);
    }
    std::string answer = "default:";
    host.SendGameEvent(DRAVON_EVENT_GETHP, &answer, false);
    // Both handlers append to the same string in turn: "default:" becomes "default:a", then
    // "default:ab".
    EXPECT_EQ(answer, "default:ab");

    // One component called directly, subscribed or not.
    auto* other = new RecordingComponent(calls, "other", {});
    host.AddComponent(other);
    // The dispatch above has already recorded "a" and "b". Clearing the list lets the single entry
    // below prove that the direct call bypassed them.
    calls.clear();
    host.SendGameEventToComponent(*other, DRAVON_EVENT_GETHP, &answer);
    EXPECT_EQ(calls, (Calls{"other:29"}));
}

TEST(ComponentHost, DispatchWithResultsGivesEachListenerItsOwnRecordInCallOrder)
{
    HostTree tree;
    tree.Add(tree.second, "s", {DRAVON_EVENT_ISDURINGMOVEMENT});
    tree.Add(tree.parent, "p", {DRAVON_EVENT_ISDURINGMOVEMENT});
    tree.Add(tree.first, "f", {DRAVON_EVENT_ISDURINGMOVEMENT});
    tree.Add(tree.first, "quiet", {DRAVON_EVENT_DIE});

    Dynarray<DravonMovementStateInfo> results;
    // "quiet" is on a visited host but not subscribed to this event, so it adds neither to the
    // count nor to the records.
    EXPECT_EQ(tree.parent.SendGameEventWithResults(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &results, true), 3);
    EXPECT_EQ(tree.calls, (Calls{"p:42", "f:42", "s:42"}));
    ASSERT_EQ(results.Size(), 3);
    for (i32 i = 0; i < 3; ++i)
    {
        // Each listener wrote its call number into its own record; the rest
        // of the record keeps the defaults.
        EXPECT_EQ(results[i].FootstepDistance, static_cast<float>(i + 1));
        EXPECT_FALSE(results[i].DuringMovement);
        EXPECT_TRUE(results[i].NotOnLink);
        EXPECT_EQ(results[i].GoToMode, 0);
    }

    // Without a result array the listeners still hear the event.
    tree.calls.clear();
    EXPECT_EQ(tree.parent.SendGameEventWithResults(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, nullptr, false), 1);
    EXPECT_EQ(tree.calls, (Calls{"p:42"}));
}

TEST(ComponentHost, AClassNameIsFoundAsItsClassAnswersItAndOnlyDownTheFirstChildren)
{
    HostTree tree;
    // Health answers the framework's name; crafting answers its own.
    RecordingComponent* health = tree.Add(tree.first, "hp", {}, "DravonHPComponent");
    RecordingComponent* crafter = tree.Add(tree.grandchild, "craft", {}, "DravonCraftingComponent");
    tree.Add(tree.second, "heater", {}, "DravonHeaterComponent");

    EXPECT_EQ(tree.parent.FindComponentByClassName(NameString("DravonHPComponent"), true), nullptr);
    EXPECT_EQ(tree.parent.FindComponentByClassName(NameString("DravonComponent"), true), health);
    EXPECT_EQ(tree.parent.FindComponentByClassName(NameString("DravonComponent"), false), nullptr);
    // Found two steps down, from parent to first to grandchild.
    EXPECT_EQ(tree.parent.FindComponentByClassName(NameString("DravonCraftingComponent"), true), crafter);
    // Names compare with case, so the lower-case spelling finds nothing.
    EXPECT_EQ(tree.parent.FindComponentByClassName(NameString("dravoncraftingcomponent"), true), nullptr);
    // The second child is never searched.
    EXPECT_EQ(tree.parent.FindComponentByClassName(NameString("DravonHeaterComponent"), true), nullptr);
    // Asked directly, second does find its heater, so the null result above comes from the search
    // path and not from the name.
    EXPECT_NE(tree.second.FindComponentByClassName(NameString("DravonHeaterComponent"), false), nullptr);
}

TEST(ComponentHost, AnEventIdOutsideTheCatalogueReachesNoOneAndIsLogged)
{
    HostTree tree;
    // UPDATE is id 0 and the other is the last valid id, the direct neighbours of -1 and
    // DRAVON_EVENT_MAX. A bounds check off by one would reach these listeners.
    tree.Add(tree.parent, "p", {DRAVON_EVENT_UPDATE, DRAVON_EVENT_ONAFTERSETUPLAYERS});
    tree.Add(tree.first, "f", {DRAVON_EVENT_ONAFTERSETUPLAYERS});
    Dynarray<DravonMovementStateInfo> results;
    for (const i32 eventId : {-1, static_cast<i32>(DRAVON_EVENT_MAX), 1 << 20})
    {
        // A new capture for each id starts the count at zero. The 3 lines are one for each of the
        // three calls below: the id is reported once per call, not once per host visited.
        LogCapture log;
        EXPECT_EQ(tree.parent.SendGameEvent(eventId, nullptr, true), 0);
        EXPECT_EQ(tree.parent.SendGameEventWithResults(eventId, nullptr, &results, true), 0);
        EXPECT_FALSE(tree.parent.HasListeners(eventId, true));
        EXPECT_EQ(log.Count("event id " + std::to_string(eventId) + " is outside the host events"), 3)
            << log.All();
    }
    EXPECT_TRUE(results.IsEmpty());
    EXPECT_TRUE(tree.calls.empty());
    // The last valid id still dispatches.
    EXPECT_EQ(tree.parent.SendGameEvent(DRAVON_EVENT_ONAFTERSETUPLAYERS, nullptr, true), 2);
}
