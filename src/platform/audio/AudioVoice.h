#pragma once
#include "platform/Types.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioVoiceLayer.h"
#include "platform/audio/SampleDecoding.h"

#include <array>
#include <optional>
#include <vector>

namespace platform
{
// The mixer's output: interleaved float stereo.
inline constexpr u32 kMixerOutputChannels = 2;
// Buffers one voice queues at most; a further submission is refused.
inline constexpr u32 kMaxQueuedBuffersPerVoice = 64;
inline constexpr float kMinFrequencyRatio = 1.0f / 1024.0f;
inline constexpr float kMaxFrequencyRatioLimit = 1024.0f;

// One voice of the software mixer: a queue of the caller's buffers, decoded a
// block at a time into a small staging area, resampled linearly and added
// into the mix through its gain matrix. The owning AudioMixer serialises
// every call (its lock); nothing here locks.
//
// Changes asked for between commits wait in a pending set; ApplyPending
// makes them current together. Buffer submissions count at once.
class AudioVoice
{
public:
    AudioVoice(const AudioFormat& format, bool music, float maxFrequencyRatio, u32 outputSampleRate);
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    const AudioFormat& Format() const { return m_format; }
    bool IsMusic() const { return m_music; }

    // False (nothing queued) for an empty buffer, one holding no whole frame,
    // or a full queue.
    bool Submit(const AudioBuffer& buffer);
    AudioVoiceState State() const { return {m_queued, m_samplesPlayed}; }

    void RequestStart() { m_pending.Running = true; }
    void RequestStop() { m_pending.Running = false; }
    void RequestExitLoop() { m_pending.ExitLoop = true; }
    // Non-finite values are ignored; the ratio is clamped when applied.
    void RequestVolume(float volume);
    void RequestFrequencyRatio(float ratio);
    // Ignored unless `sourceChannels` is the voice's channel count and every
    // gain is finite.
    void RequestOutputMatrix(u32 sourceChannels, const float* matrix);
    void ApplyPending();

    // Adds `frames` frames of this voice into `out` (interleaved stereo).
    // Plays nothing while stopped; outputs silence, keeping its place, while
    // starved of data.
    void MixInto(float* out, u32 frames);

private:
    struct QueuedBuffer
    {
        const u8* Data = nullptr;
        u32 Bytes = 0;
        u32 Frames = 0;
        bool EndOfStream = false;
    };
    struct PendingChanges
    {
        std::optional<bool> Running;
        bool ExitLoop = false;
        std::optional<float> Volume;
        std::optional<float> FrequencyRatio;
        std::optional<std::array<float, kMixerOutputChannels * kMaxVoiceChannels>> Matrix;
    };

    QueuedBuffer& Queued(u32 index) { return m_queue[(m_head + index) % kMaxQueuedBuffersPerVoice]; }
    // Decodes the next block of queued data behind the staged frames; false
    // when no more data can be decoded now (starved, or the end of a stream
    // that has not played yet).
    bool Refill();
    // Counts `frames` frames as played, retiring the buffers they finish;
    // false when the voice reached the end of a stream and stopped.
    bool Advance(u32 frames);
    // Drops the frames the play position has passed (the whole part of it).
    void PassWholeFrames();
    void EndStream();
    void ApplyExitLoop();
    void UpdateGains();
    template <u32 FixedChannels> u32 MixRun(float* out, u32 frames, u32 staged);

    AudioFormat m_format;
    bool m_music = false;
    u32 m_channels = 0;
    float m_maxFrequencyRatio = 2.0f;
    double m_sourceToOutputRate = 1.0;

    std::array<QueuedBuffer, kMaxQueuedBuffersPerVoice> m_queue{};
    u32 m_head = 0;
    u32 m_queued = 0;
    // Frames of the oldest queued buffer that have not been passed yet.
    u32 m_headRemaining = 0;
    // Where decoding goes on: a buffer (counted from the oldest) and a frame.
    u32 m_decodeBuffer = 0;
    u32 m_decodeFrame = 0;

    // Decoded frames, interleaved; m_stageRead is the frame the play
    // position is on, and m_position its fraction towards the next one.
    std::vector<float> m_stage;
    u32 m_stageRead = 0;
    u32 m_stageCount = 0;
    double m_position = 0.0;

    bool m_running = false;
    u64 m_samplesPlayed = 0;
    float m_volume = 1.0f;
    float m_frequencyRatio = 1.0f;
    double m_step = 1.0;
    // Output channel `o` gets matrix[o * channels + c] of source channel c.
    std::array<float, kMixerOutputChannels * kMaxVoiceChannels> m_matrix{};
    std::array<float, kMixerOutputChannels * kMaxVoiceChannels> m_gains{};

    PendingChanges m_pending;
};
} // namespace platform
