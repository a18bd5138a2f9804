#pragma once
#include "audio/SoundParamWrapper.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "text/LanguageID.h"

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

    // Files of the current voice language: plays
    // "Voices/<English name of the language>/<name>.ogg" (the default
    // language's name when the current one is not in the table), streamed
    // from that absolute path as a voice. Flags becomes 3 and Class 2 in the
    // caller's block itself when one is given (the block is changed), else in
    // a block of defaults. The id, or 0 for a null name or a path that does
    // not fit kMaxVoicePath.
    u32 PlayLocalizedVoice(const char* name, SoundParamWrapper* params);
    static constexpr u32 kMaxVoicePath = 260;
    // Streamed from an absolute path, in the voice class.
    static constexpr u32 kVoiceFlags =
        SoundParamWrapper::kFlagStreamed | SoundParamWrapper::kFlagAbsolutePath;
    static constexpr u32 kVoiceClass = 2;
    // Where the voice language comes from; null (the start) means the
    // default language. Set by the layer that owns the configuration.
    using LanguageSource = LanguageID (*)();
    void SetLanguageSource(LanguageSource source) { m_languageSource = source; }

    void SetFrequencyRatio(u32 id, float ratio, float fadeTime, u32 flags, SoundEmitter* source);
    // The file a looping sound continues with; null for none.
    void SetLoopFile(u32 id, const char* fileName);

    // Channel groups: kChannelCount of them, addressed 0..15, or kAllChannels
    // for every one. Any other channel is logged and queues nothing (false).
    static constexpr u32 kChannelCount = 16;
    static constexpr i32 kAllChannels = -1;
    bool SetChannelVolume(i32 channel, float volume, float fadeTime, u32 flags);
    bool SetChannelFrequencyRatio(i32 channel, float ratio, float fadeTime, u32 flags);

    // Multiplies the volume of scene sounds; 0 (the start) silences them.
    void SetSceneZoomCorrection(float factor);
    // The sound thread logs its playing instances.
    void LogActiveSoundInstances();
    // The resource thread logs, or evicts, the sound memory pool.
    void LogSoundMemoryPool();
    void EvictSoundMemoryPool();
    // The resource type mask of sound resources.
    static constexpr u32 kSoundResourceMask = 32;

    // Raises the process-wide play id counter and returns the new id (from 1).
    u32 TakePlayId() { return ++m_lastPlayId; }

private:
    LanguageSource m_languageSource = nullptr;
    Matrix m_listener = Matrix::ONE;
    u32 m_lastPlayId = 0;
    bool m_running = false;
    float m_sfxVolume = 0.0f;
    float m_musicVolume = 0.0f;
    float m_voiceVolume = 0.0f;
};

// The program's sound engine.
SoundEngine& GetSoundEngine();
