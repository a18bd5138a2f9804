#pragma once
#include "sequences/Sequence.h"
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceListener.h"
#include "sequences/SequenceSystem.h"

#include <string>
#include <vector>

namespace seqtest
{
// Every call an action receives, as "<name>:<call>[:<detail>]".
extern std::vector<std::string> g_calls;

// An action that records its calls and answers a chosen update status.
class RecordingAction : public RTTIReflected<RecordingAction, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "TestRecordingAction";
    static void RegisterRTTI(RTTIClassBuilder<RecordingAction>& builder);

    RecordingAction() = default;
    // The name becomes only the label used in recorded lines. With the default status the duration
    // decides when the action ends.
    RecordingAction(const char* name, float start, float duration, i32 status = kStatusByDuration)
        : m_label(name), m_status(status)
    {
        SetStartTime(start);
        SetDuration(duration);
    }

    const char* GetClassName() const override { return kRTTIClassName; }
    bool IsSkippable() const override { return m_skippable; }
    void OnBegin(Sequence*, bool skipping) override;
    void OnFinish(Sequence*, bool skipping) override;
    void OnStop(Sequence*) override;
    i32 OnUpdate(Sequence*, float localTime, float fraction, bool skipping) override;

    std::string m_label;
    i32 m_status = kStatusByDuration;
    bool m_skippable = true;
    // -1 until the first update arrives, so an untouched action can be told from one updated at
    // time 0.
    float m_lastLocal = -1.0f;
    float m_lastFraction = -1.0f;
};

// Clocks and keys set by the test.
class FakeInputs : public SequenceInputs
{
public:
    Time GetClockTime(bool gameplayClock) const override
    {
        // The two clocks are separate fields, so a test can move one and leave the other still.
        return Time::FromSeconds(gameplayClock ? gameplaySeconds : gameSeconds);
    }
    float GetGameClockStep() const override { return step; }
    // Only key code 1 responds. The flag stays set until the test resets it, so it reads as a
    // first press on every query until then.
    bool IsKeyPressedForTheFirstTime(u32 code) const override { return code == 1 && escapeDown; }
    bool IsKeyReleasedForTheFirstTime(u32 code) const override { return code == 1 && escapeUp; }
    bool IsXControllerKeyPressedForTheFirstTime(u32 buttons, i32 pad) const override
    {
        // The button mask must be exactly 0x2000 and the pad 256; other combinations count as not
        // pressed.
        return buttons == 0x2000 && pad == 256 && padBDown;
    }
    bool IsXControllerKeyReleasedForTheFirstTime(u32, i32) const override { return false; }

    // Moves the game clock on by `seconds`, as one step.
    void Advance(float seconds)
    {
        // Both clocks move together here; to move one alone, a test writes its field directly.
        gameSeconds += seconds;
        gameplaySeconds += seconds;
        step = seconds;
    }

    double gameSeconds = 0.0;
    double gameplaySeconds = 0.0;
    float step = 0.0f;
    bool escapeDown = false;
    bool escapeUp = false;
    bool padBDown = false;
};

// The game's side, recorded.
class RecordingListener : public SequenceListener
{
public:
    void OnSequenceStarted(Sequence* sequence) override { calls.push_back("started:" + Name(sequence)); }
    void OnSequenceStopped(Sequence* sequence) override { calls.push_back("stopped:" + Name(sequence)); }
    bool HasCinematicsScreen() override { return screen; }
    void SetTextBoxForCinematicTool(const char* tool, const unichar* text) override;
    void ApplyPresetToCinematicTool(const char* tool, const char* preset, float seconds) override;
    void HideCinematicTools() override { calls.push_back("hide tools"); }

    // Copies the name into a string, so recorded lines stay valid after the sequence is gone. The
    // sequence must not be null.
    static std::string Name(Sequence* sequence) { return sequence->GetName().c_str(); }

    // The answer given by HasCinematicsScreen; a test may turn it off.
    bool screen = true;
    std::vector<std::string> calls;
};

// A sequence of one track per list of actions.
Sequence* MakeSequence(const char* name, std::vector<std::vector<SequenceAction*>> tracks);
} // namespace seqtest
