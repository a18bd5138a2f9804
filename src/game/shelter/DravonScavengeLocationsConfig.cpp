/*
 * Lists the scavenge-location settings for the reflection system, resets them, looks up packs and
 * decides whether fighting blocks a location today. Callers of the accessor share the one object
 * at the end. The blocking test uses none of that object's fields: location entries, rules and the
 * current day come from the global state, so it answers for the running game whatever the packs
 * hold.
 */
#include "game/shelter/DravonScavengeLocationsConfig.h"

#include "game/content/DravonGameSetup.h"
#include "game/shelter/DravonGlobalState.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonScavengeLocationsConfig> s_scavengeLocationsConfigRegistration;

void DravonScavengeLocationsConfig::RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationsConfig>& builder)
{
    using C = DravonScavengeLocationsConfig;
    builder.Add("DescriptionConfig", &C::m_descriptionConfig);
    builder.AddGroup("Locations", 4);
    builder.Add("AllUnlocked", &C::m_allUnlocked);
    builder.Add("LocationDisabledDescText", &C::m_locationDisabledDescText);
    builder.Add("BlockedLocationsDescText", &C::m_blockedLocationsDescText);
    builder.Add("LocationPacks", &C::m_locationPacks, kPropertyHintList);
}

void DravonScavengeLocationsConfig::Reset()
{
    m_descriptionConfig.Clear();
    m_allUnlocked = false;
    m_locationPacks.Free();
}

const DravonLocationPackConfig* DravonScavengeLocationsConfig::FindLocationPack(const NameString& name) const
{
    for (const DravonLocationPackConfig& pack : m_locationPacks)
    {
        if (pack.m_name == name)
            return &pack;
    }
    return nullptr;
}

bool DravonScavengeLocationsConfig::IsLocationBlocked(const DravonScavengeLocationEntry& location) const
{
    const DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
    if (setup.GetLocationCount() == 0)
        return false;
    const u32 today = GetDravonGlobalState().GetCurrentDay();
    bool fighting = false;
    // One rule in force is enough, so overlapping ranges change nothing, and once one is found the
    // later rules are not asked.
    for (const DravonBlockingLocationsRule& rule : setup.GetTimeline().m_blockingLocationsRules)
        fighting = fighting || rule.IsInForceOn(today);
    if (!fighting)
        return false;
    for (u32 i = 0; i < setup.GetLocationCount(); ++i)
    {
        const DravonScavengeLocationEntry* entry = setup.GetLocationEntry(static_cast<i32>(i));
        // The first entry with a matching name decides, even if a later one repeats the name. The
        // flag is read from the set-up's entry; the passed location supplies just its name.
        if (entry != nullptr && entry->m_name.EqualsNoCase(location.m_name))
            return entry->m_blockingAvaliable;
    }
    return false;
}

namespace
{
DravonScavengeLocationsConfig g_scavengeLocationsConfig;
} // namespace

DravonScavengeLocationsConfig& GetDravonScavengeLocationsConfig()
{
    return g_scavengeLocationsConfig;
}
