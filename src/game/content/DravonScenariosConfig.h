#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"
#include "game/content/DravonScenarioDef.h"
#include "game/content/DravonTimelineDef.h"

// The scenarios a new game starts from: their timelines, starting shelters
// and set-ups. The game reads the scenarios' names and tiers so far
// ("Scenarios"), the shelter's placement points ("ShelterSpawnPoints",
// "ShelterChildrenSpawnPoints": entity names) and the timelines' lists of
// items kept out of loot ("Timelines"); the table loads, resets and reports
// it in its order like every other configuration.
class DravonScenariosConfig : public RTTIReflected<DravonScenariosConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScenariosConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonScenariosConfig>& builder);

    const char* GetFileName() const override { return "ScenariosConfig"; }
    const char* GetDisplayName() const override { return "Scenarios Config"; }
    // Remembers the request, then empties the scenarios, both point lists
    // and the timelines.
    void Reset() override;

    // The first timeline whose name is that very interned name, or null. The
    // pointer lives until the configuration is loaded or reset again.
    const DravonTimelineDef* FindTimeline(const NameString& name) const;

    // ---- Scenarios ----
    // The scenarios offered for a new game, in the file's order.
    DynarraySafe<DravonScenarioDef> m_scenarios;

    // ---- Placement points of the shelter ----
    // The entities (by name) where characters are put when they are placed
    // at random: adults, and kids before the adults' points.
    DynarraySafe<NameString> m_shelterSpawnPoints;
    DynarraySafe<NameString> m_shelterChildrenSpawnPoints;

    // ---- Timelines ----
    DynarraySafe<DravonTimelineDef> m_timelines;
};

// The game's one DravonScenariosConfig, built before main and destroyed at exit.
DravonScenariosConfig& GetDravonScenariosConfig();
