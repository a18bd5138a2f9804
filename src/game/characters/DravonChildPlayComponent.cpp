#include "game/characters/DravonChildPlayComponent.h"

static const RTTIRegistration<DravonChildPlayComponentConfig> s_childPlayConfigRegistration;
static const RTTIRegistration<DravonChildPlayComponent> s_childPlayComponentRegistration;

void DravonChildPlayComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonChildPlayComponentConfig>& builder)
{
    using C = DravonChildPlayComponentConfig;
    builder.Add("ChildAnimationTag", &C::m_childAnimationTag);
    builder.Add("ItemAnimationName", &C::m_itemAnimationName);
    builder.Add("IdleItemAnimationName", &C::m_idleItemAnimationName);
    builder.Add("Duration", &C::m_duration);
    builder.Add("VisibleIcon", &C::m_visibleIcon);
    builder.Add("OnlyOncePerDay", &C::m_onlyOncePerDay);
    builder.Add("EnableAfterNightWithChild", &C::m_enableAfterNightWithChild);
}

DravonComponent* DravonChildPlayComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonChildPlayComponent(this);
}

DravonChildPlayComponent::DravonChildPlayComponent(DravonChildPlayComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}
