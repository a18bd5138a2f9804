/*
 * Registers the recovery record with the reflection system and lists its parameter name and
 * modifier as properties.
 */
#include "game/items/DravonApplyRecoveryInfo.h"

static const RTTIRegistration<DravonApplyRecoveryInfo> s_applyRecoveryInfoRegistration;

void DravonApplyRecoveryInfo::RegisterRTTI(RTTIClassBuilder<DravonApplyRecoveryInfo>& builder)
{
    builder.Add("ParameterName", &DravonApplyRecoveryInfo::ParameterName);
    builder.Add("Modifier", &DravonApplyRecoveryInfo::Modifier);
}
