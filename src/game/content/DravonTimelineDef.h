#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonAdditionalSheltersDef.h"
#include "game/content/DravonCustomEndingDef.h"
#include "game/content/DravonCustomTraumaOnDwellerDeathDef.h"
#include "game/content/DravonHeadquartersEntry.h"
#include "game/content/DravonItemPriceDefinition.h"
#include "game/content/DravonLevelSequencesDef.h"
#include "game/content/DravonTimelineDayRules.h"
#include "game/content/DravonTimelineDefRecords.h"
#include "game/content/DravonTimelineEventRules.h"
#include "game/content/SelectiveLocationsBlockingEntryDef.h"
#include "game/flow/DravonDate.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The script of one war, as the scenarios configuration lists it: how long
// it lasts, its winter, visits and attack rules, how the first morning
// opens, its major events by day, and the rule lists that change the story
// as days pass and events happen. Loaded with the configuration and never
// changed while the game runs; a new game copies the rule lists, and only
// the copies carry run-time marks.
//
// The keys are registered through RegisterKeys(builder, version), those a
// file of that class version holds, so that older files can be rebuilt.
class DravonTimelineDef : public RTTIReflected<DravonTimelineDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimelineDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonTimelineDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonTimelineDef>& builder, u32 classVersion);

    static constexpr u32 kClassVersion = 4;
    // Editor hints; no effect on the forms.
    static constexpr u32 kDateOfDayZeroFlags = 0x500000;
    static constexpr u32 kDefaultWarDurationInDays = 25;

    // Whether `itemName` is among m_bannedItemsFromScavenge (interned).
    bool IsBannedFromScavenge(const NameString& itemName) const;

    // ---- Selective location blocking: each a walk over
    // m_selectiveLocationsBlockingEntries in list order ----

    // The first entry active for `locationName`; null when none.
    const SelectiveLocationsBlockingEntryDef* FindActiveBlockingEntryForLocation(const NameString& locationName) const;
    // The preset name of the first active entry that has one; empty when
    // none.
    NameString GetBlockingEndDayUIPreset() const;
    // Whether an active entry keeps the visitors away.
    bool IsAnyBlockingOfVisitsActive() const;
    // For each active entry that hides its locations: an empty list empties
    // the campaign's unlocked locations, otherwise each listed location
    // leaves them.
    void RemoveBlockedLocationsFromMap() const;

    u32 m_warDurationInDays = kDefaultWarDurationInDays;
    NameString m_name;
    // The winter configuration's entry whose temperature set the running
    // timeline takes when it has none yet.
    NameString m_winterConfigEntryName;
    NameString m_visitsGroupName;
    // An attack rule set of the scenarios configuration's attack settings.
    NameString m_shelterAttackRuleSetName;
    bool m_playSlateIntro = false;
    NameString m_slateIntroText;
    NameString m_slateIntroMusic;
    NameString m_introVideoName;
    // Played in the morning while the current day is 1.
    NameString m_introSequenceName;
    // Skipping the rest of a day stops at a pending visit.
    bool m_enforceVisits = false;
    DynarraySafe<DravonMajorEventConfig> m_majorEventConfig;
    DynarraySafe<DravonTimelineVisitDef> m_debugVisits;
    DynarraySafe<DravonTimelineMemoryHoleDef> m_memoryHoles;
    DynarraySafe<DravonTimelineDwellerDisappearDef> m_dwellerDisappears;
    DynarraySafe<DravonTimelineInitialParametersDef> m_initialParameters;
    DynarraySafe<DravonEventOnDayBeginDef> m_eventsOnDayBegin;
    DynarraySafe<DravonUnlockLocationOnEventDef> m_unlockLocationsOnEvent;
    DynarraySafe<DravonUnlockLocationOnStoryItemUseDef> m_unlockLocationsOnStoryItemUse;
    DynarraySafe<DravonEventOnStoryItemUseDef> m_eventsOnStoryItemUse;
    DynarraySafe<DravonVariousOptionsDef> m_variousOptions;
    DynarraySafe<DravonVanishItemDefinition> m_vanishItems;
    DynarraySafe<DravonItemPriceDefinition> m_itemPriceDefs;
    DynarraySafe<DravonBlockingLocations> m_blockedLocations;
    DynarraySafe<DravonLevelSequencesDef> m_levelSequences;
    DynarraySafe<DravonCustomTraumaOnDwellerDeathDef> m_customTraumaOnDwellerDeath;
    DynarraySafe<DravonCustomEndingDef> m_customEndings;
    DynarraySafe<DravonAdditionalSheltersDef> m_additionalShelters;
    DynarraySafe<SelectiveLocationsBlockingEntryDef> m_selectiveLocationsBlockingEntries;
    DynarraySafe<DravonEndDaySequenceDef> m_endDaySequences;
    // Item names the loot generator never places into containers.
    DynarraySafe<NameString> m_bannedItemsFromScavenge;
    // "Prologue"
    bool m_interactivePrologue = false;
    NameString m_prologueDwellerSpawn;
    // Held through the template manager while m_interactivePrologue is set.
    NameString m_prologueDwellerTemplate;
    // "Headquarters"
    // The calendar date of day 0 of the war; the panels show the date of a
    // day counted from it.
    DravonDate m_dateOfDayZero;
    DynarraySafe<DravonHeadquartersEntryGroup> m_entryGroups;
};
