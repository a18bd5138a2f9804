#pragma once
#include "game/config/DravonConfigStandIn.h"

// The add-ons and the content each one brings.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonDLCConfig : public RTTIReflected<DravonDLCConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDLCConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonDLCConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "DLCConfig"; }
    const char* GetDisplayName() const override { return "DLC Config"; }
};

// The game's one DravonDLCConfig, built before main and destroyed at exit.
DravonDLCConfig& GetDravonDLCConfig();
