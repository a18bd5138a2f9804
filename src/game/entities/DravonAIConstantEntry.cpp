/*
 * Maps the entry's two text fields to stored names; changing either string cuts off data already
 * saved.
 */
#include "game/entities/DravonAIConstantEntry.h"

static const RTTIRegistration<DravonAIConstantEntry> s_aiConstantEntryRegistration;

void DravonAIConstantEntry::RegisterRTTI(RTTIClassBuilder<DravonAIConstantEntry>& builder)
{
    builder.SetAttributeForm();
    builder.Add("Name", &DravonAIConstantEntry::m_name);
    builder.Add("Value", &DravonAIConstantEntry::m_value);
}
