#pragma once
#include "game/config/DravonConfigStandIn.h"

// The traders and what each buys and sells.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonTradingConfig : public RTTIReflected<DravonTradingConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTradingConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonTradingConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "TradingConfig"; }
    const char* GetDisplayName() const override { return "Trading Config"; }
    // Every load starts from an emptied configuration.
    void OnPreDeserialize(u32 mode) override
    {
        (void)mode;
        Reset();
    }
};

// The game's one DravonTradingConfig, built before main and destroyed at exit.
DravonTradingConfig& GetDravonTradingConfig();
