#pragma once
#include "game/config/DravonConfigStandIn.h"
#include "game/config/DravonLocationDescriptionConfig.h"
#include "game/shelter/DravonLocationPackConfig.h"

// The scavenge locations, their packs and the texts shown for locked and
// disabled locations. So far it holds the vocabulary of the locations'
// descriptions ("DescriptionConfig") and, in its group "Locations", the
// switch that unlocks every location ("AllUnlocked") and the location packs
// ("LocationPacks"); the texts come with the shelter's own work. The table loads, resets and reports it in its order
// like every other configuration.
class DravonScavengeLocationsConfig : public RTTIReflected<DravonScavengeLocationsConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeLocationsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationsConfig>& builder);

    const char* GetFileName() const override { return "ScavengeLocationsConfig"; }
    const char* GetDisplayName() const override { return "Scavenge Locations Config"; }
    // Empties the description vocabulary and the packs, and locks the
    // locations again.
    void Reset() override;

    // The first pack whose name is that very interned name, or null. The
    // pointer lives until the configuration is loaded or reset again.
    const DravonLocationPackConfig* FindLocationPack(const NameString& name) const;

    DravonLocationDescriptionConfig m_descriptionConfig;
    // Every location may be chosen, whatever the campaign unlocked.
    bool m_allUnlocked = false;
    // The packs a run can be played with, in the file's order.
    DynarraySafe<DravonLocationPackConfig> m_locationPacks;
};

// The game's one DravonScavengeLocationsConfig, built before main and destroyed at exit.
DravonScavengeLocationsConfig& GetDravonScavengeLocationsConfig();
