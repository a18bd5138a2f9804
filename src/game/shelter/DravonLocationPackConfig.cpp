/*
 * Binds location packs, their entries and their unlock groups to the keys of their reflected form,
 * and looks up an entry by location and version. An entry's keys depend on the class version,
 * while groups and packs have one fixed set. Entries and groups meet through the group number,
 * which both write as a letter from the same table.
 */
#include "game/shelter/DravonLocationPackConfig.h"

#include "game/config/EnumeratedValueProperty.h"
#include "game/config/VersionedKeyList.h"
#include "reflection/SerializationMode.h"

// These statics are constructed from top to bottom, so the pack comes after the two types its
// lists hold.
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
    // The number after a member is the class version that brought the key; keys without one belong
    // to each version. With classVersion 3, AdditionalDescription (3) is registered, but
    // DisableChoppingComponentRemoval (4) and ForcedThreatLevel(1-2) (5) are not. A new key needs
    // a higher number and a raised kClassVersion, or older files would be read with a key they
    // never held.
    VersionedKeyList<E> keys(builder, classVersion);
    keys.Key("Name", &E::m_name);
    keys.Key("LocationVersionName", &E::m_locationVersionName);
    keys.Key("AlternateLocationVersionName", &E::m_alternateLocationVersionName, 2);
    // The group is written as its letter.
    AddEnumeratedValue(builder, "Group", &E::m_group, kLocationPackGroupLetters);
    keys.Key("DisabledInWinter", &E::m_disabledInWinter);
    keys.Key("BlockingAvaliable", &E::m_blockingAvaliable);
    keys.Key("CountVisits", &E::m_countVisits, 2);
    keys.Key("AdditionalDescription", &E::m_additionalDescription, 3, kPropertyHintList);
    keys.Key("DisableChoppingComponentRemoval", &E::m_disableChoppingComponentRemoval, 4);
    keys.Key("ForcedThreatLevel(1-2)", &E::m_forcedThreatLevel, 5);
}

DravonScavengeLocationEntry& DravonScavengeLocationEntry::operator=(const DravonScavengeLocationEntry& other)
{
    // The copy constructor also goes through this operator, so a field added to the class must be
    // added here or copies silently keep its default.
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_locationVersionName = other.m_locationVersionName;
    m_alternateLocationVersionName = other.m_alternateLocationVersionName;
    m_group = other.m_group;
    m_disabledInWinter = other.m_disabledInWinter;
    m_blockingAvaliable = other.m_blockingAvaliable;
    m_countVisits = other.m_countVisits;
    m_additionalDescription.Assign(other.m_additionalDescription);
    m_disableChoppingComponentRemoval = other.m_disableChoppingComponentRemoval;
    m_forcedThreatLevel = other.m_forcedThreatLevel;
    return *this;
}

void DravonScavengeLocationGroup::RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationGroup>& builder)
{
    // Uses the entries' letter table, so that a group and its entries agree on the number: "C" is
    // 2 in both.
    AddEnumeratedValue(builder, "Group", &DravonScavengeLocationGroup::m_group, kLocationPackGroupLetters);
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

const DravonScavengeLocationEntry* DravonLocationPackConfig::FindEntry(const NameString& locationName,
                                                                       const NameString& versionName) const
{
    for (const DravonScavengeLocationEntry& entry : m_entries)
    {
        // The alternate version name is not compared. The result points into m_entries and holds
        // only until that list changes.
        if (entry.m_name == locationName && entry.m_locationVersionName == versionName)
            return &entry;
    }
    return nullptr;
}
