#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"

#include <algorithm>

// Short body performances asked for by scripts and other components:
// the per-update states of simple animations (31, 32), suffering (39, 40)
// and the reposition slide (62), and the animation queue they play through.

namespace PerformanceStates
{
// A reposition slide takes 0.5 s whatever its length.
constexpr float kRepositionRate = 2.0f;
// The entry of a performance's sequence that may loop: its "-idle".
constexpr i32 kLoopedEntry = 1;
} // namespace PerformanceStates

float DravonNewMovementComponent::ExecutePerformanceState(float slice)
{
    switch (m_movementState)
    {
    case DravonMovementState::SimpleAnimation:
        return ExecuteSimpleAnimation(slice);
    case DravonMovementState::SimpleAnimationChain:
        return ExecuteSimpleAnimationChain(slice);
    case DravonMovementState::SufferTimed:
        return ExecuteSufferTimed(slice);
    case DravonMovementState::Suffer:
        // The end of the exit animation (its marker) ends suffering; an
        // exit the character does not have is not waited for.
        if (!IsAnimationIdRunning(kAnimSufferEnd, kAnimSufferEnd))
            EndSuffering();
        return 0.0f;
    case DravonMovementState::Reposition:
        return ExecuteReposition(slice);
    default:
        return 0.0f;
    }
}

