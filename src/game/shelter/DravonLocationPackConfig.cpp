#include "game/shelter/DravonLocationPackConfig.h"

#include "game/config/VersionedKeyList.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonScavengeLocationEntry> s_scavengeLocationEntryRegistration;
static const RTTIRegistration<DravonScavengeLocationGroup> s_scavengeLocationGroupRegistration;
static const RTTIRegistration<DravonLocationPackConfig> s_locationPackConfigRegistration;

namespace
{
// Unlock groups are shown and written as the letters A to Z.
const char* const kLocationPackGroupLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                 "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                 "S", "T", "U", "V", "W", "X", "Y", "Z", nullptr};
} // namespace

void DravonScavengeLocationEntry::RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationEntry>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonScavengeLocationEntry::RegisterKeys(RTTIClassBuilder<DravonScavengeLocationEntry>& builder,
                                               u32 classVersion)
{
    using E = DravonScavengeLocationEntry;
    VersionedKeyList<E> keys(builder, classVersion);
    keys.Key("Name", &E::m_name);
    keys.Key("LocationVersionName", &E::m_locationVersionName);
    keys.Key("AlternateLocationVersionName", &E::m_alternateLocationVersionName, 2);
    // The group is written as its letter.
    builder.Add("Group", &E::m_group, kPropertyEnumerated, nullptr, kLocationPackGroupLetters);
    keys.Key("DisabledInWinter", &E::m_disabledInWinter);
    keys.Key("BlockingAvaliable", &E::m_blockingAvaliable);
    keys.Key("CountVisits", &E::m_countVisits, 2);
    keys.Key("DisableChoppingComponentRemoval", &E::m_disableChoppingComponentRemoval, 4);
    keys.Key("ForcedThreatLevel(1-2)", &E::m_forcedThreatLevel, 5);
}

void DravonScavengeLocationGroup::RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationGroup>& builder)
{
    builder.Add("Group", &DravonScavengeLocationGroup::m_group, kPropertyEnumerated, nullptr,
                kLocationPackGroupLetters);
    builder.Add("RequiredUnlockedLocations", &DravonScavengeLocationGroup::m_requiredUnlockedLocations);
}

void DravonLocationPackConfig::RegisterRTTI(RTTIClassBuilder<DravonLocationPackConfig>& builder)
{
    builder.Add("Name", &DravonLocationPackConfig::m_name);
    builder.Add("ComplicationTier", &DravonLocationPackConfig::m_complicationTier);
    builder.Add("Entries", &DravonLocationPackConfig::m_entries);
    builder.Add("Groups", &DravonLocationPackConfig::m_groups);
}

void DravonLocationPackConfig::Clear()
{
    m_complicationTier = 0;
    m_name = NameString();
    m_entries.Free();
    m_groups.Free();
}
