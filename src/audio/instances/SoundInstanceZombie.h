#pragma once
#include "audio/instances/SoundInstanceBase.h"

// Keeps the place of an endlessly looping sound at a sound source while it
// is far from the listener: no voice, no data, the same id, parameter block
// and fades, and the kind to come back as once the listener nears again.
// Sound thread only.
class SoundInstanceZombie final : public SoundInstanceBase
{
public:
    static constexpr u32 kReviveStatic = 0;
    static constexpr u32 kReviveStreamed = 1;

    // Stands in for `far` (which the caller then ends), to come back as
    // `kind`.
    SoundInstanceZombie(SoundInstanceList& list, const SoundInstanceBase& far, u32 kind);

    // Follows its source while it stays beyond 1.1 R (or while stopping);
    // then a new instance of the revive kind takes over the play, from the
    // start of its data, and the zombie ends. Without a source it ends.
    bool Update() override;
    const char* GetName() const override { return "Zombie"; }
    bool IsZombie() const override { return true; }

    u32 GetReviveKind() const { return m_reviveKind; }

private:
    u32 m_reviveKind;
};
