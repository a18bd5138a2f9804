#include "audio/SoundEngine.h"
#include "scene/entities/Entity.h"

// The emitter is made only by the calls that need a place for a sound to be
// heard from (a play, the altitude, the Doppler velocity); commands for
// sounds that cannot exist yet are dropped rather than making one.

SoundSource* Entity::GetSoundSource()
{
    if (m_soundEmitter == nullptr)
        m_soundEmitter = GetSoundEngine().CreateSoundSource(m_global);
    return m_soundEmitter;
}

u32 Entity::PlaySound(const char* entryName, const SoundParamWrapper* params)
{
    if (entryName == nullptr)
        return 0;
    return GetSoundEngine().PlayAtSource(GetSoundSource(), entryName, params, nullptr);
}

void Entity::StopSound(u32 id, float fadeTime)
{
    if (m_soundEmitter != nullptr)
        GetSoundEngine().StopSound(id, fadeTime, m_soundEmitter);
}

void Entity::PauseSound(u32 id, float fadeTime, u32 flags)
{
    if (m_soundEmitter != nullptr)
        GetSoundEngine().PauseSound(id, fadeTime, m_soundEmitter, flags);
}

void Entity::ResumeSound(u32 id, float fadeTime, u32 flags)
{
    if (m_soundEmitter != nullptr)
        GetSoundEngine().ResumeSound(id, fadeTime, m_soundEmitter, flags);
}

void Entity::SetVolume(float volume, float fadeTime, u32 flags, u32 id)
{
    if (m_soundEmitter != nullptr)
        GetSoundEngine().SetVolume(id, volume, fadeTime, flags, m_soundEmitter);
}

void Entity::ExitLoop(u32 id)
{
    if (m_soundEmitter != nullptr)
        GetSoundEngine().ExitLoop(id, m_soundEmitter);
}

void Entity::SetSoundAltitudeOverride(float altitude)
{
    GetSoundEngine().SetSourceAltitudeOverride(GetSoundSource(), altitude);
}

void Entity::SetVelocityForDopplerEffect(const Vector& velocity)
{
    GetSoundEngine().SetSourceVelocity(GetSoundSource(), velocity);
}
