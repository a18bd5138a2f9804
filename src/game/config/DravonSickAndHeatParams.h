#pragma once
#include "reflection/RTTIRegistration.h"

// The ten numbers of the shelter's temperature model: how the heaters'
// summed output turns into the shelter temperature, how cold turns into
// freezing, and how the distance below the comfortable temperature turns
// into the probability of falling ill.
struct DravonSickAndHeatParams
{
    float m_heatCoefficient = 3.0f;
    float m_heatCurvature = 0.5f;
    float m_sickCoefficient = 0.006f;
    float m_sickCurvature = 1.4f;
    float m_optimumTemp = 24.0f;
    float m_freezingCoefficient = 0.01f;
    float m_freezingCurvature = 2.0f;
    float m_freezingTemp = -2.0f;
    float m_minSickProbability = 0.01f;
    float m_maxSickProbability = 1.0f;
};

// Registers the ten keys, in their file order, for a class T that derives
// from DravonSickAndHeatParams.
template <class T> void AddSickAndHeatKeys(RTTIClassBuilder<T>& builder)
{
    using P = DravonSickAndHeatParams;
    builder.Add("Heat Coefficient", static_cast<float T::*>(&P::m_heatCoefficient));
    builder.Add("Heat Curvature", static_cast<float T::*>(&P::m_heatCurvature));
    builder.Add("Sick Coefficient", static_cast<float T::*>(&P::m_sickCoefficient));
    builder.Add("Sick Curvature", static_cast<float T::*>(&P::m_sickCurvature));
    builder.Add("Optimum Temp.", static_cast<float T::*>(&P::m_optimumTemp));
    builder.Add("Freezing Coefficient", static_cast<float T::*>(&P::m_freezingCoefficient));
    builder.Add("Freezing Curvature", static_cast<float T::*>(&P::m_freezingCurvature));
    builder.Add("Freezing Temp.", static_cast<float T::*>(&P::m_freezingTemp));
    builder.Add("Min Sick Probability", static_cast<float T::*>(&P::m_minSickProbability));
    builder.Add("Max Sick Probability", static_cast<float T::*>(&P::m_maxSickProbability));
}
