/*
 * Exposes the room's collapse settings to reflection under readable labels and creates the
 * component that reads them.
 */
#include "game/story/heritage/DravonReinforcementComponentConfig.h"

#include "game/story/heritage/DravonReinforcementComponent.h"

static const RTTIRegistration<DravonReinforcementComponentConfig> s_reinforcementConfigRegistration;

void DravonReinforcementComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonReinforcementComponentConfig>& builder)
{
    using C = DravonReinforcementComponentConfig;
    builder.Add("Endangered collection containers", &C::m_endangeredCollectionContainers);
    builder.Add("Endangered by event groupId", &C::m_endangeredByEventGroupId);
    builder.Add("Endangered by event", &C::m_endangeredByEvent);
    builder.Add("Collapse time (hours)", &C::m_collapseTimeHours);
    // The range in the label is not enforced here. The value becomes the starting bonus unchanged,
    // so 0.25 leaves three quarters of the collapse time to run.
    builder.Add("Initial room collapse status (0-1)", &C::m_initialRoomCollapseStatus);
    builder.Add("AI Warning trigger name", &C::m_aiWarningTriggerName);
    builder.Add("On collapse event groupId", &C::m_onCollapseEventGroupId);
    builder.Add("On collapse by event", &C::m_onCollapseEvent);
}

DravonComponent* DravonReinforcementComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // The component keeps this pointer and reads its settings through it, so the configuration
    // must outlive it.
    return new DravonReinforcementComponent(this);
}
