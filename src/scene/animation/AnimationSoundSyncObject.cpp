#include "scene/animation/AnimationSoundSyncObject.h"

#include "audio/SoundEngine.h"
#include "audio/SoundParamWrapper.h"
#include "scene/entities/Entity.h"

#include <algorithm>

AnimationSoundSyncObject::AnimationSoundSyncObject(Entity* entity) : m_entity(entity) {}

AnimationSoundSyncObject::~AnimationSoundSyncObject() = default;

Entity* AnimationSoundSyncObject::GetEntity() const
{
    return m_entity.Get();
}

u32 AnimationSoundSyncObject::ToFixedProgress(float progress)
{
    // NaN fails both comparisons of the clamp; treat it as the start.
    if (!(progress > 0.0f))
        return 0;
    return static_cast<u32>(std::min(progress, 1.0f) * static_cast<float>(kProgressOne));
}

void AnimationSoundSyncObject::AddSoundEvent(float progress, const char* soundName, float fullVolumeRange,
                                             float zeroVolumeRange, i32 channel)
{
    SoundEvent event;
    event.time = ToFixedProgress(progress);
    event.soundName.Set(soundName);
    event.fullVolumeRange = fullVolumeRange;
    event.zeroVolumeRange = zeroVolumeRange;
    event.channel = channel;
    m_events.Add(event);
}

void AnimationSoundSyncObject::Clear()
{
    m_events.Free();
}

bool AnimationSoundSyncObject::ShouldFire(u32 eventTime, u32 progress) const
{
    if (eventTime > progress)
        return false;
    if (progress < m_lastProgress)
        return true;
    // The last progress itself fired on the previous call. Only before the
    // first call does 0 mean that nothing has been played: otherwise an event
    // at 0 would fire again on the call after it, and on every call while
    // the progress stands at 0 (a paused clock).
    return (m_lastProgress == 0 && !m_started) || eventTime > m_lastProgress;
}

void AnimationSoundSyncObject::Fire(float progress, float volume, bool forward)
{
    const u32 current = ToFixedProgress(progress);
    Entity* entity = m_entity.Get();
    if (forward && entity)
    {
        for (const SoundEvent& event : m_events)
        {
            if (ShouldFire(event.time, current))
                Play(*entity, event, volume);
        }
    }
    m_lastProgress = current;
    m_started = true;
}

void AnimationSoundSyncObject::Play(Entity& entity, const SoundEvent& event, float volume) const
{
    SoundParamWrapper params;
    params.LoadDefaults();
    params.Channel = event.channel;
    params.Volume = volume;
    params.FullVolumeRange = event.fullVolumeRange;
    params.ZeroVolumeRange = event.zeroVolumeRange;
    if (event.fullVolumeRange > 0.0f)
        entity.PlaySound(event.soundName.GetText(), &params);
    else
        GetSoundEngine().PlaySystemSound(event.soundName.GetText(), &params, nullptr);
}
