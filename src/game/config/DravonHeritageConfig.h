#pragma once
#include "game/config/DravonConfigStandIn.h"

// The heritage timelines: what burning heritage items leads to, tier by tier
// (DravonHeritageBurningTier).
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonHeritageConfig : public RTTIReflected<DravonHeritageConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "HeritageConfig"; }
    const char* GetDisplayName() const override { return "Heritage Config"; }
};

// The game's one DravonHeritageConfig, built before main and destroyed at exit.
DravonHeritageConfig& GetDravonHeritageConfig();
