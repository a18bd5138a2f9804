#include "NPCSpeechLinesFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Saying a conversation's lines: by the action time, skipped by the player,
// the finished test and the one report to the visits system.
namespace
{
using npcspeechlines::NPCSpeechLinesTest;
using Events = std::vector<std::string>;

class NPCSpeechPlaybackTest : public NPCSpeechLinesTest
{
protected:
    // Visitor 2 s, dweller 3 s, visitor 1 s: due at 0, 2 and 5.
    DravonNPCSpeechComponent& ThreeLines(i32 id = 7)
    {
        return Attach(
            MakeConfig(id, {Line("Line_A", 2.0f), Line("Line_B", 3.0f, false), Line("Line_C", 1.0f)}));
    }
};

TEST_F(NPCSpeechPlaybackTest, LinesComeByTimeAndTheEndIsReportedOnceInTheComponentsLife)
{
    DravonNPCSpeechComponent& component = ThreeLines();
    LogCapture log;
    Start(7);
    Update(7, 0.0f);
    EXPECT_EQ(TakeEvents(), Events({"owner says Line_A #1000 2 raw to Dweller"}));
    EXPECT_EQ(log.Count("cfg->Dialogue[0].SpeechText: Line_A"), 1) << log.All();
    Update(7, 1.9f);
    EXPECT_EQ(TakeEvents(), Events());
    Update(7, 2.0f);
    EXPECT_EQ(TakeEvents(), Events({"user says Line_B #1001 3 raw to Visitor"}));
    EXPECT_EQ(log.Count("cfg->Dialogue[1].SpeechText: Line_B"), 1) << log.All();
    Update(7, 5.0f);
    EXPECT_EQ(TakeEvents(), Events({"owner says Line_C #1002 1 raw to Dweller"}));
    EXPECT_EQ(component.GetLineStartTime(), 5.0f);

    // Every line is used; the last one still needs its second.
    Update(7, 5.9f);
    EXPECT_FALSE(m_owner->IsDialogueFinished(7));
    EXPECT_EQ(VisitsReports(), 0);
    Update(7, 6.0f);
    EXPECT_TRUE(m_owner->IsDialogueFinished(7));
    EXPECT_EQ(VisitsReports(), 1);
    Update(7, 7.0f);
    EXPECT_EQ(VisitsReports(), 1);
    EXPECT_EQ(TakeEvents(), Events());

    // A second run of the action: the lines again, no second report.
    m_owner->GetActionDuration(7);
    EXPECT_FALSE(m_owner->IsDialogueFinished(7));
    Start(7);
    for (float time : {0.0f, 2.0f, 5.0f, 6.0f})
        Update(7, time);
    EXPECT_EQ(TakeEvents().size(), 3u);
    EXPECT_TRUE(m_owner->IsDialogueFinished(7));
    EXPECT_EQ(VisitsReports(), 1);
    for (const LogCapture::Line& line : log.Lines())
        if (line.text.find("cfg->Dialogue[") != std::string::npos)
            EXPECT_EQ(line.severity, 0);
}

TEST_F(NPCSpeechPlaybackTest, EachInputSkipsOnlyPastThreeQuartersOfASecond)
{
    struct Input
    {
        const char* what;
        bool NPCDialogueServicesSpy::*flag;
    };
    const Input inputs[] = {
        {"mouse click", &NPCDialogueServicesSpy::m_mouseClicked},
        {"button held or tap", &NPCDialogueServicesSpy::m_pointerHeld},
        {"gamepad accept", &NPCDialogueServicesSpy::m_gamepadAcceptPending},
    };
    i32 id = 20;
    for (const Input& input : inputs)
    {
        SCOPED_TRACE(input.what);
        // A conversation of its own for each input.
        ++id;
        DravonNPCSpeechComponent& component = ThreeLines(id);
        Start(id);
        Update(id, 0.0f);
        TakeEvents();
        m_spy.m_gamepadAcceptsTaken = 0;

        // At 0.75 s: too early, nothing happens, but the pad's press is taken.
        m_spy.*input.flag = true;
        Update(id, 0.75f);
        EXPECT_EQ(TakeEvents(), Events());
        EXPECT_EQ(component.GetDialogueTimeOffset(), 0.0f);
        const bool isPad = input.flag == &NPCDialogueServicesSpy::m_gamepadAcceptPending;
        EXPECT_EQ(m_spy.m_gamepadAcceptsTaken, isPad ? 1 : 0);

        // Past it: the next line now; its listener is silenced first, and
        // the dialogue clock jumps to the line's time (2 s at action 0.8 s).
        m_spy.*input.flag = true;
        Update(id, 0.8f);
        EXPECT_EQ(TakeEvents(), Events({"owner shuts up", "user says Line_B #1001 3 raw to Visitor"}));
        EXPECT_FLOAT_EQ(component.GetDialogueTimeOffset(), 1.2f);
        EXPECT_FLOAT_EQ(component.GetLineStartTime(), 2.0f);

        // The following line keeps its spacing: 3 s after the skipped-to one.
        m_spy.*input.flag = false;
        Update(id, 3.7f);
        EXPECT_EQ(TakeEvents(), Events());
        Update(id, 3.8f);
        EXPECT_EQ(TakeEvents(), Events({"owner says Line_C #1002 1 raw to Dweller"}));

        // A skip after the last line ends the dialogue without its wait.
        m_spy.*input.flag = true;
        Update(id, 4.6f);
        m_spy.*input.flag = false;
        EXPECT_TRUE(component.IsDialogueFinished());
        EXPECT_EQ(TakeEvents(), Events());
        ClearGameSystemCalls();
    }
}

TEST_F(NPCSpeechPlaybackTest, MouseInputLeavesThePadsPressForOthers)
{
    ThreeLines();
    Start(7);
    Update(7, 0.0f);
    m_spy.m_mouseClicked = true;
    m_spy.m_gamepadAcceptPending = true;
    Update(7, 0.5f);
    EXPECT_TRUE(m_spy.m_gamepadAcceptPending);
    EXPECT_EQ(m_spy.m_gamepadAcceptsTaken, 0);
}

TEST_F(NPCSpeechPlaybackTest, ASkipPassesOverLinesWithoutTextToTheNextSpokenOne)
{
    DravonNPCSpeechComponent& component =
        Attach(MakeConfig(7, {Line("Line_A", 2.0f), Line("", 1.0f), Line("Line_B", 2.0f, false)}));
    Start(7);
    Update(7, 0.0f);
    TakeEvents();
    m_spy.m_pointerHeld = true;
    Update(7, 1.0f);
    // The silent line's listener (the user), then the spoken line's (the
    // owner); the clock is at the spoken line's time.
    EXPECT_EQ(TakeEvents(),
              Events({"user shuts up", "owner shuts up", "user says Line_B #1002 2 raw to Visitor"}));
    EXPECT_FLOAT_EQ(component.GetDialogueTimeOffset(), 2.0f);

    // By time, the silent line only takes its second.
    m_spy.m_pointerHeld = false;
    m_owner->GetActionDuration(7);
    Start(7);
    Update(7, 0.0f);
    Update(7, 2.0f);
    EXPECT_EQ(TakeEvents(), Events({"owner says Line_A #1000 2 raw to Dweller"}));
    Update(7, 2.9f);
    EXPECT_EQ(TakeEvents(), Events());
    Update(7, 3.0f);
    EXPECT_EQ(TakeEvents(), Events({"user says Line_B #1002 2 raw to Visitor"}));
}

TEST_F(NPCSpeechPlaybackTest, ADialogueWithoutLinesIsFinishedAtOnceAndReportedOnce)
{
    Attach(MakeConfig(7, {}));
    Start(7);
    EXPECT_FALSE(m_owner->IsDialogueFinished(7));
    Update(7, 0.0f);
    EXPECT_TRUE(m_owner->IsDialogueFinished(7));
    EXPECT_EQ(VisitsReports(), 1);
    Update(7, 0.1f);
    m_owner->GetActionDuration(7);
    Update(7, 0.0f);
    EXPECT_EQ(VisitsReports(), 1);
    EXPECT_EQ(TakeEvents(), Events());
}

TEST_F(NPCSpeechPlaybackTest, TwoConversationsOnOneEntityEachPlayOnlyTheirOwnId)
{
    Attach(MakeConfig(7, {Line("First_A", 1.0f), Line("First_B", 1.0f)}));
    Attach(MakeConfig(8, {Line("Second_A", 1.0f), Line("Second_B", 1.0f, false)}));
    Start(7);
    m_owner->RaportActionUser(8, m_user);
    TakeEvents();

    Update(8, 0.0f);
    EXPECT_EQ(TakeEvents(), Events({"owner says Second_A #1000 1 raw to Dweller"}));
    Update(9, 5.0f);
    EXPECT_EQ(TakeEvents(), Events()) << "an id nobody has";
    Update(8, 1.0f);
    EXPECT_EQ(TakeEvents(), Events({"user says Second_B #1001 1 raw to Visitor"}));
    Update(8, 2.0f);
    EXPECT_TRUE(m_owner->IsDialogueFinished(8));
    EXPECT_FALSE(m_owner->IsDialogueFinished(7));

    Update(7, 0.0f);
    EXPECT_EQ(TakeEvents(), Events({"owner says First_A #1000 1 raw to Dweller"}));
    EXPECT_EQ(VisitsReports(), 1);
}

TEST_F(NPCSpeechPlaybackTest, LineLogCutsALongTextShortAndLocalisedLinesSpeakTheirKey)
{
    const std::string longText(1000, 'y');
    Attach(MakeConfig(7, {Line(longText.c_str(), 1.0f), Line("Visitor/Bye", 1.5f, false, true)}));
    LogCapture log;
    Start(7);
    Update(7, 0.0f);
    Update(7, 1.0f);
    const Events events = TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "user says Visitor/Bye #1001 1.5 loc to Visitor");
    bool found = false;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("cfg->Dialogue[0].SpeechText: ") == std::string::npos)
            continue;
        found = true;
        EXPECT_NE(line.text.find("cfg->Dialogue[0].SpeechText: " + std::string(200, 'y')), std::string::npos);
        EXPECT_LT(line.text.size(), 300u);
    }
    EXPECT_TRUE(found) << log.All();
}
} // namespace
