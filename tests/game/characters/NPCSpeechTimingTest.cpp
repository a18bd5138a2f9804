/*
 * Three tests check the duration pass, which writes each line's duration and start time back into
 * the configuration that the test still holds. Lines are put into a configuration first, then
 * Attach runs the pass, and the results are read from config.m_dialogue and from the component.
 * GetActionDuration runs the pass again, which the second test uses to tell stored values from
 * computed ones. A LogCapture created before Attach catches the messages about lines of zero
 * length.
 */
#include "NPCSpeechLinesFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// How a conversation's lines are timed: from the running total, with
// durations set in the data or computed once from the text's length.
namespace
{
using npcspeechlines::NPCSpeechLinesTest;

constexpr float kFactor = DravonNPCSpeechComponent::kDurationPerCharacterFactor;

TEST_F(NPCSpeechLinesTest, LinesStartAtTheRunningTotalOfSetAndComputedDurations)
{
    // Eleven wide characters, more bytes in UTF-8: the localised text counts
    // characters, a plain text counts bytes ("Zażółć": 6 characters, 10 bytes).
    m_strings.SetEnglish("Visitor/Greeting", u"Dzień dobry");
    m_strings.SetEnglish("Visitor/Other", u"unused");
    struct Case
    {
        const char* what;
        DravonSpeechDataEntry line;
        float duration;
    };
    // With k = kTimePerCharacter * kFactor, the rows start at 0, 2.5, 2.5+11k, 2.5+21k, 2.5+21k,
    // 2.5+32k and 2.5+32k, and the total is 3.5+32k. A set zero is kept as it is, while a negative
    // number or NaN asks for the computed duration.
    const Case cases[] = {
        {"set", Line("Visitor/Other", 2.5f, true, true), 2.5f},
        {"localised text", Line("Visitor/Greeting", -1.0f, false, true), 11 * kTimePerCharacter * kFactor},
        {"plain text, bytes", Line("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", -1.0f, true, false),
         10 * kTimePerCharacter * kFactor},
        {"zero", Line("Visitor/Other", 0.0f, true, true), 0.0f},
        {"not a number: computed", Line("Visitor/Greeting", std::nanf(""), true, true),
         11 * kTimePerCharacter * kFactor},
        {"localised key without a text", Line("Visitor/Missing", -1.0f, true, true), 0.0f},
        {"set after a zero", Line("Visitor/Other", 1.0f, true, true), 1.0f},
    };
    DravonNPCSpeechComponentConfig& config = MakeConfig(7, {});
    for (const Case& row : cases)
        config.m_dialogue.Add(row.line);

    LogCapture log;
    DravonNPCSpeechComponent& component = Attach(config);
    float total = 0.0f;
    // The lines were added in the order of the rows, so one index serves both arrays.
    for (i32 i = 0; i < config.m_dialogue.Size(); ++i)
    {
        const DravonSpeechDataEntry& line = config.m_dialogue[i];
        EXPECT_FLOAT_EQ(line.m_duractionSeconds, cases[i].duration) << cases[i].what;
        EXPECT_FLOAT_EQ(line.m_timeToExecute, total) << cases[i].what;
        EXPECT_FALSE(line.m_isUsed) << cases[i].what;
        total += cases[i].duration;
    }
    EXPECT_FLOAT_EQ(component.GetDialogueDuration(), total);
    // Visitor/Other stands in three rows, set to 2.5, 0 and 1, and only the zero one is logged.
    EXPECT_EQ(log.Count("SpeechText Visitor/Other has duration 0"), 1) << log.All();
    EXPECT_EQ(log.Count("SpeechText Visitor/Missing has duration 0"), 1) << log.All();
    EXPECT_EQ(log.Count("has duration 0"), 2) << log.All();
}

TEST_F(NPCSpeechLinesTest, DurationPassComputesOnceLogsZeroEachTimeAndClearsTheProgress)
{
    m_strings.SetEnglish("Visitor/Greeting", u"Hello");
    DravonNPCSpeechComponentConfig& config = MakeConfig(
        7, {Line("Visitor/Greeting", -1.0f, true, true), Line("Visitor/Pause", 0.0f, false, true)});
    LogCapture log;
    Attach(config);
    ASSERT_FLOAT_EQ(config.m_dialogue[0].m_duractionSeconds, 5 * kTimePerCharacter * kFactor);
    const float duration = config.m_dialogue[0].m_duractionSeconds;

    // The dialogue runs a while, then the action asks its duration again.
    Start(7);
    Update(7, 0.0f);
    m_spy.m_mouseClicked = true;
    Update(7, 1.0f);
    m_spy.m_mouseClicked = false;
    // Both lines must be used by now, or the later checks that the marks were cleared would prove
    // nothing.
    ASSERT_TRUE(config.m_dialogue[0].m_isUsed && config.m_dialogue[1].m_isUsed);
    // The new text has 22 characters against 5, so a duration computed again would differ from the
    // stored one.
    m_strings.SetEnglish("Visitor/Greeting", u"A much longer greeting");

    EXPECT_FLOAT_EQ(m_owner->GetActionDuration(7), duration) << "stored in the line, not computed again";
    EXPECT_FLOAT_EQ(config.m_dialogue[0].m_duractionSeconds, duration);
    // One message comes from the pass in Attach and one from GetActionDuration.
    EXPECT_EQ(log.Count("SpeechText Visitor/Pause has duration 0"), 2) << "on every pass: " << log.All();
    for (const DravonSpeechDataEntry& line : config.m_dialogue)
        EXPECT_FALSE(line.m_isUsed);
    DravonNPCSpeechComponent& component = *static_cast<DravonNPCSpeechComponent*>(
        m_owner->FindComponentByClassName(NameString("DravonNPCSpeechComponent"), false));
    EXPECT_EQ(component.GetDialogueTimeOffset(), 0.0f);
    EXPECT_EQ(component.GetLineStartTime(), 0.0f);
    EXPECT_FALSE(component.IsDialogueFinished());

    // Another id is not this conversation: no answer, no pass.
    EXPECT_EQ(m_owner->GetActionDuration(8), 0.0f);
    EXPECT_EQ(log.Count("has duration 0"), 2);
}

TEST_F(NPCSpeechLinesTest, ZeroDurationLogCutsALongTextShort)
{
    const std::string longText(1000, 'x');
    DravonNPCSpeechComponentConfig& config = MakeConfig(7, {Line(longText.c_str(), 0.0f)});
    LogCapture log;
    Attach(config);
    // Without a matching message the loop below would skip everything and pass, so this has to
    // stop the test.
    ASSERT_EQ(log.Count("has duration 0"), 1) << log.All();
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("has duration 0") == std::string::npos)
            continue;
        EXPECT_EQ(line.severity, 0);
        // The words on both sides of the 200 characters pin the cut exactly: 199 or 201 would not
        // match.
        EXPECT_NE(line.text.find("SpeechText " + std::string(200, 'x') + " has duration 0"),
                  std::string::npos);
        // The expected part takes 11 + 200 + 15 = 226 characters, which leaves room for a short
        // addition but not for the whole text.
        EXPECT_LT(line.text.size(), 300u);
    }
}
} // namespace
