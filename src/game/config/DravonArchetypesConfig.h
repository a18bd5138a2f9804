#pragma once
#include "game/config/DravonConfigStandIn.h"

// The dwellers' archetypes.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonArchetypesConfig : public RTTIReflected<DravonArchetypesConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonArchetypesConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonArchetypesConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "ArchetypesConfig"; }
    const char* GetDisplayName() const override { return "Archetypes Config"; }
};

// The game's one DravonArchetypesConfig, built before main and destroyed at exit.
DravonArchetypesConfig& GetDravonArchetypesConfig();
