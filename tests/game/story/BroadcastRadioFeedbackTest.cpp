// Answers at the broadcast radio: when a feedback message arrives, what its
// arrival records, what the listening dweller says and which HUD notice
// shows; and the diary's events that bring news to the radio.
#include "BroadcastRadioFixture.h"

#include "game/story/DravoDilemmEntry.h"

namespace broadcastradiotest
{
using BroadcastRadioFeedback = BroadcastRadioFixture;

TEST_F(BroadcastRadioFeedback, AnAnswerArrivesInsideItsWindowOnceItsEventIsOldEnough)
{
    struct Case
    {
        const char* name;
        i32 reqDay;
        i32 endDay;
        bool needsEvent;
        i32 reqDaysFromEvent;
        // Called day by day from day 2 to day 6, the event on day 3: the
        // day it arrives, or 0 for none.
        i32 arrives;
    };
    const Case cases[] = {
        {"NoConditions", -1, -1, false, -1, 2}, {"FromDay5", 5, -1, false, -1, 5},
        {"BeforeDay3", -1, 3, false, -1, 2},    {"EventDefault", -1, -1, true, -1, 4},
        {"EventSameDay", -1, -1, true, 0, 3},   {"EventTwoDays", -1, -1, true, 2, 5},
        {"EventButClosed", -1, 5, true, 2, 0},
    };
    for (const Case& c : cases)
    {
        DravoFeedbackRadioEntry& entry = Answer(c.name);
        entry.m_reqDay = c.reqDay;
        entry.m_endDay = c.endDay;
        entry.m_reqDaysFromEvent = c.reqDaysFromEvent;
        if (c.needsEvent)
        {
            entry.m_reqEventGroupName = N("Signal");
            entry.m_reqEventName = N("default");
        }
    }
    Radio().ActivateTimeline();
    for (i32 day = 2; day <= 6; ++day)
    {
        SCOPED_TRACE(day);
        Day(day);
        if (day == 3)
            Happen("Signal", "default");
        const i32 logged = Log().Size();
        Radio().OnBroadcastFeedbackComplete(nullptr);
        for (i32 i = logged; i < Log().Size(); ++i)
        {
            const Case* match = nullptr;
            for (const Case& c : cases)
                match = Log()[i].m_name == N(c.name) ? &c : match;
            ASSERT_NE(match, nullptr);
            EXPECT_EQ(match->arrives, day) << match->name;
            EXPECT_TRUE(Log()[i].m_isFeedbackEntry);
            EXPECT_EQ(Log()[i].m_day, day);
            EXPECT_TRUE(Log()[i].m_isNew);
            EXPECT_EQ(Log()[i].m_text, N((std::string(match->name) + "/Text").c_str()));
        }
    }
    // Each arrived once.
    i32 arrived = 0;
    for (const Case& c : cases)
        arrived += c.arrives != 0 ? 1 : 0;
    EXPECT_EQ(Log().Size(), arrived);
}

TEST_F(BroadcastRadioFeedback, EachCallSaysWhatCameAndShowsItsNotice)
{
    DravonItemEntity* tavi = AddDweller("Tavi");
    DravoFeedbackRadioEntry& plain = Answer("Plain");
    plain.m_reqDay = 2;
    DravoFeedbackRadioEntry& opening = Answer("Opening");
    opening.m_reqDay = 4;
    opening.m_eventGroupName = N("Radio");
    opening.m_eventName = N("ConvoyHeard");
    DravoBroadcastRadioEntry& waits = Announce("Convoy");
    waits.m_reqEventGroupName = N("Radio");
    waits.m_reqEventName = N("ConvoyHeard");
    Radio().ActivateTimeline();

    // Nothing yet: the no-message line.
    Day(1);
    Radio().OnBroadcastFeedbackComplete(tavi);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{std::string("Tavi: ") + kNoNewMessageLine});
    EXPECT_EQ(TakeNotices(), "N");

