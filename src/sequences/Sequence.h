#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "reflection/RTTIRegistration.h"
#include "sequences/SequenceTrack.h"

class SequenceSystem;

// One cinematic sequence: a named list of tracks that play side by side on
// one of the game's clocks, with the playback flags the tools and the game
// read. Owns its tracks (and so their actions); the same objects play again
// on every start. The run state is set by the sequence system. Main thread.
class Sequence : public RTTIReflected<Sequence, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "Sequence";
    static void RegisterRTTI(RTTIClassBuilder<Sequence>& builder);

    // Default flags: hide the HUD, zNear 5, zFar 45000, everything else off.
    explicit Sequence(const char* name = nullptr);
    ~Sequence() override = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    // Stored forms may mark tracks and actions as empty; they are left out.
    void OnPostDeserialize(u32 mode) override;

    // Resets the run state for a new run on the chosen clock, whose value now
    // is `startTicks`: running, no skip, time 0, every track at its first
    // action, no active semaphores.
    void Start(bool useGameplayClock, Time startTicks);
    // One update; answers whether the sequence still plays. A skip step
    // fast-forwards every track to its end, starts the "AfterSkip" follow-up
    // and always answers false.
    bool Update(SequenceSystem& system);
    // Leaves the running state, cutting off active actions (OnStop, not
    // OnFinish), and tells the listener. Nothing when it is not running.
    void Stop(SequenceSystem& system);
    // Skippable while running, and every track's current action agrees.
    bool CanSkipNow() const;
    bool IsFinished() const { return m_running == 0; }
    bool IsRunning() const { return m_running != 0; }

    const NameString& GetName() const { return m_name; }
    void SetName(const char* name) { m_name.Set(name); }
    i32 GetTrackCount() const { return m_tracks.Size(); }
    SequenceTrack* GetTrack(i32 index) const { return m_tracks[index]; }
    // Takes ownership; `index` at the end appends.
    bool InsertTrack(SequenceTrack* track, i32 index);
    const NameString& GetAfterSkip() const { return m_afterSkip; }
    void SetAfterSkip(const char* name) { m_afterSkip.Set(name); }
    bool IsDisabledInEditor() const { return m_disabled; }
    void SetDisabledInEditor(bool disabled) { m_disabled = disabled; }
    bool IsRepeatingAllowed() const { return m_repeatingAllowed; }
    bool IsSkippable() const { return m_skippable; }
    void SetSkippable(bool skippable) { m_skippable = skippable; }
    bool ShouldHideHUD() const { return m_hideHUD; }
    bool ShouldDisableInput() const { return m_disableInput; }
    bool OverridesDrawDistance() const { return m_overrideDrawDistance; }
    float GetZNear() const { return m_zNear; }
    float GetZFar() const { return m_zFar; }

    bool UsesGameplayClock() const { return m_useGameplayClock; }
    bool IsSkipRequested() const { return m_skipRequested; }
    void RequestSkip() { m_skipRequested = true; }
    float GetCurrentTime() const { return m_currentTime; }
    const DynarraySafe<NameString>& GetActiveSemaphores() const { return m_activeSemaphores; }

private:
    bool UpdateTracks(float t, bool skipping, SequenceSystem& system);

    NameString m_name;
    u32 m_running = 0;
    bool m_useGameplayClock = false;
    bool m_skippableWhileRunning = false;
    bool m_skipRequested = false;
    float m_currentTime = 0.0f;
    Time m_startTicks;
    DynarrayOfPointers<SequenceTrack> m_tracks;
    DynarraySafe<NameString> m_activeSemaphores;
    NameString m_afterSkip;
    NameString m_editorPath;
    bool m_disabled = false;
    bool m_repeatingAllowed = false;
    bool m_hideHUD = true;
    bool m_disableInput = false;
    bool m_skippable = false;
    bool m_overrideDrawDistance = false;
    float m_zNear = 5.0f;
    float m_zFar = 45000.0f;
};
