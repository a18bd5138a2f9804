#pragma once
#include "game/config/DravonConfigStandIn.h"

// The smart-object templates and how often they act.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonSmartObjectsConfig : public RTTIReflected<DravonSmartObjectsConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSmartObjectsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSmartObjectsConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "SmartObjectsConfig"; }
    const char* GetDisplayName() const override { return "Smart Objects Config"; }
};

// The game's one DravonSmartObjectsConfig, built before main and destroyed at exit.
DravonSmartObjectsConfig& GetDravonSmartObjectsConfig();
