// Copies of the story records that hold lists or members kept outside the
// files: a copy over a longer destination, self-assignment, and both stored
// forms of a dilemma with its answers (the answers' editor heading holds no
// value).
#include "game/content/CatalogueRecordForms.h"

#include "game/config/DravonTriggerRecords.h"
#include "game/config/GameplayRecordForms.h"
#include "game/story/DravoDilemmEntry.h"
#include "game/story/DravoFeedbackRadioEntry.h"

#include <gtest/gtest.h>

namespace storyrecordcopiestest
{
NameString N(const char* text)
{
    return NameString(text);
}

DravoDilemmAnswer Answer(const char* text)
{
    DravoDilemmAnswer answer;
    answer.m_eventName = N("Chosen");
    answer.m_eventGroupName = N("Quest");
    answer.m_text = N(text);
    answer.m_colorTextureName = N("Colour");
    answer.m_blackWhiteTextureName = N("Grey");
    answer.m_colorTextureTileData = Vector(1.0f, 2.0f, 4.0f, 4.0f);
    answer.m_blackWhiteTextureTileData = Vector(0.0f, 1.0f, 2.0f, 2.0f);
    return answer;
}

DravoDilemmEntry Dilemma(i32 answerCount)
{
    DravoDilemmEntry dilemma;
    dilemma.m_location = N("Mill");
    dilemma.m_reqEventGroupName = N("Quest");
    dilemma.m_reqEventName = N("Met");
    dilemma.m_title = N("Title");
    dilemma.m_continueAnswer = Answer("Continue");
    for (i32 i = 0; i < answerCount; ++i)
        dilemma.m_answers.Add(Answer(i == 0 ? "A" : "B"));
    dilemma.m_active = false;
    dilemma.m_onEndDay = false;
    return dilemma;
}

VideoTrigger Trigger(i32 videoCount)
{
    VideoTrigger trigger;
    trigger.m_tagOnItemFind = N("Seen");
    trigger.m_triggerName = N("Door");
    trigger.m_dwellerName = N("Ilvara");
    trigger.m_skipable = true;
    for (i32 i = 0; i < videoCount; ++i)
    {
        DravonIntroSequenceEntry video;
        video.m_type = DravonIntroSequenceEntry::kTypeUIText;
        video.m_data = N(i == 0 ? "First" : "Next");
        video.m_enableOnlyOnPlatform = N("PC");
        trigger.m_videos.Add(video);
    }
    trigger.m_active = false;
    return trigger;
}

template <class T> bool Equal(const T& a, const T& b)
{
    return T::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b));
}

// A copy of a one-element list record over one holding three: the
// destination has one element equal to the source's, and the two spare
// slots of its buffer hold default elements again.
TEST(StoryRecordCopies, AShorterRecordOverALongerOneLeavesDefaultSpareSlots)
{
    DravoDilemmEntry dilemma = Dilemma(3);
    const DravoDilemmEntry source = Dilemma(1);
    dilemma = source;
    EXPECT_TRUE(Equal(dilemma, source));
    ASSERT_EQ(dilemma.m_answers.Size(), 1);
    ASSERT_GE(dilemma.m_answers.MaxSize, 3);
    const DravoDilemmAnswer fresh;
    for (i32 slot = 1; slot < 3; ++slot)
        EXPECT_TRUE(Equal(dilemma.m_answers.Data[slot], fresh)) << "answer slot " << slot;

    VideoTrigger trigger = Trigger(3);
    const VideoTrigger shorter = Trigger(1);
    trigger = shorter;
    EXPECT_TRUE(Equal(trigger, shorter));
    ASSERT_EQ(trigger.m_videos.Size(), 1);
    ASSERT_GE(trigger.m_videos.MaxSize, 3);
    for (i32 slot = 1; slot < 3; ++slot)
        EXPECT_TRUE(trigger.m_videos.Data[slot].m_data.IsEmpty()) << "video slot " << slot;
}

