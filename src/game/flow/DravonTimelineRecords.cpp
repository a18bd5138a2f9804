/*
 * Ties the timeline's four record types to the reflection system. The static registration objects
 * register the types, and the RegisterRTTI functions bind stored key names to members. The two
 * records that own lists also define their assignment here, and their copy constructors in the
 * header run through it.
 */
#include "game/flow/DravonTimelineRecords.h"

#include "game/config/EnumeratedValueProperty.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonMajorEvent> s_majorEventRegistration;
static const RTTIRegistration<DravonVanishItemRule> s_vanishItemRuleRegistration;
static const RTTIRegistration<DravonItemPriceChangeRule> s_itemPriceChangeRuleRegistration;
static const RTTIRegistration<DravonBlockingLocationsRule> s_blockingLocationsRuleRegistration;

// The position of a name is its enum value, so index 5 must stay "Winter of the century" to match
// kMajorEventWinterOfTheCentury. A name put in the middle would shift the meaning of those after
// it; the nullptr has to stay last.
const char* const kDravonMajorEventIdNames[] = {
    "Winter Start",          "Winter End", "Bandits Attack Start", "Bandits Attack End", "Summer",
    "Winter of the century", nullptr};

namespace
{
// Both ends count: From 3 and To 5 cover days 3, 4 and 5, equal values cover a single day, and a
// From above To covers none.
const char* const kDravonRuleFromText = "From which day rule is valid, inclusive";
const char* const kDravonRuleToText = "To which day rule is valid, inclusive";
} // namespace

void DravonMajorEvent::RegisterRTTI(RTTIClassBuilder<DravonMajorEvent>& builder)
{
    builder.Add("Day", &DravonMajorEvent::m_day);
    AddEnumeratedValue(builder, "MajorEventID", &DravonMajorEvent::m_majorEventId, kDravonMajorEventIdNames);
}

// The copy constructor default-initialises the members and then calls this, so a member left out
// here would be lost in copy construction as well as in assignment.
DravonVanishItemRule& DravonVanishItemRule::operator=(const DravonVanishItemRule& other)
{
    if (this == &other)
        return *this;
    m_itemTags.Assign(other.m_itemTags);
    m_value = other.m_value;
    m_from = other.m_from;
    m_to = other.m_to;
    // This member has no key in RegisterRTTI, so a copied rule keeps its share only through this
    // line.
    m_valuePercentage = other.m_valuePercentage;
    return *this;
}

void DravonVanishItemRule::RegisterRTTI(RTTIClassBuilder<DravonVanishItemRule>& builder)
{
    builder.Add("ItemTags", &DravonVanishItemRule::m_itemTags, kPropertyHintList);
    builder.Add("Value", &DravonVanishItemRule::m_value, 0, "Total value of vanished items");
    builder.Add("From", &DravonVanishItemRule::m_from, 0, kDravonRuleFromText);
    builder.Add("To", &DravonVanishItemRule::m_to, 0, kDravonRuleToText);
}

DravonItemPriceChangeRule& DravonItemPriceChangeRule::operator=(const DravonItemPriceChangeRule& other)
{
    if (this == &other)
        return *this;
    m_itemNames.Assign(other.m_itemNames);
    m_from = other.m_from;
    m_to = other.m_to;
    m_priceMult = other.m_priceMult;
    return *this;
}

void DravonItemPriceChangeRule::RegisterRTTI(RTTIClassBuilder<DravonItemPriceChangeRule>& builder)
{
    builder.Add("ItemNames", &DravonItemPriceChangeRule::m_itemNames, kPropertyHintList);
    builder.Add("PriceMult", &DravonItemPriceChangeRule::m_priceMult, 0, "Price multiplier");
    builder.Add("From", &DravonItemPriceChangeRule::m_from, 0, kDravonRuleFromText);
    builder.Add("To", &DravonItemPriceChangeRule::m_to, 0, kDravonRuleToText);
}

void DravonBlockingLocationsRule::RegisterRTTI(RTTIClassBuilder<DravonBlockingLocationsRule>& builder)
{
    builder.Add("From", &DravonBlockingLocationsRule::m_from, 0, kDravonRuleFromText);
    builder.Add("To", &DravonBlockingLocationsRule::m_to, 0, kDravonRuleToText);
}
