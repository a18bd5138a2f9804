#pragma once
#include "game/config/DravonConfigStandIn.h"

// Sickness and the shelter's heat, and how they wear on the dwellers.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonSickAndHeatConfig : public RTTIReflected<DravonSickAndHeatConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSickAndHeatConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSickAndHeatConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "SickAndHeatConfig"; }
    const char* GetDisplayName() const override { return "SickAndHeat Config"; }
};

// The game's one DravonSickAndHeatConfig, built before main and destroyed at exit.
DravonSickAndHeatConfig& GetDravonSickAndHeatConfig();
