#pragma once
#include "audio/SoundParamWrapper.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

class SoundEmitter;

// The sound engine as the engine core, the cameras and sound-playing code
// reach it: its start with the configured volumes, its stop, the 3D listener,
// and the play requests and commands it queues for the sound thread. Main
// thread.
class SoundEngine
{
public:
    // Starts the sound worker, hands it the volumes (SFX, music, voice; 0..1)
    // and returns once it has taken them. A running engine answers true.
    bool Start(float sfxVolume, float musicVolume, float voiceVolume);
    // Stops the worker; nothing when it is not running.
    void Stop();
    bool IsRunning() const { return m_running; }

    float GetSfxVolume() const { return m_sfxVolume; }
    float GetMusicVolume() const { return m_musicVolume; }
    float GetVoiceVolume() const { return m_voiceVolume; }
    // New volumes for the worker, in the order SFX, music, voice.
    void SetVolumes(float sfxVolume, float musicVolume, float voiceVolume)
    {
        m_sfxVolume = sfxVolume;
        m_musicVolume = musicVolume;
        m_voiceVolume = voiceVolume;
    }

    // The listener matrix: rows right, up, forward, position.
    void SetListener(const Matrix& listener) { m_listener = listener; }
    const Matrix& GetListener() const { return m_listener; }

    // ---- Sounds and their sources ----
    // Until the sound thread plays, these calls are kept on the SoundCallRecord
    // and nothing is heard; each says what it answers meanwhile.

    // Addresses every sound of a source in the commands below.
    static constexpr u32 kAllSounds = 0xFFFFFFFFu;

    // A new emitter at the world matrix (position rows copied, zero velocity,
    // no altitude override). Null: no emitter is made yet.
    SoundEmitter* CreateSoundSource(const Matrix& world);
    // Queues a play of the file at the source with the block (the defaults
    // when null) and returns the new id, counted from 1 across the process
    // and shared with PlaySystemSound; 0 and nothing queued for a null file
    // name. The entry name (may be null) is the sound's second name.
    u32 PlayAtSource(SoundEmitter* source, const char* fileName, const SoundParamWrapper* params,
                     const char* entryName);
    // Height the source's sounds are placed at; negative: the source's own.
    void SetSourceAltitudeOverride(SoundEmitter* source, float altitude);
    // Velocity in metres per second for the Doppler effect.
    void SetSourceVelocity(SoundEmitter* source, const Vector& velocity);

    // Commands for the sounds of a source; the id kAllSounds addresses all of
    // them. Fade times in seconds; flags as the sound thread reads them.
    void StopSound(u32 id, float fadeTime, SoundEmitter* source);
    void PauseSound(u32 id, float fadeTime, SoundEmitter* source, u32 flags);
    void ResumeSound(u32 id, float fadeTime, SoundEmitter* source, u32 flags);
    void SetVolume(u32 id, float volume, float fadeTime, u32 flags, SoundEmitter* source);
    // A looping sound finishes its current loop and stops.
    void ExitLoop(u32 id, SoundEmitter* source);

    // Queues a play of the file without position (the defaults when the block
    // is null) and returns the new id from the same counter as PlayAtSource;
    // 0 and nothing queued for a null file name.
    u32 PlaySystemSound(const char* fileName, const SoundParamWrapper* params, const char* secondName);

    // Raises the process-wide play id counter and returns the new id (from 1).
    u32 TakePlayId() { return ++m_lastPlayId; }

private:
    Matrix m_listener = Matrix::ONE;
    u32 m_lastPlayId = 0;
    bool m_running = false;
    float m_sfxVolume = 0.0f;
    float m_musicVolume = 0.0f;
    float m_voiceVolume = 0.0f;
};

// The program's sound engine.
SoundEngine& GetSoundEngine();
