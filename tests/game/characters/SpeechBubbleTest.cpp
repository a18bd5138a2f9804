/*
 * Lets speakers answer speech requests and checks the bubble that results: its place on the
 * screen, its text, its box and the animations played with it. Lines are wrapped and the box is
 * scaled on the render thread, so a test flushes the task stream after speaking and before it
 * reads either. The fixture runs that thread for the length of a test and at the end compares the
 * number of misread tasks with the number at the start, so a deferred call that reads its data
 * wrongly fails the test that queued it. Requests reach the speech component as events on the
 * speaker's entity, where other components supply personal information and story comments.
 */
#include "SpeechFixture.h"

#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonStoryEventSpeech.h"
#include "localization/tree/GameStringDescription.h"
#include "reflection/properties/ValueTraits.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIScreen.h"

// The bubble itself: its tree on the in-game screen's world layer following
// the speaker, its box fitted on the render thread to the lines its text
// wraps to, its text's forms and "CharacterName", the animation a request
// plays, the story-event comments that replace a request's texts, and the
// bubble's end.
namespace speechtest
{
namespace
{
class SpeechBubble : public SpeechTest
{
protected:
    void SetUp() override
    {
        SpeechTest::SetUp();
        // Taken before the thread starts, so nothing the thread runs for this test is already in
        // the starting value.
        m_misreadAtStart = RenderTaskStream::GetMisreadTaskCount();
        RenderTaskStream::StartThread();
    }
    void TearDown() override
    {
        // The order matters: queued tasks run while the screen and bubbles still exist, the base
        // fixture then releases them and flushes once more, which needs the thread, and only after
        // the thread has stopped is the count final.
        RenderTaskStream::FlushTasks(true);
        SpeechTest::TearDown();
        RenderTaskStream::StopThread();
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreadAtStart);
    }
    static UIElement* Box(const Speaker& speaker)
    {
        // Call this only after the speaker has spoken, since the bubble is null until then and is
        // not checked here.
        return speaker.speech->GetBubble()->FindElementByName("BOX");
    }

