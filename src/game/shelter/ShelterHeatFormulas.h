#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonSickAndHeatParams.h"
#include "platform/Types.h"

// The shelter's temperature model as pure arithmetic over one set of the
// sickness-and-heat tuning (DravonSickAndHeatConfig::GetCurrentParams), in
// single precision, and the rule by which the campaign's three hourly
// tables take samples. The shelter's heat, its night's burn and the
// morning's sickness all go through these, so that the same temperature
// always gives the same freeze value and illness probability.
namespace ShelterHeatFormulas
{
// The campaign's temperature, freeze and illness tables hold at most this
// many hourly samples: a day's worth.
constexpr i32 kTableCapacity = 24;

// The shelter temperature that heaters of summed output `heaterHeat` give
// over the outside temperature `outside`:
// HeatCoefficient x heaterHeat ^ HeatCurvature + outside. Without heaters
// (heat 0) that is outside + HeatCoefficient x 0 ^ HeatCurvature. A heater
// contribution that is not a number (a negative sum under a fractional
// curvature, an infinite coefficient) counts as none, so that the shelter's
// "Heat" never becomes NaN and sticks there.
float TargetTemperature(const DravonSickAndHeatParams& tuning, float heaterHeat, float outside);

// How hard the cold bites at `temperature`: below FreezingTemp,
// FreezingCoefficient x (FreezingTemp - temperature) ^ FreezingCurvature;
// 0 at FreezingTemp and above.
float FreezeValue(const DravonSickAndHeatParams& tuning, float temperature);

// The chance of falling ill at `temperature`: below OptimumTemp,
// SickCoefficient x (OptimumTemp - temperature) ^ SickCurvature capped at
// MaxSickProbability and then raised to at least MinSickProbability (so a
// maximum below the minimum gives the minimum); MinSickProbability at
// OptimumTemp and above.
float IllnessProbability(const DravonSickAndHeatParams& tuning, float temperature);

// Appends `value` to `table` while it holds fewer than kTableCapacity
// values; a value arriving at a full table is dropped. Whether it was taken.
bool AppendSample(Dynarray<float>& table, float value);
} // namespace ShelterHeatFormulas
