#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The records a war timeline holds: its major events and its rules by
// ranges of days. Plain reflected records held by value.

// The major events of a war, stored by the names of their values.
enum DravonMajorEventId : u32
{
    kMajorEventWinterStart = 0,
    kMajorEventWinterEnd = 1,
    kMajorEventBanditsAttackStart = 2,
    kMajorEventBanditsAttackEnd = 3,
    kMajorEventSummer = 4,
    kMajorEventWinterOfTheCentury = 5,
};
// "Winter Start" to "Winter of the century", in value order, null-terminated.
extern const char* const kDravonMajorEventIdNames[];

// Whether a rule of the days `from` to `to`, both included, is in force on
// `day` (compared as signed numbers, so a rule of negative days holds none
// of the war's).
inline bool IsDravonDayInRange(i32 from, i32 to, u32 day)
{
    const i32 signedDay = static_cast<i32>(day);
    return from <= signedDay && signedDay <= to;
}

// The day a major event begins.
class DravonMajorEvent : public RTTIReflected<DravonMajorEvent, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMajorEvent";
    static void RegisterRTTI(RTTIClassBuilder<DravonMajorEvent>& builder);

    u32 m_day = 0;
    // A DravonMajorEventId. Every event read from data names its own.
    u32 m_majorEventId = kMajorEventWinterStart;
};

// Items carrying these tags vanish from the scavenge locations, up to a
// total value a day, while the rule is in force.
class DravonVanishItemRule : public RTTIReflected<DravonVanishItemRule, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVanishItemRule";
    static void RegisterRTTI(RTTIClassBuilder<DravonVanishItemRule>& builder);

    DravonVanishItemRule() = default;
    DravonVanishItemRule(const DravonVanishItemRule& other) : RTTIReflected(other) { *this = other; }
    DravonVanishItemRule& operator=(const DravonVanishItemRule& other);

    bool IsInForceOn(u32 day) const { return IsDravonDayInRange(m_from, m_to, day); }

    DynarraySafe<NameString> m_itemTags;
    i32 m_value = 0;
    i32 m_from = 0;
    i32 m_to = 0;
    // Not stored: a custom run's share of the matching items' value that
    // DravonGameSetup::ComputeVanishValues turns into m_value at the start
    // of the run; 0 or less leaves m_value as it is.
    float m_valuePercentage = 0.0f;
};

// The listed items cost PriceMult times their price while the rule is in
// force.
class DravonItemPriceChangeRule : public RTTIReflected<DravonItemPriceChangeRule, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemPriceChangeRule";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemPriceChangeRule>& builder);

    DravonItemPriceChangeRule() = default;
    DravonItemPriceChangeRule(const DravonItemPriceChangeRule& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonItemPriceChangeRule& operator=(const DravonItemPriceChangeRule& other);

    bool IsInForceOn(u32 day) const { return IsDravonDayInRange(m_from, m_to, day); }
    // Whether `itemName` is among the rule's items (interned comparison).
    bool ListsItem(const NameString& itemName) const { return m_itemNames.Find(itemName) >= 0; }

    // Kept in this order in memory; the files hold the multiplier second.
    DynarraySafe<NameString> m_itemNames;
    i32 m_from = 0;
    i32 m_to = 0;
    float m_priceMult = 0.0f;
};

// A period in which the location list blocks scavenge locations.
class DravonBlockingLocationsRule : public RTTIReflected<DravonBlockingLocationsRule, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBlockingLocationsRule";
    static void RegisterRTTI(RTTIClassBuilder<DravonBlockingLocationsRule>& builder);

    bool IsInForceOn(u32 day) const { return IsDravonDayInRange(m_from, m_to, day); }

    i32 m_from = 0;
    i32 m_to = 0;
};
