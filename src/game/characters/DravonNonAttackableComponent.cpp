#include "game/characters/DravonNonAttackableComponent.h"

#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonNonAttackableComponentEventsConfig> s_nonAttackableEventsRegistration;
static const RTTIRegistration<DravonNonAttackableComponentConfig> s_nonAttackableConfigRegistration;
static const RTTIRegistration<DravonNonAttackableComponent> s_nonAttackableComponentRegistration;

void DravonNonAttackableComponentEventsConfig::RegisterRTTI(
    RTTIClassBuilder<DravonNonAttackableComponentEventsConfig>& builder)
{
    builder.Add("TurnOffOnEvent", &DravonNonAttackableComponentEventsConfig::m_turnOffOnEvent);
    builder.Add("TurnOffOnEventGroup", &DravonNonAttackableComponentEventsConfig::m_turnOffOnEventGroup);
}

void DravonNonAttackableComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonNonAttackableComponentConfig>& builder)
{
    using C = DravonNonAttackableComponentConfig;
    builder.Add("AttackAttemptText", &C::m_attackAttemptText);
    builder.Add("FirstTimeText", &C::m_firstTimeText);
    builder.Add("TurnOffEvents", &C::m_turnOffEvents);
    builder.Add("TurnOffOnTag", &C::m_turnOffOnTag);
}

DravonComponent* DravonNonAttackableComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonNonAttackableComponent(this);
}

DravonNonAttackableComponent::DravonNonAttackableComponent(DravonNonAttackableComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}

void DravonNonAttackableComponent::RegisterRTTI(RTTIClassBuilder<DravonNonAttackableComponent>& builder)
{
    builder.Add("IsEverUsed", &DravonNonAttackableComponent::m_isEverUsed, kPropertySavedInGame);
}
