#include "game/characters/DravonDwellerControllerConfig.h"

#include "game/characters/DravonDwellerControllerComponent.h"
#include "resources/templates/TemplateManager.h"

static const RTTIRegistration<DravonDwellerControllerConfig> s_dwellerControllerConfigRegistration;

namespace
{
// What a killed dweller leaves behind: the container its belongings go to.
constexpr const char* kKilledDwellerContainerTemplate = "LevelItems/SimpleContainer_KilledDweller";
} // namespace

void DravonDwellerControllerConfig::RegisterRTTI(RTTIClassBuilder<DravonDwellerControllerConfig>& builder)
{
    builder.Add("Guard mult.", &DravonDwellerControllerConfig::m_guardMultiplier);
    builder.Add("GuestBTTrees", &DravonDwellerControllerConfig::m_guestBTTrees);
}

DravonComponent* DravonDwellerControllerConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonDwellerControllerComponent(this);
}

void DravonDwellerControllerConfig::RequestResources()
{
    // The template may be missing from the data: the request then does
    // nothing, and a killed dweller leaves no container.
    GetTemplateManager().RequestTemplate(kKilledDwellerContainerTemplate);
}
