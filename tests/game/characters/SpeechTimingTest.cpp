#include "SpeechFixture.h"

// When a speaker is let speak and for how long: priorities over the bubble
// shown, the least interval of a speech class, delayed requests on the
// gameplay clock, the bubble's time and its bounds, the marks on the
// speaker and the listener, and the events that set and ask the speech
// state.
namespace speechtest
{
namespace
{
class SpeechTiming : public SpeechTest
{
protected:
    void SetUp() override
    {
        SpeechTest::SetUp();
        // Ten characters: one second of bubble at 0.1 s a character.
        AddString("Short/Line", u"Ten chars.");
        AddString("Other/Line", u"Five!");
    }
    static DravonSpeechRequest WithPriority(const char* key, i32 priority)
    {
        DravonSpeechRequest request = Request({key});
        request.Priority = priority;
        return request;
    }
    static bool Answer(Speaker& speaker, i32 eventId)
    {
        bool answer = false;
        speaker.entity.SendGameEvent(eventId, &answer, false);
        return answer;
    }
};

TEST_F(SpeechTiming, AnEqualPriorityReplacesTheBubbleALowerOneIsRefusedWhileItShows)
{
    Speaker& speaker = MakeSpeaker();
    ASSERT_FLOAT_EQ(Speak(speaker, WithPriority("Short", 5)), 1.0f);
    SafePointer<UIElement> first(speaker.speech->GetBubble());
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_TRUE(Answer(speaker, DRAVON_EVENT_ISDURINGSPEECH));

    EXPECT_FLOAT_EQ(Speak(speaker, WithPriority("Other", 5)), 0.5f);
    EXPECT_NE(speaker.speech->GetBubble(), first.Get()) << "replaced";
    EXPECT_EQ(Shown(speaker), "Other/Line");

    EXPECT_FLOAT_EQ(Speak(speaker, WithPriority("Short", 4)), 1.0f) << "refused";
    EXPECT_EQ(Shown(speaker), "Other/Line");
    EXPECT_EQ(speaker.speech->GetBubblePriority(), 5);

    // Once the bubble is gone the lower priority speaks.
    speaker.speech->GetBubble()->Release();
    EXPECT_FALSE(Answer(speaker, DRAVON_EVENT_ISDURINGSPEECH));
    EXPECT_FLOAT_EQ(Speak(speaker, WithPriority("Short", 4)), 1.0f);
    EXPECT_EQ(Shown(speaker), "Short/Line");
    EXPECT_EQ(speaker.speech->GetBubblePriority(), 4);
}

TEST_F(SpeechTiming, ASpeechClassWaitsItsIntervalAndAnUnknownClassNever)
{
    AddSpeechClass("Chatter", 30.0f);
    Speaker& speaker = MakeSpeaker();
    struct Step
    {
        float secondsBefore;
        const char* speechClass;
        bool shown;
    };
    // The clock starts at time zero, 1000 s before the test's now. A text
    // shown answers its bubble time (0.5 s), a refusal 1.0.
    const Step steps[] = {
        {0.0f, "Chatter", true},   // its clock restarts
        {10.0f, "Chatter", false}, // 10 s < 30 s
        {10.0f, "Unknown", true},  // a class the configuration lacks
        {11.0f, "Chatter", true},  // 31 s after the first
        {29.0f, "Chatter", false}, // 29 s: the clock is left as it was
        {1.0f, "Chatter", true},   // 30 s
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        GetGame().GetGameTimer().Tick(steps[i].secondsBefore);
        speaker.speech->ShutUp();
        DravonSpeechRequest request = Request({"Other"});
        request.SpeechClass = NameString(steps[i].speechClass);
        EXPECT_FLOAT_EQ(Speak(speaker, request), steps[i].shown ? 0.5f : 1.0f);
        EXPECT_EQ(speaker.speech->GetBubble() != nullptr, steps[i].shown);
    }
}

TEST_F(SpeechTiming, ADelayedRequestSpeaksOnTheFirstUpdateAfterItsGameplayDelay)
{
    Speaker& speaker = MakeSpeaker();
    DravonSpeechRequest request = Request({"Short"});
    request.Delay = 2.0f;
    EXPECT_EQ(Speak(speaker, request), 0.0f);
    EXPECT_EQ(speaker.speech->GetDelayedRequestCount(), 1);
    EXPECT_EQ(speaker.speech->GetBubble(), nullptr);

    Step(speaker, 1.5f);
    // Paused gameplay: the steps are 0 and the request waits.
    GetGame().GetGameTimer().Pause(true);
    for (int i = 0; i < 5; ++i)
        Step(speaker, 1.0f);
    GetGame().GetGameTimer().Pause(false);
    EXPECT_EQ(speaker.speech->GetBubble(), nullptr);
    Step(speaker, 0.4f);
    EXPECT_EQ(speaker.speech->GetBubble(), nullptr) << "1.9 s of gameplay";
    Step(speaker, 0.1f);
    EXPECT_EQ(Shown(speaker), "Short/Line");
    EXPECT_EQ(speaker.speech->GetDelayedRequestCount(), 0);
}

TEST_F(SpeechTiming, TheBubbleTimeIsTheTextsLengthWithinTheRequestsBounds)
{
    struct Case
    {
        float minimum;
        float maximum;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},
        {3.0f, 0.0f, 3.0f},
        {0.0f, 0.5f, 0.5f},
        {0.5f, 4.0f, 1.0f},
        // The maximum is applied last.
        {3.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.minimum) + " to " + std::to_string(c.maximum));
        Speaker& speaker = MakeSpeaker();
        DravonSpeechRequest request = Request({"Short"});
        request.MinVisibleTime = c.minimum;
        request.MaxVisibleTime = c.maximum;
        EXPECT_FLOAT_EQ(Speak(speaker, request), c.expected);
    }
}

