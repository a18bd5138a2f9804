/*
 * Computes the shelter's temperature, and from a temperature the bite of the cold and the chance
 * of illness, using only the tuning passed in and keeping no state between calls.
 */
#include "game/shelter/ShelterHeatFormulas.h"

#include <algorithm>
#include <cmath>

namespace ShelterHeatFormulas
{
float TargetTemperature(const DravonSickAndHeatParams& tuning, float heaterHeat, float outside)
{
    // With coefficient 2, curvature 0.5, heat 9 and -5 outside, the contribution is 2 x 3 = 6 and
    // the result 1.
    const float contribution = tuning.m_heatCoefficient * std::pow(heaterHeat, tuning.m_heatCurvature);
    return std::isfinite(contribution) ? contribution + outside : outside;
}

float FreezeValue(const DravonSickAndHeatParams& tuning, float temperature)
{
    // Written as a negation so that a NaN temperature also gives 0; past it, the base of the power
    // is positive.
    if (!(temperature < tuning.m_freezingTemp))
        return 0.0f;
    return tuning.m_freezingCoefficient * std::pow(tuning.m_freezingTemp - temperature, tuning.m_freezingCurvature);
}

float IllnessProbability(const DravonSickAndHeatParams& tuning, float temperature)
{
    if (!(temperature < tuning.m_optimumTemp))
        return tuning.m_minSickProbability;
    float probability =
        tuning.m_sickCoefficient * std::pow(tuning.m_optimumTemp - temperature, tuning.m_sickCurvature);
    probability = std::min(probability, tuning.m_maxSickProbability);
    probability = std::max(probability, tuning.m_minSickProbability);
    return probability;
}

bool AppendSample(Dynarray<float>& table, float value)
{
    if (table.Size() >= kTableCapacity)
        return false;
    table.Add(value);
    return true;
}
} // namespace ShelterHeatFormulas
