/*
 * Exercises how a game set-up chooses what a radio channel broadcasts on a given day: unheard
 * events in list order first, then a repeat, limited by day windows, blocks, triggers and required
 * events. Programme registers a channel in the global configuration and builds the set-up from it,
 * and Play asks for one day and turns the answer into text that can be compared. The heard mark is
 * the event's m_firstDay, 0 until it is heard, and it carries over from one Play to the next, so
 * the order of calls inside a test matters. The diary and the current day are globals that feed
 * the same choice.
 */
#include "GameSetupTestSupport.h"

#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace gamesetuptest
{
namespace
{
// A start day of this value gives the event no day window, so only a trigger or a required event
// can offer it.
constexpr i32 kNoWindow = DravonRadioEvent::kNoDayWindow;

// A set-up whose channel "FM1" carries `events`, through the real radio
// configuration's collection for the set-up's timeline.
class GameSetupRadio : public GameSetupTest
{
protected:
    // Call it once per test: the channel and the timeline must be registered before
    // BuildFromNames, and a second build would append the channel again instead of replacing it.
    void Programme(std::initializer_list<DravonRadioEvent> events)
    {
        AddRadioChannel("FM1", "TlRadio", events);
        AddTimeline("TlRadio");
        m_setup.GetInfo().m_timelineName = N("TlRadio");
        m_setup.BuildFromNames();
        ASSERT_NE(m_setup.FindRadioChannelEvents(N("FM1")), nullptr);
    }
    void TearDown() override
    {
        // The shared reset does not set the current day, so a day moved by a test would otherwise
        // carry over into the next one.
        GetDravonGlobalState().SetCurrentDay(1);
        GameSetupTest::TearDown();
    }
    // A reference into the set-up's own programme, so a test can overwrite m_firstDay as well as
    // read it. Valid only after Programme.
    DravonRadioEvent& Event(i32 index) { return m_setup.GetRadioChannelEvents()[0].m_events[index]; }

    // What the channel plays on `day`: the event's "Event after listen", or
    // "-" for none; with the out index and the is-current flag.
    std::string Play(i32 day, bool markHeard, i32* index = nullptr, bool* isCurrent = nullptr)
    {
        const DravonRadioEvent* event = m_setup.GetRadioEvent(N("FM1"), day, index, markHeard, isCurrent);
        return event != nullptr ? event->m_eventAfterListen.c_str() : "-";
    }

    DravonGameSetup m_setup;
};

TEST_F(GameSetupRadio, FreshEventsPlayInListOrderThenTheLatestHeardRepeats)
{
    Programme({RadioEvent("Alpha", 1, 0), RadioEvent("Bravo", 1, 0)});
    i32 index = -1;
    bool isCurrent = false;

    EXPECT_EQ(Play(1, true, &index, &isCurrent), "Alpha");
    EXPECT_TRUE(isCurrent);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Event(0).m_firstDay, 1);
    // Heard today: still the current event.
    EXPECT_EQ(Play(1, true, &index, &isCurrent), "Alpha");
    EXPECT_TRUE(isCurrent);

    // Alpha's mark is 1, a day before the one asked for, so it no longer counts as current and the
    // next unheard event takes over.
    EXPECT_EQ(Play(2, true, &index, &isCurrent), "Bravo");
    EXPECT_TRUE(isCurrent);
    EXPECT_EQ(index, 1);

    // Both heard before: the one heard most recently repeats, not current,
    // the index at the last available event.
    EXPECT_EQ(Play(3, true, &index, &isCurrent), "Bravo");
    EXPECT_FALSE(isCurrent);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Event(1).m_firstDay, 2); // a repeat is not marked again

    // Heard on the same day: the later one repeats; a later day wins over
    // list order.
    Event(0).m_firstDay = 2;
    EXPECT_EQ(Play(3, false), "Bravo");
    Event(0).m_firstDay = 3;
    // The marks are now 3 and 2. Day 4 is asked so that both lie in the past; on day 3 Alpha would
    // count as heard today.
    EXPECT_EQ(Play(4, false), "Alpha");
}

TEST_F(GameSetupRadio, DayWindowsOpenOnTheStartDayAndCloseAfterTheEndDay)
{
    Programme({RadioEvent("Closing", 2, 3), RadioEvent("Opening", 5, 0), RadioEvent("Unwindowed", kNoWindow, 0)});
    // The end day is inclusive and an end day of 0 never closes, so Closing (2, 3) still plays on
    // day 3 and Opening (5, 0) on day 60. Nothing is marked heard, so the cases do not influence
    // each other.
    const struct
    {
        i32 day;
        const char* plays;
    } cases[] = {{1, "-"}, {2, "Closing"}, {3, "Closing"}, {4, "-"}, {5, "Opening"}, {60, "Opening"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Play(c.day, false), c.plays) << "day " << c.day;
    }
}

