#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/story/visits/DravonJoiningDwellerInitialState.h"
#include "game/story/visits/DravonVisitEntryGroup.h"
#include "game/story/visits/DravonVisitTypeInfo.h"

class DravonVisitEntry;

// The visits: the catalogue of every visit the game knows, the groups a
// timeline picks for a run, the visit types with their daily points, the
// tuning of the daily scheduling and the initial states of characters who
// join. Read from "VisitsConfig.bin", then read-only: the visits system
// works on copies.
//
// Main thread only.
class DravonVisitsSystemConfig : public RTTIReflected<DravonVisitsSystemConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitsSystemConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitsSystemConfig>& builder);

    // Editor lists.
    static constexpr u32 kListFlags = 0x100000;

    DravonVisitsSystemConfig() = default;
    // Deletes the visit types and visits it owns.
    ~DravonVisitsSystemConfig() override;
    DravonVisitsSystemConfig(const DravonVisitsSystemConfig&) = delete;
    DravonVisitsSystemConfig& operator=(const DravonVisitsSystemConfig&) = delete;

    const char* GetFileName() const override { return "VisitsConfig"; }
    const char* GetDisplayName() const override { return "Visits Config"; }
    // Empties the joining states, the spawn point's name, the visits
    // (deleted), the groups and the types (deleted); the other scalars keep
    // their values, which the following read overwrites.
    void Reset() override;
    // Every visit requests its visitors' templates.
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;
    // Every visit adds its resource names.
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;
    // Each visit type's priority becomes its place in the list.
    void OnPostDeserialize(u32 mode) override;

    // First matches, null when none.
    DravonVisitEntry* FindVisit(const NameString& name) const;
    const DravonVisitEntryGroup* FindVisitGroup(const NameString& name) const;
    const DravonVisitTypeInfo* FindVisitType(u32 type) const;
    // The first joining state whose days hold `day`; null when none.
    const DravonJoiningDwellerInitialStateEntry* FindJoiningDwellerInitialState(i32 day) const;

    // Owned.
    Dynarray<DravonVisitTypeInfo*> m_visitTypes;
    DynarraySafe<DravonVisitEntryGroup> m_visitGroups;
    // Owned; any kind of visit entry.
    Dynarray<DravonVisitEntry*> m_visits;
    float m_dailyPointsVisitTreshold = 1.0f;
    u32 m_spawnHourMin = 8;
    u32 m_spawnHourMax = 10;
    NameString m_spawnPointEntityName;
    bool m_debugMode = false;
    float m_minOverallStateForHelpers = 3.0f;
    u32 m_minDaysBetweenHelpers = 5;
    float m_followingStoryVisitProbability = 0.7f;
    float m_newStoryVisitProbability = 0.1f;
    float m_simpleQuestVisitProbability = 0.2f;
    u32 m_defaultDepression = 0;
    DynarraySafe<DravonJoiningDwellerInitialStateEntry> m_joiningDwellersInitialStates;

private:
    void DeleteOwned();
};

// The game's one visits configuration, built before main and destroyed at
// exit.
DravonVisitsSystemConfig& GetDravonVisitsSystemConfig();
