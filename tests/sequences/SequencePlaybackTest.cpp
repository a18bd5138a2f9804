/*
 * Plays sequences on a SequenceSystem of the test's own, with a clock that moves only when told
 * to. A test adds sequences made by MakeSequence, starts one by name and lets RunUntil alternate
 * clock steps with updates. The results are read from g_calls for the actions, from the listener
 * for starts and stops, and from the log for refusals. Times are worked out by hand, so the step
 * size matters to the expected values.
 */
#include "SequenceFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace seqtest;

namespace
{
class Playback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        m_system.SetInputs(&m_inputs);
        m_system.SetListener(&m_listener);
        m_system.Enable(true);
    }
    void TearDown() override
    {
        // Clearing the system first means that lines recorded while it shuts down are dropped too.
        m_system.Clear();
        g_calls.clear();
    }
    // Runs updates of `step` seconds until the clock reaches `until`.
    void RunUntil(double until, float step = 0.25f)
    {
        // The small tolerance keeps rounding in the summed steps from causing an extra update.
        // From 0 to 2.0 in steps of 0.25 makes eight updates. The step must be positive or the
        // loop does not end, and one that does not divide the span overshoots.
        while (m_inputs.gameSeconds + 1e-9 < until)
        {
            m_inputs.Advance(step);
            m_system.Update();
        }
    }
    // Compares whole lines, so "a:update" does not match "a:update:0.50".
    bool Called(const std::string& call) const
    {
        return std::find(g_calls.begin(), g_calls.end(), call) != g_calls.end();
    }

    // Declared before the system, which holds pointers to the inputs and the listener, so that
    // both are destroyed after it.
    FakeInputs m_inputs;
    RecordingListener m_listener;
    SequenceSystem m_system;
};

