#include "audio/SoundCallRecord.h"
#include "audio/SoundEngine.h"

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
