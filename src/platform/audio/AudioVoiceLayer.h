#pragma once
#include "platform/Types.h"
#include "platform/audio/AudioFormat.h"

namespace platform
{
// One playing stream of samples inside a voice layer; owned by the layer.
class AudioVoice;

// A block of sample data handed to a voice. The caller keeps the bytes alive
// until the voice has played them (its queued-buffer count has dropped past
// it) or the voice is destroyed.
struct AudioBuffer
{
    const u8* Data = nullptr;
    u32 Bytes = 0;
    // The last buffer of the stream: the voice stops once it has played it.
    bool EndOfStream = false;
};

// What a voice reports back to its owner.
struct AudioVoiceState
{
    // Buffers submitted and not yet played to their end.
    u32 BuffersQueued = 0;
    // Sample frames played since the voice was created.
    u64 SamplesPlayed = 0;
};

// The audio output as the sound thread drives it: voices that play queued
// buffers of sample data, mixed into the output device's channels.
//
// Changes to a voice's playing state, volume, frequency ratio and output
// matrix wait until Commit, so that everything one audio frame changes is
// heard at once; buffer submissions take effect at once. One thread (the
// sound thread) calls every operation; the layer may mix on a thread of its
// own.
class AudioVoiceLayer
{
public:
    virtual ~AudioVoiceLayer() = default;

    // The output's channel count (the destination channels of every output
    // matrix) and sample rate.
    virtual u32 GetOutputChannels() const = 0;
    virtual u32 GetOutputSampleRate() const = 0;

    // A stopped voice for data of `format` (PCM of 8 or 16 bits, MS-ADPCM),
    // whose frequency ratio may reach `maxFrequencyRatio`; `music` marks
    // voices of the music category. Null when the format cannot be played.
    virtual AudioVoice* CreateVoice(const AudioFormat& format, bool music, float maxFrequencyRatio) = 0;
    // Stops the voice at once and forgets it and its buffers.
    virtual void DestroyVoice(AudioVoice* voice) = 0;
    // Queues a buffer behind the voice's others. False when refused (no
    // data, or more than the layer queues for one voice).
    virtual bool SubmitBuffer(AudioVoice* voice, const AudioBuffer& buffer) = 0;
    // Committed changes: start or continue playing; stop where it is (a
    // later start resumes there); finish the current buffer and end the
    // stream after it.
    virtual void Start(AudioVoice* voice) = 0;
    virtual void Stop(AudioVoice* voice) = 0;
    virtual void ExitLoop(AudioVoice* voice) = 0;
    // Committed changes: the voice's gain (not capped: above 1 amplifies),
    // its frequency ratio (clamped to 1/1024 .. its maximum), and the gains
    // from each of its `sourceChannels` to each output channel, row-major by
    // output channel (`matrix[out * sourceChannels + in]`). Until a matrix
    // is set, mono plays on every output channel and stereo left to left,
    // right to right.
    virtual void SetVolume(AudioVoice* voice, float volume) = 0;
    virtual void SetFrequencyRatio(AudioVoice* voice, float ratio) = 0;
    virtual void SetOutputMatrix(AudioVoice* voice, u32 sourceChannels, const float* matrix) = 0;
    virtual AudioVoiceState GetState(const AudioVoice* voice) const = 0;
    // Applies every change made since the last commit together.
    virtual void Commit() = 0;
    // How often the output ran dry because the mix was late, since start.
    virtual u32 GetGlitchCount() const = 0;
};
} // namespace platform