TEST_F(Playback, StartRefusesEmptyMissingDisabledAndRunningSequencesWithTheirLines)
{
    m_system.AddSequence(MakeSequence("Intro", {{new RecordingAction("a", 0, 1)}}));
    Sequence* off = MakeSequence("Off", {});
    off->SetDisabledInEditor(true);
    m_system.AddSequence(off);

    LogCapture log;
    // An empty name is refused silently even with the last argument true; for a missing sequence
    // that argument decides whether a line is logged.
    EXPECT_EQ(m_system.StartSequence("", false, true), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(m_system.StartSequence("Nowhere", false, false), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(m_system.StartSequence("Nowhere", false, true), nullptr);
    EXPECT_TRUE(log.Contains("Sequence Nowhere cannot be found!"));
    EXPECT_EQ(m_system.StartSequence("Off", false, true), nullptr);
    EXPECT_TRUE(log.Contains("Skipping sequence Off (disabled in editor)."));

    Sequence* intro = m_system.StartSequence("INTRO", false, true);
    ASSERT_NE(intro, nullptr);
    // The log repeats the name as it was asked for, while the listener sees the stored name
    // "Intro".
    EXPECT_TRUE(log.Contains("Sequence INTRO started."));
    EXPECT_EQ(m_listener.calls, std::vector<std::string>{"started:Intro"});
    EXPECT_EQ(m_system.StartSequence("intro", false, true), nullptr);
    EXPECT_TRUE(log.Contains("Sequence intro already started!"));
    EXPECT_EQ(m_system.GetRunningCount(), 1);
    EXPECT_FALSE(intro->IsFinished());

    // Lookup by name ignores case only where it should.
    EXPECT_EQ(m_system.GetSequenceIndex(NameString("intro")), -1);
    EXPECT_EQ(m_system.GetSequenceIndex(NameString("Intro")), m_system.FindSequence(NameString("iNtRo")));
}

TEST_F(Playback, ATrackBeginsEachActionAfterTheLastFinishedAndItsStartTimePassed)
{
    // Start times 0, 1 and 5, each two seconds long.
    m_system.AddSequence(MakeSequence("S", {{new RecordingAction("a", 0, 2), new RecordingAction("b", 1, 2),
                                             new RecordingAction("c", 5, 2)}}));
    Sequence* sequence = m_system.StartSequence("S", false, true);
    ASSERT_NE(sequence, nullptr);

    // The first action waits for the clock to move at all.
    m_system.Update();
    EXPECT_TRUE(g_calls.empty());

    RunUntil(0.25);
    EXPECT_TRUE(Called("a:begin"));
    // "a" ends at 0 + 2 = 2 s. "b" was due at 1 s but had to wait for it, so its first local time
    // is 2 - 1 = 1.00.
    RunUntil(2.0);
    // "b" starts in the update that finishes "a", its local time counting from 1 s.
    EXPECT_TRUE(Called("a:finish"));
    EXPECT_TRUE(Called("b:begin"));
    EXPECT_TRUE(Called("b:update:1.00"));
    // "b" still ends at 1 + 2 = 3 s: its late beginning does not extend it.
    RunUntil(3.0);
    EXPECT_TRUE(Called("b:finish"));
    // The track is free again, but the start time of 5 s has not passed, which leaves a gap.
    EXPECT_FALSE(Called("c:begin"));
    RunUntil(5.25);
    EXPECT_TRUE(Called("c:begin"));
    RunUntil(7.0);
    EXPECT_TRUE(Called("c:finish"));
    // One more update with the track reporting work, then the sequence ends.
    EXPECT_FALSE(sequence->IsFinished());
    RunUntil(7.25);
    EXPECT_TRUE(sequence->IsFinished());
    EXPECT_EQ(m_system.GetRunningCount(), 0);
    EXPECT_EQ(m_listener.calls.back(), "stopped:S");
}

TEST_F(Playback, UpdateStatusesOverrideTheDurationAndInstantActionsSeeTheWholeFraction)
{
    auto* lingering = new RecordingAction("linger", 0, 1, SequenceAction::kStatusKeepRunning);
    auto* abrupt = new RecordingAction("abrupt", 0, 10, SequenceAction::kStatusDone);
    auto* instant = new RecordingAction("instant", 0, 0);
    // Three separate tracks, so the actions run side by side and none waits for another.
    m_system.AddSequence(MakeSequence("S", {{lingering}, {abrupt}, {instant}}));
    m_system.StartSequence("S", false, true);

    RunUntil(0.25);
    EXPECT_TRUE(Called("abrupt:finish"));
    EXPECT_TRUE(Called("instant:finish"));
    // With a duration of 0 the fraction is reported as 1, so an instant action sees itself as
    // complete in its only update.
    EXPECT_EQ(instant->m_lastFraction, 1.0f);
    EXPECT_EQ(instant->m_lastLocal, 0.0f);

    RunUntil(3.0);
    EXPECT_FALSE(Called("linger:finish"));
    // The clock is at 3 s, but local time stops at the duration of 1 s.
    EXPECT_EQ(lingering->m_lastLocal, 1.0f);
    EXPECT_EQ(m_system.GetRunningCount(), 1);

    // The duration passed long ago, so handing the decision back to it finishes the action in the
    // following updates.
    lingering->m_status = SequenceAction::kStatusByDuration;
    RunUntil(3.5);
    EXPECT_TRUE(Called("linger:finish"));
}

TEST_F(Playback, RestartingAFinishedSequenceResetsItsTracks)
{
    m_system.AddSequence(MakeSequence("S", {{new RecordingAction("a", 0, 0.5f)}}));
    m_system.StartSequence("S", false, true);
    RunUntil(1.5);
    ASSERT_EQ(m_system.GetRunningCount(), 0);
    // Drops the lines of the first run, so the begin found below can only come from the second.
    g_calls.clear();
    ASSERT_NE(m_system.StartSequence("S", false, true), nullptr);
    RunUntil(1.75);
    EXPECT_TRUE(Called("a:begin"));
}

TEST_F(Playback, StoppingCutsOffActiveActionsAndADeferredStopWaitsForTheNextUpdate)
{
    m_system.AddSequence(MakeSequence("S", {{new RecordingAction("a", 0, 10)}}));
    m_system.StartSequence("S", false, true);
    RunUntil(0.5);

    m_system.StopAllSequences(true, true, false);
    // The deferred stop has only been noted; the sequence counts as running until the next update.
    EXPECT_EQ(m_system.GetRunningCount(), 1);
    g_calls.clear();
    // Stepped by hand instead of through RunUntil, to get exactly one update.
    m_inputs.Advance(0.25f);
    m_system.Update();
    // The stop update does nothing else: no update of the action first.
    EXPECT_EQ(g_calls, std::vector<std::string>{"a:stop"});
    EXPECT_EQ(m_system.GetRunningCount(), 0);
    EXPECT_EQ(m_listener.calls.back(), "stopped:S");
}

TEST_F(Playback, ADisabledSystemDoesNothing)
{
    m_system.AddSequence(MakeSequence("S", {{new RecordingAction("a", 0, 1)}}));
    m_system.StartSequence("S", false, true);
    // Disabled after the start, so a sequence that is already running is held back as well.
    m_system.Enable(false);
    RunUntil(2.0);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Playback, TheGameplayClockDrivesSequencesStartedOnIt)
{
    m_system.AddSequence(MakeSequence("S", {{new RecordingAction("a", 0, 1)}}));
    m_system.StartSequence("S", true, true);
    // Only the gameplay clock moves and the game clock stays at 0, so a local time of 0.50 can
    // come from no other source.
    m_inputs.gameplaySeconds += 0.5;
    m_system.Update();
    EXPECT_TRUE(Called("a:update:0.50"));
}
} // namespace
