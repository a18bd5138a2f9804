#pragma once
#include "game/config/DravonConfigStandIn.h"

// Coffee, cigarettes and alcohol: their comfort, depression and trauma
// effects.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonStimulantsConfig : public RTTIReflected<DravonStimulantsConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStimulantsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonStimulantsConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "StimulantsConfig"; }
    const char* GetDisplayName() const override { return "Stimulants Config"; }
};

// The game's one DravonStimulantsConfig, built before main and destroyed at exit.
DravonStimulantsConfig& GetDravonStimulantsConfig();
