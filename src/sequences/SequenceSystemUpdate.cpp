/*
 * Advances the sequence system by one engine update. The skip prompt goes first, so a skip it
 * requests is already set when UpdatePlaying steps the running sequences in the same update. A
 * skip is a small state machine over m_skipPromptShown and m_skipPromptTimer: a press shows the
 * prompt, game time drains the timer, and a release or an expired timer decides the outcome.
 * Sequences that report they are finished are stopped and then dropped from the running list.
 */
#include "sequences/SequenceSystem.h"

#include "core/text/TextBuffer.h"
#include "reflection/config/EngineConfig.h"
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceListener.h"
#include "text/LanguageService.h"
#include "text/StringReplacementContainer.h"

namespace
{
constexpr const char* kPromptTool = "SPEECHES_DOWN";
constexpr const char* kPromptKey = "UI/SkipScene";
constexpr float kPromptTransitionSeconds = 0.6f;
} // namespace

void SequenceSystem::Update()
{
    // While the system is disabled a deferred stop also stays pending, because UpdatePlaying is
    // what carries it out.
    if (!m_enabled)
    {
        return;
    }
    UpdateSkipPrompt();
    UpdatePlaying();
}

// True in the update where the key or button goes down, not while it stays down. The hold is
// therefore measured by the absence of a release, not by asking again for a press.
bool SequenceSystem::SkipPressed() const
{
    return m_inputs != nullptr && (m_inputs->IsKeyPressedForTheFirstTime(kEscapeKey) ||
                                   m_inputs->IsXControllerKeyPressedForTheFirstTime(kPadButtonB, kAnyPad));
}

bool SequenceSystem::SkipReleased() const
{
    return m_inputs != nullptr && (m_inputs->IsKeyReleasedForTheFirstTime(kEscapeKey) ||
                                   m_inputs->IsXControllerKeyReleasedForTheFirstTime(kPadButtonB, kAnyPad));
}

bool SequenceSystem::IsSkippableSequenceRunning() const
{
    for (i32 i = 0; i < m_running.Size(); ++i)
    {
        if (m_running[i] != nullptr && m_running[i]->CanSkipNow())
        {
            return true;
        }
    }
    return false;
}

void SequenceSystem::UpdateSkipPrompt()
{
    // Leaves the prompt's timer and shown flag as they are, so a countdown pauses while nothing
    // can be skipped.
    if (!IsSkippableSequenceRunning())
    {
        return;
    }
    const bool screen = m_listener != nullptr && m_listener->HasCinematicsScreen();
    if (!m_skipPromptShown)
    {
        if (SkipPressed())
        {
            ShowSkipPrompt();
        }
        return;
    }
    // Without inputs the step is zero and the countdown stands still. In steps of 0.5 the timer
    // goes 2.0, 1.5, 1.0, 0.5, 0.0 and is still waiting; the fifth step gives -0.5 and skips.
    // Because the timer is tested before the release, letting go in that last step no longer
    // cancels.
    m_skipPromptTimer -= m_inputs != nullptr ? m_inputs->GetGameClockStep() : 0.0f;
    if (m_skipPromptTimer >= 0.0f)
    {
        if (SkipReleased())
        {
            // Refilled in full, so separate short presses do not add up to a skip.
            m_skipPromptTimer = kSkipHoldSeconds;
            m_skipPromptShown = false;
            if (screen)
            {
                m_listener->ApplyPresetToCinematicTool(kPromptTool, "HIDE", kPromptTransitionSeconds);
            }
        }
        return;
    }
    // Held long enough. The prompt stays marked shown until the next start
    // or clear, so the request repeats while a skippable sequence runs.
    for (i32 i = 0; i < m_running.Size(); ++i)
    {
        if (m_running[i] != nullptr && m_running[i]->CanSkipNow())
        {
            m_running[i]->RequestSkip();
        }
    }
    if (screen)
    {
        m_listener->ApplyPresetToCinematicTool(kPromptTool, "HIDE", kPromptTransitionSeconds);
        m_listener->HideCinematicTools();
    }
}

void SequenceSystem::ShowSkipPrompt()
{
    // State is set before the screen is looked for, so holding the control skips even when no
    // prompt can be drawn.
    m_skipPromptTimer = kSkipHoldSeconds;
    m_skipPromptShown = true;
    if (m_listener == nullptr || !m_listener->HasCinematicsScreen())
    {
        return;
    }
    StringReplacementContainer replacements;
    const bool padMode = m_config != nullptr && m_config->m_inputMode == 0;
    replacements.Add("Key", padMode ? "|XPadB|" : "ESC");

    Dynarray<unichar> text;
    LanguageService* language = GetLanguageService();
    const unichar* prompt =
        language != nullptr ? language->GetString(kPromptKey, LanguageID(), true, true) : nullptr;
    if (prompt != nullptr && replacements.GetEntries() != nullptr)
    {
        AppendTextWithReplacements(text, prompt, *replacements.GetEntries());
    }
    // The text is handed over as a bare pointer and needs its terminator. When no prompt string
    // was found, this lone zero makes it an empty text.
    text.Add(0);
    m_listener->SetTextBoxForCinematicTool(kPromptTool, text.Data);
    m_listener->ApplyPresetToCinematicTool(kPromptTool, "SHOW", kPromptTransitionSeconds);
}

void SequenceSystem::UpdatePlaying()
{
    if (m_stopRequested)
    {
        // Lowered before the stop, which is made with `deferred` false so that it happens now and
        // is not queued again.
        m_stopRequested = false;
        StopAllSequences(m_stopClearsSemaphores, false, false);
        return;
    }
    bool removed = false;
    // The count is read on every step: a follow-up started by a skip plays
    // in this same pass. Follow-ups that start each other in a circle could
    // grow the list for ever, so one pass takes at most one further step per
    // known sequence; the rest play from the next update.
    const i32 stepLimit = m_running.Size() + m_sequences.Size();
    // With 2 running and 5 known sequences a pass takes at most 7 steps.
    for (i32 i = 0; i < m_running.Size() && i < stepLimit; ++i)
    {
        Sequence* sequence = m_running[i];
        if (sequence != nullptr && !sequence->Update(*this))
        {
            sequence->Stop(*this);
            // The slot is emptied, not removed: removal would shift the next sequence into
            // position `i`, and the loop would step past it.
            m_running[i] = nullptr;
            removed = true;
        }
    }
    if (removed)
    {
        m_running.RemoveAll(nullptr);
    }
}
