#pragma once
#include "game/config/DravonConfigStandIn.h"

// The named loot generators that fill locations and containers with items.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonLootGeneratorListConfig : public RTTIReflected<DravonLootGeneratorListConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootGeneratorListConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonLootGeneratorListConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "LootGeneratorsConfig"; }
    const char* GetDisplayName() const override { return "Loot Generators Config"; }
};

// The game's one DravonLootGeneratorListConfig, built before main and destroyed at exit.
DravonLootGeneratorListConfig& GetDravonLootGeneratorListConfig();
