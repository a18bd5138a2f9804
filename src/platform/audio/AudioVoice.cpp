#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform
{
AudioVoice::AudioVoice(const AudioFormat& format, bool music, float maxFrequencyRatio, u32 outputSampleRate)
    : m_format(format), m_music(music), m_channels(format.Channels),
      m_sourceToOutputRate(static_cast<double>(format.SamplesPerSecond) / outputSampleRate),
      m_stage(size_t{MaxFramesPerDecode(format) + 2} * format.Channels)
{
    // Written so that a NaN limit falls to the lowest ratio.
    m_maxFrequencyRatio = maxFrequencyRatio >= kMinFrequencyRatio ? maxFrequencyRatio : kMinFrequencyRatio;
    m_maxFrequencyRatio = std::min(m_maxFrequencyRatio, kMaxFrequencyRatioLimit);
    m_frequencyRatio = std::min(1.0f, m_maxFrequencyRatio);
    // Mono plays on both sides at full gain; otherwise the first two source
    // channels go left and right and the rest are silent.
    if (m_channels == 1)
    {
        m_matrix[0] = 1.0f;
        m_matrix[1] = 1.0f;
    }
    else
    {
        m_matrix[0] = 1.0f;
        m_matrix[m_channels + 1] = 1.0f;
    }
    UpdateGains();
}

bool AudioVoice::Submit(const AudioBuffer& buffer)
{
    if (buffer.Data == nullptr || buffer.Bytes == 0 || m_queued == kMaxQueuedBuffersPerVoice)
        return false;
    const u32 frames = FramesInData(m_format, buffer.Bytes);
    if (frames == 0)
        return false;
    Queued(m_queued) = {buffer.Data, buffer.Bytes, frames, buffer.EndOfStream};
    if (m_queued == 0)
        m_headRemaining = frames;
    ++m_queued;
    return true;
}

void AudioVoice::RequestVolume(float volume)
{
    if (std::isfinite(volume))
        m_pending.Volume = volume;
}

void AudioVoice::RequestFrequencyRatio(float ratio)
{
    if (std::isfinite(ratio))
        m_pending.FrequencyRatio = ratio;
}

void AudioVoice::RequestOutputMatrix(u32 sourceChannels, const float* matrix)
{
    if (matrix == nullptr || sourceChannels != m_channels)
        return;
    std::array<float, kMixerOutputChannels * kMaxVoiceChannels> gains{};
    for (u32 i = 0; i < kMixerOutputChannels * m_channels; ++i)
    {
        if (!std::isfinite(matrix[i]))
            return;
        gains[i] = matrix[i];
    }
    m_pending.Matrix = gains;
}

void AudioVoice::ApplyPending()
{
    if (m_pending.ExitLoop)
        ApplyExitLoop();
    if (m_pending.Running)
        m_running = *m_pending.Running;
    if (m_pending.Volume)
        m_volume = *m_pending.Volume;
    if (m_pending.FrequencyRatio)
        m_frequencyRatio = std::clamp(*m_pending.FrequencyRatio, kMinFrequencyRatio, m_maxFrequencyRatio);
    if (m_pending.Matrix)
        m_matrix = *m_pending.Matrix;
    if (m_pending.Volume || m_pending.Matrix)
        UpdateGains();
    m_pending = PendingChanges{};
}

void AudioVoice::UpdateGains()
{
    for (u32 i = 0; i < kMixerOutputChannels * m_channels; ++i)
        m_gains[i] = m_volume * m_matrix[i];
}

void AudioVoice::ApplyExitLoop()
{
    // The buffer playing now becomes the last one: those behind it are
    // dropped, and so are the frames of theirs already decoded.
    if (m_queued == 0)
    {
        m_running = false;
        return;
    }
    Queued(0).EndOfStream = true;
    m_queued = 1;
    if (m_decodeBuffer > 0)
    {
        m_stageCount = m_stageRead + std::min(m_stageCount - m_stageRead, m_headRemaining);
        m_decodeBuffer = 0;
        m_decodeFrame = Queued(0).Frames;
    }
}

bool AudioVoice::Refill()
{
    const u32 staged = m_stageCount - m_stageRead;
    if (staged > 0 && m_stageRead > 0)
        std::memmove(m_stage.data(), m_stage.data() + size_t{m_stageRead} * m_channels,
                     size_t{staged} * m_channels * sizeof(float));
    m_stageRead = 0;
    m_stageCount = staged;

    while (m_decodeBuffer < m_queued)
    {
        QueuedBuffer& buffer = Queued(m_decodeBuffer);
        if (m_decodeFrame >= buffer.Frames)
        {
            // Nothing past the end of a stream is decoded until the stream
            // has played to its end: the voice may never go on.
            if (buffer.EndOfStream)
                return false;
            ++m_decodeBuffer;
            m_decodeFrame = 0;
            continue;
        }
        const u32 frames = DecodeFrames(m_format, buffer.Data, buffer.Bytes, m_decodeFrame,
                                        m_stage.data() + size_t{m_stageCount} * m_channels);
        if (frames == 0)
        {
            m_decodeFrame = buffer.Frames;
            continue;
        }
        m_decodeFrame += frames;
        m_stageCount += frames;
        return true;
    }
    return false;
}

void AudioVoice::EndStream()
{
    m_running = false;
    m_position = 0.0;
}

bool AudioVoice::Advance(u32 frames)
{
    m_samplesPlayed += frames;
    while (frames > 0 && m_queued > 0)
    {
        const u32 taken = std::min(frames, m_headRemaining);
        m_headRemaining -= taken;
        frames -= taken;
        if (m_headRemaining > 0)
            break;
        const bool endOfStream = Queued(0).EndOfStream;
        m_head = (m_head + 1) % kMaxQueuedBuffersPerVoice;
        --m_queued;
        if (m_decodeBuffer > 0)
            --m_decodeBuffer;
        else
            m_decodeFrame = 0;
        m_headRemaining = m_queued > 0 ? Queued(0).Frames : 0;
        if (endOfStream)
        {
            EndStream();
            return false;
        }
    }
    return true;
}

void AudioVoice::PassWholeFrames()
{
    u64 whole = static_cast<u64>(m_position);
    m_position -= static_cast<double>(whole);
    while (whole > 0)
    {
        if (m_stageRead == m_stageCount && !Refill())
        {
            // Starved: the place of the data that has not come yet is not
            // skipped over; the voice goes on from its first frame.
            m_position = 0.0;
            return;
        }
        const u32 passed = static_cast<u32>(std::min<u64>(whole, m_stageCount - m_stageRead));
        m_stageRead += passed;
        whole -= passed;
        if (!Advance(passed))
            return;
    }
}

// `FixedChannels` lets the compiler unroll mono and stereo; 0 reads the
// voice's channel count at run time.
template <u32 FixedChannels> u32 AudioVoice::MixRun(float* out, u32 frames, u32 staged)
{
    // Each output frame lies between two staged frames; the run ends where
    // the second one is not staged yet.
    const u32 channels = FixedChannels != 0 ? FixedChannels : m_channels;
    const float* stage = m_stage.data() + size_t{m_stageRead} * channels;
    const float* gains = m_gains.data();
    double position = m_position;
    const double step = m_step;
    u32 done = 0;
    for (; done < frames; ++done)
    {
        const u32 index = static_cast<u32>(position);
        if (index + 1 >= staged)
            break;
        const float t = static_cast<float>(position - index);
        const float* a = stage + size_t{index} * channels;
        float left = 0.0f;
        float right = 0.0f;
        for (u32 c = 0; c < channels; ++c)
        {
            const float value = a[c] + (a[channels + c] - a[c]) * t;
            left += gains[c] * value;
            right += gains[channels + c] * value;
        }
        out[2 * done] += left;
        out[2 * done + 1] += right;
        position += step;
    }
    m_position = position;
    return done;
}

void AudioVoice::MixInto(float* out, u32 frames)
{
    if (!m_running)
        return;
    m_step = static_cast<double>(m_frequencyRatio) * m_sourceToOutputRate;
    u32 done = 0;
    while (done < frames && m_running)
    {
        PassWholeFrames();
        if (!m_running)
            break;
        if (m_stageCount - m_stageRead < 2)
            Refill();
        const u32 staged = m_stageCount - m_stageRead;
        if (staged == 0)
        {
            m_position = 0.0;
            return;
        }
        float* target = out + size_t{done} * kMixerOutputChannels;
        if (staged == 1)
        {
            // The last frame there is, with nothing to lean towards yet.
            const float* a = m_stage.data() + size_t{m_stageRead} * m_channels;
            for (u32 o = 0; o < kMixerOutputChannels; ++o)
                for (u32 c = 0; c < m_channels; ++c)
                    target[o] += m_gains[o * m_channels + c] * a[c];
            m_position += m_step;
            ++done;
            continue;
        }
        const u32 left = frames - done;
        if (m_channels == 1)
            done += MixRun<1>(target, left, staged);
        else if (m_channels == 2)
            done += MixRun<2>(target, left, staged);
        else
            done += MixRun<0>(target, left, staged);
    }
    if (m_running)
        PassWholeFrames();
}
} // namespace platform
