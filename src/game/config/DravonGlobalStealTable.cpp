/*
 * Registers the steal table and its item records with the reflection system, which reaches the
 * items through the table's list.
 */
#include "game/config/DravonGlobalStealTable.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonStolenItemDefinition> s_stolenItemDefinitionRegistration;
static const RTTIRegistration<DravonGlobalStealTable> s_globalStealTableRegistration;

void DravonStolenItemDefinition::RegisterRTTI(RTTIClassBuilder<DravonStolenItemDefinition>& builder)
{
    builder.Add("Name", &DravonStolenItemDefinition::m_name);
    builder.Add("Priority", &DravonStolenItemDefinition::m_priority);
}

void DravonGlobalStealTable::RegisterRTTI(RTTIClassBuilder<DravonGlobalStealTable>& builder)
{
    // The spaces belong to the key's text, so the spelling must not be tidied to match the member.
    builder.Add("Stolen Items Definitions", &DravonGlobalStealTable::m_stolenItemsDefinitions, kPropertyHintList);
}
