/*
 * Registers the shelter definition's fields with the reflection system under their text keys. The
 * two timeline fields also carry shared flag sets taken from DravonTimelineFlags.h.
 */
#include "game/content/DravonAdditionalSheltersDef.h"

#include "game/content/DravonTimelineFlags.h"

static const RTTIRegistration<DravonAdditionalSheltersDef> s_additionalSheltersDefRegistration;

void DravonAdditionalSheltersDef::RegisterRTTI(RTTIClassBuilder<DravonAdditionalSheltersDef>& builder)
{
    using S = DravonAdditionalSheltersDef;
    builder.Add("HomeSceneName", &S::m_homeSceneName);
    builder.Add("ShelterSetupName", &S::m_shelterSetupName);
    // The count covers the four keys that follow, ReqEvent to InvSlotCount; adding or removing one
    // there means changing it.
    builder.AddGroup("Requirements", 4);
    builder.Add("ReqEvent", &S::m_reqEvent, kTimelineEventReferenceFlags);
    builder.Add("WasUsed", &S::m_wasUsed, kTimelineRunTimeMarkFlags);
    builder.Add("ChoiceOnScavengeMap", &S::m_choiceOnScavengeMap);
    builder.Add("InvSlotCount", &S::m_invSlotCount);
}
