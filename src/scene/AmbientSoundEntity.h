#pragma once
#include "scene/CompoundEntity.h"

class AmbientSoundTemplate;

// A compound entity that plays its template's sound entry on itself again
// and again, each time after a random delay taken from the entry ("Random
// delay" d plus r times "Random delay var" v, r uniform in [0, 1) from the
// engine's shared generator), until it is stopped. A looping entry is played
// once and keeps sounding. Scheduled callback kNextPlayCallback is the timer
// of the next play, on the game clock.
//
// Idle (not playing) until Start or the in-game initialisation with
// "ActiveAtStart"; back to idle through Stop. Entities that are never
// initialised in game (the editor's) stay idle. Main thread only.
class AmbientSoundEntity : public RTTIReflected<AmbientSoundEntity, CompoundEntity>
{
public:
    static constexpr const char* kRTTIClassName = "AmbientSoundEntity";
    // Scenes name the class: it is made by name, unlike its base.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<AmbientSoundEntity>& builder);

    static constexpr i32 kNextPlayCallback = 6;
    // Fade-out of the entity's sounds when it stops.
    static constexpr float kStopFadeSeconds = 0.3f;
    // The sound channel the game's mixer scales the scene's ambience on.
    static constexpr i32 kAmbientSoundChannel = 1;

    AmbientSoundEntity() = default;
    ~AmbientSoundEntity() override = default;
    AmbientSoundEntity(const AmbientSoundEntity&) = delete;
    AmbientSoundEntity& operator=(const AmbientSoundEntity&) = delete;

    static AmbientSoundEntity* From(Entity* entity);

    // The compound's initialisation; then, with "ActiveAtStart" and not yet
    // playing, the entity becomes active and the first play waits for a
    // random delay (looping entry or not; nothing is scheduled for an entry
    // that is not found).
    void InitInGame() override;
    // Callback kNextPlayCallback plays the entry and, unless it loops or is
    // not found, schedules the next play; other codes go to the base.
    void OnPlaybackFinished(i32 code, i32 first, i32 second) override;

    // Becomes active; nothing when active already. With `playNow` the entry
    // plays at once, and the next play is scheduled unless the entry loops.
    void Start(bool playNow);
    // When active: idle again, the pending play cancelled and every sound of
    // the entity faded out over kStopFadeSeconds.
    void Stop();
    // Plays the template's entry here with the global ambient tags; nothing
    // for an empty entry name.
    void PlayNow();
    // Schedules the next play after a random delay: not after an immediate
    // play of a looping entry, nor for an entry that is not found.
    void ScheduleNext(bool afterImmediatePlay);

    bool IsPlaying() const { return m_playing; }
    bool IsActiveAtStart() const { return m_activeAtStart; }
    void SetActiveAtStart(bool active) { m_activeAtStart = active; }
    // The template's "Sound entry" ("" without an ambient sound template).
    const char* GetSoundEntry() const;

private:
    // Schedules the play after d + r·v of the entry; false when the entry is
    // not found.
    bool ScheduleAfterRandomDelay();

    bool m_activeAtStart = true;
    bool m_playing = false;
};
