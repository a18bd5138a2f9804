#include "game/shelter/DravonLocationPackConfig.h"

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
    using E = DravonScavengeLocationEntry;
    builder.SetVersion(kClassVersion);
    builder.Add("Name", &E::m_name);
    builder.Add("LocationVersionName", &E::m_locationVersionName);
    builder.Add("AlternateLocationVersionName", &E::m_alternateLocationVersionName).SinceVersion(2);
    builder.Add("Group", &E::m_group, kPropertyEnumerated, nullptr, kLocationPackGroupLetters);
    builder.Add("DisabledInWinter", &E::m_disabledInWinter);
    builder.Add("BlockingAvaliable", &E::m_blockingAvaliable);
    builder.Add("CountVisits", &E::m_countVisits).SinceVersion(2);
    builder.Add("DisableChoppingComponentRemoval", &E::m_disableChoppingComponentRemoval).SinceVersion(4);
    builder.Add("ForcedThreatLevel(1-2)", &E::m_forcedThreatLevel).SinceVersion(5);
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
