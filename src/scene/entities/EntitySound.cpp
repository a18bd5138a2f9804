#include "audio/SoundEngine.h"
#include "audio/sources/SoundSource.h"
#include "scene/entities/Entity.h"

// The source is made only by the calls that need a place for a sound to be
// heard from (a play, the altitude, the Doppler velocity); commands for
// sounds that cannot exist yet are dropped rather than making one.

SoundSource* Entity::GetSoundSource()
{
    if (m_soundSource == nullptr)
        m_soundSource = new SoundSource(m_global);
    return m_soundSource;
}

u32 Entity::PlaySound(const char* fileName, const SoundParamWrapper* params)
{
    if (fileName == nullptr)
        return 0;
    return SoundSource::Play(GetSoundSource(), fileName, params, nullptr);
}

void Entity::StopSound(u32 id, float fadeTime)
{
    if (m_soundSource != nullptr)
        GetSoundEngine().StopSound(id, fadeTime, m_soundSource);
}

void Entity::PauseSound(u32 id, float fadeTime, u32 flags)
{
    if (m_soundSource != nullptr)
        GetSoundEngine().PauseSound(id, fadeTime, m_soundSource, flags);
}

void Entity::ResumeSound(u32 id, float fadeTime, u32 flags)
{
    if (m_soundSource != nullptr)
        GetSoundEngine().ResumeSound(id, fadeTime, m_soundSource, flags);
}

void Entity::SetVolume(float volume, float fadeTime, u32 flags, u32 id)
{
    if (m_soundSource != nullptr)
        GetSoundEngine().SetVolume(id, volume, fadeTime, flags, m_soundSource);
}

void Entity::ExitLoop(u32 id)
{
    if (m_soundSource != nullptr)
        GetSoundEngine().ExitLoop(id, m_soundSource);
}

void Entity::SetSoundAltitudeOverride(float altitude)
{
    SoundSource::SetAltitudeOverride(GetSoundSource(), altitude);
}

void Entity::SetVelocityForDopplerEffect(const Vector& velocity)
{
    SoundSource::SetVelocity(GetSoundSource(), velocity);
}