    u64 m_misreadAtStart = 0;
};

// Counts the remaining bytes of a deferred call as read.
void SpeechBubbleTestFit(u32 value, RenderTaskReader& reader)
{
    // Passing the value through lets a test queue the fit with a value of its own choice.
    DravonSpeechComponent::ScaleSpeechBoxToTextLines(nullptr, value, reader);
}

TEST_F(SpeechBubble, TheBoxIsFittedToTheTextsLinesOnTheRenderThread)
{
    struct Case
    {
        const char* text;
        i32 lines;
        float factor;
    };
    // The factors do not grow in proportion to the lines: two lines leave the box as it is, one
    // shrinks it to 0.7, and the step from four to five goes from 1.6 to 2.5.
    const Case cases[] = {
        {"One", 1, 0.7f},
        {"One\nTwo", 2, 1.0f},
        {"One\nTwo\nThree", 3, 1.31f},
        {"One\nTwo\nThree\nFour", 4, 1.6f},
        {"1\n2\n3\n4\n5", 5, 2.5f},
        {"1\n2\n3\n4\n5\n6", 6, 3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        Speaker& speaker = MakeSpeaker();
        DravonSpeechRequest request = Request({c.text});
        // The text is taken literally, not as a key, so no string has to be added for it.
        request.Localized = false;
        ASSERT_GT(Speak(speaker, request), 0.0f);
        RenderTaskStream::FlushTasks(true);
        auto* text = dynamic_cast<UITextBox*>(speaker.speech->GetBubble()->FindElementByName("TEXT"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetRenderLineCount(), c.lines);
        const Vector scale = Box(speaker)->RenderState().scale;
        EXPECT_FLOAT_EQ(scale.y, c.factor);
        EXPECT_FLOAT_EQ(scale.x, 1.0f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        // Asked directly too, which tells a wrong factor from a fit that failed to apply the right
        // one.
        EXPECT_FLOAT_EQ(DravonSpeechComponent::GetSpeechBoxLineFactor(c.lines), c.factor);
    }
    EXPECT_FLOAT_EQ(DravonSpeechComponent::GetSpeechBoxLineFactor(0), 1.0f);
}

TEST_F(SpeechBubble, AFitWithAnotherValueOrAnEmptyTextLeavesTheBox)
{
    Speaker& speaker = MakeSpeaker();
    DravonSpeechRequest request = Request({"One"});
    request.Localized = false;
    ASSERT_GT(Speak(speaker, request), 0.0f);
    RenderTaskStream::FlushTasks(true);
    UIElement* bubble = speaker.speech->GetBubble();
    auto* text = dynamic_cast<UITextBox*>(bubble->FindElementByName("TEXT"));
    ASSERT_FLOAT_EQ(Box(speaker)->RenderState().scale.y, 0.7f);

    // The reserved size has to match the four pointers written below, and the fit takes them from
    // the reader in the order they are written.
    RenderTaskWriter writer =
        RenderTaskStream::BeginDeferredCall(&SpeechBubbleTestFit, 1, 4 * RenderTaskWriter::kPointerBytes);
    writer.WritePointer(nullptr);
    writer.WritePointer(bubble);
    writer.WritePointer(text);
    writer.WritePointer(Box(speaker));
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(Box(speaker)->RenderState().scale.y, 0.7f) << "value 1 changes nothing";

    // An empty text asks for no fit.
    Speaker& quiet = MakeSpeaker();
    DravonSpeechRequest empty = Request({""});
    empty.Localized = false;
    // The answer is not checked, because a literal text lasts its length times the time per
    // character and this one has no length. The bubble still appears, with its box unscaled.
    Speak(quiet, empty);
    RenderTaskStream::FlushTasks(true);
    ASSERT_NE(quiet.speech->GetBubble(), nullptr);
    EXPECT_FLOAT_EQ(Box(quiet)->RenderState().scale.y, 1.0f);
}

TEST_F(SpeechBubble, TheBubbleFollowsTheSpeakerOnTheWorldLayerUntilTheDayBegins)
{
    AddString("Short/Line", u"Ten chars.");
    Speaker& speaker = MakeSpeaker();
    // Ten characters at the fixture's 0.1 s each make 1 s. The request names the group "Short",
    // and the string "Line" under it is found.
    ASSERT_FLOAT_EQ(Speak(speaker, Request({"Short"})), 1.0f);
    UIElement* bubble = speaker.speech->GetBubble();
    EXPECT_EQ(bubble->GetParent(), m_screen->GetContentContainer());
    EXPECT_EQ(bubble->GetExtraFlags() & 8u, 8u) << "the mark the screen's mode changes remove";
    EXPECT_TRUE((bubble->GetFlags() & UIFLAG_TRANSPARENT) != 0);
    ASSERT_NE(bubble->GetFirstChild(), nullptr);
    EXPECT_EQ(bubble->GetFirstChild()->GetName(), NameString("Speech_Box"));
    const EntityTrackingRecord* record = nullptr;
    // The pointer found here leads into the screen's own records, so it is used only before the
    // day starts and the bubble is removed.
    for (const EntityTrackingRecord& each : m_screen->GetTrackingRecords())
        record = each.element.Get() == bubble ? &each : record;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->offset, Vector(0.0f, 0.0f, 3.0f, 0.0f));
    EXPECT_EQ(record->flags, UIScreen::kTrackPerspectiveScale | UIScreen::kTrackSurviveEntityDeath);

    // The day's start removes it with the other speech boxes.
    m_screen->EnterDayMode();
    EXPECT_FALSE(bubble->IsVisibleFlag());
    // Without its first letter the pattern matches the word with a capital or a small one.
    EXPECT_EQ(m_log.Count("ecipe ["), 0) << m_log.All();
}

TEST_F(SpeechBubble, TheTextTakesTheFormsOfSpeakerAndListenerAndTheNameForItsPlaceholder)
{
    // One part of each pair remains: "ms" or "fs" by the speaker's form, "mr" or "fr" by the
    // listener's. A male speaker and a male listener named Mira give "He asks Mira him."
    AddString("Ask/Line", u"{ms|He}{fs|She} asks ^CharacterName^ {mr|him}{fr|her}.");
    AddString("Names/Tomas", u"Tomas");
    struct Case
    {
        bool speakerMale;
        bool listenerIsTarget;
        bool listenerMale;
        std::u16string expected;
    };
    const Case cases[] = {
        {true, false, true, u"He asks Mira him."},
        {false, false, false, u"She asks Mira her."},
        // A live Target's own form and shown name count, not the request's.
        {true, true, false, u"He asks Tomas her."},
        {false, true, true, u"She asks Tomas him."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.expected.begin(), c.expected.end()));
        Speaker& speaker = MakeSpeaker({}, "", c.speakerMale);
        Speaker& listener = MakeSpeaker({}, "", c.listenerMale);
        listener.body->nameKey = NameString("Names/Tomas");
        DravonSpeechRequest request = Request({"Ask"});
        request.CharacterIsFemale = c.listenerMale ? 0 : 1;
        for (const char16_t unit : std::u16string(u"Mira"))
            request.CharacterName.Add(unit);
        // The ending zero is an element of the array like the letters; a later test leaves it out.
        request.CharacterName.Add(0);
        if (c.listenerIsTarget)
        {
            request.Target = &listener.entity;
            // With a Target the request is made to contradict it. For a female listener this says
            // 0, the male value, so the expected "her" can come only from the Target's personal
            // information, just as "Tomas" must win over "Mira".
            request.CharacterIsFemale = c.listenerMale ? 1 : 0;
        }
        ASSERT_GT(Speak(speaker, request), 0.0f);
        RenderTaskStream::FlushTasks(true);
        auto* text = dynamic_cast<UITextBox*>(speaker.speech->GetBubble()->FindElementByName("TEXT"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetFormPrimary(), c.speakerMale ? 0u : 1u);
        // The sentence may be wrapped over several lines, so they are joined with spaces before
        // comparing.
        std::u16string shown;
        for (const auto& line : text->_GetLines())
        {
            if (!shown.empty())
                shown += u" ";
            shown += line.text;
        }
        // Narrowed unit by unit so that a failure prints readable text, which works because the
        // expected sentences are plain ASCII.
        EXPECT_EQ(std::string(shown.begin(), shown.end()), std::string(c.expected.begin(), c.expected.end()));
    }
}

TEST_F(SpeechBubble, ARequestsAnimationAndTheTextsOwnArePlayed)
{
    AddString("Wave/Line", u"Over here!");
    // This is a reference to the string's own description in the tree, so the settings below are
    // what the speech finds there.
    GameStringDescription& point = AddString("Point/Line", u"There!")->GetDescription();
    RTTIValueTraits<RTTIText>::Assign(point.Animation, "Talk_Point");
    point.AnimationLoop = true;
    point.AnimationPivotDrive = GameStringDescription::kPivotSightDir;
    point.AnimationBlendTime = 0.25f;
    Speaker& speaker = MakeSpeaker();
    DravonSpeechRequest request = Request({"Wave"});
    request.Animations.Add(NameString("Talk_Wave"));
    ASSERT_GT(Speak(speaker, request), 0.0f);
    EXPECT_EQ(speaker.body->animations, std::vector<std::string>{"Talk_Wave"});

    // An empty name is drawn and plays nothing.
    DravonSpeechRequest silent = Request({"Wave"});
    silent.Animations.Add(NameString());
    silent.Priority = 1;
    ASSERT_GT(Speak(speaker, silent), 0.0f);
    EXPECT_EQ(speaker.body->animations.size(), 1u);

    DravonSpeechRequest pointing = Request({"Point"});
    pointing.Priority = 2;
    ASSERT_GT(Speak(speaker, pointing), 0.0f);
    // Two, not three: the request with the empty name reached the body with nothing, so index 0 is
    // the wave and index 1 the pointing.
    ASSERT_EQ(speaker.body->requests.size(), 2u);
    // This and the reference below point into the body's vector, which may move its elements when
    // another animation is recorded, so do not speak again while they are in use.
    const DravonSimpleAnimationRequest& own = speaker.body->requests[1];
    EXPECT_EQ(own.Name, NameString("Talk_Point"));
    EXPECT_TRUE(own.Loop);
    EXPECT_EQ(own.Pivot, 1);
    EXPECT_FLOAT_EQ(own.BlendTime, 0.25f);
    // An animation named by the request keeps the defaults; loop, pivot and blend time come only
    // with a text's own animation.
    const DravonSimpleAnimationRequest& gesture = speaker.body->requests[0];
    EXPECT_FALSE(gesture.Loop);
    EXPECT_EQ(gesture.Pivot, 0);
    EXPECT_FLOAT_EQ(gesture.BlendTime, 0.0f);
}

TEST_F(SpeechBubble, ANameWithoutItsEndingZeroIsShownWithoutReadingPastIt)
{
    AddString("Call/Line", u"Come here, ^CharacterName^!");
    Speaker& speaker = MakeSpeaker();
    DravonSpeechRequest request = Request({"Call"});
    // Four units fill the array's capacity: nothing lies after them.
    for (const char16_t unit : std::u16string(u"Nora"))
        request.CharacterName.Add(unit);
    // The test depends on a full array. Were there spare room, reading past the name would stay
    // inside the allocation and could go unnoticed, so a change in how the array grows calls for a
    // name of another length.
    ASSERT_EQ(request.CharacterName.MaxSize, 4);
    ASSERT_GT(Speak(speaker, request), 0.0f);
    RenderTaskStream::FlushTasks(true);
    auto* text = dynamic_cast<UITextBox*>(speaker.speech->GetBubble()->FindElementByName("TEXT"));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->_GetLines().size(), 1u);
    const std::u16string& shown = text->_GetLines()[0].text;
    EXPECT_EQ(std::string(shown.begin(), shown.end()), "Come here, Nora!");
}

// The character's story-event comments, as its emotions answer them.
class SpeechCommentSource : public DravonComponent
{
public:
    SpeechCommentSource() { SubscribeTo(DRAVON_EVENT_GETSTORYEVENTSPEECHES); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        auto* query = static_cast<DravonStoryEventSpeechesQuery*>(payload);
        // The limit is recorded but not applied: every key is added, however many were asked for.
        asked = query->maximumCount;
        for (const char* key : keys)
        {
            query->speeches.SetSize(query->speeches.Size() + 1);
            query->speeches.Last().TextId = NameString(key);
        }
    }
    std::vector<const char*> keys;
    i32 asked = 0;
};

TEST_F(SpeechBubble, StoryEventCommentsReplaceTheRequestsTextsWhenThereAreAny)
{
    AddString("Comment/Died/Line", u"We lost one of us.");
    AddString("Plain/Line", u"Just a line.");
    Speaker& speaker = MakeSpeaker();
    auto* source = new SpeechCommentSource;
    speaker.entity.AddComponent(source);

    DravonSpeechRequest request = Request({"Plain"});
    // The source has no keys yet, so it is asked and adds nothing, and the request's own text has
    // to survive.
    request.EventText = true;
    request.EventTextsToFetch = 3;
    ASSERT_GT(Speak(speaker, request), 0.0f);
    EXPECT_EQ(source->asked, 3);
    EXPECT_EQ(Shown(speaker), "Plain/Line") << "no comment came back";
    EXPECT_EQ(m_log.Count("SpeechComponent: Event text found, removing default texts"), 0);

    // One comment is enough to replace the texts, though up to three were asked for.
    source->keys = {"Comment/Died"};
    request.Priority = 1;
    ASSERT_GT(Speak(speaker, request), 0.0f);
    EXPECT_EQ(Shown(speaker), "Comment/Died/Line");
}

TEST_F(SpeechBubble, AComponentThatGoesTakesItsBubbleWithIt)
{
    AddString("Short/Line", u"Ten chars.");
    // Held here and not in the fixture's list, so the test decides when the speaker is destroyed.
    auto speaker = std::make_unique<Speaker>(std::vector<const char*>{}, "", true);
    ASSERT_GT(Speak(*speaker, Request({"Short"})), 0.0f);
    // The flush below may delete the element; a plain pointer could not tell that it is gone.
    SafePointer<UIElement> bubble(speaker->speech->GetBubble());
    ASSERT_NE(bubble.Get(), nullptr);
    // The speaker's destructor removes the entity's components, and the speech component takes the
    // bubble down as it goes.
    speaker.reset();
    RenderTaskStream::FlushTasks(true);
    // Hidden at once; its deletion was queued.
    if (UIElement* left = bubble.Get())
        EXPECT_FALSE(left->IsVisibleFlag());
}
} // namespace
} // namespace speechtest
