#pragma once
#include "audio/engine/PlayedSoundsRegistry.h"
#include "audio/engine/SoundMixState.h"
#include "audio/instances/SoundInstanceList.h"
#include "core/clock/InterpolatedFloat.h"

#include <memory>

class CommandBuffer;
class SoundInstanceBase;
class SoundInstanceFactory;
class SoundSource;
struct SoundParamWrapper;
namespace platform
{
class AudioVoiceLayer;
}

// The sound thread's side of the sound engine: the output, the mix state the
// instances read, the instances, the played-sounds registry and the master
// fade, with the handling of every command and the audio frame. Sound thread
// only (readable from elsewhere once the thread is flushed or stopped).
class SoundEngineCore
{
public:
    using Clock = SoundInstanceList::Clock;

    SoundEngineCore();
    ~SoundEngineCore();
    SoundEngineCore(const SoundEngineCore&) = delete;
    SoundEngineCore& operator=(const SoundEngineCore&) = delete;

    // Opens the output from `output` (null: a failed start, the engine runs
    // without one), makes the decode blocks ("Sound decoders") and logs the
    // start.
    void Init(std::unique_ptr<platform::AudioVoiceLayer> output);
    // Destroys every instance, frees the decode blocks, then the output.
    void Shutdown();
    bool HasOutput() const { return m_output != nullptr; }

    // Runs the handler of one sound command with the ring's read cursor at its
    // payload; false for an id that is no sound command (ignored). Init and
    // Shutdown belong to the engine, which makes the output.
    bool HandleCommand(CommandBuffer& ring, u32 id, float screenAspect);

    // The audio frame at `now`: samples the master and group fades, updates
    // every instance, commits the frame's voice changes and reports glitches
    // and counters. `elapsedMs` is the time since the previous frame and
    // `tickCount` the worker's tick for the glitch line.
    void RunAudioFrame(Time now, float elapsedMs, u32 tickCount);
    // Updates every instance in list order and destroys those that ended or
    // finished fading out.
    void UpdateInstances();

    // Command 17's choice of kind; the instance is appended to the list.
    void CreateSoundInstance(const char* fileName, u32 id, const SoundParamWrapper& params,
                             const char* secondName);
    // A play at a sound source that its limits let through: streamed when the
    // block says so, else static (the exclusive-stream flag has no effect
    // here). The instance, appended to the list, or null when none was made.
    SoundInstanceBase* CreateSourceInstance(SoundSource* source, const char* fileName, u32 id,
                                            const SoundParamWrapper& params, const char* secondName);
    // Matches on id (kSoundAnyId: any) and owner (0: any).
    void StopSounds(u32 id, u64 owner, float fadeSeconds);
    void StopChannelSounds(u32 channel, float fadeSeconds);
    // Logs "Active sound instances:" and one line per instance.
    void LogActiveSoundInstances() const;

    // The played-sounds registry under a block's limit; see
    // PlayedSoundsRegistry.
    bool CanPlayFromList(const SoundParamWrapper& params, const char* name) const;
    void RegisterPlayingSound(const SoundParamWrapper& params, const char* name, u32 id);
    void UnregisterPlayingSound(const SoundParamWrapper& params, const char* name, u32 id);

    // Null keeps the factory in use.
    void SetInstanceFactory(SoundInstanceFactory* factory)
    {
        if (factory != nullptr)
            m_instances.SetFactory(*factory);
    }
    // Width over height of the game's window, for scene sounds' depth.
    void SetScreenAspect(float aspect) { m_mix.ScreenAspect = aspect; }
    void SetClock(Clock clock) { m_instances.SetClock(clock); }
    Time Now() const { return m_instances.Now(); }

    const SoundMixState& Mix() const { return m_mix; }
    SoundInstanceList& Instances() { return m_instances; }
    const SoundInstanceList& Instances() const { return m_instances; }
    const PlayedSoundsRegistry& Registry() const { return m_registry; }
    const InterpolatedFloat& MasterFade() const { return m_masterFade; }
    // Decoded bytes of every instance so far (wraps); decoders add to it.
    void AddDecodedBytes(u32 bytes) { m_instances.AddDecodedBytes(bytes); }

private:
    void SetListener(const float* matrix, float screenAspect);
    // The fade rule of commands 14 to 16: started from the current value at
    // the audio-frame time, or set at once without a fade time.
    void StartFade(InterpolatedFloat& fade, float value, float fadeSeconds, i32 kind) const;
    void ApplyToGroups(u32 channel, bool frequency, float value, float fadeSeconds, i32 kind);
    template <typename Action> void ForEachMatch(u32 id, u64 owner, Action&& action);
    void StopMatching(u32 id, u64 owner, u32 channel, bool anyChannel, float fadeSeconds);

    std::unique_ptr<platform::AudioVoiceLayer> m_output;
    SoundMixState m_mix;
    PlayedSoundsRegistry m_registry;
    InterpolatedFloat m_masterFade{1.0f};
    u32 m_lastGlitchCount = 0;
    u32 m_decodedBytesAtLastFrame = 0;
    // Last: its instances reach the members above while they are destroyed.
    SoundInstanceList m_instances;
};
