/*
 * Binds the entry's two members to the property names under which reflection finds them; both are
 * name strings.
 */
#include "game/entities/DravonPreservedAIValueEntry.h"

static const RTTIRegistration<DravonPreservedAIValueEntry> s_preservedAIValueEntryRegistration;

void DravonPreservedAIValueEntry::RegisterRTTI(RTTIClassBuilder<DravonPreservedAIValueEntry>& builder)
{
    builder.Add("Name", &DravonPreservedAIValueEntry::m_name);
    builder.Add("Value", &DravonPreservedAIValueEntry::m_value);
}
