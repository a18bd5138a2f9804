#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioVoice.h"
#include "platform/audio/SampleDecoding.h"

#include <algorithm>

namespace platform
{
AudioMixer::AudioMixer(u32 outputSampleRate) : m_outputSampleRate(outputSampleRate) {}

AudioMixer::~AudioMixer() = default;

u32 AudioMixer::GetOutputChannels() const
{
    return kMixerOutputChannels;
}

AudioVoice* AudioMixer::Find(const AudioVoice* voice) const
{
    if (voice == nullptr)
        return nullptr;
    for (const std::unique_ptr<AudioVoice>& owned : m_voices)
        if (owned.get() == voice)
            return owned.get();
    return nullptr;
}

AudioVoice* AudioMixer::CreateVoice(const AudioFormat& format, bool music, float maxFrequencyRatio)
{
    if (!IsPlayableFormat(format) || m_outputSampleRate == 0)
        return nullptr;
    auto voice = std::make_unique<AudioVoice>(format, music, maxFrequencyRatio, m_outputSampleRate);
    AudioVoice* made = voice.get();
    std::lock_guard lock(m_lock);
    m_voices.push_back(std::move(voice));
    return made;
}

void AudioMixer::DestroyVoice(AudioVoice* voice)
{
    std::unique_ptr<AudioVoice> destroyed;
    {
        std::lock_guard lock(m_lock);
        auto found =
            std::find_if(m_voices.begin(), m_voices.end(),
                         [voice](const std::unique_ptr<AudioVoice>& owned) { return owned.get() == voice; });
        if (found == m_voices.end())
            return;
        destroyed = std::move(*found);
        *found = std::move(m_voices.back());
        m_voices.pop_back();
    }
}

bool AudioMixer::SubmitBuffer(AudioVoice* voice, const AudioBuffer& buffer)
{
    std::lock_guard lock(m_lock);
    AudioVoice* found = Find(voice);
    return found != nullptr && found->Submit(buffer);
}

void AudioMixer::Start(AudioVoice* voice)
{
    std::lock_guard lock(m_lock);
    if (AudioVoice* found = Find(voice))
        found->RequestStart();
}

void AudioMixer::Stop(AudioVoice* voice)
{
    std::lock_guard lock(m_lock);
    if (AudioVoice* found = Find(voice))
        found->RequestStop();
}

void AudioMixer::ExitLoop(AudioVoice* voice)
{
    std::lock_guard lock(m_lock);
    if (AudioVoice* found = Find(voice))
        found->RequestExitLoop();
}

void AudioMixer::SetVolume(AudioVoice* voice, float volume)
{
    std::lock_guard lock(m_lock);
    if (AudioVoice* found = Find(voice))
        found->RequestVolume(volume);
}

void AudioMixer::SetFrequencyRatio(AudioVoice* voice, float ratio)
{
    std::lock_guard lock(m_lock);
    if (AudioVoice* found = Find(voice))
        found->RequestFrequencyRatio(ratio);
}

void AudioMixer::SetOutputMatrix(AudioVoice* voice, u32 sourceChannels, const float* matrix)
{
    std::lock_guard lock(m_lock);
    if (AudioVoice* found = Find(voice))
        found->RequestOutputMatrix(sourceChannels, matrix);
}

AudioVoiceState AudioMixer::GetState(const AudioVoice* voice) const
{
    std::lock_guard lock(m_lock);
    const AudioVoice* found = Find(voice);
    return found != nullptr ? found->State() : AudioVoiceState{};
}

void AudioMixer::Commit()
{
    std::lock_guard lock(m_lock);
    for (const std::unique_ptr<AudioVoice>& voice : m_voices)
        voice->ApplyPending();
}

void AudioMixer::Mix(float* out, u32 frames)
{
    std::fill(out, out + size_t{frames} * kMixerOutputChannels, 0.0f);
    std::lock_guard lock(m_lock);
    for (const std::unique_ptr<AudioVoice>& voice : m_voices)
        voice->MixInto(out, frames);
}
} // namespace platform
