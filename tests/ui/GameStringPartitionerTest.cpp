// The partitioned caption: parts cut from a string-table text, the part
// shown for the seconds given to Update, the speaker and the missing-text
// warning, and what survives a released element, a second start and a
// language change. What the element shows is read from its render side
// after its cross-fade (fade time 0) has been stepped there.
#include "UIRenderSideHelpers.h"
#include "support/LogCapture.h"

#include "localization/SpeakerNames.h"
#include "localization/StringManager.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"
#include "text/LanguageTable.h"
#include "ui/GameStringPartitioner.h"
#include "ui/actions/UIActionClocks.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kKey = "Caption/Line";

class GameStringPartitionerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        m_partitioner.SetTextFadeTime(0.0f);
    }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        g_stringManager = m_savedStrings;
    }

    void SetEnglish(const char* key, const char16_t* text)
    {
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

    // Steps the element's queued cross-fade to its end on the render side
    // and answers the text it then shows.
    std::u16string Shown(UIText& text)
    {
        uitest::RunOnRenderThread(
            [&]
            {
                for (int frame = 0; frame < 3; ++frame)
                {
                    m_clock += 1.0;
                    const Time now = Time::FromSeconds(m_clock);
                    UIActionClocks::_SetFrameClocks(now, now, now);
                    text._UpdateActions();
                }
            });
        return text._GetRenderText();
    }

    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
    GameStringPartitioner m_partitioner;
    double m_clock = 0.0;
};

