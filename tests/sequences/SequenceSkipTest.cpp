/*
 * Tests how holding a skip control shows a prompt and, after the hold time, fast-forwards a
 * running sequence. The fixture connects a SequenceSystem to fake inputs, a recording listener, a
 * config and a one-text language service. A test sets an input flag and calls Step, then looks in
 * g_calls for what the actions did and in m_listener.calls for what the listener was told.
 */
#include "SequenceFixtures.h"
#include "reflection/config/EngineConfig.h"
#include "text/LanguageService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace seqtest;

namespace
{
// Knows one text: the skip prompt.
class PromptLanguage : public LanguageService
{
public:
    const char* GetLanguageName(const LanguageID&) const override { return nullptr; }
    LanguageID FindLanguageByName(const char*) const override { return {}; }
    LanguageID GetCurrentLanguage() const override { return {}; }
    bool UpdateDefaultLanguage() override { return true; }
    const unichar* GetString(const char* key, const LanguageID&, bool, bool) override
    {
        // The key goes into a std::string, so it must not be null. The prompt tests expect ^Key^
        // to be replaced by the control's name.
        return std::string(key) == "UI/SkipScene" ? u"Hold ^Key^ to skip" : nullptr;
    }
};

class Skipping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        SetLanguageService(&m_language);
        m_system.SetInputs(&m_inputs);
        m_system.SetListener(&m_listener);
        m_system.SetEngineConfig(&m_config);
        m_system.Enable(true);
    }
    void TearDown() override
    {
        // Clear runs while the language service is still set, and g_calls is emptied last so
        // nothing recorded during Clear reaches the next test.
        m_system.Clear();
        SetLanguageService(nullptr);
        g_calls.clear();
    }
    void Step(float seconds)
    {
        // The clock moves first, so the update sees the new time. The flags stand for a press or
        // release in a single frame and are dropped afterwards; Escape then counts as held until a
        // step runs with escapeUp set.
        m_inputs.Advance(seconds);
        m_system.Update();
        m_inputs.escapeDown = false;
        m_inputs.escapeUp = false;
        m_inputs.padBDown = false;
    }
    bool Called(const std::string& call) const
    {
        return std::find(g_calls.begin(), g_calls.end(), call) != g_calls.end();
    }
    bool Told(const std::string& call) const
    {
        return std::find(m_listener.calls.begin(), m_listener.calls.end(), call) != m_listener.calls.end();
    }
    // A skippable sequence with two actions on one track.
    Sequence* AddSkippable(const char* name, const char* afterSkip = nullptr)
    {
        Sequence* sequence =
            MakeSequence(name, {{new RecordingAction((std::string(name) + "1").c_str(), 0, 5),
                                 new RecordingAction((std::string(name) + "2").c_str(), 5, 5)}});
        sequence->SetSkippable(true);
        sequence->SetAfterSkip(afterSkip);
        m_system.AddSequence(sequence);
        return sequence;
    }

    PromptLanguage m_language;
    EngineConfig m_config;
    FakeInputs m_inputs;
    RecordingListener m_listener;
    // Declared last, so it is destroyed first, while the inputs, listener and config it was given
    // pointers to still exist.
    SequenceSystem m_system;
};

TEST_F(Skipping, HoldingEscapeForTwoSecondsFastForwardsTheRestWithTheSkippingFlag)
{
    Sequence* sequence = AddSkippable("S");
    m_system.StartSequence("S", false, true);
    Step(0.5f);
    m_inputs.escapeDown = true;
    Step(0.5f);
    EXPECT_TRUE(m_system.IsSkipPromptShown());
    EXPECT_TRUE(Told("preset SPEECHES_DOWN SHOW 0.6"));
    for (int i = 0; i < 3; ++i)
    {
        Step(0.5f);
    }
    // The three steps after the press add up to 1.5 seconds, short of the hold time; the next 0.6
    // makes 2.1 and triggers the skip.
    EXPECT_TRUE(sequence->IsRunning());
    Step(0.6f);
    // The skip request lands in this update's playing phase.
    EXPECT_TRUE(sequence->IsFinished());
    EXPECT_TRUE(Called("S1:finish:skip"));
    // S2 is due at second 5 and only 3.1 seconds have passed, so its begin, update and finish can
    // come only from the skip.
    EXPECT_TRUE(Called("S2:begin:skip"));
    EXPECT_TRUE(Called("S2:update:5.00:skip"));
    EXPECT_TRUE(Called("S2:finish:skip"));
    EXPECT_TRUE(Told("preset SPEECHES_DOWN HIDE 0.6"));
    EXPECT_TRUE(Told("hide tools"));
}

