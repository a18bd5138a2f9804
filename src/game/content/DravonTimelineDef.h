#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonItemPriceDefinition.h"
#include "game/content/DravonTimelineDefRecords.h"
#include "game/flow/DravonDate.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The script of one war, as the scenarios configuration lists it. So far it
// carries what the loot placement consults (its name and the items never
// placed into containers) and what the running war timeline is filled from
// (DravonTimeline::InitFromDefinition): the war's length, its winter, its
// major events, its rules by ranges of days and the calendar date of its
// day 0. The scenario code brings the rest.
class DravonTimelineDef : public RTTIReflected<DravonTimelineDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimelineDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonTimelineDef>& builder);

    static constexpr u32 kClassVersion = 4;
    // Editor hints; no effect on the forms.
    static constexpr u32 kDateOfDayZeroFlags = 0x500000;

    // Whether `itemName` is among m_bannedItemsFromScavenge (interned).
    bool IsBannedFromScavenge(const NameString& itemName) const;

    u32 m_warDurationInDays = 25;
    NameString m_name;
    // The winter configuration's entry whose temperature set the running
    // timeline takes when it has none yet.
    NameString m_winterConfigEntryName;
    DynarraySafe<DravonMajorEventConfig> m_majorEventConfig;
    DynarraySafe<DravonVanishItemDefinition> m_vanishItems;
    DynarraySafe<DravonItemPriceDefinition> m_itemPriceDefs;
    DynarraySafe<DravonBlockingLocations> m_blockedLocations;
    // Item names the loot generator never places into containers.
    DynarraySafe<NameString> m_bannedItemsFromScavenge;
    // The calendar date of day 0 of the war; the panels show the date of a
    // day counted from it.
    DravonDate m_dateOfDayZero;
};
