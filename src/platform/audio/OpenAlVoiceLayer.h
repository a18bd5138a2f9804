#pragma once
#include "platform/Thread.h"
#include "platform/audio/AudioMixer.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform
{
class OpenAlStream;

// The voice layer the program hears: AudioMixer's stream played through
// OpenAL Soft. Opened either on an output device, fed by a mixing thread of
// its own, or on a loopback device that renders only when asked (tests and
// tools measure the output that way).
class OpenAlVoiceLayer final : public AudioMixer
{
public:
    // The layer on the named device (null: the default one), its mixing
    // thread running; null when there is no usable output.
    static std::unique_ptr<OpenAlVoiceLayer> OpenDevice(const char* deviceName = nullptr);
    // The layer on a loopback device at `sampleRate`, with no thread: the
    // output advances only through RenderLoopback. Null when unavailable.
    static std::unique_ptr<OpenAlVoiceLayer> OpenLoopback(u32 sampleRate);
    ~OpenAlVoiceLayer() override;

    // Loopback layers: mixes the next `frames` frames and renders them
    // through OpenAL into `out` (interleaved float stereo). False, with
    // nothing written, on a device layer. Called by one thread at a time.
    bool RenderLoopback(float* out, u32 frames);

private:
    explicit OpenAlVoiceLayer(std::unique_ptr<OpenAlStream> stream);
    static void MixingThreadEntry(void* layer);
    void RunMixingThread();

    std::unique_ptr<OpenAlStream> m_stream;
    NativeThread m_thread;
    std::mutex m_threadLock;
    std::condition_variable m_wake;
    bool m_quit = false;
};
} // namespace platform
