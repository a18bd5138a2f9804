#pragma once
#include "game/config/DravonConfigStandIn.h"

// The texts and outcomes of a scavenger's return to the shelter.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonScavengeReturnConfig : public RTTIReflected<DravonScavengeReturnConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeReturnConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeReturnConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "ScavengeReturnConfig"; }
    const char* GetDisplayName() const override { return "Scavenge Return Config"; }
    // Every load starts from an emptied configuration.
    void OnPreDeserialize(u32 mode) override
    {
        (void)mode;
        Reset();
    }
    const char* GetScriptClassName() const override { return "DravonScavengeReturnConfig"; }
};

// The game's one DravonScavengeReturnConfig, built before main and destroyed at exit.
DravonScavengeReturnConfig& GetDravonScavengeReturnConfig();
