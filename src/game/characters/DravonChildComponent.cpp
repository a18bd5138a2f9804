#include "game/characters/DravonChildComponent.h"

#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonChildComponentConfig> s_childConfigRegistration;
static const RTTIRegistration<DravonChildProtectorCandidateEntry> s_childProtectorCandidateRegistration;
static const RTTIRegistration<DravonChildComponent> s_childComponentRegistration;

void DravonChildComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonChildComponentConfig>& builder)
{
    using C = DravonChildComponentConfig;
    builder.Add("ProtectorInteractionPointsThreshold", &C::m_protectorInteractionPointsThreshold);
    builder.Add("InitialProtectorTemplateName", &C::m_initialProtectorTemplateName);
    builder.Add("NightsAloneToRaiseDiaryEvent", &C::m_nightsAloneToRaiseDiaryEvent);
    builder.Add("CraftingPerDaysToHardWork", &C::m_craftingPerDaysToHardWork);
    builder.Add("DaysWithoutChildPlayToDiaryEvent", &C::m_daysWithoutChildPlayToDiaryEvent);
}

DravonComponent* DravonChildComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonChildComponent(this);
}

void DravonChildProtectorCandidateEntry::RegisterRTTI(
    RTTIClassBuilder<DravonChildProtectorCandidateEntry>& builder)
{
    builder.Add("DwellerGUID", &DravonChildProtectorCandidateEntry::m_dwellerGUID);
    builder.Add("Points", &DravonChildProtectorCandidateEntry::m_points);
}

DravonChildComponent::DravonChildComponent(DravonChildComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}

void DravonChildComponent::RegisterRTTI(RTTIClassBuilder<DravonChildComponent>& builder)
{
    builder.Add("Candidates", &DravonChildComponent::m_candidates, kPropertySavedInGame);
}
