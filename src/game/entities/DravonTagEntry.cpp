/*
 * Registers the tag entry class and maps its tag to an XML attribute.
 */
#include "game/entities/DravonTagEntry.h"

static const RTTIRegistration<DravonTagEntry> s_tagEntryRegistration;

void DravonTagEntry::RegisterRTTI(RTTIClassBuilder<DravonTagEntry>& builder)
{
    builder.SetAttributeForm();
    builder.Add("Tag", &DravonTagEntry::m_tag);
}
