#include "game/content/DravonCustomScenarioSettings.h"

#include "game/story/visits/DravonVisitTypeInfo.h"

static const RTTIRegistration<DravonCustomScenarioLocationGroupDistribution> s_customScenarioLocationGroupDistributionRegistration;
static const RTTIRegistration<DravonCustomScenarioTemperatureSettings> s_customScenarioTemperatureSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioWinterPowerSettings> s_customScenarioWinterPowerSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioWinterSettings> s_customScenarioWinterSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioShelterAttacksSettings> s_customScenarioShelterAttacksSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioLocationBlockingSettings> s_customScenarioLocationBlockingSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioPriceChangeBucketDef> s_customScenarioPriceChangeBucketDefRegistration;
static const RTTIRegistration<DravonCustomScenarioItemVanishingSettings> s_customScenarioItemVanishingSettingsRegistration;
static const RTTIRegistration<DravonCustomScenarioDifficultySettings> s_customScenarioDifficultySettingsRegistration;

void DravonCustomScenarioLocationGroupDistribution::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioLocationGroupDistribution>& builder)
{
    (void)builder;
}

void DravonCustomScenarioTemperatureSettings::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioTemperatureSettings>& builder)
{
    (void)builder;
}

void DravonCustomScenarioWinterPowerSettings::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioWinterPowerSettings>& builder)
{
    (void)builder;
}

void DravonCustomScenarioWinterSettings::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioWinterSettings>& builder)
{
    (void)builder;
}

void DravonCustomScenarioShelterAttacksSettings::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioShelterAttacksSettings>& builder)
{
    (void)builder;
}

void DravonCustomScenarioLocationBlockingSettings::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioLocationBlockingSettings>& builder)
{
    (void)builder;
}

void DravonCustomScenarioPriceChangeBucketDef::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioPriceChangeBucketDef>& builder)
{
    (void)builder;
}

void DravonCustomScenarioItemVanishingSettings::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioItemVanishingSettings>& builder)
{
    (void)builder;
}

void DravonCustomScenarioDifficultySettings::RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioDifficultySettings>& builder)
{
    (void)builder;
}

DravonCustomScenarioDifficultySettings&
DravonCustomScenarioDifficultySettings::operator=(const DravonCustomScenarioDifficultySettings& other)
{
    (void)other;
    return *this;
}

DravonCustomScenarioDifficultySettings::~DravonCustomScenarioDifficultySettings()
{
    for (DravonVisitTypeInfo* type : m_visitTypesSettings)
        delete type;
}
