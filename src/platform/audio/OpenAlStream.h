#pragma once
#include "platform/Types.h"

#include <memory>
#include <vector>

namespace platform
{
class AudioMixer;

// The one OpenAL Soft source that plays the mixer's float stereo stream, with
// direct channels so that OpenAL passes the mix through as it is: its own
// mixing would apply a pan law, clamp gains and stop starved sources. The
// context is bound per thread (never made current for the whole process),
// so that several streams and the program's other threads do not meet.
class OpenAlStream
{
public:
    // A stream on the named output device (null: the default one), or null
    // when there is no device or it lacks float buffers or direct channels.
    static std::unique_ptr<OpenAlStream> OpenDevice(const char* deviceName);
    // A stream rendered on request into memory (the loopback device) at
    // `sampleRate`, or null when the library cannot render float stereo.
    static std::unique_ptr<OpenAlStream> OpenLoopback(u32 sampleRate);
    ~OpenAlStream();
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    u32 SampleRate() const { return m_sampleRate; }
    bool IsLoopback() const { return m_loopback; }

    // Binds the stream's context to the calling thread; each thread that
    // calls Feed or Render binds it first and unbinds it afterwards (a
    // thread that ends with a context bound keeps it alive).
    void BindToThisThread() const;
    void UnbindFromThisThread() const;

    // Device streams: refills every buffer the source has played from the
    // mixer and keeps the source playing. True when the source had run dry
    // (the mix came too late) and was restarted.
    bool Feed(AudioMixer& mixer);
    // Loopback streams: mixes `frames` frames, queues them and renders them
    // into `out` (interleaved float stereo).
    void Render(AudioMixer& mixer, float* out, u32 frames);

private:
    struct Handles;
    explicit OpenAlStream(std::unique_ptr<Handles> handles, u32 sampleRate, bool loopback);
    bool SetUpSource();
    void QueueMix(AudioMixer& mixer, u32 buffer, u32 frames);
    u32 UnqueuePlayed();

    std::unique_ptr<Handles> m_handles;
    u32 m_sampleRate = 0;
    bool m_loopback = false;
    u32 m_framesPerBuffer = 0;
    std::vector<u32> m_freeBuffers;
    std::vector<float> m_scratch;
};
} // namespace platform
