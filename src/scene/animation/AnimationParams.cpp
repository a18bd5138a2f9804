/*
 * Copies, resets and extends animation start requests. The copy constructor starts from the member
 * initialisers and hands over to the assignment, the one place where fields are copied, so a new
 * field must be added there or copies keep its initial value.
 */
#include "scene/animation/AnimationParams.h"

#include "scene/animation/AnimationCallbackObject.h"

AnimationParams::AnimationParams()
{
    LoadDefaults();
}

AnimationParams::AnimationParams(const AnimationParams& other)
{
    *this = other;
}

AnimationParams& AnimationParams::operator=(const AnimationParams& other)
{
    if (this == &other)
        return *this;
    Flags = other.Flags;
    Id = other.Id;
    AnimationIndex = other.AnimationIndex;
    CoexistMask = other.CoexistMask;
    AttackTime = other.AttackTime;
    AutoFinishTime = other.AutoFinishTime;
    OverrideProgress = other.OverrideProgress;
    SpeedMultiplier = other.SpeedMultiplier;
    DesiredMovementSpeed = other.DesiredMovementSpeed;
    StartTimeOffset = other.StartTimeOffset;
    StartProgress = other.StartProgress;
    SyncMask = other.SyncMask;
    TargetingModeIndex = other.TargetingModeIndex;
    SyncObject = other.SyncObject;
    CallbackObject = other.CallbackObject;
    WeightMultiplier = other.WeightMultiplier;
    // A follow-up's own queue is copied by its assignment, so nested queues
    // copy whole.
    FollowUps.Assign(other.FollowUps);
    FollowUpIndex = other.FollowUpIndex;
    return *this;
}

AnimationParams::~AnimationParams() = default;

void AnimationParams::LoadDefaults()
{
    // Fields not listed here keep what they held, so a request that is reset and used again still
    // carries its queue, with FollowUpIndex back at 0.
    Flags = ANIMFLAG_SOUNDS;
    Id = -1;
    AnimationIndex = -1;
    CoexistMask = 0;
    AttackTime = 0.3f;
    AutoFinishTime = 0.3f;
    OverrideProgress = -1.0f;
    SpeedMultiplier = 1.0f;
    StartTimeOffset = 0.0f;
    StartProgress = 0.0f;
    TargetingModeIndex = -1;
    SyncObject.SetNull();
    CallbackObject.SetNull();
    WeightMultiplier = 1.0f;
    FollowUpIndex = 0;
}

i32 AnimationParams::AddFollowUp(const NameString& animationName, const AnimationParams& params)
{
    AnimationFollowUp entry;
    entry.name = animationName;
    // The entry takes its own full copy before the queue grows, so `params` may even be this
    // object; the nested copy then holds the queue as it was before the call.
    entry.params = params;
    return FollowUps.Add(entry);
}
