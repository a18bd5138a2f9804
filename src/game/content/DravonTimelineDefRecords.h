#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The simple records of a timeline definition: the major events by day and
// the vanishing and blocking rules by ranges of days that the running war
// timeline takes over when a new game is set up (the price rules are
// DravonItemPriceDefinition), and the visits the timeline fixes to ranges
// of days. Plain reflected records held by value.

// The day on which a major event of the war starts.
class DravonMajorEventConfig : public RTTIReflected<DravonMajorEventConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMajorEventConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonMajorEventConfig>& builder);

    u32 m_day = 0;
    // A DravonMajorEventId, stored by its value's name. Every definition read
    // from data names its own.
    u32 m_majorEventId = 0;
};

// Items with these tags vanish from the locations, up to `Value` in total,
// on the days `From` to `To`, both included.
class DravonVanishItemDefinition : public RTTIReflected<DravonVanishItemDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVanishItemDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonVanishItemDefinition>& builder);

    DynarraySafe<NameString> m_itemTags;
    i32 m_value = 0;
    i32 m_from = 0;
    i32 m_to = 0;
};

// Days `From` to `To`, both included, in which scavenge locations are
// blocked.
class DravonBlockingLocations : public RTTIReflected<DravonBlockingLocations, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBlockingLocations";
    static void RegisterRTTI(RTTIClassBuilder<DravonBlockingLocations>& builder);

    i32 m_from = 0;
    i32 m_to = 0;
};

// A visit the timeline brings on one day of `DayFrom` to `DayTo`; the visits
// system fixes the day when the game starts.
class DravonTimelineVisitDef : public RTTIReflected<DravonTimelineVisitDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimelineVisitDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonTimelineVisitDef>& builder);

    NameString m_visitName;
    i32 m_dayFrom = 0;
    i32 m_dayTo = 0;
};
