/*
 * Joins the mixer to an OpenAL stream and decides which thread mixes. With a device, a thread
 * owned by the layer feeds the stream until the destructor sets the quit flag; with loopback no
 * thread is started, and mixing happens inside RenderLoopback on the caller's thread.
 */
#include "platform/audio/OpenAlVoiceLayer.h"

#include "platform/audio/OpenAlStream.h"

#include <chrono>

namespace platform
{
namespace
{
// How often the mixing thread tops up the device's queue: well inside one
// 10 ms buffer, so that the queue never drains while the thread sleeps.
constexpr auto kFeedInterval = std::chrono::milliseconds(3);
} // namespace

// The base is initialised before the members, so the rate is read while `stream` still owns the
// object.
OpenAlVoiceLayer::OpenAlVoiceLayer(std::unique_ptr<OpenAlStream> stream)
    : AudioMixer(stream->SampleRate()), m_stream(std::move(stream))
{
}

OpenAlVoiceLayer::~OpenAlVoiceLayer()
{
    {
        // Setting the flag under the lock keeps it from falling between the thread's test and its
        // sleep, where the wake-up would be missed.
        std::lock_guard lock(m_threadLock);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.Join();
    // The stream goes before the mixer's voices, so nothing mixes them now.
    m_stream.reset();
}

std::unique_ptr<OpenAlVoiceLayer> OpenAlVoiceLayer::OpenDevice(const char* deviceName)
{
    std::unique_ptr<OpenAlStream> stream = OpenAlStream::OpenDevice(deviceName);
    if (stream == nullptr)
        return nullptr;
    std::unique_ptr<OpenAlVoiceLayer> layer(new OpenAlVoiceLayer(std::move(stream)));
    // The thread starts only after construction is complete, and it keeps the raw pointer, which
    // stays valid when the unique_ptr is returned.
    if (!layer->m_thread.Start(&OpenAlVoiceLayer::MixingThreadEntry, layer.get(), "AudioMixer"))
        return nullptr;
    return layer;
}

std::unique_ptr<OpenAlVoiceLayer> OpenAlVoiceLayer::OpenLoopback(u32 sampleRate)
{
    std::unique_ptr<OpenAlStream> stream = OpenAlStream::OpenLoopback(sampleRate);
    if (stream == nullptr)
        return nullptr;
    return std::unique_ptr<OpenAlVoiceLayer>(new OpenAlVoiceLayer(std::move(stream)));
}

bool OpenAlVoiceLayer::RenderLoopback(float* out, u32 frames)
{
    if (!m_stream->IsLoopback())
        return false;
    m_stream->BindToThisThread();
    m_stream->Render(*this, out, frames);
    m_stream->UnbindFromThisThread();
    return true;
}

void OpenAlVoiceLayer::MixingThreadEntry(void* layer)
{
    static_cast<OpenAlVoiceLayer*>(layer)->RunMixingThread();
}

void OpenAlVoiceLayer::RunMixingThread()
{
    m_stream->BindToThisThread();
    std::unique_lock lock(m_threadLock);
    while (!m_quit)
    {
        // The lock guards only the quit flag and is released while feeding, so the destructor can
        // set the flag during a long mix.
        lock.unlock();
        if (m_stream->Feed(*this))
            CountGlitch();
        lock.lock();
        m_wake.wait_for(lock, kFeedInterval, [this] { return m_quit; });
    }
    m_stream->UnbindFromThisThread();
}
} // namespace platform
