#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

class Entity;

// Sounds tied to points of an animation's progress. Scripts ("Instance")
// make one and hand it to animations through AnimationParams::SyncObject;
// each update of such an animation passes its new progress to Fire, and every
// event passed since the previous call plays. Several animations may share
// one in turn: it remembers only the last progress it was given.
//
// Progress is kept in 16.16 fixed point (kProgressOne is the end of the
// animation) so that an event exactly at a key progress fires once, not
// depending on float rounding of the caller's progress. Main thread.
class AnimationSoundSyncObject : public SafePointerRoot
{
public:
    static constexpr u32 kProgressOne = 65536;

    struct SoundEvent
    {
        u32 time = 0;
        // Empty for an event added without name (it fires but plays nothing).
        NameString soundName;
        // Metres: above 0 the sound plays at the entity, else without position.
        float fullVolumeRange = 0.0f;
        float zeroVolumeRange = 0.0f;
        i32 channel = 0;
    };

    // `entity` is the source of positioned sounds; once it is gone nothing
    // fires.
    explicit AnimationSoundSyncObject(Entity* entity);
    ~AnimationSoundSyncObject() override;
    AnimationSoundSyncObject(const AnimationSoundSyncObject&) = delete;
    AnimationSoundSyncObject& operator=(const AnimationSoundSyncObject&) = delete;

    // Appends an event at `progress` (clamped to [0, 1]).
    void AddSoundEvent(float progress, const char* soundName, float fullVolumeRange, float zeroVolumeRange,
                       i32 channel);
    // Drops every event.
    void Clear();

    // Plays the events passed on the way to `progress`, at `volume`, and
    // remembers the progress. Progress below the last one is a loop wrap:
    // only the events from the start up to the new progress fire; events of
    // the old loop not yet reached are skipped. Events at 0 fire on the first
    // call and after each wrap. Backwards play (`forward` false) fires
    // nothing but still moves the remembered progress.
    void Fire(float progress, float volume, bool forward);

    // `progress` clamped to [0, 1] in 16.16 fixed point, truncated.
    static u32 ToFixedProgress(float progress);

    i32 GetEventCount() const { return m_events.Size(); }
    const SoundEvent& GetEvent(i32 index) const { return m_events[index]; }
    u32 GetLastProgress() const { return m_lastProgress; }
    Entity* GetEntity() const;

private:
    bool ShouldFire(u32 eventTime, u32 progress) const;
    void Play(Entity& entity, const SoundEvent& event, float volume) const;

    SafePointer<Entity> m_entity;
    DynarraySafe<SoundEvent> m_events;
    u32 m_lastProgress = 0;
    // Set by the first Fire: from then on a last progress of 0 is a point
    // already played, not "nothing played yet".
    bool m_started = false;
};