TEST(StoryRecordCopies, SelfAssignmentKeepsEveryElement)
{
    DravoDilemmEntry dilemma = Dilemma(2);
    const DravoDilemmEntry expected = dilemma;
    DravoDilemmEntry& alias = dilemma;
    dilemma = alias;
    EXPECT_TRUE(Equal(dilemma, expected));
    EXPECT_EQ(dilemma.m_answers.Size(), 2);

    VideoTrigger trigger = Trigger(2);
    const VideoTrigger before = trigger;
    VideoTrigger& same = trigger;
    trigger = same;
    EXPECT_TRUE(Equal(trigger, before));
}

// The members the files do not hold start at their defaults and travel with
// a copy all the same.
TEST(StoryRecordCopies, MembersOutsideTheFilesStartAtTheirDefaultsAndAreCopied)
{
    InfoBoxTrigger infoBox;
    EXPECT_TRUE(infoBox.m_unstoredName.IsEmpty());
    infoBox.m_unstoredName = N("Kept");
    InfoBoxTrigger infoBoxCopy;
    infoBoxCopy = infoBox;
    EXPECT_EQ(infoBoxCopy.m_unstoredName, N("Kept"));

    DravoFeedbackRadioEntry feedback;
    EXPECT_EQ(feedback.m_unstoredValue, -1);
    feedback.m_unstoredValue = 4;
    DravoFeedbackRadioEntry feedbackCopy;
    feedbackCopy = feedback;
    EXPECT_EQ(feedbackCopy.m_unstoredValue, 4);
}

// The seven keys of an answer without the editor heading: the form saved
// games and configuration files held before the heading was registered.
class HeadinglessDilemmAnswer : public RTTIReflected<HeadinglessDilemmAnswer, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "TestHeadinglessDilemmAnswer";
    static void RegisterRTTI(RTTIClassBuilder<HeadinglessDilemmAnswer>& builder)
    {
        using A = HeadinglessDilemmAnswer;
        builder.Add("Text", &A::m_text);
        builder.Add("EventGroupName", &A::m_eventGroupName);
        builder.Add("EventName", &A::m_eventName);
        builder.Add("ColorTextureName", &A::m_colorTextureName);
        builder.Add("ColorTextureTileData", &A::m_colorTextureTileData);
        builder.Add("BlackWhiteTextureName", &A::m_blackWhiteTextureName);
        builder.Add("BlackWhiteTextureTileData", &A::m_blackWhiteTextureTileData);
    }

    NameString m_text;
    NameString m_eventGroupName;
    NameString m_eventName;
    NameString m_colorTextureName;
    Vector m_colorTextureTileData;
    NameString m_blackWhiteTextureName;
    Vector m_blackWhiteTextureTileData;
};

static const RTTIRegistration<HeadinglessDilemmAnswer> s_headinglessDilemmAnswerRegistration;

TEST(StoryRecordCopies, TheAnswersHeadingLeavesTheirSolidBytesAsBefore)
{
    const DravoDilemmAnswer answer = Answer("A");
    HeadinglessDilemmAnswer before;
    before.m_text = answer.m_text;
    before.m_eventGroupName = answer.m_eventGroupName;
    before.m_eventName = answer.m_eventName;
    before.m_colorTextureName = answer.m_colorTextureName;
    before.m_colorTextureTileData = answer.m_colorTextureTileData;
    before.m_blackWhiteTextureName = answer.m_blackWhiteTextureName;
    before.m_blackWhiteTextureTileData = answer.m_blackWhiteTextureTileData;
    const std::vector<u8> bytes =
        configtest::SolidBytes(*DravoDilemmAnswer::GetStaticRTTIClass(), RTTIObjectAddress(&answer));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, configtest::SolidBytes(*HeadinglessDilemmAnswer::GetStaticRTTIClass(),
                                            RTTIObjectAddress(&before)));
}

// The answers' "Visuals" heading sits among their keys but adds nothing to
// either form: a filled dilemma reads back whole from both.
TEST(StoryRecordCopies, ADilemmaWithItsAnswersKeepsEveryKeyInBothForms)
{
    recordforms::ExpectBothFormsKeepEveryKey<DravoDilemmEntry>([](DravoDilemmEntry& dilemma)
                                                               { dilemma = Dilemma(2); });
    recordforms::ExpectBothFormsKeepEveryKey<VideoTrigger>([](VideoTrigger& trigger)
                                                           { trigger = Trigger(2); });
}
} // namespace storyrecordcopiestest
