#pragma once
#include "game/config/DravonConfigStandIn.h"

// The broadcast radio's timelines.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonBroadcastRadioConfig : public RTTIReflected<DravonBroadcastRadioConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBroadcastRadioConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonBroadcastRadioConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "BroadcastRadioConfig"; }
    const char* GetDisplayName() const override { return "BroadcastRadio Config"; }
};

// The game's one DravonBroadcastRadioConfig, built before main and destroyed at exit.
DravonBroadcastRadioConfig& GetDravonBroadcastRadioConfig();
