/*
 * Runs one OpenAL source as a queue that carries the mixer's float stereo output. Both open
 * functions build a Handles, create a context bound to the calling thread, set up the source and
 * unbind again, so the thread that later feeds or renders must bind the context itself. Buffer
 * names circulate between the free list and the source: UnqueuePlayed returns finished ones and
 * QueueMix fills and queues the next. Feed keeps a real device supplied, while Render pulls a
 * requested number of frames through a loopback device.
 */
#include "platform/audio/OpenAlStream.h"

#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace platform
{
namespace
{
// Device streams queue this many buffers of 10 ms each: enough to ride out
// the device's own mixing period and a late wake-up of the mixing thread.
constexpr u32 kDeviceBuffers = 6;
constexpr u32 kBufferMilliseconds = 10;
// Loopback streams queue one buffer per render; a spare covers a source
// that has not released the last one yet.
constexpr u32 kLoopbackBuffers = 2;

using SetThreadContextFn = ALCboolean(ALC_APIENTRY*)(ALCcontext*);
using LoopbackOpenFn = ALCdevice*(ALC_APIENTRY*)(const ALCchar*);
using IsRenderFormatSupportedFn = ALCboolean(ALC_APIENTRY*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using RenderSamplesFn = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);
} // namespace

// Owns the OpenAL objects, so an open function that gives up halfway only has to return: the
// destructor releases whatever was created up to then.
struct OpenAlStream::Handles
{
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    SetThreadContextFn SetThreadContext = nullptr;
    RenderSamplesFn RenderSamples = nullptr;
    ALuint Source = 0;
    std::vector<ALuint> Buffers;

    ~Handles()
    {
        if (Context != nullptr)
        {
            // AL calls act on the calling thread's context, and this thread need not be the one
            // that fed the stream. Context is only set after SetThreadContext was found, so the
            // pointer is valid here.
            SetThreadContext(Context);
            if (Source != 0)
            {
                alSourceStop(Source);
                // Detaches the queue first, because OpenAL refuses to delete a buffer that a
                // source still holds.
                alSourcei(Source, AL_BUFFER, 0);
                alDeleteSources(1, &Source);
            }
            if (!Buffers.empty())
                alDeleteBuffers(static_cast<ALsizei>(Buffers.size()), Buffers.data());
            // A context still bound to a thread would outlive its destruction, so it is unbound
            // first; the device closes last, once its context is gone.
            SetThreadContext(nullptr);
            alcDestroyContext(Context);
        }
        if (Device != nullptr)
            alcCloseDevice(Device);
    }

    // Creates the context with `attributes` and binds it to this thread.
    bool CreateContext(const ALCint* attributes)
    {
        if (!alcIsExtensionPresent(Device, "ALC_EXT_thread_local_context"))
            return false;
        SetThreadContext =
            reinterpret_cast<SetThreadContextFn>(alcGetProcAddress(Device, "alcSetThreadContext"));
        if (SetThreadContext == nullptr)
            return false;
        Context = alcCreateContext(Device, attributes);
        return Context != nullptr && SetThreadContext(Context) == ALC_TRUE;
    }
};

OpenAlStream::OpenAlStream(std::unique_ptr<Handles> handles, u32 sampleRate, bool loopback)
    : m_handles(std::move(handles)), m_sampleRate(sampleRate), m_loopback(loopback)
{
}

OpenAlStream::~OpenAlStream() = default;

std::unique_ptr<OpenAlStream> OpenAlStream::OpenDevice(const char* deviceName)
{
    auto handles = std::make_unique<Handles>();
    handles->Device = alcOpenDevice(deviceName);
    if (handles->Device == nullptr || !handles->CreateContext(nullptr))
        return nullptr;
    // The stream takes over the rate the device reports, and the mixer is built with that same
    // rate.
    ALCint frequency = 0;
    alcGetIntegerv(handles->Device, ALC_FREQUENCY, 1, &frequency);
    if (frequency <= 0)
        return nullptr;
    std::unique_ptr<OpenAlStream> stream(
        new OpenAlStream(std::move(handles), static_cast<u32>(frequency), false));
    if (!stream->SetUpSource())
        return nullptr;
    stream->m_handles->SetThreadContext(nullptr);
    return stream;
}

std::unique_ptr<OpenAlStream> OpenAlStream::OpenLoopback(u32 sampleRate)
{
    // A null device asks about the library itself, as no loopback device exists yet.
    if (sampleRate == 0 || !alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return nullptr;
    const auto open =
        reinterpret_cast<LoopbackOpenFn>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto isSupported = reinterpret_cast<IsRenderFormatSupportedFn>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    const auto render = reinterpret_cast<RenderSamplesFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || isSupported == nullptr || render == nullptr)
        return nullptr;

    auto handles = std::make_unique<Handles>();
    handles->Device = open(nullptr);
    handles->RenderSamples = render;
    if (handles->Device == nullptr ||
        !isSupported(handles->Device, static_cast<ALCsizei>(sampleRate), ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        return nullptr;
    // Pairs of key and value, ended by 0. They fix the layout that alcRenderSamplesSOFT writes:
    // two floats per frame, matching the buffer passed to Render.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 static_cast<ALCint>(sampleRate),
                                 0};
    if (!handles->CreateContext(attributes))
        return nullptr;
    std::unique_ptr<OpenAlStream> stream(new OpenAlStream(std::move(handles), sampleRate, true));
    if (!stream->SetUpSource())
        return nullptr;
    stream->m_handles->SetThreadContext(nullptr);
    return stream;
}

// Needs the context bound to this thread. On failure the caller drops the stream, and Handles
// frees what was generated.
bool OpenAlStream::SetUpSource()
{
    if (!alIsExtensionPresent("AL_SOFT_direct_channels") || !alIsExtensionPresent("AL_EXT_FLOAT32"))
        return false;
    Handles& handles = *m_handles;
    // Clears any older error, so that the check below speaks only for alGenSources.
    alGetError();
    alGenSources(1, &handles.Source);
    if (alGetError() != AL_NO_ERROR)
    {
        // Zero tells the destructor that there is no source to delete; the buffer list is emptied
        // below for the same reason.
        handles.Source = 0;
        return false;
    }
    handles.Buffers.resize(m_loopback ? kLoopbackBuffers : kDeviceBuffers);
    alGenBuffers(static_cast<ALsizei>(handles.Buffers.size()), handles.Buffers.data());
    if (alGetError() != AL_NO_ERROR)
    {
        handles.Buffers.clear();
        return false;
    }
    // The mix is already in the output's channels: no panning, distance or
    // listener gain may touch it.
    alSourcei(handles.Source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // Relative to the listener at position zero, the source stays on the listener wherever that
    // is.
    alSourcei(handles.Source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(handles.Source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(handles.Source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(handles.Source, AL_GAIN, 1.0f);
    alListenerf(AL_GAIN, 1.0f);
    for (ALuint buffer : handles.Buffers)
        m_freeBuffers.push_back(buffer);
    // At 48000 Hz this gives 48000 * 10 / 1000 = 480 frames, so six device buffers hold 60 ms.
    m_framesPerBuffer = m_sampleRate * kBufferMilliseconds / 1000;
    // OpenAL keeps the first error until it is read, so this one check covers all the property
    // calls above.
    return alGetError() == AL_NO_ERROR;
}

void OpenAlStream::BindToThisThread() const
{
    m_handles->SetThreadContext(m_handles->Context);
}

void OpenAlStream::UnbindFromThisThread() const
{
    m_handles->SetThreadContext(nullptr);
}

u32 OpenAlStream::UnqueuePlayed()
{
    ALint played = 0;
    alGetSourcei(m_handles->Source, AL_BUFFERS_PROCESSED, &played);
    for (ALint i = 0; i < played; ++i)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_handles->Source, 1, &buffer);
        m_freeBuffers.push_back(buffer);
    }
    return static_cast<u32>(played);
}

void OpenAlStream::QueueMix(AudioMixer& mixer, u32 buffer, u32 frames)
{
    // Two floats per frame: 480 frames make 960 floats, or 3840 bytes. The size is widened before
    // multiplying so that it cannot wrap at 32 bits.
    m_scratch.resize(size_t{frames} * 2);
    mixer.Mix(m_scratch.data(), frames);
    // OpenAL copies the samples, so the scratch memory can be reused for the next buffer at once.
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, m_scratch.data(),
                 static_cast<ALsizei>(m_scratch.size() * sizeof(float)), static_cast<ALsizei>(m_sampleRate));
    ALuint name = buffer;
    alSourceQueueBuffers(m_handles->Source, 1, &name);
}

bool OpenAlStream::Feed(AudioMixer& mixer)
{
    if (m_loopback)
        return false;
    // Played buffers are collected and refilled before the state is looked at, so a source that
    // has to be restarted already has fresh data queued.
    UnqueuePlayed();
    while (!m_freeBuffers.empty())
    {
        QueueMix(mixer, m_freeBuffers.back(), m_framesPerBuffer);
        m_freeBuffers.pop_back();
    }
    ALint state = AL_INITIAL;
    alGetSourcei(m_handles->Source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return false;
    alSourcePlay(m_handles->Source);
    // A new source is still AL_INITIAL on the first call, which is a normal start; only AL_STOPPED
    // means that it played its queue to the end.
    return state == AL_STOPPED;
}

void OpenAlStream::Render(AudioMixer& mixer, float* out, u32 frames)
{
    if (!m_loopback || frames == 0)
        return;
    UnqueuePlayed();
    if (m_freeBuffers.empty())
    {
        // With both buffers still queued, the caller gets silence and the mixer is not advanced,
        // so no voice loses its place.
        std::fill(out, out + size_t{frames} * 2, 0.0f);
        return;
    }
    QueueMix(mixer, m_freeBuffers.back(), frames);
    m_freeBuffers.pop_back();
    ALint state = AL_INITIAL;
    alGetSourcei(m_handles->Source, AL_SOURCE_STATE, &state);
    // A source that finished the previous render's buffer has stopped, and it must play again
    // before rendering. Its old buffer was unqueued above, so only the new one is heard.
    if (state != AL_PLAYING)
        alSourcePlay(m_handles->Source);
    m_handles->RenderSamples(m_handles->Device, out, static_cast<ALCsizei>(frames));
}
} // namespace platform
