// What the dwellers' night jobs do to them and to the shelter.
//
// A job's influences are read from the main configuration's "NightJobs",
// the first entry whose name matches the job's name ignoring case: the
// configuration is written by hand, and the shelter controller takes a
// guard's influences back with the same case-blind look-up, so both sides
// must find the same entry or the home would keep what was added.
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

namespace
{
// What a sender leaves in the night-job question: nobody answered.
constexpr i32 kNoNightJobAnswer = -1;

// The night job `dweller`'s controller holds; kNightJobNone without an
// answer or with one outside the table.
i32 AskNightJob(DravonGameEntity& dweller)
{
    i32 job = kNoNightJobAnswer;
    dweller.SendGameEvent(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &job, true);
    if (job < DravonItemEntity::kNightJobSleep || job > DravonItemEntity::kNightJobNone)
        return DravonItemEntity::kNightJobNone;
    return job;
}

// A copy of the first configured entry of `job`, so that handlers raised
// while it is applied may change the configuration; false when there is
// none.
bool FindNightJobEntry(i32 job, DravonNightJobEntry& entry)
{
    const char* jobName = DravonItemEntity::NightJobName(job);
    if (jobName == nullptr)
        return false;
    const NameString name(jobName);
    for (const DravonNightJobEntry& candidate : GetDravonMainParams().m_nightJobs)
    {
        if (!candidate.m_nightJobName.IsEmpty() && candidate.m_nightJobName.EqualsNoCase(name))
        {
            entry.m_nightJobName = candidate.m_nightJobName;
            return entry.m_influences.Assign(candidate.m_influences) &&
                   entry.m_levelInfluences.Assign(candidate.m_levelInfluences);
        }
    }
    return false;
}

// The job's level influences on `target`, each step followed by a
// dependency solve so that every single level change is reacted to in
// order.
void ApplyNightJobLevelSteps(DravonItemEntity& target, const DravonNightJobEntry& entry)
{
    for (const DravonDwellerStateElementConfigParameterInfluence& influence : entry.m_levelInfluences)
    {
        target.IncreaseParameterLevel(influence.m_name, influence.m_value, influence.m_levelChangeBehaviour);
        target.SolveParameterDependency(false);
    }
}

// The job's value influences on `target`, each scaled by `multiplier` and
// followed by a dependency solve.
void ApplyNightJobValues(DravonItemEntity& target, const DravonNightJobEntry& entry, float multiplier)
{
    for (const DravonDwellerStateElementConfigParameterInfluence& influence : entry.m_influences)
        DravonItemEntity::AddParameterValue(&target, influence.m_name, multiplier * influence.m_value);
}
} // namespace

i32 DravonItemEntity::GetNightJob()
{
    return AskNightJob(*this);
}

void DravonItemEntity::ApplyNightJob()
{
    const i32 job = GetNightJob();
    // Scavenging and no job act elsewhere or not at all.
    if (job >= kNightJobScavenge)
        return;
    DravonNightJobEntry entry;
    if (!FindNightJobEntry(job, entry))
        return;
    ApplyNightJobLevelSteps(*this, entry);
    ApplyNightJobValues(*this, entry, 1.0f);
}

void DravonItemEntity::ApplyGuardNightJobsToShelter()
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // By index and asked anew each time: a handler may change the list.
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller == nullptr)
            continue;
        const i32 job = AskNightJob(*dweller);
        if (job != kNightJobGuard && job != kNightJobWeaponGuard)
            continue;
        DravonNightJobEntry entry;
        if (!FindNightJobEntry(job, entry))
            continue;
        // How well the dweller guards scales what the guarding adds to the
        // shelter's values; its level steps are taken as they are.
        float multiplier = 1.0f;
        dweller->SendGameEvent(DRAVON_EVENT_GET_GUARD_MULTIPLIER, &multiplier, true);
        ApplyNightJobLevelSteps(*this, entry);
        ApplyNightJobValues(*this, entry, multiplier);
    }
}