TEST_F(SpeechTiming, TheSpeakerIsMarkedDuringItsSpeechAndTheListenerBlocked)
{
    Speaker& speaker = MakeSpeaker();
    Speaker& listener = MakeSpeaker();
    DravonSpeechRequest request = Request({"Short"});
    request.MarkDuringSpeech = true;
    request.TargetBlockingSpeech = true;
    request.Target = &listener.entity;
    ASSERT_FLOAT_EQ(Speak(speaker, request), 1.0f);
    EXPECT_TRUE(speaker.entity.HasTag("DuringSpeech"));
    EXPECT_TRUE(Answer(listener, DRAVON_EVENT_ISDURINGBLOCKINGSPEECH));
    EXPECT_FLOAT_EQ(listener.speech->GetBlockingTime(), 1.0f + 3.0f) << "the bubble time and the cooldown";
    EXPECT_FALSE(Answer(speaker, DRAVON_EVENT_ISDURINGBLOCKINGSPEECH));

    // The tag stays until 2 s after the bubble time (3 s), the block for 4 s.
    Step(speaker, 2.9f);
    Step(listener, 2.9f);
    EXPECT_TRUE(speaker.entity.HasTag("DuringSpeech"));
    Step(speaker, 0.2f);
    Step(listener, 0.2f);
    EXPECT_FALSE(speaker.entity.HasTag("DuringSpeech"));
    EXPECT_TRUE(Answer(listener, DRAVON_EVENT_ISDURINGBLOCKINGSPEECH));
    Step(listener, 1.0f);
    EXPECT_FALSE(Answer(listener, DRAVON_EVENT_ISDURINGBLOCKINGSPEECH));
    EXPECT_EQ(listener.speech->GetBlockingTime(), 0.0f);

    // A listener that died counts as none: it is not blocked.
    Speaker& dead = MakeSpeaker();
    dead.entity.Die(NameString("Shot"), 0, false, 0.0f);
    ASSERT_TRUE(dead.entity.IsDead());
    request.Target = &dead.entity;
    request.Priority = 1;
    ASSERT_FLOAT_EQ(Speak(speaker, request), 1.0f);
    EXPECT_EQ(dead.speech->GetBlockingTime(), 0.0f);
}

