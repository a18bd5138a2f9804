#pragma once
#include "audio/SoundParamWrapper.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/thread/BaseThread.h"
#include "platform/Types.h"
#include "text/LanguageID.h"

#include <atomic>
#include <memory>

class SoundSource;
class SoundEngineCore;
class SoundInstanceFactory;
namespace platform
{
class AudioVoiceLayer;
}

// The one owner of the audio output: a worker thread ("SoundEngine") that
// alone holds the voices and every playing sound. The public operations run on
// the caller's thread (the main thread; the render thread for video sound)
// and only queue a command for the worker; the worker handles the commands at
// each wake-up and runs one audio frame at most every 10 ms, which brings
// the channel groups and instances up to date and commits every voice change
// of the frame at once.
//
// Without an output (no factory installed, or it answers null) the engine
// still takes every command and hands out play ids; the sounds it is asked
// for end at their first audio frame.
class SoundEngine : public BaseThread
{
public:
    // Makes the audio output; called on the sound thread at start. Null: no
    // output (the engine runs silent).
    using OutputFactory = std::unique_ptr<platform::AudioVoiceLayer> (*)();
    // The worker's clock; the hardware clock unless a test installs its own.
    using Clock = Time (*)();

    SoundEngine();
    // Stops the worker (see BaseThread) and releases what it held.
    ~SoundEngine() override;

    // Before Start, on the owner thread: where the output comes from.
    void SetOutputFactory(OutputFactory factory) { m_outputFactory = factory; }
    // Before Start: what makes the instances that play requests ask for (the
    // static and streamed sounds by default). The factory must outlive the engine.
    void SetInstanceFactory(SoundInstanceFactory* factory);
    // Before Start: the worker's clock.
    void SetClock(Clock clock);

    // Starts the worker, queues its initialisation and the volumes (SFX,
    // music, voice; 0..1), and returns once the worker has handled them. True
    // when the thread runs (also when the output could not be opened).
    bool Start(float sfxVolume, float musicVolume, float voiceVolume);
    // Queues the shut-down, waits for it and stops the worker; nothing when
    // it is not running.
    void Stop() override;

    // The volumes last sent, in the order SFX, music, voice.
    float GetSfxVolume() const { return m_sfxVolume; }
    float GetMusicVolume() const { return m_musicVolume; }
    float GetVoiceVolume() const { return m_voiceVolume; }
    // New class volumes for the worker, in the order SFX, music, voice.
    void SetVolumes(float sfxVolume, float musicVolume, float voiceVolume);

    // The listener matrix: rows right, up, forward, position.
    void SetListener(const Matrix& listener);
    // The matrix last sent (owner thread).
    const Matrix& GetListener() const { return m_listener; }
    // Width over height of the game's window; the listener's depth is scaled
    // by it when the project scales sound positions by the screen's aspect.
    // Any thread; 1 until set.
    void SetScreenAspectRatio(float ratio) { m_screenAspect.store(ratio, std::memory_order_relaxed); }
    float GetScreenAspectRatio() const { return m_screenAspect.load(std::memory_order_relaxed); }

    // ---- Sounds ----
    // Sounds at an entity are played, moved and released through its
    // SoundSource; the commands below address them by id and owner.

    // Addresses every sound in the commands below.
    static constexpr u32 kAllSounds = 0xFFFFFFFFu;

    // Commands for the sounds that match: the id (kAllSounds: any) and the
    // source (null: any). Fade times in seconds. A stop with a fade fades the
    // sounds out linearly and ends them; without one it ends them at once.
    void StopSound(u32 id, float fadeTime, SoundSource* source);
    // Pause and resume also match the channel filter: a channel group 0..15,
    // or any group when it reads negative as an i32 (0xFFFFFFFF). The fade
    // time is carried but not used: pausing is immediate.
    void PauseSound(u32 id, float fadeTime, SoundSource* source, u32 channelFilter);
    void ResumeSound(u32 id, float fadeTime, SoundSource* source, u32 channelFilter);
    // The sounds' own volume (held to 0..1), faded with an InterpolationKind.
    void SetVolume(u32 id, float volume, float fadeTime, u32 kind, SoundSource* source);
    // A looping sound finishes its current loop and stops.
    void ExitLoop(u32 id, SoundSource* source);