float DravonNewMovementComponent::ExecuteSimpleAnimation(float slice)
{
    if (m_simpleAnimationTimer > 0.0f)
    {
        m_simpleAnimationTimer -= slice;
        if (m_simpleAnimationTimer <= 0.0f)
        {
            // A timed loop ends through the exit of the sequence while it
            // still plays; without it there is nothing left to end.
            if (FindRunningAnimationQueue() != nullptr)
                EndSimpleAnimation(m_simpleAnimation, false);
            else
                SetMovementState(DravonMovementState::RouteStart);
            return 0.0f;
        }
    }
    if (m_animationEvents.IsFinished())
    {
        SetMovementState(DravonMovementState::RouteStart);
        PlayIdleAnimation(true, true);
    }
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteSimpleAnimationChain(float slice)
{
    (void)slice;
    if (m_simpleAnimationEnding)
    {
        if (!m_animationEvents.IsFinished())
            return 0.0f;
        if (m_queuedSimpleAnimation.Name.IsEmpty())
        {
            SetMovementState(DravonMovementState::RouteStart);
            m_rotationSetExternally = false;
            ReleaseRootAnimations(true);
            m_simpleAnimationEnding = false;
            return 0.0f;
        }
        // The receiver is reset before the next request plays, not after:
        // a request whose animations are missing leaves it finished, so
        // that its state moves on rather than wait for them.
        m_animationEvents.Reset();
        DravonSimpleAnimationRequest next = m_queuedSimpleAnimation;
        m_queuedSimpleAnimation = DravonSimpleAnimationRequest();
        m_simpleAnimationEnding = false;
        PlaySimpleAnimation(next, false);
        return 0.0f;
    }
    const u32 last = m_animationEvents.GetLastEvent();
    if (last == kAnimIdle || last == kAnimSimpleExit)
    {
        SetMovementState(DravonMovementState::RouteStart);
        PlayIdleAnimation(true, true);
    }
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteSufferTimed(float slice)
{
    if (m_sufferTimer > 0.0f)
    {
        m_sufferTimer -= slice;
        if (m_sufferTimer < 0.0f)
            EndSuffering();
    }
    else if (!IsAnimationIdRunning(kAnimSufferFirst, kAnimSufferEnd))
    {
        // Untimed suffering ends with the end of its exit; when none of its
        // animations plays (the character has none of them) nothing is left
        // to end it, and it ends now.
        EndSuffering();
    }
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteReposition(float slice)
{
    (void)slice;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return 0.0f;
    const float progress = std::clamp(m_repositionProgress, 0.0f, 1.0f);
    Vector position = m_repositionFrom * (1.0f - progress) + m_repositionTo * progress;
    position.w = 1.0f;
    entity->SetGlobalPosition(position);
    // The slide runs on the frame time: a frame cut into slices slides
    // once.
    m_repositionProgress += PerformanceStates::kRepositionRate * GetGameplayFrameTime();
    if (m_repositionProgress >= 1.0f)
    {
        // The slide ends where it was sent: the characters of a
        // two-character animation stand exactly where they were placed.
        entity->SetGlobalPosition(m_repositionTo);
        const i32 next = m_stateAfterReposition;
        m_stateAfterReposition = DravonMovementState::None;
        SetMovementState(next);
    }
    return 0.0f;
}

BaseAnimation* DravonNewMovementComponent::FindRunningAnimationQueue() const
{
    MeshEntity* mesh = GetMesh();
    MeshHierarchyInstance* instance = mesh != nullptr ? mesh->GetHierarchyInstance() : nullptr;
    if (instance == nullptr)
        return nullptr;
    // The newest first: the entry that took over from one fading out.
    for (i32 i = instance->GetNodeAnimationCount(0) - 1; i >= 0; --i)
    {
        BaseAnimation* animation = instance->GetNodeAnimation(0, i);
        if (animation != nullptr && !animation->IsFinishing() &&
            (animation->GetParams().Flags & ANIMFLAG_QUEUE) != 0)
            return animation;
    }
    return nullptr;
}

bool DravonNewMovementComponent::IsAnimationIdRunning(u32 firstId, u32 lastId) const
{
    MeshEntity* mesh = GetMesh();
    MeshHierarchyInstance* instance = mesh != nullptr ? mesh->GetHierarchyInstance() : nullptr;
    if (instance == nullptr)
        return false;
    for (i32 i = 0; i < instance->GetNodeAnimationCount(0); ++i)
    {
        const BaseAnimation* animation = instance->GetNodeAnimation(0, i);
        if (animation == nullptr || animation->IsFinishing())
            continue;
        const i32 id = animation->GetParams().Id;
        if (id >= static_cast<i32>(firstId) && id <= static_cast<i32>(lastId))
            return true;
    }
    return false;
}

void DravonNewMovementComponent::BuildPerformanceQueue(AnimationParams& sequence, const char* base,
                                                       const AnimationParams& entry, u32 firstId, bool loopIdle)
{
    DynarraySafe<NameString> names;
    AddAnimationTriple(names, base);
    LoadFreshAnimationParams(sequence);
    sequence.Flags = entry.Flags;
    sequence.Id = static_cast<i32>(firstId);
    sequence.AttackTime = entry.AttackTime;
    sequence.AutoFinishTime = entry.AutoFinishTime;
    for (i32 i = 0; i < names.Size(); ++i)
    {
        AnimationParams part = entry;
        part.Id = static_cast<i32>(firstId) + i;
        if (loopIdle && i == PerformanceStates::kLoopedEntry)
            part.Flags |= ANIMFLAG_LOOP;
        sequence.AddFollowUp(names[i], part);
    }
}

bool DravonNewMovementComponent::AdvanceAnimationQueue()
{
    MeshEntity* mesh = GetMesh();
    BaseAnimation* queue = FindRunningAnimationQueue();
    if (mesh == nullptr || queue == nullptr)
        return false;
    // The entry handing over shares its start record with the next one,
    // which takes the record over (its Id among the rest) before it starts.
    // The entry is replaced, not ended: its replacement must not report the
    // end of the next entry (a suffering would end at its exit's start).
    const AnimationParams own = queue->GetParams();
    const bool reported = queue->HasState(BaseAnimation::kStateFinishingSent);
    queue->SetState(BaseAnimation::kStateFinishingSent);
    if (mesh->StartNextQueuedAnimation(queue->GetParams()))
        return true;
    // Nothing started: the entry plays on as it was.
    queue->GetParams() = own;
    if (!reported)
        queue->ClearState(BaseAnimation::kStateFinishingSent);
    return false;
}
