#pragma once
#include "game/config/DravonConfigStandIn.h"

// What players' own scenarios may use.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonCustomContentConfig : public RTTIReflected<DravonCustomContentConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "CustomContentConfig"; }
    const char* GetDisplayName() const override { return "Custom Content Config"; }
};

// The game's one DravonCustomContentConfig, built before main and destroyed at exit.
DravonCustomContentConfig& GetDravonCustomContentConfig();
