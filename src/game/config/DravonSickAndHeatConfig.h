#pragma once
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonSickAndHeatParams.h"
#include "game/content/DravonEventDef.h"

// A story timeline's replacement of the whole temperature model, applying
// from a story event on when "ActiveFromEvent" names one (both names set).
class DravonTimelineSickAndHeatConfigOverride
    : public RTTIReflected<DravonTimelineSickAndHeatConfigOverride, RTTIPropertiesBase>,
      public DravonSickAndHeatParams
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimelineSickAndHeatConfigOverride";
    static void RegisterRTTI(RTTIClassBuilder<DravonTimelineSickAndHeatConfigOverride>& builder);

    // Whether the set applies in the running game of timeline
    // `timelineName`: its timeline, and its event happened or not named.
    bool AppliesTo(const NameString& timelineName) const;

    NameString m_timeline;
    DravonEventDef m_activeFromEvent;
};

// The shelter's temperature model: a base set of the ten numbers and the
// timelines' overrides. The shelter simulation reads the values through the
// getters, which choose the set anew at every call, so that an override
// whose event has just happened is used from the next call on.
//
// Main thread only.
class DravonSickAndHeatConfig : public RTTIReflected<DravonSickAndHeatConfig, DravonConfigBase>,
                                public DravonSickAndHeatParams
{
public:
    static constexpr const char* kRTTIClassName = "DravonSickAndHeatConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // The base is not creatable; configurations are, so that a file can be
    // checked on a fresh object before it is applied.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSickAndHeatConfig>& builder);

    const char* GetFileName() const override { return "SickAndHeatConfig"; }
    const char* GetDisplayName() const override { return "SickAndHeat Config"; }
    // Destroys every override; the base set keeps its values.
    void Reset() override;

    // The first override that applies to the running game's timeline, else
    // the base set.
    const DravonSickAndHeatParams& GetCurrentParams() const;

    float GetHeatCoefficient() const { return GetCurrentParams().m_heatCoefficient; }
    float GetHeatCurvature() const { return GetCurrentParams().m_heatCurvature; }
    float GetSickCoefficient() const { return GetCurrentParams().m_sickCoefficient; }
    float GetSickCurvature() const { return GetCurrentParams().m_sickCurvature; }
    float GetOptimumTemp() const { return GetCurrentParams().m_optimumTemp; }
    float GetFreezingCoefficient() const { return GetCurrentParams().m_freezingCoefficient; }
    float GetFreezingCurvature() const { return GetCurrentParams().m_freezingCurvature; }
    float GetFreezingTemp() const { return GetCurrentParams().m_freezingTemp; }
    float GetMinSickProbability() const { return GetCurrentParams().m_minSickProbability; }
    float GetMaxSickProbability() const { return GetCurrentParams().m_maxSickProbability; }

    DravonSickAndHeatParams& GetBaseParams() { return *this; }
    DynarraySafe<DravonTimelineSickAndHeatConfigOverride>& GetOverrides() { return m_overrides; }
    const DynarraySafe<DravonTimelineSickAndHeatConfigOverride>& GetOverrides() const { return m_overrides; }

private:
    DynarraySafe<DravonTimelineSickAndHeatConfigOverride> m_overrides;
};

// The game's one DravonSickAndHeatConfig, built before main and destroyed at exit.
DravonSickAndHeatConfig& GetDravonSickAndHeatConfig();
