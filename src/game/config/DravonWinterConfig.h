#pragma once
#include "game/config/DravonConfigStandIn.h"

// The winter: its weather and what it does to the shelter and the locations.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonWinterConfig : public RTTIReflected<DravonWinterConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWinterConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonWinterConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "WinterConfig"; }
    const char* GetDisplayName() const override { return "Winter Config"; }
};

// The game's one DravonWinterConfig, built before main and destroyed at exit.
DravonWinterConfig& GetDravonWinterConfig();
