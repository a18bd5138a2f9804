#include "game/characters/DravonSensorConfig.h"

#include "game/characters/DravonSensorComponent.h"

static const RTTIRegistration<DravonSensorConfig> s_sensorConfigRegistration;

void DravonSensorConfig::RegisterRTTI(RTTIClassBuilder<DravonSensorConfig>& builder)
{
    builder.Add("SightRange", &DravonSensorConfig::m_sightRange);
    builder.Add("SightRangeOnLadder", &DravonSensorConfig::m_sightRangeOnLadder);
    builder.Add("HearingMult", &DravonSensorConfig::m_hearingMult);
    builder.Add("SightRememberTime", &DravonSensorConfig::m_sightRememberTime);
    builder.Add("OmnidirectionalSight", &DravonSensorConfig::m_omnidirectionalSight);
    builder.Add("SightAngle", &DravonSensorConfig::m_sightAngle);
    builder.Add("SightBackOffset", &DravonSensorConfig::m_sightBackOffset);
    builder.Add("FractureOfSightAngleToSee", &DravonSensorConfig::m_fractureOfSightAngleToSee);
}

DravonComponent* DravonSensorConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonSensorComponent(this);
}
