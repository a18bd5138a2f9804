#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonGlobalStealTable.h"
#include "game/config/DravonInitialDwellerSet.h"
#include "game/content/DravonInitialShelterSetup.h"
#include "game/content/DravonMajorEventDefinition.h"
#include "game/content/DravonScenarioDef.h"
#include "game/shelter/DravonShelterAttackConfig.h"
#include "game/content/DravonTimelineDef.h"

// The catalogue a new game is assembled from: the scenarios (classic ones
// first, then the story ones), the shelter set-ups and dweller sets they
// name, the shelter's spawn points, the war timelines, how the major events
// are shown, the shelter attacks and the two steal tables. Read from
// "ScenariosConfig.bin" in the "common" mount; after every read both steal
// tables are ordered by priority, highest first.
//
// Lookups walk their list and answer the first entry whose name is that
// very interned name, or null; a pointer lives until the configuration is
// loaded or reset again. Main thread only: filled at start-up, read-only
// afterwards.
class DravonScenariosConfig : public RTTIReflected<DravonScenariosConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScenariosConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<DravonScenariosConfig>& builder);
    // The keys files of `classVersion` hold, in file order.
    static void RegisterKeys(RTTIClassBuilder<DravonScenariosConfig>& builder, u32 classVersion);

    // Attacks are enabled; everything else is empty.
    DravonScenariosConfig();
    ~DravonScenariosConfig() override;

    const char* GetFileName() const override { return "ScenariosConfig"; }
    const char* GetDisplayName() const override { return "Scenarios Config"; }
    // Empties every list, text and table and sets ClassicScenariosCount to 0;
    // whether shelter attacks are enabled is kept.
    void Reset() override;
    // Asks the template manager to start loading every template of every
    // dweller set, then the prologue dweller of every timeline with an
    // interactive prologue. The arguments are ignored.
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;
    // Appends the picture of every major event definition that has one, then
    // the picture of every scenario, an empty one included.
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;
    // Runs SortStealTables after every read.
    void OnPostDeserialize(u32 mode) override;

    // Orders the summer table, then the winter table, by priority, highest
    // first (SortStealTable).
    void SortStealTables();
    // Orders `items` by priority, highest first; the order among equal
    // priorities is not kept. A quicksort whose pivot is the middle entry;
    // it recurses only into the smaller part, so no order of entries, however
    // long, runs deep.
    static void SortStealTable(DynarraySafe<DravonStolenItemDefinition>& items);

    const DravonScenarioDef* FindScenario(const NameString& name) const;
    const DravonTimelineDef* FindTimeline(const NameString& name) const;
    const DravonInitialDwellerSet* FindDwellerSet(const NameString& name) const;
    const DravonInitialShelterSetup* FindShelterSetup(const NameString& name) const;
    const DravonShelterAttackRuleSet* FindShelterAttackRuleSet(const NameString& name) const;
    // The first definition of that major event, or null.
    const DravonMajorEventDefinition* FindMajorEventDefinition(u32 majorEventId) const;

    // ---- Scenario definitions ----
    // How many of the first scenarios are classic ones; those after them are
    // the story scenarios. 0: none are told apart.
    i32 m_classicScenariosCount = 0;
    DynarraySafe<DravonScenarioDef> m_scenarios;

    // ---- Initial set-up definitions ----
    // The scene layer under which the shelter set-ups' layers lie.
    NameString m_shelterInitialSetupLayerParent;
    // The entities (by name) where characters are put when they are placed
    // at random: adults, and kids before the adults' points.
    DynarraySafe<NameString> m_shelterSpawnPoints;
    DynarraySafe<NameString> m_shelterChildrenSpawnPoints;
    DynarraySafe<DravonInitialShelterSetup> m_shelterSetups;
    DynarraySafe<DravonInitialDwellerSet> m_dwellerSets;

    // ---- Timeline definitions ----
    DynarraySafe<DravonTimelineDef> m_timelines;
    DynarraySafe<DravonMajorEventDefinition> m_majorEventsDefinitions;

    // ---- Shelter attacks ----
    DravonShelterAttackConfig m_shelterAttackConfig;

    // ---- Steal tables ----
    DravonGlobalStealTable m_winter;
    DravonGlobalStealTable m_summer;
};

// The game's one DravonScenariosConfig, built before main and destroyed at exit.
DravonScenariosConfig& GetDravonScenariosConfig();