TEST_F(GameStringPartitionerTest, PartsFollowTheSecondsGivenToUpdate)
{
    struct Step
    {
        float seconds;
        i32 part; // GameStringPartitioner::kFinished once finished
    };
    struct Case
    {
        const char* name;
        const char16_t* text;
        float total;
        std::vector<std::u16string> parts;
        std::vector<Step> steps;
    };
    constexpr i32 kDone = GameStringPartitioner::kFinished;
    const Case cases[] = {
        {"one line lasts the whole time",
         u"Only line",
         4.0f,
         {u"Only line"},
         {{0.0f, 0}, {3.9f, 0}, {4.0f, kDone}}},
        {"a trailing newline makes no part",
         u"First\nSecond\n",
         2.0f,
         {u"First", u"Second"},
         {{0.99f, 0}, {1.0f, 1}, {2.0f, kDone}}},
        {"an empty middle line is a part",
         u"A\n\nC",
         6.0f,
         {u"A", u"", u"C"},
         {{1.99f, 0}, {2.0f, 1}, {5.0f, 2}, {6.0f, kDone}}},
        {"time may jump over parts", u"A\n\nC", 6.0f, {u"A", u"", u"C"}, {{0.5f, 0}, {4.5f, 2}}},
        {"a time before the start finishes", u"A\nB", 2.0f, {u"A", u"B"}, {{-0.5f, kDone}, {1.5f, kDone}}},
        {"a late time finishes for good", u"A\nB", 2.0f, {u"A", u"B"}, {{100.0f, kDone}, {0.5f, kDone}}},
        {"carriage returns stay in the parts", u"A\r\nB", 2.0f, {u"A\r", u"B"}, {{1.0f, 1}}},
        {"an empty duration finishes at once", u"A\nB", 0.0f, {u"A", u"B"}, {{0.0f, kDone}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameStringPartitioner partitioner;
        partitioner.SetTextFadeTime(0.0f);
        SetEnglish(kKey, c.text);
        UIText text;
        ASSERT_TRUE(partitioner.StartGameStringPartitioning(kKey, &text, c.total));
        ASSERT_EQ(partitioner.GetPartCount(), c.parts.size());
        EXPECT_FLOAT_EQ(partitioner.GetSecondsPerPart(), c.total / static_cast<float>(c.parts.size()));
        EXPECT_EQ(partitioner.GetCurrentPart(), 0);
        std::u16string expected = c.parts[0];
        EXPECT_EQ(Shown(text), expected);
        for (const Step& step : c.steps)
        {
            partitioner.Update(step.seconds);
            EXPECT_EQ(partitioner.GetCurrentPart(), step.part) << "at " << step.seconds;
            // A finished partitioner leaves the last part on show.
            if (step.part != kDone)
                expected = c.parts[static_cast<size_t>(step.part)];
            EXPECT_EQ(Shown(text), expected) << "at " << step.seconds;
        }
    }
}

TEST_F(GameStringPartitionerTest, TheAnswerNeedsKeyAndElementAndTheSpeakerComesWithTheLookup)
{
    GameString* line = m_strings->GetRootGroup()->AddGroup("Caption")->AddString("Line");
    ASSERT_NE(line, nullptr);
    line->GetDescription().Speaker = 7;
    SetEnglish(kKey, u"Hello");

    // Without an element the answer is false, yet the speaker is read.
    EXPECT_FALSE(m_partitioner.StartGameStringPartitioning(kKey, nullptr, 2.0f));
    EXPECT_STREQ(m_partitioner.GetSpeaker(), kSpeakerNames[7]);
    EXPECT_EQ(m_partitioner.GetPartCount(), 0u);

    UIText text;
    EXPECT_FALSE(m_partitioner.StartGameStringPartitioning(nullptr, &text, 2.0f));

    // A key without text: true with an element, the warning, nothing shown,
    // and no speaker (no description).
    LogCapture log;
    EXPECT_TRUE(m_partitioner.StartGameStringPartitioning("Caption/Missing", &text, 2.0f));
    ASSERT_EQ(log.Count("stringId Caption/Missing is empty!"), 1);
    for (const LogCapture::Line& logged : log.Lines())
    {
        if (logged.text.find("stringId") != std::string::npos)
        {
            EXPECT_EQ(logged.severity, 3);
            EXPECT_EQ(logged.channel, 3);
        }
    }
    EXPECT_EQ(m_partitioner.GetSpeaker(), nullptr);
    EXPECT_EQ(m_partitioner.GetPartCount(), 0u);
    EXPECT_EQ(Shown(text), u"");
}

// The partitioner owns copies of its parts and holds its element weakly.
TEST_F(GameStringPartitionerTest, ReleasedElementsSecondStartsAndLanguageChangesAreSafe)
{
    // A released element: the parts go on counting, nothing is touched.
    SetEnglish(kKey, u"A\nB\nC");
    auto* released = new UIText;
    ASSERT_TRUE(m_partitioner.StartGameStringPartitioning(kKey, released, 3.0f));
    released->Release();
    RenderTaskStream::FlushTasks(true);
    m_partitioner.Update(1.5f);
    EXPECT_EQ(m_partitioner.GetCurrentPart(), 1);
    m_partitioner.Clear();

    // A second start replaces the parts and shows the first new one.
    UIText text;
    SetEnglish("Caption/Other", u"One\nTwo");
    ASSERT_TRUE(m_partitioner.StartGameStringPartitioning(kKey, &text, 3.0f));
    m_partitioner.Update(2.5f);
    EXPECT_EQ(Shown(text), u"C");
    ASSERT_TRUE(m_partitioner.StartGameStringPartitioning("Caption/Other", &text, 4.0f));
    EXPECT_EQ(m_partitioner.GetPartCount(), 2u);
    EXPECT_EQ(m_partitioner.GetSecondsPerPart(), 2.0f);
    EXPECT_EQ(Shown(text), u"One");

    // The string table's text changes (a language reload): the parts taken
    // at the start are still shown.
    SetEnglish("Caption/Other", u"Replaced text of another length\nX");
    m_partitioner.Update(2.0f);
    EXPECT_EQ(Shown(text), u"Two");

    // Clear fades the part out; a later Update into another part shows
    // again.
    m_partitioner.Clear();
    EXPECT_EQ(Shown(text), u"");
    m_partitioner.Update(0.0f);
    EXPECT_EQ(Shown(text), u"One");
}
} // namespace
