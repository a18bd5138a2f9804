#pragma once
#include "game/config/DravonConfigStandIn.h"

// The radio's channels and its tuning dial.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonRadioConfig : public RTTIReflected<DravonRadioConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRadioConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonRadioConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "RadioConfig"; }
    const char* GetDisplayName() const override { return "Radio Config"; }
};

// The game's one DravonRadioConfig, built before main and destroyed at exit.
DravonRadioConfig& GetDravonRadioConfig();