    // A plain answer: the transmission notice, no line.
    Day(2);
    Radio().OnBroadcastFeedbackComplete(tavi);
    EXPECT_TRUE(Radio().IsFeedbackReceived());
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(TakeNotices(), "T");
    // Nothing new while the flag is still up: the same notice.
    Radio().OnBroadcastFeedbackComplete(tavi);
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(TakeNotices(), "T");
    // After a refresh cleared it: the no-message line again.
    Radio().RefreshAnnouncements();
    Radio().OnBroadcastFeedbackComplete(tavi);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{std::string("Tavi: ") + kNoNewMessageLine});
    EXPECT_EQ(TakeNotices(), "N");

    // An answer whose event an announcement waits for: the new-message
    // line and notice; the event is a dilemma entry about the listener.
    Day(4);
    Radio().OnBroadcastFeedbackComplete(tavi);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{std::string("Tavi: ") + kNewMessageLine});
    EXPECT_EQ(TakeNotices(), "B") << "its own event brings no intel notice";
    ASSERT_FALSE(GetDravonDiary().GetEntries().IsEmpty());
    const DravonDiaryEntry& last = *GetDravonDiary().GetEntries()[GetDravonDiary().GetEntries().Size() - 1];
    EXPECT_STREQ(last.GetClassName(), "DravonDiaryEntryDillema");
    EXPECT_STREQ(last.GetEventGroup(), "Radio");
    EXPECT_EQ(last.m_dwellerName, N("Tavi"));
    ASSERT_EQ(Log().Size(), 2);
    EXPECT_EQ(Log()[1].m_name, N("Opening"));
}

TEST_F(BroadcastRadioFeedback, OutsideTheGameStateTheAnswersArriveWithoutNotices)
{
    m_current.reset();
    Answer("Plain");
    Radio().ActivateTimeline();
    Radio().OnBroadcastFeedbackComplete(nullptr);
    EXPECT_EQ(Log().Size(), 1);
    EXPECT_TRUE(Radio().IsFeedbackReceived());
}

TEST_F(BroadcastRadioFeedback, ADiaryEventBringsIntelWhenADilemmaOrAnAnnouncementWaitsForIt)
{
    // Which of the four tests each event meets: a dilemma of the run
    // requires it, an announcement requires it, a dilemma's continue answer
    // records it, the radio's own feedback records it.
    struct Case
    {
        const char* event;
        bool dilemma;
        bool announcement;
        bool continueAnswer;
        bool own;
        bool intel;
    };
    const Case cases[] = {
        {"Nothing", false, false, false, false, false},
        {"DilemmaWaits", true, false, false, false, true},
        {"AnnouncementWaits", false, true, false, false, true},
        {"ContinueOnly", false, false, true, false, false},
        {"AnnouncementButContinue", false, true, true, false, false},
        {"DilemmaAndContinue", true, false, true, false, true},
        {"AnnouncementButOwn", false, true, false, true, false},
        {"DilemmaButOwn", true, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        if (c.dilemma)
        {
            DravoDilemmEntry& dilemma =
                GetDravonGlobalState().m_dilemmas[GetDravonGlobalState().m_dilemmas.Grow(1, true)];
            dilemma.m_reqEventGroupName = N("Radio");
            dilemma.m_reqEventName = N(c.event);
        }
        if (c.continueAnswer)
        {
            DravoDilemmAnswer& answer = GetDravonGlobalState()
                                            .m_dilemmas[GetDravonGlobalState().m_dilemmas.Grow(1, true)]
                                            .m_continueAnswer;
            answer.m_eventGroupName = N("Radio");
            answer.m_eventName = N(c.event);
        }
        if (c.announcement)
        {
            DravoBroadcastRadioEntry& entry = Announce(c.event);
            entry.m_reqEventGroupName = N("Radio");
            entry.m_reqEventName = N(c.event);
        }
        if (c.own)
        {
            DravoFeedbackRadioEntry& entry = Answer(c.event);
            entry.m_reqDay = 50;
            entry.m_eventGroupName = N("Radio");
            entry.m_eventName = N(c.event);
        }
    }
    // Running copies of the announcements and feedback; the dilemmas are
    // the campaign's already.
    Current().Assign(m_timeline->m_announcements);
    Feedback().Assign(m_timeline->m_feedback);
    AddDweller("Ilvara");
    bool announcementOpen = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.event);
        Radio().SetNewsFlags(false, false);
        Happen("Radio", c.event);
        announcementOpen = announcementOpen || c.announcement;
        EXPECT_EQ(TakeNotices(), c.intel ? "I" : "");
        // With the notice the news is refreshed: an open announcement is
        // released.
        EXPECT_EQ(Radio().HasNews(), c.intel && announcementOpen);
    }

    // While scavenging: the notice only; the news waits for the shelter.
    Current().Free();
    Current().Assign(m_timeline->m_announcements);
    Radio().SetNewsFlags(false, false);
    GetDravonGameDelegate().SetScavengeForTesting(true);
    Happen("Radio", "AnnouncementWaits");
    EXPECT_EQ(TakeNotices(), "I");
    EXPECT_FALSE(Radio().HasNews());
    EXPECT_FALSE(Current()[0].m_isPassed);
}
} // namespace broadcastradiotest
