/*
 * Lays out the keys of a timeline for the reflection system and answers whether an item is banned
 * from scavenging. RegisterRTTI asks RegisterKeys for the current class version, while a call with
 * a lower version yields the form of older files from the same list.
 */
#include "game/content/DravonTimelineDef.h"

#include "game/config/VersionedKeyList.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonTimelineDef> s_timelineDefRegistration;

void DravonTimelineDef::RegisterRTTI(RTTIClassBuilder<DravonTimelineDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The key sets are cumulative: version 1 gives 10 keys, version 2 gives 17, version 3 gives 26 and
// version 4 all 36. Order is independent of version, so EnforceVisits of version 4 stands between
// a key of version 3 and one of every version; a new key goes where files of its version have it.
void DravonTimelineDef::RegisterKeys(RTTIClassBuilder<DravonTimelineDef>& builder, u32 classVersion)
{
    using T = DravonTimelineDef;
    VersionedKeyList<T> keys(builder, classVersion);
    keys.Key("WarDurationInDays", &T::m_warDurationInDays);
    keys.Key("Name", &T::m_name);
    keys.Key("WinterConfigEntryName", &T::m_winterConfigEntryName);
    keys.Key("VisitsGroupName", &T::m_visitsGroupName);
    keys.Key("ShelterAttackRuleSetName", &T::m_shelterAttackRuleSetName);
    keys.Key("PlaySlateIntro", &T::m_playSlateIntro, 3);
    keys.Key("SlateIntroText", &T::m_slateIntroText, 3);
    keys.Key("SlateIntroMusic", &T::m_slateIntroMusic, 3);
    keys.Key("IntroVideoName", &T::m_introVideoName, 3);
    keys.Key("IntroSequenceName", &T::m_introSequenceName, 3);
    keys.Key("EnforceVisits", &T::m_enforceVisits, 4);
    // The 0 fills the version position so that the list hint can be passed; the key belongs to
    // every version.
    keys.Key("MajorEventConfig", &T::m_majorEventConfig, 0, kPropertyHintList);
    keys.Key("DebugVisits", &T::m_debugVisits, 0, kPropertyHintList);
    keys.Key("MemoryHoles", &T::m_memoryHoles, 2, kPropertyHintList);
    keys.Key("DwellerDisappears", &T::m_dwellerDisappears, 3, kPropertyHintList);
    keys.Key("InitialParameters", &T::m_initialParameters, 2, kPropertyHintList);
    keys.Key("EventsOnDayBegin", &T::m_eventsOnDayBegin, 2, kPropertyHintList);
    keys.Key("UnlockLocationsOnEvent", &T::m_unlockLocationsOnEvent, 2, kPropertyHintList);
    keys.Key("UnlockLocationsOnStoryItemUse", &T::m_unlockLocationsOnStoryItemUse, 2, kPropertyHintList);
    keys.Key("EventsOnStoryItemUse", &T::m_eventsOnStoryItemUse, 2, kPropertyHintList);
    keys.Key("VariousOptions", &T::m_variousOptions, 2, kPropertyHintList);
    keys.Key("VanishItems", &T::m_vanishItems, 0, kPropertyHintList);
    keys.Key("ItemPriceDefs", &T::m_itemPriceDefs, 0, kPropertyHintList);
    keys.Key("BlockedLocations", &T::m_blockedLocations, 0, kPropertyHintList);
    keys.Key("LevelSequences", &T::m_levelSequences, 3, kPropertyHintList);
    keys.Key("CustomTraumaOnDwellerDeath", &T::m_customTraumaOnDwellerDeath, 3, kPropertyHintList);
    keys.Key("CustomEndings", &T::m_customEndings, 3, kPropertyHintList);
    keys.Key("AdditionalShelters", &T::m_additionalShelters, 4, kPropertyHintList);
    keys.Key("SelectiveLocationsBlockingEntries", &T::m_selectiveLocationsBlockingEntries, 4, kPropertyHintList);
    keys.Key("End day sequences", &T::m_endDaySequences, 4);
    keys.Key("BannedItemsFromScavenge", &T::m_bannedItemsFromScavenge, 4);
    // For a group the number counts the keys that follow and belong to it, three here; it is not a
    // class version and must change when a key joins or leaves.
    keys.Group("Prologue", 3);
    keys.Key("InteractivePrologue", &T::m_interactivePrologue, 4);
    keys.Key("PrologueDwellerSpawn", &T::m_prologueDwellerSpawn, 4);
    keys.Key("PrologueDwellerTemplate", &T::m_prologueDwellerTemplate, 4);
    keys.Group("Headquarters", 2);
    keys.Key("Date of day 0", &T::m_dateOfDayZero, 4, kDateOfDayZeroFlags);
    keys.Key("Entry groups", &T::m_entryGroups, 4);
}

bool DravonTimelineDef::IsBannedFromScavenge(const NameString& itemName) const
{
    // The walk ends at the first match, so a repeated name changes nothing, and an empty list bans
    // no item.
    for (const NameString& banned : m_bannedItemsFromScavenge)
    {
        if (banned == itemName)
            return true;
    }
    return false;
}
