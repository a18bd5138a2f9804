/*
 * Registers the influence record with the reflection system, exposing its rounding mode by name
 * instead of by number.
 */
#include "game/config/DravonDwellerStateElementConfigParameterInfluence.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonDwellerStateElementConfigParameterInfluence> s_influenceRegistration;

namespace
{
// The position is the stored value, so the order must match the kLevelChange constants: index 2 is
// "Ceil", kLevelChangeCeil. The null entry ends the list.
const char* const kLevelChangeBehaviourNames[] = {"None", "Floor", "Ceil", nullptr};
} // namespace

void DravonDwellerStateElementConfigParameterInfluence::RegisterRTTI(
    RTTIClassBuilder<DravonDwellerStateElementConfigParameterInfluence>& builder)
{
    using Influence = DravonDwellerStateElementConfigParameterInfluence;
    builder.Add("Name", &Influence::m_name);
    builder.Add("Value", &Influence::m_value);
    AddEnumeratedValue(builder, "Level Change Behaviour", &Influence::m_levelChangeBehaviour,
                       kLevelChangeBehaviourNames);
}