TEST_F(Skipping, ReleasingEarlyHidesThePromptAndSkipsNothing)
{
    Sequence* sequence = AddSkippable("S");
    m_system.StartSequence("S", false, true);
    Step(0.25f);
    m_inputs.escapeDown = true;
    Step(0.25f);
    Step(0.5f);
    Step(0.5f);
    m_inputs.escapeUp = true;
    Step(0.5f);
    EXPECT_FALSE(m_system.IsSkipPromptShown());
    EXPECT_EQ(m_system.GetSkipPromptTimer(), SequenceSystem::kSkipHoldSeconds);
    EXPECT_TRUE(Told("preset SPEECHES_DOWN HIDE 0.6"));
    // Two more seconds would complete the hold if it were still counting. The clock then stands at
    // 4 seconds, before S1 ends at 5, so a finish of S1 could come only from a skip.
    for (int i = 0; i < 4; ++i)
    {
        Step(0.5f);
    }
    EXPECT_TRUE(sequence->IsRunning());
    EXPECT_FALSE(Called("S1:finish:skip"));
}

TEST_F(Skipping, ThePromptNamesTheSkipControlOfTheInputMode)
{
    AddSkippable("S");
    struct Case
    {
        u32 inputMode;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "text SPEECHES_DOWN Hold |XPadB| to skip"}, Case{1, "text SPEECHES_DOWN Hold ESC to skip"}})
    {
        m_config.m_inputMode = c.inputMode;
        m_listener.calls.clear();
        m_system.StopAllSequences(true, false, false);
        m_system.StartSequence("S", false, true);
        // The pad button is pressed in both cases, so the text must follow m_inputMode and not the
        // device that was used.
        m_inputs.padBDown = true;
        Step(0.25f);
        EXPECT_TRUE(Told(c.text)) << c.inputMode;
    }
}

TEST_F(Skipping, NoPromptWhileTheSequenceOrItsCurrentActionIsNotSkippable)
{
    Sequence* fixed = MakeSequence("Fixed", {{new RecordingAction("f", 0, 5)}});
    m_system.AddSequence(fixed);
    m_system.StartSequence("Fixed", false, true);
    m_inputs.escapeDown = true;
    Step(0.25f);
    EXPECT_FALSE(m_system.IsSkipPromptShown());

    m_system.StopAllSequences(true, false, false);
    auto* stubborn = new RecordingAction("stubborn", 0, 5);
    stubborn->m_skippable = false;
    Sequence* guarded = MakeSequence("Guarded", {{stubborn}});
    guarded->SetSkippable(true);
    m_system.AddSequence(guarded);
    m_system.StartSequence("Guarded", false, true);
    m_inputs.escapeDown = true;
    Step(0.25f);
    EXPECT_FALSE(m_system.IsSkipPromptShown());
}

TEST_F(Skipping, ASkippedSequenceStartsItsSkippableFollowUpWhichIsSkippedAtOnce)
{
    AddSkippable("First", "Second");
    Sequence* second = AddSkippable("Second");
    m_system.StartSequence("First", false, true);
    Step(0.25f);
    m_inputs.escapeDown = true;
    Step(0.25f);
    // These 2.5 seconds cover the hold time with about half a second to spare. Second would play
    // for 10 seconds, so it can finish here only by being skipped as well.
    for (int i = 0; i < 5; ++i)
    {
        Step(0.5f);
    }
    EXPECT_TRUE(Told("started:Second"));
    EXPECT_TRUE(Called("Second2:finish:skip"));
    EXPECT_TRUE(second->IsFinished());
    EXPECT_EQ(m_system.GetRunningCount(), 0);
}

TEST_F(Skipping, WithoutACinematicsScreenTheSkipStillWorks)
{
    m_listener.screen = false;
    Sequence* sequence = AddSkippable("S");
    m_system.StartSequence("S", false, true);
    m_inputs.escapeDown = true;
    Step(0.25f);
    for (int i = 0; i < 5; ++i)
    {
        Step(0.5f);
    }
    EXPECT_TRUE(sequence->IsFinished());
    EXPECT_FALSE(Told("hide tools"));
}
} // namespace