TEST_F(GameSetupRadio, AnEventWithoutAnyConditionIsNeverOfferedButStillMovesTheIndex)
{
    Programme({RadioEvent("Unwindowed", kNoWindow, 0)});
    i32 index = -1;
    EXPECT_EQ(Play(1, true, &index), "-");
    // The index moves from -1 to 0 although no event came back, so a caller has to test the
    // returned event and not the index.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Event(0).m_firstDay, 0);
}

TEST_F(GameSetupRadio, BlockedEventsAreSkippedOnceTheirEventOrTriggerHappened)
{
    DravonRadioEvent byEvent = RadioEvent("ByEvent", 1, 0);
    byEvent.m_blockIfEvent = N("Siege");
    DravonRadioEvent byTrigger = RadioEvent("ByTrigger", 1, 0);
    byTrigger.m_blockIfTrigger = N("CellarDoor");
    // All three windows are open on day 1, so list order decides and each block uncovers the next
    // event.
    Programme({byEvent, byTrigger, RadioEvent("Plain", 1, 0)});

    EXPECT_EQ(Play(1, false), "ByEvent");
    GetDravonDiary().LogQuestEvent(N("Siege"), N("Other"), true, 0); // another id: no block
    EXPECT_EQ(Play(1, false), "ByEvent");
    GetDravonDiary().LogQuestEvent(N("default"), N("Siege"), true, 0); // group "default": no block
    EXPECT_EQ(Play(1, false), "ByEvent");
    // The block needs the name as the group together with the event "default"; the two entries
    // before match only in part.
    GetDravonDiary().LogQuestEvent(N("Siege"), N("default"), true, 0);
    EXPECT_EQ(Play(1, false), "ByTrigger");
    GetDravonDiary().LogCharacterEnterTrigger(N("Ana"), N("CellarDoor"), false, 0); // no dweller
    EXPECT_EQ(Play(1, false), "ByTrigger");
    GetDravonDiary().LogCharacterEnterTrigger(N("Ana"), N("CellarDoor"), true, 0);
    EXPECT_EQ(Play(1, false), "Plain");
}

TEST_F(GameSetupRadio, TriggersAndRequiredEventsOfferAnEventOnlyAfterTheirDays)
{
    DravonRadioEvent afterTrigger = RadioEvent("AfterTrigger", kNoWindow, 0);
    afterTrigger.m_triggerName = N("Roof");
    afterTrigger.m_daysAfterTriggerEntered = 1;
    DravonRadioEvent afterEvent = RadioEvent("AfterEvent", kNoWindow, 0);
    afterEvent.m_requiredEvent = N("Flood");
    afterEvent.m_daysAfterEvent = 0;
    // AfterTrigger stands first in the list, so it wins as soon as both events are available.
    Programme({afterTrigger, afterEvent});

    EXPECT_EQ(Play(1, false), "-");
    GetDravonDiary().LogQuestEvent(N("default"), N("Flood"), true, 0); // not the group's main event
    EXPECT_EQ(Play(1, false), "-");
    GetDravonDiary().LogQuestEvent(N("Flood"), N("default"), true, 0);
    EXPECT_EQ(Play(1, false), "AfterEvent");
    GetDravonDiary().LogCharacterEnterTrigger(N("Ana"), N("Roof"), true, 0);
    EXPECT_EQ(Play(1, false), "AfterEvent"); // entered today: 0 days < 1
    GetDravonGlobalState().SetCurrentDay(2);
    // Roof was entered on day 1, so on day 2 one day has passed and the required 1 is met.
    EXPECT_EQ(Play(2, false), "AfterTrigger");
}

TEST_F(GameSetupRadio, TheCurrentEventIsLoggedAndLeavesItsCommentTheRepeatOnlyLogs)
{
    DravonRadioEvent news = RadioEvent("News", 1, 0);
    news.m_speachComment = N("Comment_News");
    Programme({news});
    LogCapture log;
    EXPECT_TRUE(m_setup.HasCurrentRadioEvent(N("FM1"), 1));
    EXPECT_EQ(Event(0).m_firstDay, 0); // asking marks nothing
    EXPECT_EQ(m_setup.GetLastRadioSpeechComment(), N("Comment_News"));
    EXPECT_TRUE(log.Contains("[DravonRadioEvent] returning currentEvent->EventName: News"));

    Play(1, true);
    // News was heard on day 1, so on day 2 it is merely a repeat and does not count as current.
    EXPECT_FALSE(m_setup.HasCurrentRadioEvent(N("FM1"), 2));
    EXPECT_TRUE(log.Contains("[DravonRadioEvent] returning lastEvent->EventName: News"));
    // A channel the set-up does not have gives false here and null below.
    EXPECT_FALSE(m_setup.HasCurrentRadioEvent(N("AM9"), 1));
    EXPECT_EQ(m_setup.GetRadioEvent(N("AM9"), 1, nullptr, true, nullptr), nullptr);
}
} // namespace
} // namespace gamesetuptest
