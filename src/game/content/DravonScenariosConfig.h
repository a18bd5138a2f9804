#pragma once
#include "game/config/DravonConfigStandIn.h"

// The scenarios a new game starts from: their timelines, starting shelters
// and set-ups.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonScenariosConfig : public RTTIReflected<DravonScenariosConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScenariosConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonScenariosConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "ScenariosConfig"; }
    const char* GetDisplayName() const override { return "Scenarios Config"; }
};

// The game's one DravonScenariosConfig, built before main and destroyed at exit.
DravonScenariosConfig& GetDravonScenariosConfig();
