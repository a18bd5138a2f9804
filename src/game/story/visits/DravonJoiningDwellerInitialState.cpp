/*
 * Binds the fields of the initial states to their names in stored data. The three classes nest: a
 * range of days holds variants, and a variant holds pairs of parameter and value. The visit code
 * picks from them at spawn time.
 */
#include "game/story/visits/DravonJoiningDwellerInitialState.h"

static const RTTIRegistration<DravonJoiningDwellerInitialStateVariantParamEntry> s_paramEntryRegistration;
static const RTTIRegistration<DravonJoiningDwellerInitialStateVariantEntry> s_variantEntryRegistration;
static const RTTIRegistration<DravonJoiningDwellerInitialStateEntry> s_stateEntryRegistration;

void DravonJoiningDwellerInitialStateVariantParamEntry::RegisterRTTI(
    RTTIClassBuilder<DravonJoiningDwellerInitialStateVariantParamEntry>& builder)
{
    builder.Add("Param", &DravonJoiningDwellerInitialStateVariantParamEntry::m_param);
    builder.Add("ParamValue", &DravonJoiningDwellerInitialStateVariantParamEntry::m_paramValue);
}

void DravonJoiningDwellerInitialStateVariantEntry::RegisterRTTI(
    RTTIClassBuilder<DravonJoiningDwellerInitialStateVariantEntry>& builder)
{
    builder.Add("Params", &DravonJoiningDwellerInitialStateVariantEntry::m_params, kParamsFlags);
}

void DravonJoiningDwellerInitialStateEntry::RegisterRTTI(
    RTTIClassBuilder<DravonJoiningDwellerInitialStateEntry>& builder)
{
    // Both ends count: the defaults 0 and 1 hold days 0 and 1, while a DayTo of -1 would hold day
    // 0 and all later ones.
    builder.Add("DayFrom", &DravonJoiningDwellerInitialStateEntry::m_dayFrom);
    builder.Add("DayTo", &DravonJoiningDwellerInitialStateEntry::m_dayTo);
    builder.Add("Variants", &DravonJoiningDwellerInitialStateEntry::m_variants, kVariantsFlags);
}
