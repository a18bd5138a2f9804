#pragma once
#include "platform/audio/AudioVoiceLayer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace platform
{
// The voice layer's mixing, without an output: every voice is resampled
// linearly to the output rate and added into one float stereo stream through
// its gain matrix, exactly as set (no pan law, no cap on gains, no clamping
// of the sum). Whoever plays the stream calls Mix; AudioMixer alone is a
// complete voice layer that nobody hears.
//
// Thread use: one thread (the sound thread) makes the voice calls, another
// may call Mix; one lock serialises them. Voice pointers must be live ones
// this mixer made; others are ignored.
class AudioMixer : public AudioVoiceLayer
{
public:
    explicit AudioMixer(u32 outputSampleRate);
    ~AudioMixer() override;

    u32 GetOutputChannels() const override;
    u32 GetOutputSampleRate() const override { return m_outputSampleRate; }
    AudioVoice* CreateVoice(const AudioFormat& format, bool music, float maxFrequencyRatio) override;
    void DestroyVoice(AudioVoice* voice) override;
    bool SubmitBuffer(AudioVoice* voice, const AudioBuffer& buffer) override;
    void Start(AudioVoice* voice) override;
    void Stop(AudioVoice* voice) override;
    void ExitLoop(AudioVoice* voice) override;
    void SetVolume(AudioVoice* voice, float volume) override;
    void SetFrequencyRatio(AudioVoice* voice, float ratio) override;
    void SetOutputMatrix(AudioVoice* voice, u32 sourceChannels, const float* matrix) override;
    AudioVoiceState GetState(const AudioVoice* voice) const override;
    void Commit() override;
    u32 GetGlitchCount() const override { return m_glitches.load(std::memory_order_relaxed); }

    // Writes the next `frames` frames of the mix (interleaved stereo floats)
    // to `out`, advancing every playing voice.
    void Mix(float* out, u32 frames);

protected:
    // For the output: the stream ran dry once more.
    void CountGlitch() { m_glitches.fetch_add(1, std::memory_order_relaxed); }

private:
    // Under m_lock: the voice when it is one of ours, else null.
    AudioVoice* Find(const AudioVoice* voice) const;

    const u32 m_outputSampleRate;
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<AudioVoice>> m_voices;
    std::atomic<u32> m_glitches{0};
};
} // namespace platform