    // Queues a play of the file without position (the DEFAULT block when the
    // block is null) and returns the new id; 0 and nothing queued for a null
    // file name. The second name (may be null) is the sound-list or entry
    // name. A file name too long for one command is refused (0).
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

    // The sounds' own frequency ratio (held to 0..1), faded with a kind.
    void SetFrequencyRatio(u32 id, float ratio, float fadeTime, u32 kind, SoundSource* source);
    // The file list a streamed sound continues with (';'-separated); null for
    // none. Id kAllSounds addresses every sound.
    void SetLoopFile(u32 id, const char* fileName);

    // Channel groups: kChannelCount of them, addressed 0..15, or kAllChannels
    // for every one. Any other channel is logged and queues nothing (false).
    // Values are not clamped.
    static constexpr u32 kChannelCount = 16;
    static constexpr i32 kAllChannels = -1;
    bool SetChannelVolume(i32 channel, float volume, float fadeTime, u32 kind);
    bool SetChannelFrequencyRatio(i32 channel, float ratio, float fadeTime, u32 kind);
    // Every sound of the group ends, faded as StopSound does.
    void StopChannelSounds(u32 channel, float fadeTime);
    // Multiplies everything heard; not clamped.
    void SetMasterVolume(float volume, float fadeTime, u32 kind);

    // Multiplies the volume of scene sounds; 0 (the start) silences them.
    void SetSceneZoomCorrection(float factor);
    // The sound thread logs its playing instances.
    void LogActiveSoundInstances();
    // The resource thread logs, or evicts, the sound memory pool.
    void LogSoundMemoryPool();
    void EvictSoundMemoryPool();
    // The resource type mask of sound resources.
    static constexpr u32 kSoundResourceMask = 32;

    // The window lost or regained focus: each returns once the worker has
    // handled every earlier command.
    void OnAppDeactivate();
    void OnAppActivate();

    // Raises the process-wide play id counter and returns the new id (from 1).
    // One counter serves every engine object, so ids stay unique also where
    // tests run engines of their own beside the program's.
    u32 TakePlayId() { return s_lastPlayId.fetch_add(1, std::memory_order_relaxed) + 1; }

    // Whether commands queued now will be handled: the worker runs, or its
    // owner runs the worker's tick itself. Sound sources send nothing
    // otherwise (owner thread).
    bool HandlesCommands() const { return IsRunning() || m_drivenByOwner; }

    // ---- Worker side ----

    // The worker's state, for the instances it drives and for inspection
    // once the worker is flushed or stopped.
    SoundEngineCore& Core() { return *m_core; }
    const SoundEngineCore& Core() const { return *m_core; }

protected:
    // For owners that run the worker's tick on their own thread instead of
    // starting the worker (tests, on a clock of their own).
    void SetDrivenByOwner(bool driven) { m_drivenByOwner = driven; }
    void ProcessCommand(CommandBuffer& ring, u32 id) override;
    // Handles the commands, then runs an audio frame when the wait time has
    // passed since the last one.
    void Tick() override;

private:
    // Reserves a command; false (logged) when the payload can never fit.
    bool BeginSoundCommand(u32 id, u32 payloadSize);
    // The records pause and resume share ({id, owner, fade, channel filter}),
    // and those of the instance volume and frequency ratio ({id, owner,
    // value, fade, kind}).
    void WritePauseCommand(u32 command, u32 id, float fadeTime, SoundSource* source, u32 channelFilter);
    void WriteFadeCommand(u32 command, u32 id, float value, float fadeTime, u32 kind, SoundSource* source);
    // Hidden: the engine starts with its volumes.
    using BaseThread::Start;

    std::unique_ptr<SoundEngineCore> m_core;
    OutputFactory m_outputFactory = nullptr;
    LanguageSource m_languageSource = nullptr;
    Matrix m_listener = Matrix::ONE;
    static inline std::atomic<u32> s_lastPlayId{0};
    std::atomic<float> m_screenAspect{1.0f};
    float m_sfxVolume = 0.0f;
    float m_musicVolume = 0.0f;
    float m_voiceVolume = 0.0f;
    bool m_drivenByOwner = false;
};

// The program's sound engine.
SoundEngine& GetSoundEngine();
