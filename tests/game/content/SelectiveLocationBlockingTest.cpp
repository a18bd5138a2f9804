/*
 * Moves the current day and the day of the war together, logs quest events in the diary on the day
 * they happen, and then asks the blockades what is in force. The first tests put these questions
 * to a single entry, while the later ones use a timeline with three entries, where the order of
 * the list decides between active ones. Days and diary are global state that the base fixture
 * clears around each test, so a test that runs several scenarios has to clear the diary between
 * them.
 */
#include "TimelineDaysFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Whether a blockade of scavenge locations is in force, day by day, and the
// four questions the game asks of a timeline's blockades.
namespace
{
using namespace timelinetest;

using SelectiveLocationBlocking = TimelineDays;

// One event of the blockade logged on `day`.
struct BlockingEventLog
{
    u32 day;
    const char* group;
    const char* id;
};

// The days 1 to 20 on which the entry is active, walking the days in order
// and logging each event on its day, as the day flow would.
std::vector<u32> ActiveDays(const SelectiveLocationsBlockingEntryDef& entry,
                            const std::vector<BlockingEventLog>& events)
{
    std::vector<u32> active;
    for (u32 day = 1; day <= 20; ++day)
    {
        // Both days are set, as the fixture's GoToDay does. That method is protected, so this free
        // function cannot call it.
        GetDravonGlobalState().SetCurrentDay(day);
        GetDravonCurrentDateTime().m_dayOfWar = day;
        for (const BlockingEventLog& event : events)
        {
            // An event is logged only when the walk reaches its day, so earlier days are judged
            // without it. Logging comes before the question below, because an event with no delay
            // already counts on its own day.
            if (event.day == day)
                GetDravonDiary().LogQuestEvent(N(event.group), N(event.id), true, 0);
        }
        if (entry.IsActive())
            active.push_back(day);
    }
    return active;
}

// Both ends are included: Days(5, 7) gives 5, 6 and 7.
std::vector<u32> Days(u32 from, u32 to)
{
    std::vector<u32> days;
    for (u32 day = from; day <= to; ++day)
        days.push_back(day);
    return days;
}

TEST_F(SelectiveLocationBlocking, IsActiveFromItsStartUntilItsEnd)
{
    const struct
    {
        const char* name;
        // Both -1 and 0 mean that no start day is set. An entry with neither a start day nor a
        // start event is never active, even if its end event happens.
        i32 startDay;
        const char* startEvent;
        // Added to the day of the start event: logged on day 10 with a delay of 2, the blockade
        // starts on day 12.
        i32 afterStart;
        const char* endEvent;
        // Added to the day of the end event to give the first free day. With the event on day 6, a
        // delay of 0 makes day 5 the last active one, and a delay of 1 makes it day 6.
        i32 afterEnd;
        // The start day counts as the first day, so a start on day 5 with a duration of 3 covers
        // days 5, 6 and 7. -1 sets no limit, and 0 leaves no active day.
        i32 maxDuration;
        std::vector<BlockingEventLog> events;
        // A list that runs to day 20 means that nothing ended the blockade, since the walk stops
        // there.
        std::vector<u32> expected;
    } cases[] = {
        {"FromDayFive", 5, nullptr, 0, nullptr, 0, -1, {}, Days(5, 20)},
        {"FromDayFiveForThreeDays", 5, nullptr, 0, nullptr, 0, 3, {}, Days(5, 7)},
        {"FromDayOneForOneDay", 1, nullptr, 0, nullptr, 0, 1, {}, Days(1, 1)},
        {"TwoDaysAfterAnEventForTwoDays",
         -1,
         "Start",
         2,
         nullptr,
         0,
         2,
         {{10, "Siege", "Start"}},
         Days(12, 13)},
        {"OnTheDayOfItsEvent", -1, "Start", 0, nullptr, 0, -1, {{10, "Siege", "Start"}}, Days(10, 20)},
        // A second entry of the start event moves nothing: the earliest
        // counts.
        {"TheEarliestStartCounts",
         -1,
         "Start",
         1,
         nullptr,
         0,
         3,
         {{4, "Siege", "Start"}, {6, "Siege", "Start"}},
         Days(5, 7)},
        {"StartEventNeverHappens", -1, "Start", 0, nullptr, 0, -1, {}, {}},
        // The later of the start day and the event's delay starts it.
        {"StartDayAfterTheEvent", 8, "Start", 0, nullptr, 0, 3, {{3, "Siege", "Start"}}, Days(8, 10)},
        {"EventAfterTheStartDay", 2, "Start", 1, nullptr, 0, 3, {{6, "Siege", "Start"}}, Days(7, 9)},
        {"EndsOnTheDayOfItsEndEvent", 1, nullptr, 0, "End", 0, -1, {{6, "Siege", "End"}}, Days(1, 5)},
        {"EndsTheDayAfterItsEndEvent", 1, nullptr, 0, "End", 1, -1, {{6, "Siege", "End"}}, Days(1, 6)},
        {"EndEventNeverHappens", 3, nullptr, 0, "End", 0, -1, {}, Days(3, 20)},
        {"StartAndEndEvents",
         -1,
         "Start",
         0,
         "End",
         2,
         -1,
         {{4, "Siege", "Start"}, {9, "Siege", "End"}},
         Days(4, 10)},
        {"NoStartCondition", -1, nullptr, 0, nullptr, 0, -1, {}, {}},
        {"StartDayZeroIsNoCondition", 0, nullptr, 0, nullptr, 0, -1, {}, {}},
        {"NoStartConditionWithAnEndEvent", -1, nullptr, 0, "End", 3, 10, {{2, "Siege", "End"}}, {}},
        {"NoDaysAllowed", 5, nullptr, 0, nullptr, 0, 0, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share their event names, so an event left in the diary could start a later
        // case. StartEventNeverHappens, for one, follows a case that logs the same start event.
        GetDravonDiary().Clear();
        SelectiveLocationsBlockingEntryDef entry;
        entry.m_startDay = c.startDay;
        if (c.startEvent != nullptr)
            entry.m_startEvent = MakeEvent("Siege", c.startEvent);
        entry.m_requiredDaysAfterStartEvent = c.afterStart;
        if (c.endEvent != nullptr)
            entry.m_endEvent = MakeEvent("Siege", c.endEvent);
        entry.m_requiredDaysAfterEndEvent = c.afterEnd;
        entry.m_maxDurationDays = c.maxDuration;
        EXPECT_EQ(ActiveDays(entry, c.events), c.expected);
    }
}

TEST_F(SelectiveLocationBlocking, AHalfReferenceIsNoStartEvent)
{
    SelectiveLocationsBlockingEntryDef entry;
    // The event logged below has the same empty group and the same id, so it matches the reference
    // exactly. The entry still does not start, because a reference needs both its halves.
    entry.m_startEvent = MakeEvent("", "Start");
    EXPECT_EQ(ActiveDays(entry, {{2, "", "Start"}}), std::vector<u32>{});
    // Nor does half a reference end a blockade.
    GetDravonDiary().Clear();
    entry.m_startEvent = DravonEventDef();
    entry.m_startDay = 1;
    entry.m_endEvent = MakeEvent("Siege", "");
    // The matching event with the empty id is logged on day 2, yet the entry stays active to the
    // end of the walk.
    EXPECT_EQ(ActiveDays(entry, {{2, "Siege", ""}}), Days(1, 20));
}

TEST_F(SelectiveLocationBlocking, BlocksOnlyTheListedLocations)
{
    SelectiveLocationsBlockingEntryDef entry;
    entry.m_startDay = 3;
    entry.m_locationList.Add(N("Hospital"));
    entry.m_locationList.Add(N("Bakery"));
    // The hospital is already listed, but the start day is 3: a location is blocked only when the
    // entry is active and also covers it.
    GoToDay(2);
    EXPECT_FALSE(entry.IsActiveForLocation(N("Hospital"))) << "not yet active";
    GoToDay(3);
    EXPECT_TRUE(entry.IsActiveForLocation(N("Hospital")));
    EXPECT_TRUE(entry.IsActiveForLocation(N("Bakery")));
    EXPECT_FALSE(entry.IsActiveForLocation(N("Church")));
    EXPECT_FALSE(entry.IsActiveForLocation(NameString()));
    // Clearing the list widens the blockade instead of switching it off. Even the empty name,
    // refused while the list had entries, is now covered.
    entry.m_locationList.Clear();
    EXPECT_TRUE(entry.IsActiveForLocation(N("Church"))) << "an empty list blocks every location";
    EXPECT_TRUE(entry.IsActiveForLocation(NameString()));
}

// A timeline with three blockades: from day 5 the hospital for four days
// (keeping visitors away), from day 3 every location (with a preset, hiding
// them), and after the event Siege/Start the hospital and the bakery
// (preset "SiegePreset", hiding them).
class SelectiveBlockingQueries : public TimelineDays
{
protected:
    void SetUp() override
    {
        // The base sets day 1 and empties the diary, so none of the three entries is in force when
        // a test begins.
        TimelineDays::SetUp();
        SelectiveLocationsBlockingEntryDef& hospital = Add();
        hospital.m_startDay = 5;
        // Starting on day 5, four days cover 5 to 8, so day 9 is the first one without the
        // quarantine.
        hospital.m_maxDurationDays = 4;
        hospital.m_locationList.Add(N("Hospital"));
        hospital.m_reasonStr = N("Quarantine");
        hospital.m_blockingVisits = true;

        SelectiveLocationsBlockingEntryDef& everything = Add();
        everything.m_startDay = 3;
        // The delay after this event keeps its default, and the tests below rely on the curfew
        // ending on the same day the event is logged.
        everything.m_endEvent = MakeEvent("Siege", "Lifted");
        everything.m_reasonStr = N("Curfew");
        everything.m_endDayUICustomPressetName = N("CurfewPreset");
        everything.m_hideLocationsOnMap = true;

        SelectiveLocationsBlockingEntryDef& siege = Add();
        siege.m_startEvent = MakeEvent("Siege", "Start");
        siege.m_locationList.Add(N("Hospital"));
        siege.m_locationList.Add(N("Bakery"));
        siege.m_reasonStr = N("Siege");
        siege.m_endDayUICustomPressetName = N("SiegePreset");
        siege.m_hideLocationsOnMap = true;
    }
    // The reference points into the list itself, and growing the list can move its records. SetUp
    // therefore finishes one entry before it adds the next.
    SelectiveLocationsBlockingEntryDef& Add()
    {
        auto& entries = m_timeline.m_selectiveLocationsBlockingEntries;
        return entries[entries.Grow(1, true)];
    }
    // The reason text serves to identify the entry that was found, so the three reasons must
    // differ from each other and from "none", which stands for null.
    static NameString ReasonFor(const DravonTimelineDef& timeline, const char* location)
    {
        const SelectiveLocationsBlockingEntryDef* entry =
            timeline.FindActiveBlockingEntryForLocation(N(location));
        return entry != nullptr ? entry->m_reasonStr : N("none");
    }
    static void Unlock(const std::vector<const char*>& locations)
    {
        for (const char* location : locations)
            GetDravonGlobalState().UnlockLocation(N(location));
    }
    static std::vector<std::string> Unlocked()
    {
        std::vector<std::string> names;
        for (const DravonUnlockLocationData& location : GetDravonGlobalState().GetUnlockedLocations())
            names.emplace_back(location.m_location.c_str());
        return names;
    }

    DravonTimelineDef m_timeline;
};

TEST_F(SelectiveBlockingQueries, FindTheFirstActiveEntryOfALocation)
{
    GoToDay(2);
    EXPECT_EQ(ReasonFor(m_timeline, "Hospital"), N("none"));
    GoToDay(3);
    EXPECT_EQ(ReasonFor(m_timeline, "Hospital"), N("Curfew"));
    GoToDay(5);
    EXPECT_EQ(ReasonFor(m_timeline, "Hospital"), N("Quarantine")) << "the first in list order";
    // The quarantine comes first but does not list the bakery, so the search goes on to the
    // curfew, whose empty list covers it.
    EXPECT_EQ(ReasonFor(m_timeline, "Bakery"), N("Curfew"));
    Happen("Siege", "Lifted");
    Happen("Siege", "Start");
    // Both events count on day 5 itself: the curfew is gone and the siege has begun. The church is
    // not on the siege's list, so nothing blocks it any more.
    EXPECT_EQ(ReasonFor(m_timeline, "Bakery"), N("Siege"));
    EXPECT_EQ(ReasonFor(m_timeline, "Church"), N("none"));
    GoToDay(9);
    EXPECT_EQ(ReasonFor(m_timeline, "Hospital"), N("Siege")) << "the quarantine's four days are over";
}

TEST_F(SelectiveBlockingQueries, GiveTheFirstActivePresetAndTheVisitsBlock)
{
    GoToDay(2);
    EXPECT_TRUE(m_timeline.GetBlockingEndDayUIPreset().IsEmpty());
    EXPECT_FALSE(m_timeline.IsAnyBlockingOfVisitsActive());
    GoToDay(5);
    // The quarantine, first and active, has no preset: it is passed over.
    EXPECT_EQ(m_timeline.GetBlockingEndDayUIPreset(), N("CurfewPreset"));
    EXPECT_TRUE(m_timeline.IsAnyBlockingOfVisitsActive());
    Happen("Siege", "Lifted");
    Happen("Siege", "Start");
    // The quarantine is still active on day 5 but has no preset, and the curfew has ended, which
    // leaves the siege's preset.
    EXPECT_EQ(m_timeline.GetBlockingEndDayUIPreset(), N("SiegePreset"));
    GoToDay(9);
    // The siege goes on, but only the quarantine blocks visits, and its last day was day 8.
    EXPECT_FALSE(m_timeline.IsAnyBlockingOfVisitsActive());
    EXPECT_TRUE(DravonTimelineDef().GetBlockingEndDayUIPreset().IsEmpty());
}

TEST_F(SelectiveBlockingQueries, TakeHiddenLocationsOffTheMap)
{
    Unlock({"Hospital", "Church", "Bakery", "School"});
    GoToDay(2);
    m_timeline.RemoveBlockedLocationsFromMap();
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"Hospital", "Church", "Bakery", "School"}))
        << "nothing active yet";

    // On day 2 the curfew has not started, so the siege alone takes locations off. Church and
    // School stand between and after the two it lists, which shows that the rest keep their order.
    Happen("Siege", "Start");
    m_timeline.RemoveBlockedLocationsFromMap();
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"Church", "School"})) << "the listed ones, order kept";

    // The quarantine hides nothing; the curfew's empty list hides all.
    GoToDay(5);
    m_timeline.RemoveBlockedLocationsFromMap();
    EXPECT_TRUE(Unlocked().empty());
    // Locations that are not unlocked are passed over.
    m_timeline.RemoveBlockedLocationsFromMap();
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(SelectiveBlockingQueries, OfTheQuarantineAloneHideNothing)
{
    // The higher index goes first. Removing slot 1 first would move the siege down into it, and
    // slot 2 would no longer exist.
    m_timeline.m_selectiveLocationsBlockingEntries.RemoveAt(2);
    m_timeline.m_selectiveLocationsBlockingEntries.RemoveAt(1);
    Unlock({"Hospital"});
    GoToDay(6);
    // The entry must be active for the hospital here, or the unchanged map below would prove
    // nothing about the hide flag.
    ASSERT_NE(m_timeline.FindActiveBlockingEntryForLocation(N("Hospital")), nullptr);
    m_timeline.RemoveBlockedLocationsFromMap();
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"Hospital"}));
}
} // namespace
