/*
 * Forwards the sound elements' requests to the sound engine, the sound sources and the sound
 * entries, and decides which player those elements talk to. GetSFXSoundPlayer returns the
 * installed player when there is one, otherwise the program's own. The forwarding player keeps no
 * state, so callers hold on to the source and the sound id and hand both back for volume changes
 * and loop exits.
 */
#include "effects/sfx/elements/SFXSoundPlayer.h"

#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/sources/SoundSource.h"
#include "core/clock/InterpolatedFloat.h"

#include <atomic>

namespace
{
// Everything through the sound engine's queue and the sound entries.
class EngineSoundPlayer final : public SFXSoundPlayer
{
public:
    SoundSource* CreateSource(const Matrix& world) override { return new SoundSource(world); }
    void DestroySource(SoundSource* source) override { SoundSource::Destroy(source); }
    void MoveSource(SoundSource* source, const Matrix& world) override
    {
        SoundSource::SetMatrix(source, world);
    }
    u32 PlayEntry(const char* entryName, SoundSource* source, u32 channel, float volume,
                  float& baseVolume) override
    {
        // The entry's volume lands in a local first, so a play that returns id 0 leaves the
        // caller's value alone: 1.0 going in stays 1.0.
        float entryVolume = baseVolume;
        const u32 id = SoundEntriesContainer::_PlaySoundEntry(entryName, source, static_cast<i32>(channel),
                                                              0.0f, volume, nullptr, 0, &entryVolume);
        if (id != 0)
            baseVolume = entryVolume;
        return id;
    }
    void SetVolume(u32 id, SoundSource* source, float volume, float fadeSeconds) override
    {
        GetSoundEngine().SetVolume(id, volume, fadeSeconds, INTERPOLATION_LINEAR, source);
    }
    void ExitLoop(u32 id, SoundSource* source) override { GetSoundEngine().ExitLoop(id, source); }
    void LoadEntrySounds(const char* entryName) override
    {
        SoundEntriesContainer::LoadEntrySounds(entryName);
    }
};

EngineSoundPlayer& ProgramPlayer()
{
    // Built on the first call that finds nothing installed; the language makes that construction
    // happen once even when threads race.
    static EngineSoundPlayer s_player;
    return s_player;
}

std::atomic<SFXSoundPlayer*> g_installed{nullptr};
} // namespace

SFXSoundPlayer& GetSFXSoundPlayer()
{
    SFXSoundPlayer* installed = g_installed.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : ProgramPlayer();
}

void SetSFXSoundPlayer(SFXSoundPlayer* player)
{
    // Pairs with the acquire load in GetSFXSoundPlayer: a thread that sees the new pointer also
    // sees what was written to the player before it was installed.
    g_installed.store(player, std::memory_order_release);
}
