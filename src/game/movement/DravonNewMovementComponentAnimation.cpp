#include "game/movement/DravonNewMovementComponent.h"

#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

// Least animation requests until they are built: the animation is started
// on "root" as asked, without prefixes or targeting modes.

bool DravonNewMovementComponent::PlayAnimation(const char* name, AnimationParams& params,
                                               bool finishOnFailure, const char* targetingMode, i32* outIndex)
{
    (void)targetingMode;
    if (outIndex != nullptr)
        *outIndex = -1;
    m_animationEvents.Reset();
    params.CallbackObject = &m_animationEvents;
    params.Flags |= ANIMFLAG_GAMEPLAYTIME;
    MeshEntity* mesh = GetMesh();
    if (mesh != nullptr && name != nullptr && mesh->StartAnimation("root", name, &params))
    {
        m_animationEvents.OnAnimationStopped();
        return true;
    }
    if (finishOnFailure)
        m_animationEvents.MarkFinishedWithoutAnimation();
    return false;
}

bool DravonNewMovementComponent::PlayAnimationQueue(AnimationParams& params, bool finishOnFailure,
                                                    const char* targetingMode, i32* outIndex)
{
    (void)params;
    (void)targetingMode;
    if (outIndex != nullptr)
        *outIndex = -1;
    if (finishOnFailure)
        m_animationEvents.MarkFinishedWithoutAnimation();
    return false;
}

void DravonNewMovementComponent::PlayIdleAnimation(bool restart, bool allowTargeting)
{
    (void)allowTargeting;
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Flags = ANIMFLAG_LOOP;
    if (m_skipIdleRestart)
        m_skipIdleRestart = false;
    else if (restart)
        params.Flags |= 4;
    params.Id = kAnimIdle;
    PlayAnimation("idle", params, false, nullptr, nullptr);
}

void DravonNewMovementComponent::LoadFreshAnimationParams(AnimationParams& params)
{
    params.LoadDefaults();
}
