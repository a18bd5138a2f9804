#include "audio/SoundEngine.h"

#include "audio/engine/SoundCommandIds.h"
#include "audio/engine/SoundEngineCore.h"
#include "platform/audio/AudioVoiceLayer.h"

// The worker's side: the commands it handles and its audio frame.

SoundEngine::SoundEngine() : BaseThread(kSoundEngineWorker), m_core(std::make_unique<SoundEngineCore>()) {}

SoundEngine::~SoundEngine()
{
    // The worker runs this class's overrides: it must end before the members
    // go. A worker that does not answer keeps what it uses.
    if (!StopWithin(kDestructorStopMilliseconds))
        (void)m_core.release();
}

void SoundEngine::SetInstanceFactory(SoundInstanceFactory* factory)
{
    m_core->SetInstanceFactory(factory);
}

void SoundEngine::SetClock(Clock clock)
{
    m_core->SetClock(clock);
}

bool SoundEngine::Start(float sfxVolume, float musicVolume, float voiceVolume)
{
    const bool started = BaseThread::Start();
    PostCommand(kSoundCommandInit);
    SetVolumes(sfxVolume, musicVolume, voiceVolume);
    // The engine goes on once the output is open and the volumes are set.
    Flush();
    return started || IsRunning();
}

void SoundEngine::Stop()
{
    if (!IsRunning())
        return;
    PostCommand(kSoundCommandShutdown);
    Flush();
    BaseThread::Stop();
}

void SoundEngine::ProcessCommand(CommandBuffer& ring, u32 id)
{
    switch (id)
    {
    case kSoundCommandInit:
        m_core->Init(m_outputFactory != nullptr ? m_outputFactory() : nullptr);
        return;
    case kSoundCommandShutdown:
        m_core->Shutdown();
        return;
    default:
        m_core->HandleCommand(ring, id, GetScreenAspectRatio());
        return;
    }
}

void SoundEngine::Tick()
{
    m_core->SetScreenAspect(GetScreenAspectRatio());
    BaseThread::Tick();
    // An infinite wait (the application's sleep) lets commands through but
    // runs no audio frame: the voices already started play on.
    const i32 wait = CurrentWait();
    if (wait < 0)
        return;
    const Time now = m_core->Now();
    const float elapsedMs = Time::ToMilliseconds(now - m_core->Mix().FrameTime);
    if (elapsedMs >= static_cast<float>(wait))
        m_core->RunAudioFrame(now, elapsedMs, TickCount());
}

SoundEngine& GetSoundEngine()
{
    static SoundEngine engine;
    return engine;
}
