// The broadcast radio's running state in the campaign state: a saved game
// keeps the announcements with their marks, the log and the feedback; a new
// run starts without them.
#include "BroadcastRadioFixture.h"

#include "game/content/DravonGameSetup.h"

namespace broadcastradiotest
{
using BroadcastRadioSavedState = BroadcastRadioFixture;

TEST_F(BroadcastRadioSavedState, ASavedGameKeepsTheAnnouncementsTheLogAndTheFeedback)
{
    // Call gets a value in each condition and event field, so that the checks after the load can
    // tell a kept field from a default one.
    DravoBroadcastRadioEntry& call = Announce("Call", 2, 9);
    call.m_reqEventGroupName = N("Signal");
    call.m_reqEventName = N("default");
    call.m_durationInDays = 4;
    call.m_defaultEventGroupName = N("Radio");
    call.m_defaultEventName = N("CallSent");
    Announce("Plea");
    // Its first day, 20, lies far past day 3, so it stays closed and gives the load an entry whose
    // marks are false.
    Announce("Later", 20);
    DravoFeedbackRadioEntry& reply = Answer("Reply");
    // With 0 the reply may come on the very day of its event. The default of -1 would hold it
    // until the next day, and the feedback call on day 3 would log nothing.
    reply.m_reqDaysFromEvent = 0;
    reply.m_reqEventGroupName = N("Radio");
    reply.m_reqEventName = N("CallSent");
    reply.m_eventGroupName = N("Radio");
    reply.m_eventName = N("ReplyHeard");
    Answer("Waiting").m_reqDay = 30;
    Radio().ActivateTimeline();
    AddDweller("Ilvara");
    Day(3);
    Happen("Signal", "default");
    Radio().OnDayBegin();
    // Index 0 is Call. Sending it moves it from the current list to the log and records
    // Radio/CallSent, the event Reply waits for; hence two entries left and, after the feedback
    // call, two logged.
    ASSERT_TRUE(Radio().BroadcastAnnouncement(0, nullptr));
    Radio().OnBroadcastFeedbackComplete(nullptr);
    // The default is true, so only a value that was really saved can come back false.
    Log()[0].m_isNew = false;
    ASSERT_EQ(Current().Size(), 2);
    ASSERT_EQ(Log().Size(), 2);

    Dynarray<u8> buffer;
    ASSERT_TRUE(GetDravonGlobalState().SaveToBuffer(buffer));
    // Emptied first, so that whatever is found after the load came from the buffer.
    GetDravonGlobalState().Clear();
    ASSERT_TRUE(Current().IsEmpty());
    ASSERT_TRUE(GetDravonGlobalState().LoadFromBuffer(buffer));

    ASSERT_EQ(Current().Size(), 2);
    EXPECT_EQ(Current()[0].m_name, N("Plea"));
    EXPECT_TRUE(Current()[0].m_active);
    EXPECT_TRUE(Current()[0].m_isPassed);
    EXPECT_EQ(Current()[1].m_name, N("Later"));
    EXPECT_EQ(Current()[1].m_reqDay, 20);
    EXPECT_FALSE(Current()[1].m_active);
    EXPECT_FALSE(Current()[1].m_isPassed);
    ASSERT_EQ(Log().Size(), 2);
    const DravoBroadcastRadioEntry& sent = Log()[0];
    EXPECT_EQ(sent.m_name, N("Call"));
    EXPECT_EQ(sent.m_day, 3);
    EXPECT_FALSE(sent.m_isNew);
    EXPECT_FALSE(sent.m_isFeedbackEntry);
    EXPECT_EQ(sent.m_reqDay, 2);
    EXPECT_EQ(sent.m_endDay, 9);
    EXPECT_EQ(sent.m_durationInDays, 4);
    EXPECT_EQ(sent.m_reqEventGroupName, N("Signal"));
    EXPECT_EQ(sent.m_reqEventName, N("default"));
    EXPECT_EQ(sent.m_defaultEventGroupName, N("Radio"));
    EXPECT_EQ(sent.m_defaultEventName, N("CallSent"));
    const DravoBroadcastRadioEntry& received = Log()[1];
    EXPECT_EQ(received.m_name, N("Reply"));
    EXPECT_EQ(received.m_text, N("Reply/Text"));
    EXPECT_TRUE(received.m_isFeedbackEntry);
    EXPECT_TRUE(received.m_isNew);
    ASSERT_EQ(Feedback().Size(), 2);
    EXPECT_TRUE(Feedback()[0].m_active) << "an answer that arrived never arrives again";
    EXPECT_EQ(Feedback()[0].m_reqDaysFromEvent, 0);
    EXPECT_EQ(Feedback()[0].m_eventName, N("ReplyHeard"));
    EXPECT_EQ(Feedback()[0].m_reqEventName, N("CallSent"));
    EXPECT_FALSE(Feedback()[1].m_active);
    EXPECT_EQ(Feedback()[1].m_reqDay, 30);

    // After the load the answer stays delivered.
    Radio().OnBroadcastFeedbackComplete(nullptr);
    // Reply's event has already happened, so a lost m_active mark would log it again and make
    // three; Waiting is held back until day 30.
    EXPECT_EQ(Log().Size(), 2);

    // A new run begins without the earlier run's radio.
    DravonGameSetup setup = GetDravonGlobalState().GetGameSetup();
    // Takes a copy of the setup, so the argument does not point into the state being restarted.
    GetDravonGlobalState().StartCampaign(true, &setup);
    EXPECT_TRUE(Current().IsEmpty());
    EXPECT_TRUE(Log().IsEmpty());
    EXPECT_TRUE(Feedback().IsEmpty());
}
} // namespace broadcastradiotest
