#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/DravonBodyForwardAxis.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

// Simple animations: a "-enter", "-idle", "-exit" sequence played in place
// or on a pivot, optionally looped for a time, asked for by scripts,
// conversations and behaviour trees.

namespace SimplePerformance
{
constexpr const char* kRootNode = "root";
constexpr const char* kEyeNodeName = "Oko";
// Each entry ends by itself and hands over to the next, on gameplay time.
constexpr u32 kEntryFlags = ANIMFLAG_AUTOFINISH | ANIMFLAG_GAMEPLAYTIME | ANIMFLAG_QUEUE;
// A blend time this small means none was given.
constexpr float kNoBlendTime = 1.1920929e-7f;
constexpr float kDefaultBlendTime = 0.1f;
// The pivot's room: of three single steps at least two, ending at least
// 2 units away.
constexpr i32 kPivotProbeSteps = 3;
constexpr i32 kPivotNeededSteps = 2;
constexpr float kPivotNeededDistance = 2.0f;
// Pivot 2 looks for the room behind the character.
constexpr i32 kPivotBehind = 2;
} // namespace SimplePerformance

bool DravonNewMovementComponent::HasPivotSpace(i32 pivot)
{
    using namespace SimplePerformance;
    DravonGameEntity* entity = GetEntity();
    MeshEntity* mesh = GetMesh();
    // The look direction: the eye node's when the body has one, else the
    // body's forward axis.
    float lookX = 0.0f;
    if (mesh != nullptr && mesh->GetHierarchySubobjectIndex(kEyeNodeName) >= 0 && entity != nullptr)
    {
        Vector eye(0.0f, 0.0f, 0.0f, 0.0f);
        entity->GetEyeDirection(eye);
        lookX = eye.x;
    }
    else if (mesh != nullptr)
    {
        lookX = BodyForwardAxis(*mesh).x;
    }
    const bool positive = pivot == kPivotBehind ? lookX < 0.0f : lookX > 0.0f;
    const Vector direction(positive ? 1.0f : -1.0f, 0.0f, 0.0f, 0.0f);

    DravonWalkingNode reached;
    i32 steps = 0;
    CountWalkableSteps(kPivotProbeSteps, direction, &reached, &steps, nullptr, nullptr);
    if (steps < kPivotNeededSteps)
        return false;
    const Vector at(reached.Position[0], reached.Position[1], reached.Position[2], 1.0f);
    return (at - GetOwnPosition()).XYZ0().Length3() >= kPivotNeededDistance;
}

void DravonNewMovementComponent::PlaySimpleAnimation(DravonSimpleAnimationRequest& request, bool replay)
{
    using namespace SimplePerformance;
    const i32 state = m_movementState;
    const bool inSimpleAnimation =
        state == DravonMovementState::SimpleAnimation || state == DravonMovementState::SimpleAnimationChain;

    // 1. A blocked character plays nothing it is asked for; one in the
    // middle of a simple animation ends it.
    if (m_movementBlocked && !replay && request.Force == 0)
    {
        if (inSimpleAnimation)
        {
            m_simpleAnimationTimer = -1.0f;
            if (FindRunningAnimationQueue() != nullptr)
                EndSimpleAnimation(m_simpleAnimation, false);
            else
                SetMovementState(DravonMovementState::RouteStart);
        }
        m_simpleAnimationQueued = false;
        return;
    }

    // 2. The character's own variant of the animation.
    if (!request.Name.IsEmpty())
    {
        DravonAnimationName prefixed;
        ComposeDravonAnimationName(prefixed, GetAnimationPrefix(request.Name.c_str(), GetEntity()), "",
                                   request.Name.c_str());
        request.Name = NameString(prefixed);
    }

    // 3. Another one while one plays: the playing one exits first and this
    // one follows it; a later request replaces the one waiting, also while
    // the exit plays (rather than cut the exit short and leave the waiting
    // one to play at some later end).
    const bool samePlaying =
        !m_simpleAnimation.Name.IsEmpty() && m_simpleAnimation.Name.EqualsNoCase(request.Name);
    const bool oneWaits =
        state == DravonMovementState::SimpleAnimationChain && !m_queuedSimpleAnimation.Name.IsEmpty();
    if ((state == DravonMovementState::SimpleAnimation || oneWaits) && !m_simpleAnimation.Name.IsEmpty() &&
        !samePlaying)
    {
        if (m_queuedSimpleAnimation.Name.IsEmpty())
        {
            EndSimpleAnimation(request, true);
            return;
        }
        m_queuedSimpleAnimation = request;
        request.Accepted = 1;
        return;
    }
    // 4. The one that plays already: taken, not restarted.
    if (inSimpleAnimation && samePlaying)
    {
        request.Accepted = 1;
        m_simpleAnimationStopsRoute = request.StopRouteAfter != 0;
        return;
    }

    // 5.
    if (request.Name.IsEmpty())
        return;
    request.Accepted = 0;
    m_simpleAnimation = request;

    // 6. Position and rotation come from the animation on a pivot with
    // room, or when the request asks for the drive.
    bool drive = false;
    if (request.Pivot > 0)
    {
        if (!HasPivotSpace(request.Pivot))
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "Couldn`t start animation: %s on pivot, not enough space to perform",
                                             request.Name.c_str());
            return;
        }
        drive = true;
    }
    else if (request.Drive != 0)
    {
        drive = true;
    }
    if (drive)
        m_rotationSetExternally = true;

    // 7. Only a standing character, or one in a simple animation, unless
    // forced.
    if (request.Force == 0 && state != DravonMovementState::Idle && !inSimpleAnimation)
        return;
    if (!m_simpleAnimationQueued)
        m_simpleAnimationTimer = -1.0f;
    if (DravonGameEntity* entity = GetEntity())
        entity->SetLastAnimationName(request.Name);
    m_simpleAnimationEnding = false;

    const float blend = request.BlendTime <= kNoBlendTime ? kDefaultBlendTime : request.BlendTime;
    AnimationParams entry;
    LoadFreshAnimationParams(entry);
    entry.Flags = kEntryFlags;
    if (drive)
        entry.Flags |= ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
    entry.AttackTime = blend;
    entry.AutoFinishTime = blend;
    AnimationParams sequence;
    BuildPerformanceQueue(sequence, request.Name.c_str(), entry, kAnimSimpleEnter, request.Loop != 0);
    if (MeshEntity* mesh = GetMesh())
        mesh->StopAllAnimations(kRootNode, blend);
    if (request.Loop != 0)
        m_simpleAnimationTimer = request.Duration;

    const bool started = PlayAnimationQueue(sequence, true, nullptr, nullptr);
    request.Accepted = 1;
    SetMovementState(DravonMovementState::SimpleAnimation);
    // The end reports of the animations the sequence replaced are not its
    // own; a sequence that could not start at all still reads as finished,
    // so that the character does not wait for it.
    m_animationEvents.Reset();
    if (!started)
        m_animationEvents.MarkFinishedWithoutAnimation();
    m_simpleAnimationStopsRoute = request.StopRouteAfter != 0;
}
