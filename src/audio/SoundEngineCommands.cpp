#include "audio/SoundCallRecord.h"
#include "audio/SoundEngine.h"
#include "core/log/GameConsole.h"

#include <utility>

// No sound thread plays yet: every request is kept on the call record, in the
// order it would have been queued, and answers what the queue would.

namespace
{
SoundCall MakeCall(SoundCallKind kind, SoundEmitter* source, u32 id)
{
    SoundCall call;
    call.Kind = kind;
    call.Source = source;
    call.Id = id;
    return call;
}

SoundCall MakePlayCall(SoundCallKind kind, SoundEmitter* source, u32 id, const char* fileName,
                       const SoundParamWrapper* params, const char* secondName)
{
    SoundCall call = MakeCall(kind, source, id);
    call.Name = fileName;
    if (secondName != nullptr)
        call.SecondName = secondName;
    if (params != nullptr)
        call.Params = *params;
    return call;
}
} // namespace

SoundEmitter* SoundEngine::CreateSoundSource(const Matrix& world)
{
    SoundCall call = MakeCall(SoundCallKind::CreateSource, nullptr, 0);
    call.World = world;
    SoundCallRecord::Add(std::move(call));
    return SoundCallRecord::GetEmitterToHandOut();
}

u32 SoundEngine::PlayAtSource(SoundEmitter* source, const char* fileName, const SoundParamWrapper* params,
                              const char* entryName)
{
    if (fileName == nullptr)
        return 0;
    const u32 id = TakePlayId();
    SoundCallRecord::Add(MakePlayCall(SoundCallKind::PlayAtSource, source, id, fileName, params, entryName));
    return id;
}

void SoundEngine::SetSourceAltitudeOverride(SoundEmitter* source, float altitude)
{
    SoundCall call = MakeCall(SoundCallKind::SetAltitudeOverride, source, 0);
    call.Value = altitude;
    SoundCallRecord::Add(std::move(call));
}

void SoundEngine::SetSourceVelocity(SoundEmitter* source, const Vector& velocity)
{
    SoundCall call = MakeCall(SoundCallKind::SetVelocity, source, 0);
    call.Velocity = velocity;
    SoundCallRecord::Add(std::move(call));
}

void SoundEngine::StopSound(u32 id, float fadeTime, SoundEmitter* source)
{
    SoundCall call = MakeCall(SoundCallKind::StopSound, source, id);
    call.FadeTime = fadeTime;
    SoundCallRecord::Add(std::move(call));
}

void SoundEngine::PauseSound(u32 id, float fadeTime, SoundEmitter* source, u32 flags)
{
    SoundCall call = MakeCall(SoundCallKind::PauseSound, source, id);
    call.FadeTime = fadeTime;
    call.Flags = flags;
    SoundCallRecord::Add(std::move(call));
}

void SoundEngine::ResumeSound(u32 id, float fadeTime, SoundEmitter* source, u32 flags)
{
    SoundCall call = MakeCall(SoundCallKind::ResumeSound, source, id);
    call.FadeTime = fadeTime;
    call.Flags = flags;
    SoundCallRecord::Add(std::move(call));
}

void SoundEngine::SetVolume(u32 id, float volume, float fadeTime, u32 flags, SoundEmitter* source)
{
    SoundCall call = MakeCall(SoundCallKind::SetVolume, source, id);
    call.Volume = volume;
    call.FadeTime = fadeTime;
    call.Flags = flags;
    SoundCallRecord::Add(std::move(call));
}

void SoundEngine::ExitLoop(u32 id, SoundEmitter* source)
{
    SoundCallRecord::Add(MakeCall(SoundCallKind::ExitLoop, source, id));
}

u32 SoundEngine::PlaySystemSound(const char* fileName, const SoundParamWrapper* params,
                                 const char* secondName)
{
    if (fileName == nullptr)
        return 0;
    const u32 id = TakePlayId();
    SoundCallRecord::Add(
        MakePlayCall(SoundCallKind::PlaySystemSound, nullptr, id, fileName, params, secondName));
    return id;
}

void SoundEngine::SetFrequencyRatio(u32 id, float ratio, float fadeTime, u32 flags, SoundEmitter* source)
{
    SoundCall call = MakeCall(SoundCallKind::SetFrequencyRatio, source, id);
    call.Value = ratio;
    call.FadeTime = fadeTime;
    call.Flags = flags;
    SoundCallRecord::Add(std::move(call));
}

void SoundEngine::SetLoopFile(u32 id, const char* fileName)
{
    SoundCall call = MakeCall(SoundCallKind::SetLoopFile, nullptr, id);
    if (fileName != nullptr)
        call.Name = fileName;
    SoundCallRecord::Add(std::move(call));
}

namespace
{
bool IsChannelAddress(i32 channel)
{
    return channel == SoundEngine::kAllChannels ||
           (channel >= 0 && channel < static_cast<i32>(SoundEngine::kChannelCount));
}

SoundCall MakeChannelCall(SoundCallKind kind, i32 channel, float fadeTime, u32 flags)
{
    SoundCall call = MakeCall(kind, nullptr, 0);
    call.Channel = channel;
    call.FadeTime = fadeTime;
    call.Flags = flags;
    return call;
}
} // namespace

bool SoundEngine::SetChannelVolume(i32 channel, float volume, float fadeTime, u32 flags)
{
    if (!IsChannelAddress(channel))
    {
        GameConsole::PrintErrorMessage(kChannelSound, "SetChannelVolume - channel %d out of range", channel);
        return false;
    }
    SoundCall call = MakeChannelCall(SoundCallKind::SetChannelVolume, channel, fadeTime, flags);
    call.Volume = volume;
    SoundCallRecord::Add(std::move(call));
    return true;
}

bool SoundEngine::SetChannelFrequencyRatio(i32 channel, float ratio, float fadeTime, u32 flags)
{
    if (!IsChannelAddress(channel))
    {
        GameConsole::PrintErrorMessage(kChannelSound, "SetChannelFrequencyRatio - channel %d out of range",
                                       channel);
        return false;
    }
    SoundCall call = MakeChannelCall(SoundCallKind::SetChannelFrequencyRatio, channel, fadeTime, flags);
    call.Value = ratio;
    SoundCallRecord::Add(std::move(call));
    return true;
}

void SoundEngine::SetSceneZoomCorrection(float factor)
{
    SoundCall call = MakeCall(SoundCallKind::SetSceneZoomCorrection, nullptr, 0);
    call.Value = factor;
    SoundCallRecord::Add(std::move(call));
}

void SoundEngine::LogActiveSoundInstances()
{
    SoundCallRecord::Add(MakeCall(SoundCallKind::LogActiveSoundInstances, nullptr, 0));
}

void SoundEngine::LogSoundMemoryPool()
{
    SoundCallRecord::Add(MakeCall(SoundCallKind::LogSoundMemoryPool, nullptr, 0));
}

void SoundEngine::EvictSoundMemoryPool()
{
    SoundCall call = MakeCall(SoundCallKind::EvictSoundMemoryPool, nullptr, 0);
    call.Flags = kSoundResourceMask;
    SoundCallRecord::Add(std::move(call));
}
