/*
 * Answers two multiplier queries, one for volume and one for range, by looking up a sound name in
 * the configured lists. Both go through the same template, which differs only in the entry type
 * and in the member it reads. The answer is written into the sender's payload and nothing is kept
 * between queries.
 */
#include "game/entities/components/DravonOverrideSoundParamsComponent.h"

#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonSoundEntryVolumeQuery.h"
#include "game/entities/components/DravonGameplaySoundRangeQuery.h"

static const RTTIRegistration<DravonOverrideSoundParamsComponentConfig>
    s_overrideSoundParamsConfigRegistration;
static const RTTIRegistration<DravonOverrideSoundParamsComponent> s_overrideSoundParamsComponentRegistration;

namespace
{
// Linear search; an empty list holds no name, so an entry without sounds never matches.
bool OverrideSoundListHolds(const DynarraySafe<NameString>& sounds, const NameString& name)
{
    for (i32 i = 0; i < sounds.Size(); ++i)
    {
        if (sounds[i] == name)
            return true;
    }
    return false;
}

// 1.0, or the multiplier of the first entry naming `name`; `multiplier` is
// the entry's member that holds it.
template <class Entry>
float OverrideSoundMultiplier(const DynarraySafe<Entry>& entries, float Entry::*multiplier,
                              const NameString& name)
{
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        // The search stops at the first match, so list order decides between entries that name the
        // same sound and multipliers are not combined. With an entry of 0.5 for sounds A and B
        // followed by one of 2.0 for B, B answers 0.5.
        if (OverrideSoundListHolds(entries[i].m_sounds, name))
            return entries[i].*multiplier;
    }
    return 1.0f;
}
} // namespace

void DravonOverrideSoundParamsComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonOverrideSoundParamsComponentConfig>& builder)
{
    using C = DravonOverrideSoundParamsComponentConfig;
    builder.Add("HearableSoundsMultipliers", &C::m_hearableSoundsMultipliers);
    builder.Add("GameplaySoundsMultipliers", &C::m_gameplaySoundsMultipliers);
}

DravonComponent* DravonOverrideSoundParamsComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonOverrideSoundParamsComponent(this);
}

DravonOverrideSoundParamsComponent::DravonOverrideSoundParamsComponent(
    DravonOverrideSoundParamsComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_GETSOUNDENTRYVOLUMEMULTIPLIER);
    SubscribeTo(DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER);
}

void DravonOverrideSoundParamsComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId,
                                                         void* payload, void* result)
{
    (void)host;
    (void)result;
    // The cast relies on the constructor taking only this configuration type.
    const auto* config = static_cast<const DravonOverrideSoundParamsComponentConfig*>(GetConfig());
    if (payload == nullptr)
        return;
    if (eventId == DRAVON_EVENT_GETSOUNDENTRYVOLUMEMULTIPLIER)
    {
        auto* query = static_cast<DravonSoundEntryVolumeQuery*>(payload);
        // Set before the configuration is looked at, so a component without one still answers 1.0.
        query->Multiplier = 1.0f;
        if (config != nullptr)
            query->Multiplier = OverrideSoundMultiplier(
                config->m_hearableSoundsMultipliers,
                &DravonOverrideHearableSoundParamsEntry::m_volumeMultiplier, query->EntryName);
    }
    else if (eventId == DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER)
    {
        auto* query = static_cast<DravonGameplaySoundRangeQuery*>(payload);
        query->Multiplier = 1.0f;
        // Same lookup as for the volume, but over the other list: a sound named only among the
        // hearable sounds keeps a range multiplier of 1.0.
        if (config != nullptr)
            query->Multiplier = OverrideSoundMultiplier(
                config->m_gameplaySoundsMultipliers,
                &DravonOverrideGameplaySoundParamsEntry::m_rangeMultiplier, query->EntryName);
    }
}
