// The broadcast radio's announcements in a running game: the first morning's
// copy of the running timeline, the windows of days and of required events,
// the broadcaster's release of announcements and the news flag, and the
// panel's broadcast into the log.
#include "BroadcastRadioFixture.h"

namespace broadcastradiotest
{
using BroadcastRadioAnnouncements = BroadcastRadioFixture;

TEST_F(BroadcastRadioAnnouncements, TheFirstMorningCopiesTheRunningTimelineWithoutRunTimeMarks)
{
    DravoBroadcastRadioEntry& first = Announce("Call");
    first.m_active = true;
    first.m_isPassed = true;
    Announce("Plea");
    Answer("Reply");
    DravonBroadcastRadioTimeline& other = Radio().GetTimelines()[Radio().GetTimelines().Grow(1, true)];
    other.m_timeline = N("Tl_Elsewhere");
    other.m_announcements.Grow(1, true);
    // A previous run's state and flags go.
    Log().Grow(1, true);
    Radio().SetNewsFlags(true, true);

    Radio().ActivateTimeline();
    ASSERT_EQ(Current().Size(), 2);
    EXPECT_EQ(Current()[0].m_name, N("Call"));
    EXPECT_EQ(Current()[0].m_title, N("Call/Title"));
    EXPECT_EQ(Current()[1].m_name, N("Plea"));
    EXPECT_FALSE(Current()[0].m_active);
    EXPECT_FALSE(Current()[0].m_isPassed);
    ASSERT_EQ(Feedback().Size(), 1);
    EXPECT_EQ(Feedback()[0].m_name, N("Reply"));
    EXPECT_TRUE(Log().IsEmpty());
    EXPECT_FALSE(Radio().HasAnyNews());
    EXPECT_TRUE(Radio().GetTimelines()[0].m_announcements[0].m_isPassed)
        << "the configuration keeps its data";

    // Another story has no radio: everything stays empty, silently.
    GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N("Tl_NoRadio");
    LogCapture log;
    Radio().ActivateTimeline();
    EXPECT_TRUE(Current().IsEmpty());
    EXPECT_TRUE(Feedback().IsEmpty());
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(BroadcastRadioAnnouncements, AnAnnouncementIsActiveInsideItsWindowOfDaysAndOfItsEvent)
{
    Announce("Always");
    Announce("Days3To4", 3, 5);
    Announce("NoBounds", 0, -2);
    DravoBroadcastRadioEntry& twoDays = Announce("TwoDaysAfterSignal");
    twoDays.m_reqEventGroupName = N("Signal");
    twoDays.m_reqEventName = N("default");
    twoDays.m_durationInDays = 2;
    DravoBroadcastRadioEntry& forever = Announce("AnyTimeAfterSignal");
    forever.m_reqEventGroupName = N("Signal");
    forever.m_reqEventName = N("default");
    // Only a group: no requirement.
    Announce("GroupOnly").m_reqEventGroupName = N("Never");
    Radio().ActivateTimeline();

    struct Case
    {
        i32 day;
        bool signal;
        const char* active;
    };
    // One letter per announcement, in order: 1 active, 0 not.
    const Case cases[] = {
        {1, false, "101001"}, {2, false, "101001"}, {3, true, "111111"},   {4, false, "111111"},
        {5, false, "101111"}, {6, false, "101011"}, {40, false, "101011"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.day);
        Day(c.day);
        if (c.signal)
            Happen("Signal", "default");
        Radio().SetNewsFlags(false, true);
        Radio().RefreshAnnouncements();
        std::string active;
        for (const DravoBroadcastRadioEntry& entry : Current())
            active += entry.m_active ? '1' : '0';
        EXPECT_EQ(active, c.active);
        EXPECT_FALSE(Radio().IsFeedbackReceived()) << "a refresh clears the feedback flag";
    }
}

TEST_F(BroadcastRadioAnnouncements, WithoutTheBroadcasterOnlyReleasedAnnouncementsAreOffered)
{
    Announce("Early", 1, 3);
    Announce("Late", 2);
    Radio().ActivateTimeline();
    Day(2);
    Radio().OnDayBegin();
    EXPECT_FALSE(Radio().HasNews());
    Dynarray<i32> offered;
    Radio().CollectOfferedAnnouncements(offered);
    EXPECT_TRUE(offered.IsEmpty());

    // A late scavenger's return releases what is active; it stays offered
    // while active.
    Radio().ReleaseActiveAnnouncements();
    EXPECT_TRUE(Current()[0].m_isPassed);
    EXPECT_TRUE(Current()[1].m_isPassed);
    EXPECT_TRUE(Radio().HasNews());
    Radio().CollectOfferedAnnouncements(offered);
    ASSERT_EQ(offered.Size(), 2);
    EXPECT_EQ(offered[0], 1) << "newest first";
    EXPECT_EQ(offered[1], 0);

    // The first one's window closes: it drops out, released still.
    Day(3);
    Radio().OnDayBegin();
    offered.Clear();
    Radio().CollectOfferedAnnouncements(offered);
    ASSERT_EQ(offered.Size(), 1);
    EXPECT_EQ(offered[0], 1);
    EXPECT_TRUE(Current()[0].m_isPassed);
    EXPECT_FALSE(Current()[0].m_active);
}

TEST_F(BroadcastRadioAnnouncements, TheBroadcasterReleasesTheFirstActiveAnnouncementEachMorning)
{
    Announce("NotYet", 5);
    Announce("First");
    Announce("Second");
    Radio().ActivateTimeline();
    AddDweller("Ilvara");
    Radio().OnDayBegin();
    EXPECT_TRUE(Radio().HasNews());
    EXPECT_FALSE(Current()[0].m_isPassed);
    EXPECT_TRUE(Current()[1].m_isPassed);
    EXPECT_FALSE(Current()[2].m_isPassed) << "one a morning";

    // The panel offers what she may broadcast, releasing it.
    Dynarray<i32> offered;
    Radio().CollectOfferedAnnouncements(offered);
    ASSERT_EQ(offered.Size(), 2);
    EXPECT_EQ(offered[0], 2);
    EXPECT_TRUE(Current()[2].m_isPassed);
    EXPECT_TRUE(Current()[2].IsAvailable());
    EXPECT_FALSE(Current()[0].IsAvailable()) << "inactive and never released";
}

TEST_F(BroadcastRadioAnnouncements, ABroadcastGoesToTheLogRecordsItsEventAndLeavesTheListInOrder)
{
    DravoBroadcastRadioEntry& call = Announce("Call");
    call.m_defaultEventGroupName = N("Radio");
    call.m_defaultEventName = N("CallSent");
    call.m_isStoryEntry = true;
    Announce("Silent");
    Announce("Plea");
    Radio().ActivateTimeline();
    DravonItemEntity* ilvara = AddDweller("Ilvara");
    Day(4);
    Radio().OnDayBegin();

    LogCapture log;
    ASSERT_TRUE(Radio().BroadcastAnnouncement(0, ilvara));
    ASSERT_EQ(Log().Size(), 1);
    EXPECT_EQ(Log()[0].m_name, N("Call"));
    EXPECT_EQ(Log()[0].m_day, 4);
    EXPECT_TRUE(Log()[0].m_isStoryEntry);
    EXPECT_TRUE(Log()[0].m_isNew);
    EXPECT_FALSE(Log()[0].m_isFeedbackEntry);
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(N("Radio"), N("CallSent")), 0);
    ASSERT_EQ(Current().Size(), 2);
    EXPECT_EQ(Current()[0].m_name, N("Silent"));
    EXPECT_EQ(Current()[1].m_name, N("Plea"));
    EXPECT_TRUE(Current()[0].m_isPassed) << "the broadcast refreshes the news: the next one is released";
    EXPECT_TRUE(Radio().HasNews());

    // Without a default event: broadcast all the same, with a warning.
    const i32 entries = GetDravonDiary().GetEntries().Size();
    ASSERT_TRUE(Radio().BroadcastAnnouncement(0, ilvara));
    EXPECT_EQ(log.Count("Broadcast radio event Silent has empty event!"), 1) << log.All();
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), entries);
    ASSERT_EQ(Log().Size(), 2);
    EXPECT_EQ(Log()[1].m_name, N("Silent"));
    ASSERT_EQ(Current().Size(), 1);
    EXPECT_EQ(Current()[0].m_name, N("Plea"));

    // Outside the list: nothing.
    EXPECT_FALSE(Radio().BroadcastAnnouncement(1, ilvara));
    EXPECT_FALSE(Radio().BroadcastAnnouncement(-1, nullptr));
    EXPECT_EQ(Log().Size(), 2);
    EXPECT_EQ(Current().Size(), 1);
}

TEST_F(BroadcastRadioAnnouncements, TheRequiredEventIsLookedUpInTheRunningTimelineOfTheConfiguration)
{
    DravoBroadcastRadioEntry& waiting = Announce("Waiting");
    waiting.m_reqEventGroupName = N("Signal");
    waiting.m_reqEventName = N("Heard");
    Announce("Free");
    // Broadcast already (gone from the running list): still looked up.
    EXPECT_TRUE(Radio().HasAnnouncementRequiringEvent(N("Signal"), N("Heard")));
    EXPECT_FALSE(Radio().HasAnnouncementRequiringEvent(N("Signal"), N("default")));
    EXPECT_FALSE(Radio().HasAnnouncementRequiringEvent(N("Heard"), N("Signal")));
    EXPECT_FALSE(Radio().HasAnnouncementRequiringEvent(NameString(), NameString()))
        << "an announcement without a requirement waits for no nameless event";
    GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N("Tl_Elsewhere");
    EXPECT_FALSE(Radio().HasAnnouncementRequiringEvent(N("Signal"), N("Heard")));
}
} // namespace broadcastradiotest
