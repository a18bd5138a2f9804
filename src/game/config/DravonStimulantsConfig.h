#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "platform/Types.h"

// Coffee, cigarettes and alcohol: what a dweller's comfort loses without
// them, the stocks at which they turn into an addiction, how drinking raises
// depression, when the diary notes abstinence, and the craving texts. Read
// from "StimulantsConfig.bin" in the "common" mount over its current
// contents; Reset is the base's (nothing is cleared). The characters and
// items code read the members directly. Main thread only.
class DravonStimulantsConfig : public RTTIReflected<DravonStimulantsConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStimulantsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonStimulantsConfig>& builder);

    const char* GetFileName() const override { return "StimulantsConfig"; }
    const char* GetDisplayName() const override { return "Stimulants Config"; }

    float m_comfortMultiplierNoCoffee = 0.65f;
    float m_comfortMultiplierNoSmoke = 0.65f;
    // Bounds, both included, of the amount the daily trauma step removes.
    u32 m_removeFrom = 0;
    u32 m_removeTo = 0;
    u32 m_minCigarettesToTriggerTrauma = 0;
    u32 m_logEventNotSmokingForDays = 0;
    u32 m_minBoozeToTriggerTrauma = 0;
    // Added to "Depressed" after drinking; the sum is capped at 100.
    float m_depressionModifierAfterConsumption = 10.0f;
    // After drinking, "Depressed" is at least this.
    float m_depressionModifierLimit = 31.0f;
    NameString m_needCigaretteText;
    NameString m_needCoffeeText;
    NameString m_needCigaretteAndCoffeeText;
};

// The game's one DravonStimulantsConfig, built before main and destroyed at exit.
DravonStimulantsConfig& GetDravonStimulantsConfig();
