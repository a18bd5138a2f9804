#include "SpeechFixture.h"

#include <set>

// What a speaker says for a request: the candidates of its keys by speech
// tags and speech variant, the sequence, the recency rules of the speaker
// and of the scene, and what is logged when nothing fits.
namespace speechtest
{
namespace
{
class SpeechCandidates : public SpeechTest
{
protected:
    void SetUp() override
    {
        SpeechTest::SetUp();
        // Greet: two untagged strings, one under "Default", two under
        // "Sick" and one under "Cold".
        AddString("Greet/Morning", u"Morning.");
        AddString("Greet/Evening", u"Evening.");
        AddString("Greet/Default/Hello", u"Hello.");
        AddString("Greet/Sick/Cough", u"Cough.");
        AddString("Greet/Sick/Sneeze", u"Sneeze.");
        AddString("Greet/Cold/Brr", u"Brr.");
    }
    // The candidates in their order: what a sequenced request says for each
    // index until nothing is said.
    std::vector<std::string> Candidates(Speaker& speaker, const char* key)
    {
        std::vector<std::string> said;
        for (i32 index = 0; index < 10; ++index)
        {
            DravonSpeechRequest request = Request({key});
            request.Sequenced = true;
            request.SequenceIndex = index;
            request.Priority = index;
            if (Speak(speaker, request) <= 0.0f)
                break;
            said.push_back(Shown(speaker));
        }
        return said;
    }
};

TEST_F(SpeechCandidates, SpeechTagsChooseTheTaggedStringsBeforeTheUntaggedAndDefaultOnes)
{
    struct Case
    {
        std::vector<const char*> tags;
        std::set<std::string> first;
        std::set<std::string> rest;
    };
    const std::set<std::string> plain = {"Greet/Morning", "Greet/Evening", "Greet/Default/Hello"};
    const Case cases[] = {
        // Sick first, then everything untagged or "Default".
        {{"Sick", "Default"}, {"Greet/Sick/Cough", "Greet/Sick/Sneeze"}, plain},
        // Without tags (or with a tag no string has): the untagged and the
        // "Default" strings.
        {{}, plain, {}},
        {{"Hungry"}, plain, {}},
        // A tag that matches leaves out the untagged strings.
        {{"Sick"}, {"Greet/Sick/Cough", "Greet/Sick/Sneeze"}, {}},
        {{"Default", "Cold"}, plain, {"Greet/Cold/Brr"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tags.size()) + " tags, first " + *c.first.begin());
        Speaker& speaker = MakeSpeaker(c.tags);
        const std::vector<std::string> said = Candidates(speaker, "Greet");
        ASSERT_EQ(said.size(), c.first.size() + c.rest.size());
        EXPECT_EQ(std::set<std::string>(said.begin(), said.begin() + static_cast<long>(c.first.size())),
                  c.first);
        EXPECT_EQ(std::set<std::string>(said.begin() + static_cast<long>(c.first.size()), said.end()),
                  c.rest);
    }
}

TEST_F(SpeechCandidates, TheSpeechVariantsStringsAreTakenWhenItHasAny)
{
    AddString("Kid/Greet/Hi", u"Hi!");
    Speaker& kid = MakeSpeaker({}, "Kid");
    EXPECT_EQ(Candidates(kid, "Greet"), std::vector<std::string>{"Kid/Greet/Hi"});
    AddString("Farewell/Bye", u"Bye.");
    EXPECT_EQ(Candidates(kid, "Farewell"), std::vector<std::string>{"Farewell/Bye"}) << "no Kid/Farewell";

    // The variant can change in play (and is what a save keeps).
    const char* none = "";
    kid.entity.SendGameEvent(DRAVON_EVENT_SETSPEECHVARIANT, const_cast<char*>(none), false);
    EXPECT_EQ(Candidates(kid, "Greet").size(), 3u);
}

TEST_F(SpeechCandidates, ExactKeysTakeEveryStringUnderTheKey)
{
    Speaker& speaker = MakeSpeaker({"Sick"});
    DravonSpeechRequest request = Request({"Greet"});
    request.ExactKeys = true;
    request.Sequenced = true;
    request.SequenceIndex = 5;
    EXPECT_GT(Speak(speaker, request), 0.0f) << "six strings, tags or not";
    request.SequenceIndex = 6;
    request.Priority = 1;
    EXPECT_EQ(Speak(speaker, request), 0.0f);
}

TEST_F(SpeechCandidates, ASequenceEndsOrWrapsRoundTheCandidates)
{
    Speaker& speaker = MakeSpeaker({"Sick"});
    const std::vector<std::string> sick = Candidates(speaker, "Greet");
    ASSERT_EQ(sick.size(), 2u);
    speaker.speech->ShutUp();

    DravonSpeechRequest request = Request({"Greet"});
    request.Sequenced = true;
    request.SequenceIndex = 2;
    EXPECT_EQ(Speak(speaker, request), 0.0f) << "past the end without loop";
    EXPECT_EQ(speaker.speech->GetBubble(), nullptr);

    request.SequenceLoop = true;
    request.SequenceIndex = 3;
    EXPECT_GT(Speak(speaker, request), 0.0f);
    EXPECT_EQ(Shown(speaker), sick[1]) << "3 wraps to 1";
    request.SequenceIndex = -1;
    EXPECT_EQ(Speak(speaker, request), 0.0f) << "a negative index says nothing";
}

TEST_F(SpeechCandidates, FiveRequestsInARowNeverRepeatTheLastText)
{
    AddString("Two/A", u"First.");
    AddString("Two/B", u"Second.");
    for (const u32 seed : {1u, 7u, 99u})
    {
        SeedRandomMWC(seed, seed * 31u);
        Speaker& speaker = MakeSpeaker();
        std::string last;
        for (int i = 0; i < 5; ++i)
        {
            ASSERT_GT(Speak(speaker, Request({"Two"})), 0.0f);
            EXPECT_NE(Shown(speaker), last) << "request " << i << ", seed " << seed;
            last = Shown(speaker);
        }
    }
}

TEST_F(SpeechCandidates, WhileScavengingASpeakerDoesNotRepeatTheScenesLastFourTexts)
{
    AddString("One/Only", u"Only this.");
    Speaker& first = MakeSpeaker();
    Speaker& second = MakeSpeaker();
    ASSERT_GT(Speak(first, Request({"One"})), 0.0f);

    // In the shelter the other speaker may still say it: one candidate
    // always stays.
    EXPECT_GT(Speak(second, Request({"One"})), 0.0f);
    EXPECT_EQ(Shown(second), "One/Only");
    second.speech->ShutUp();

    GetDravonGameDelegate().SetScavengeForTesting(true);
    EXPECT_EQ(Speak(second, Request({"One"})), 0.0f);
    EXPECT_EQ(second.speech->GetBubble(), nullptr) << "silent rather than repeating";
    DravonSpeechRequest repeats = Request({"One"});
    repeats.KeepRepeats = true;
    EXPECT_GT(Speak(second, repeats), 0.0f) << "unless repeats are asked for";

    // Four other texts later the scene has forgotten it.
    for (const char* key : {"Greet/Morning", "Greet/Evening", "Greet/Sick/Cough", "Greet/Cold/Brr"})
    {
        DravonSpeechRequest other = Request({key});
        other.Priority = 1;
        ASSERT_GT(Speak(first, other), 0.0f) << key;
    }
    second.speech->ShutUp();
    EXPECT_GT(Speak(second, Request({"One"})), 0.0f);
}

TEST_F(SpeechCandidates, ATagLongerThan255CharactersIsCutWithAWarning)
{
    const std::string tag(300, 't');
    AddString("Long/" + tag + "/Line", u"A long tag.");
    AddString("Long/Plain", u"Plain.");
    Speaker& speaker = MakeSpeaker();
    const std::string cut(255, 't');
    speaker.entity.SendGameEvent(DRAVON_EVENT_ADDSPEECHTAG, const_cast<char*>(cut.c_str()), false);
    EXPECT_EQ(Candidates(speaker, "Long"), std::vector<std::string>{"Long/" + tag + "/Line"});
    EXPECT_GE(m_log.Count("is longer than 255 characters: cut"), 1);
}

TEST_F(SpeechCandidates, AKeyWithoutStringsSaysTheFinalDebugTextAndLogsTheRequest)
{
    Speaker& speaker = MakeSpeaker();
    // The debug key has no text here: its bubble lasts no time.
    EXPECT_EQ(Speak(speaker, Request({"Nothing/Here", "Greet/Nope"})), 0.0f);
    EXPECT_EQ(Shown(speaker), "DEBUGTEXT_FINAL");
    EXPECT_EQ(m_log.Count("DravonSpeechComponent::OnSpeak cannot find text"), 1);
    EXPECT_EQ(m_log.Count("Text 0: Nothing/Here"), 1);
    EXPECT_EQ(m_log.Count("Text 1: Greet/Nope"), 1);
}

TEST_F(SpeechCandidates, LiteralTextsAreShownAsTheyStand)
{
    Speaker& speaker = MakeSpeaker();
    DravonSpeechRequest request = Request({"Open the door!"});
    request.Localized = false;
    EXPECT_FLOAT_EQ(Speak(speaker, request), 14 * 0.1f) << "its bytes times the time per character";
    auto* text = dynamic_cast<UITextBase*>(speaker.speech->GetBubble()->FindElementByName("TEXT"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->GetTextKey().IsEmpty());
}
} // namespace
} // namespace speechtest
