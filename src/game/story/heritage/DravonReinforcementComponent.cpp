#include "game/story/heritage/DravonReinforcementComponent.h"

#include "game/story/heritage/DravonReinforcementComponentConfig.h"

// Stand-in bodies of the base commit.

static const RTTIRegistration<DravonReinforcementComponent> s_reinforcementRegistration;

void DravonReinforcementComponent::RegisterRTTI(RTTIClassBuilder<DravonReinforcementComponent>& builder)
{
    (void)builder;
}

DravonReinforcementComponent::DravonReinforcementComponent(DravonReinforcementComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_reinforcementConfig(config)
{
}

void DravonReinforcementComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
}

void DravonReinforcementComponent::HandleGameEvent(DravonComponentHost&, i32, void*, void*) {}
float DravonReinforcementComponent::GetCollapseProgress() const { return 0.0f; }
bool DravonReinforcementComponent::IsCollapsing() const { return false; }
bool DravonReinforcementComponent::CanBeReinforced() const { return false; }
void DravonReinforcementComponent::MarkReinforced() {}
void DravonReinforcementComponent::StartCollapsing() {}
void DravonReinforcementComponent::UpdateEndangerment() {}
void DravonReinforcementComponent::CheckCollapse() {}
