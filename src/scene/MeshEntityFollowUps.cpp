#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

// Follow-up queues: animations a start request lists to play one after the
// other, each auto-finishing. The queue travels in the running animation's
// parameter record, so the callback object, the queue and the position in
// it stay those of the record while each entry brings its own timing.

namespace
{
// Every scalar of `entry` except the animation index, plus its sync object.
void TakeEntryValues(AnimationParams& record, const AnimationParams& entry)
{
    record.Flags = entry.Flags;
    record.Id = entry.Id;
    record.CoexistMask = entry.CoexistMask;
    record.AttackTime = entry.AttackTime;
    record.AutoFinishTime = entry.AutoFinishTime;
    record.OverrideProgress = entry.OverrideProgress;
    record.SpeedMultiplier = entry.SpeedMultiplier;
    record.DesiredMovementSpeed = entry.DesiredMovementSpeed;
    record.StartTimeOffset = entry.StartTimeOffset;
    record.StartProgress = entry.StartProgress;
    record.SyncMask = entry.SyncMask;
    record.TargetingModeIndex = entry.TargetingModeIndex;
    record.WeightMultiplier = entry.WeightMultiplier;
    record.SyncObject = entry.SyncObject;
}
} // namespace

bool MeshEntity::StartFollowUp(const char* treeNode, AnimationParams& record, i32 entry, bool restoreFlags)
{
    AnimationFollowUp& followUp = record.FollowUps[entry];
    followUp.params.Flags |= ANIMFLAG_AUTOFINISH;
    const u32 savedFlags = record.Flags;
    TakeEntryValues(record, followUp.params);
    const NameString name = followUp.name;
    const i32 slot = FindAnimationToStart(name.GetText(), (record.Flags & ANIMFLAG_NOTFOUNDQUIET) != 0);
    if (slot < 0)
        return false;
    const bool started = _StartAnimation(treeNode, slot, &record);
    // The record belongs to the animation that is handing over; it keeps
    // running (and finishing) under its own flags.
    if (restoreFlags)
        record.Flags = savedFlags;
    return started;
}

bool MeshEntity::StartQueuedAnimations(const char* treeNode, AnimationParams& params)
{
    if (params.FollowUps.IsEmpty())
        return false;
    return StartFollowUp(treeNode, params, 0, false);
}

bool MeshEntity::StartNextQueuedAnimation(AnimationParams& params)
{
    const u32 next = params.FollowUpIndex + 1;
    if (next >= static_cast<u32>(params.FollowUps.Size()))
        return false;
    params.FollowUpIndex = next;
    return StartFollowUp("root", params, static_cast<i32>(next), true);
}
