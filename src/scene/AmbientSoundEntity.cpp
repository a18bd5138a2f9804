#include "scene/AmbientSoundEntity.h"

#include "audio/SoundEntriesContainer.h"
#include "core/random/RandomLCG.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "scene/templates/AmbientSoundTemplate.h"

static const RTTIRegistration<AmbientSoundEntity> s_ambientSoundEntityRegistration;

namespace
{
// A uniform value in [0, 1) from the engine's shared generator (its 16-bit
// draw over 65536), so ambient timing follows the one seeded state.
float SharedRandomFraction()
{
    return static_cast<float>(RandomLCG()) / 65536.0f;
}
} // namespace

void AmbientSoundEntity::RegisterRTTI(RTTIClassBuilder<AmbientSoundEntity>& builder)
{
    builder.Add("ActiveAtStart", &AmbientSoundEntity::m_activeAtStart);
}

AmbientSoundEntity* AmbientSoundEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<AmbientSoundEntity*>(entity);
}

const char* AmbientSoundEntity::GetSoundEntry() const
{
    const AmbientSoundTemplate* ambientTemplate = AmbientSoundTemplate::Of(GetTemplate());
    return ambientTemplate != nullptr ? ambientTemplate->GetSoundEntry().c_str() : "";
}

void AmbientSoundEntity::InitInGame()
{
    CompoundEntity::InitInGame();
    if (!m_activeAtStart || m_playing)
        return;
    m_playing = true;
    // The first play always waits, so that the ambience of a freshly loaded
    // scene does not start all at once.
    ScheduleAfterRandomDelay();
}

void AmbientSoundEntity::OnPlaybackFinished(i32 code, i32 first, i32 second)
{
    if (code != kNextPlayCallback)
    {
        CompoundEntity::OnPlaybackFinished(code, first, second);
        return;
    }
    PlayNow();
    if (!SoundEntriesContainer::IsSoundEntryLooped(GetSoundEntry()))
        ScheduleAfterRandomDelay();
}

void AmbientSoundEntity::Start(bool playNow)
{
    if (m_playing)
        return;
    m_playing = true;
    if (playNow)
        PlayNow();
    ScheduleNext(playNow);
}

void AmbientSoundEntity::Stop()
{
    if (!m_playing)
        return;
    m_playing = false;
    EntityScriptHooks::CancelCallback(this, kNextPlayCallback);
    StopAllSounds(kStopFadeSeconds);
}

void AmbientSoundEntity::PlayNow()
{
    const char* entry = GetSoundEntry();
    if (entry[0] == '\0')
        return;
    SoundEntriesContainer::PlaySoundEntry(entry, this, kAmbientSoundChannel, 0.0f, 1.0f,
                                          &SoundEntriesContainer::GetAmbientTags(), 0);
}

void AmbientSoundEntity::ScheduleNext(bool afterImmediatePlay)
{
    // A looping entry that just started keeps sounding: it needs no timer.
    if (afterImmediatePlay && SoundEntriesContainer::IsSoundEntryLooped(GetSoundEntry()))
        return;
    ScheduleAfterRandomDelay();
}

bool AmbientSoundEntity::ScheduleAfterRandomDelay()
{
    float delay = 0.0f;
    float variation = 0.0f;
    if (!SoundEntriesContainer::GetSoundEntryRandomTimeValues(GetSoundEntry(), &delay, &variation))
        return false;
    EntityScriptHooks::ScheduleCallback(this, kNextPlayCallback, delay + SharedRandomFraction() * variation,
                                        SCRIPTCALL_GAMETIME);
    return true;
}
