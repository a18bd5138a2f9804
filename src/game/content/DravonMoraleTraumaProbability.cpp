/*
 * Registers a reflected record that pairs a morale level, written in files by name, with a
 * probability.
 */
#include "game/content/DravonMoraleTraumaProbability.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonMoraleTraumaProbability> s_moraleTraumaProbabilityRegistration;

namespace
{
// The position is the number kept in m_morale, so "Sad" is 2 and the order must not change. The
// null closes the list.
const char* const kMoraleTraumaProbabilityNames[] = {"Content", "Neutral", "Sad", "Depressed", "Broken", nullptr};
} // namespace

void DravonMoraleTraumaProbability::RegisterRTTI(RTTIClassBuilder<DravonMoraleTraumaProbability>& builder)
{
    AddEnumeratedValue(builder, "Morale", &DravonMoraleTraumaProbability::m_morale, kMoraleTraumaProbabilityNames);
    builder.Add("Probability", &DravonMoraleTraumaProbability::m_probability);
}
