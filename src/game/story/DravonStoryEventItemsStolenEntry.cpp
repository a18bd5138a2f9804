/*
 * Registers the theft event with reflection and binds "ValueTreshold", the one property it adds to
 * its base.
 */
#include "game/story/DravonStoryEventItemsStolenEntry.h"

static const RTTIRegistration<DravonStoryEventItemsStolenEntry> s_storyEventItemsStolenEntryRegistration;

void DravonStoryEventItemsStolenEntry::RegisterRTTI(
    RTTIClassBuilder<DravonStoryEventItemsStolenEntry>& builder)
{
    builder.Add("ValueTreshold", &DravonStoryEventItemsStolenEntry::m_valueTreshold);
}
