#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

class SoundSource;

// What the sound element asks of the sound side. The program's player sends
// everything through the sound engine's command queue (sources, plays,
// volumes, loop exits) and reads the sound entries; tests install a
// recording player instead.
//
// Threads: CreateSource and LoadEntrySounds on the main thread, the rest on
// the render thread (the sound engine's queue takes commands from any thread).
class SFXSoundPlayer
{
public:
    // The sound id "no sound": never sent.
    static constexpr u32 kNoSound = 0xFFFFFFFFu;

    virtual ~SFXSoundPlayer() = default;

    // A sound source placed at `world`; null when none could be made.
    virtual SoundSource* CreateSource(const Matrix& world) = 0;
    // The source's last use: its sounds end, it is deleted on the sound side.
    virtual void DestroySource(SoundSource* source) = 0;
    virtual void MoveSource(SoundSource* source, const Matrix& world) = 0;
    // Plays one sound of the entry at `source` on `channel`, `volume` times
    // the entry's volume. The id (0 when nothing played); `baseVolume`
    // receives the entry's own volume (left alone when nothing played).
    virtual u32 PlayEntry(const char* entryName, SoundSource* source, u32 channel, float volume,
                          float& baseVolume) = 0;
    // The sound's own volume, reached over `fadeSeconds`.
    virtual void SetVolume(u32 id, SoundSource* source, float volume, float fadeSeconds) = 0;
    // A looping sound finishes its current loop and stops.
    virtual void ExitLoop(u32 id, SoundSource* source) = 0;
    // Asks the entry's sounds to load.
    virtual void LoadEntrySounds(const char* entryName) = 0;
};

// The player the sound elements use: the installed one, else the program's.
SFXSoundPlayer& GetSFXSoundPlayer();
// Installs `player` (null: the program's again). For tests; the player must
// outlive every sound element context made while it is installed.
void SetSFXSoundPlayer(SFXSoundPlayer* player);
