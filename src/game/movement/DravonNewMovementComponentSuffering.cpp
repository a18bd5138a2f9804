#include "game/movement/DravonNewMovementComponent.h"

#include "game/items/VCDravonItemAction.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"

namespace
{
// What a timed suffering's timer is set to when its queue moves on: just
// above 0, so that it runs out at the next slice.
constexpr float kSufferTimerAlmostOut = 1.1920929e-7f;

// Whether an animation queue plays on the mesh's "root" node: an animation
// there that queues follow-ups and is not fading out (the ones it replaced
// may still be).
bool SufferingMeshRunsQueue(const MeshEntity* mesh)
{
    const MeshHierarchyInstance* instance = mesh != nullptr ? mesh->GetHierarchyInstance() : nullptr;
    if (instance == nullptr)
        return false;
    for (i32 i = 0; i < instance->GetNodeAnimationCount(0); ++i)
    {
        const BaseAnimation* animation = instance->GetNodeAnimation(0, i);
        if (animation != nullptr && !animation->IsFinishing() &&
            (animation->GetParams().Flags & ANIMFLAG_QUEUE) != 0)
            return true;
    }
    return false;
}
} // namespace

void DravonNewMovementComponent::EndSuffering()
{
    switch (m_movementState)
    {
    case DravonMovementState::Suffer:
        ForceEndSuffering();
        break;
    case DravonMovementState::SufferTimed:
        if (SufferingMeshRunsQueue(GetMesh()))
        {
            m_sufferTimer = kSufferTimerAlmostOut;
            AdvanceAnimationQueue();
            SetMovementState(DravonMovementState::Suffer);
        }
        else
        {
            SetMovementState(DravonMovementState::RouteStart, true);
            ForceEndSuffering();
        }
        break;
    default:
        break;
    }
}

void DravonNewMovementComponent::ForceEndSuffering()
{
    m_sufferTimer = -1.0f;
    m_sufferState = kSufferEnded;
    PlayIdleAnimation(true, true);
    SetMovementState(m_stateAfterSuffer, true);
    if (VCDravonItemAction* action = m_currentAction.Get())
        action->SetPaused(false);
}
