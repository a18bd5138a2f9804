#include "game/entities/components/DravonRemoveAfterUseComponent.h"

#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonRemoveAfterUseComponent> s_removeAfterUseComponentRegistration;

void DravonRemoveAfterUseComponent::RegisterRTTI(RTTIClassBuilder<DravonRemoveAfterUseComponent>& builder)
{
    builder.Add("IsRemoved", &DravonRemoveAfterUseComponent::m_isRemoved, kPropertySavedInGame);
    builder.Add("IsScavenged", &DravonRemoveAfterUseComponent::m_isScavenged, kPropertySavedInGame);
}
