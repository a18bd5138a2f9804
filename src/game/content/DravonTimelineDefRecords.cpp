/*
 * Publishes the four plain timeline records to the reflection system. File-scope registration
 * objects are constructed during static initialisation, and the RegisterRTTI functions bind key
 * strings to members. These functions only describe data: no range is checked or ordered here.
 */
#include "game/content/DravonTimelineDefRecords.h"

#include "game/config/EnumeratedValueProperty.h"
#include "game/flow/DravonTimelineRecords.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonMajorEventConfig> s_majorEventConfigRegistration;
static const RTTIRegistration<DravonVanishItemDefinition> s_vanishItemDefinitionRegistration;
static const RTTIRegistration<DravonBlockingLocations> s_blockingLocationsRegistration;
static const RTTIRegistration<DravonTimelineVisitDef> s_timelineVisitDefRegistration;

void DravonMajorEventConfig::RegisterRTTI(RTTIClassBuilder<DravonMajorEventConfig>& builder)
{
    builder.Add("Day", &DravonMajorEventConfig::m_day);
    // The event is stored by name, so the strings in kDravonMajorEventIdNames belong to the data
    // format, while the member itself holds the number.
    AddEnumeratedValue(builder, "MajorEventID", &DravonMajorEventConfig::m_majorEventId,
                       kDravonMajorEventIdNames);
}

void DravonVanishItemDefinition::RegisterRTTI(RTTIClassBuilder<DravonVanishItemDefinition>& builder)
{
    builder.Add("ItemTags", &DravonVanishItemDefinition::m_itemTags, kPropertyHintList);
    builder.Add("Value", &DravonVanishItemDefinition::m_value, 0, "Total value of vanished items");
    // Both ends count: From 3 and To 5 cover days 3, 4 and 5, and the defaults 0 and 0 cover day 0
    // alone.
    builder.Add("From", &DravonVanishItemDefinition::m_from, 0, "From which day rule is valid, inclusive");
    builder.Add("To", &DravonVanishItemDefinition::m_to, 0, "To which day rule is valid, inclusive");
}

void DravonBlockingLocations::RegisterRTTI(RTTIClassBuilder<DravonBlockingLocations>& builder)
{
    builder.Add("From", &DravonBlockingLocations::m_from, 0, "From which day rule is valid, inclusive");
    builder.Add("To", &DravonBlockingLocations::m_to, 0, "To which day rule is valid, inclusive");
}

void DravonTimelineVisitDef::RegisterRTTI(RTTIClassBuilder<DravonTimelineVisitDef>& builder)
{
    builder.Add("VisitName", &DravonTimelineVisitDef::m_visitName);
    // Unlike the rules above, these two bounds carry no description text.
    builder.Add("DayFrom", &DravonTimelineVisitDef::m_dayFrom);
    builder.Add("DayTo", &DravonTimelineVisitDef::m_dayTo);
}
