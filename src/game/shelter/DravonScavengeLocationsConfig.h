#pragma once
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonLocationDescriptionConfig.h"
#include "game/shelter/DravonLocationPackConfig.h"

// The scavenge locations: the location packs a run can be played with (for
// each its locations and the groups in which they unlock), the vocabulary of
// the locations' descriptions ("DescriptionConfig") and, in its group
// "Locations", the switch that unlocks every location ("AllUnlocked") and
// the text keys shown for locations that cannot be chosen. The table loads,
// resets and reports it in its order like every other configuration.
//
// Main thread only.
class DravonScavengeLocationsConfig : public RTTIReflected<DravonScavengeLocationsConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeLocationsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationsConfig>& builder);

    DravonScavengeLocationsConfig() { Reset(); }
    DravonScavengeLocationsConfig(const DravonScavengeLocationsConfig&) = delete;
    DravonScavengeLocationsConfig& operator=(const DravonScavengeLocationsConfig&) = delete;

    const char* GetFileName() const override { return "ScavengeLocationsConfig"; }
    const char* GetDisplayName() const override { return "Scavenge Locations Config"; }
    // Empties the description vocabulary and the packs, and locks the
    // locations again; the two texts stay.
    void Reset() override;

    // The first pack whose name is that very interned name, or null. The
    // pointer lives until the configuration is loaded or reset again.
    const DravonLocationPackConfig* FindLocationPack(const NameString& name) const;
    // Takes `other`'s AllUnlocked, nothing else (the location list
    // component hands on its embedded copy's switch).
    void SetAllUnlocked(const DravonScavengeLocationsConfig& other) { m_allUnlocked = other.m_allUnlocked; }
    // Whether fighting blocks `location` today: false while the running
    // game's set-up lists no location; on a day inside one of the running
    // scenario's blocking ranges (both ends included), the BlockingAvaliable
    // of the set-up's entry whose Name equals `location`'s as text ignoring
    // case (false when none does); false on any other day.
    bool IsLocationBlocked(const DravonScavengeLocationEntry& location) const;

    // Every location may be chosen, whatever the campaign unlocked.
    bool m_allUnlocked = false;
    // The packs a run can be played with, in the file's order.
    DynarraySafe<DravonLocationPackConfig> m_locationPacks;
    DravonLocationDescriptionConfig m_descriptionConfig;
    // Text key shown for a location that winter disables.
    NameString m_locationDisabledDescText;
    // Text key shown for a location that fighting blocks.
    NameString m_blockedLocationsDescText;
};

// The game's one DravonScavengeLocationsConfig, built before main and destroyed at exit.
DravonScavengeLocationsConfig& GetDravonScavengeLocationsConfig();
