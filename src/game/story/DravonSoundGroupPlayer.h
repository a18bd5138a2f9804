#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

#include <array>

// One volume change asked of the sound-group player.
struct SoundGroupVolumeRequest
{
    u32 channel = 0;
    float volume = 0.0f;
    float fadeSeconds = 0.0f;
};

class Entity;

// One looping sound the player keeps at an entity (AddEntityAmbientSound).
struct DravonEntityAmbientSound
{
    i32 handle = 0;
    NameString entryName;
    SafePointer<Entity> entity;
};

// The ambient sound-group player's volume channels (0 to 8; the music plays
// on 6, effects on 0 to 3). The game does not play sound groups yet: a volume
// takes effect at once, whatever the fade, and each accepted change is
// remembered (GetRequests) so that the order of the game's calls can be
// checked.
//
// Main thread only.
class DravonSoundGroupPlayer
{
public:
    static constexpr u32 kChannelCount = 9;
    // Every channel's volume before any change.
    static constexpr float kDefaultVolume = 1.0f;

    DravonSoundGroupPlayer() { m_volumes.fill(kDefaultVolume); }

    // Sets `channel` to `volume`, reached over `fadeSeconds`. A channel of 9
    // or more is ignored (logged) and not remembered.
    void SetChannelVolume(u32 channel, float volume, float fadeSeconds);
    // The channel's volume; 0 for a channel of 9 or more.
    float GetChannelVolume(u32 channel) const;

    // The per-tick update of the ambient groups. Nothing plays yet: it only
    // records its call in the game-system call log (GameSystemCallLog.h).
    void Update();
    // Stops and forgets every group. Nothing plays yet: it only records its
    // call in the game-system call log; the channel volumes stay.
    void Clear();

    // Starts the sound-table entry `entryName` looping at `entity` as one of
    // the player's ambient sounds and answers its handle (1 upward, never
    // reused while the program runs); -1 for an empty name, which plays
    // nothing. Nothing plays yet: the sound is only kept, so that its
    // owner's calls can be checked.
    i32 AddEntityAmbientSound(const NameString& entryName, Entity* entity);
    // Stops the ambient sound of `handle` and forgets it; a handle the
    // player does not hold (-1, 0, one already removed) does nothing.
    void RemoveEntityAmbientSound(i32 handle);
    // The ambient sounds held, oldest first.
    const DynarraySafe<DravonEntityAmbientSound>& GetEntityAmbientSounds() const { return m_entitySounds; }

    // Every accepted change since the last ClearRequests, oldest first.
    const Dynarray<SoundGroupVolumeRequest>& GetRequests() const { return m_requests; }
    void ClearRequests() { m_requests.Clear(); }

private:
    std::array<float, kChannelCount> m_volumes{};
    Dynarray<SoundGroupVolumeRequest> m_requests;
    DynarraySafe<DravonEntityAmbientSound> m_entitySounds;
    i32 m_lastEntitySoundHandle = 0;
};

// The game's one sound-group player, built before main and destroyed at exit.
DravonSoundGroupPlayer& GetDravonSoundGroupPlayer();