TEST_F(SpeechTiming, WithoutTheInGameScreenNothingShowsButTheTextCountsAsSaid)
{
    AddString("Two/A", u"First.");
    AddString("Two/B", u"Second.");
    Speaker& speaker = MakeSpeaker();
    m_state.screen = nullptr;
    DravonSpeechRequest request = Request({"Two"});
    request.Priority = 3;
    EXPECT_FLOAT_EQ(Speak(speaker, request), 1.0f);
    EXPECT_EQ(speaker.speech->GetBubble(), nullptr);
    const NameString said = GetRunningDravonScene()->GetRecentSpeechText(0);
    EXPECT_FALSE(said.IsEmpty()) << "the scene remembers it";

    // The speaker remembers it too: the next text is the other one.
    m_state.screen = m_screen;
    ASSERT_GT(Speak(speaker, Request({"Two"})), 0.0f);
    EXPECT_NE(Shown(speaker), said.c_str());
}

TEST_F(SpeechTiming, TheTimeSinceTheLastSpeechGrowsWhileNoBubbleShows)
{
    Speaker& speaker = MakeSpeaker();
    Step(speaker, 2.0f);
    float since = -1.0f;
    speaker.entity.SendGameEvent(DRAVON_EVENT_GETTIMESINCELASTSPEECHORDIALOGUE, &since, false);
    EXPECT_FLOAT_EQ(since, 2.0f);
    ASSERT_GT(Speak(speaker, Request({"Short"})), 0.0f);
    Step(speaker, 0.5f);
    speaker.entity.SendGameEvent(DRAVON_EVENT_GETTIMESINCELASTSPEECHORDIALOGUE, &since, false);
    EXPECT_EQ(since, 0.0f);
    speaker.entity.SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, false);
    EXPECT_EQ(speaker.speech->GetBubble(), nullptr);
    Step(speaker, 0.5f);
    speaker.entity.SendGameEvent(DRAVON_EVENT_GETTIMESINCELASTSPEECHORDIALOGUE, &since, false);
    EXPECT_FLOAT_EQ(since, 0.5f);
}

TEST_F(SpeechTiming, TagEventsChangeTheSpeakersTagsAndFirstInitAddsTheConfiguredDialogueTags)
{
    Speaker& speaker = MakeSpeaker({"Default"});
    speaker.config.m_dialogueTags.Add(NameString("Calm"));
    speaker.config.m_dialogueTags.Add(NameString("Calm"));
    speaker.config.m_dialogueTags.Add(NameString("Brave"));
    auto raise = [&](i32 eventId, const char* text)
    { speaker.entity.SendGameEvent(eventId, const_cast<char*>(text), false); };
    auto tags = [&]()
    {
        std::string all;
        for (const NameString& tag : speaker.speech->m_dialogueTags)
            all += std::string(tag.c_str()) + " ";
        return all;
    };
    raise(DRAVON_EVENT_ADDDIALOGUETAG, "Calm");
    speaker.entity.SendGameEvent(DRAVON_EVENT_ONFIRSTINIT, nullptr, false);
    EXPECT_EQ(tags(), "Calm Brave ") << "runs of equal tags collapse";
    raise(DRAVON_EVENT_ADDDIALOGUETAG, "Sad");
    raise(DRAVON_EVENT_ADDDIALOGUETAG, "Brave");
    raise(DRAVON_EVENT_REMOVEDIALOGUETAG, "Brave");
    EXPECT_EQ(tags(), "Calm Sad ");
    speaker.entity.SendGameEvent(DRAVON_EVENT_CLEARDIALOGUETAGS, nullptr, false);
    EXPECT_EQ(tags(), "");

    raise(DRAVON_EVENT_ADDSPEECHTAG, "Sick");
    ASSERT_EQ(speaker.speech->GetSpeechTags().Size(), 2);
    EXPECT_EQ(speaker.speech->GetSpeechTags()[0], NameString("Default")) << "the configuration's first";
    EXPECT_EQ(speaker.speech->GetSpeechTags()[1], NameString("Sick"));
}
} // namespace
} // namespace speechtest
