#pragma once
#include "game/config/DravonConfigStandIn.h"

// The trigger timelines that raise events on given days.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonTriggerConfig : public RTTIReflected<DravonTriggerConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTriggerConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonTriggerConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "TriggerConfig"; }
    const char* GetDisplayName() const override { return "Trigger Config"; }
};

// The game's one DravonTriggerConfig, built before main and destroyed at exit.
DravonTriggerConfig& GetDravonTriggerConfig();
