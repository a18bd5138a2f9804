#include "sequences/Sequence.h"

#include "core/log/GameConsole.h"
#include "sequences/SequenceSystem.h"

#include <cmath>

static const RTTIRegistration<Sequence> s_sequenceRegistration;

namespace
{
// Bounds of one fast-forward pass while skipping, in seconds.
constexpr float kSkipStepMax = 1.0f;
constexpr float kSkipStepMin = 1.0f / 60.0f;
// At most this many passes (well over half an hour of sequence time at the
// smallest step) fast-forward one skip.
constexpr double kSkipPassCap = 200000.0;
} // namespace

void Sequence::RegisterRTTI(RTTIClassBuilder<Sequence>& builder)
{
    builder.Add("Name", &Sequence::m_name, 1);
    builder.Add("Tracks", &Sequence::m_tracks, 2);
    builder.Add("Skippable", &Sequence::m_skippable);
    builder.Add("EditorPath", &Sequence::m_editorPath, 2);
    builder.Add("UnusedEditorFlag", &Sequence::m_disabled, 2);
    builder.Add("AfterSkip", &Sequence::m_afterSkip, 2);
    builder.Add("RepeatingAllowedFlag", &Sequence::m_repeatingAllowed);
    builder.Add("Should hide HUD", &Sequence::m_hideHUD);
    builder.Add("Should disable input", &Sequence::m_disableInput);
    builder.Add("Override camera draw distance", &Sequence::m_overrideDrawDistance);
    builder.Add("zNear", &Sequence::m_zNear);
    builder.Add("zFar", &Sequence::m_zFar);
}

Sequence::Sequence(const char* name) : m_name(name) {}

void Sequence::OnPostDeserialize(u32 mode)
{
    (void)mode;
    m_tracks.RemoveAll(nullptr);
    for (SequenceTrack* track : m_tracks)
    {
        track->RemoveEmptyActions();
    }
}

bool Sequence::InsertTrack(SequenceTrack* track, i32 index)
{
    if (track == nullptr)
    {
        return false;
    }
    return (index >= m_tracks.Size() ? m_tracks.Add(track) : m_tracks.InsertAt(track, index)) >= 0;
}

void Sequence::Start(bool useGameplayClock, Time startTicks)
{
    m_running = 1;
    m_activeSemaphores.Clear();
    m_useGameplayClock = useGameplayClock;
    m_startTicks = startTicks;
    m_skippableWhileRunning = m_skippable;
    m_skipRequested = false;
    m_currentTime = 0.0f;
    for (SequenceTrack* track : m_tracks)
    {
        track->SetCurrentIndex(0);
    }
}

bool Sequence::CanSkipNow() const
{
    if (!m_skippableWhileRunning)
    {
        return false;
    }
    for (const SequenceTrack* track : m_tracks)
    {
        const SequenceAction* action = track->GetCurrentAction();
        if (action != nullptr && !action->IsSkippable())
        {
            return false;
        }
    }
    return true;
}

bool Sequence::UpdateTracks(float t, bool skipping, SequenceSystem& system)
{
    bool working = false;
    const i32 count = m_tracks.Size();
    for (i32 i = 0; i < count; ++i)
    {
        working |= m_tracks[i]->Update(t, this, skipping, system);
    }
    return working;
}

bool Sequence::Update(SequenceSystem& system)
{
    const float now = Time::ToSeconds(system.GetClockTime(m_useGameplayClock) - m_startTicks);
    if (!m_skipRequested)
    {
        m_currentTime = now;
        return UpdateTracks(now, false, system);
    }

    float t = m_currentTime;
    const float step = std::fmax(kSkipStepMin, std::fmin(kSkipStepMax, now - t));
    // Every pass moves the clock on by `step`, so the tracks run out once it
    // passes their last start time; an action that insists on running while
    // skipped (it should not) must not hold the game in this loop.
    float lastStart = t;
    i32 actionCount = 0;
    for (const SequenceTrack* track : m_tracks)
    {
        for (i32 i = 0; i < track->GetActionCount(); ++i)
        {
            lastStart = std::fmax(lastStart, track->GetAction(i)->GetStartTime());
        }
        actionCount += track->GetActionCount();
    }
    const double passesNeeded = std::ceil(double(lastStart - t) / double(step));
    const double passLimit =
        std::fmin(kSkipPassCap, (std::isfinite(passesNeeded) ? passesNeeded : 0.0) + actionCount + 2.0);
    double passes = 0.0;
    while (UpdateTracks(t, true, system))
    {
        t += step;
        if (++passes > passLimit)
        {
            GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                             "Sequence %s did not finish while skipped", m_name.c_str());
            break;
        }
    }
    m_currentTime = now;

    if (!m_afterSkip.IsEmpty())
    {
        Sequence* followUp = system.StartSequence(m_afterSkip, m_useGameplayClock, true);
        if (followUp != nullptr && followUp->CanSkipNow())
        {
            followUp->RequestSkip();
        }
    }
    m_skipRequested = false;
    return false;
}

void Sequence::Stop(SequenceSystem& system)
{
    if (m_running == 0)
    {
        return;
    }
    m_running = 0;
    m_skipRequested = false;
    for (SequenceTrack* track : m_tracks)
    {
        SequenceAction* action = track->GetCurrentAction();
        if (action != nullptr && action->IsActive() && !action->IsDisabled())
        {
            action->OnStop(this);
            action->SetActive(false);
        }
    }
    system.NotifySequenceStopped(this);
}
