/*
 * Brings a character to rest and keeps its claim on a destination node in step with where it is
 * going. StopMovement drops the route, speed and old destination, then decides whether the pending
 * action starts, is walked to again or is given up. Claims go through ReserveDestinationNode,
 * which moves one shared count per character, and IsDestinationOccupied leaves that own count out.
 * FindStopNode and GetNextStopIndex tell where a character may stand, on the graph and along its
 * route.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

// Ending a walk, the destination each character holds, and leaving the
// level.

namespace
{
constexpr const char* kStopRootNode = "root";
constexpr const char* kStopInstantAnimation = "Run-stop-instant";
// Standing within 0.1 of an action's start position (x/z) counts as there.
constexpr float kStopAtActionSquaredDistance = 0.010000001f;

const NameString& StopDisposableTag()
{
    static const NameString s_tag("Disposable");
    return s_tag;
}

const NameString& StopGuitarPlayerTag()
{
    static const NameString s_tag("GuitarPlayer");
    return s_tag;
}

bool StopIsDisposable(const DravonGameEntity& entity)
{
    return entity.IsInGroups(DRAVON_GROUP_GAMEENTITY) && entity.HasTagName(StopDisposableTag());
}

bool StopIsCloseCombat(i32 state)
{
    // Relies on the close-combat states being numbered in a row between these two ends.
    return state >= DravonMovementState::CloseCombatStart && state <= DravonMovementState::CloseCombatPush;
}
} // namespace

void DravonNewMovementComponent::StopMovement(bool tryAction, bool noDistanceCheck, bool retryGoTo,
                                              bool resetYaw)
{
    DravonGameEntity* entity = GetEntity();
    m_onStairs = false;
    if (MeshEntity* mesh = GetMesh())
        mesh->StopAnimationDrive(kStopRootNode, true);
    ReserveLink(-1);

    // The place the character stands on becomes its destination; a dead
    // one, or a component without a character, holds none.
    if (entity == nullptr || entity->IsDead())
        ReleaseDestinationNode();
    else
        ReserveDestinationNode(FindStopNode());

    if (m_locomotion != DravonLocomotion::None)
        SetLocomotion(DravonLocomotion::None);

    m_routeIndex = -1;
    m_previousLinkType = -1;
    m_isFollowingRoute = false;
    ClearRoute();
    m_currentSpeed = 0.0f;
    m_previousGoToMode = DravonGoToMode::WALK;
    m_speedInterpolator.Set(false, 0.0f, 0.0f, 0.0f, Time(static_cast<i64>(GetGameplayTicks())), 0.0f, 0.0f,
                            INTERPOLATION_LINEAR);
    // Start, current and target all become the entity's present yaw. Without this a turn still
    // running would go on after the stop, because UpdateYawForSlice writes the interpolator's
    // value to the entity in Idle too.
    if (resetYaw && entity != nullptr)
    {
        const float yaw = entity->GetGlobalRotation().z;
        m_yawInterpolator.Set(false, yaw, yaw, yaw, Time::ZERO, 0.0f, 0.0f, INTERPOLATION_LINEAR);
    }
    m_linkEntryPoint = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    m_currentTargetPoint = Vector(0.0f, 0.0f, 0.0f, 0.0f);

    // Leaving the level and close combat keep their own state.
    if (m_movementState == DravonMovementState::LeaveLevel)
    {
        DravonScene* scene = GetRunningDravonScene();
        if (entity != nullptr && scene != nullptr && StopIsDisposable(*entity))
            scene->ScheduleKill(entity);
        return;
    }
    if (StopIsCloseCombat(m_movementState))
        return;
    // Idle comes before the action is considered, so a retried GoTo below starts from a standing
    // character with its route cleared.
    SetMovementState(DravonMovementState::Idle);

    bool perform = false;
    if (tryAction && m_pendingAction.Get() != nullptr)
    {
        const Vector own = GetOwnPosition();
        // Height is left out. Offsets of 0.06 and 0.07 give 0.0036 + 0.0049 = 0.0085, which is
        // near enough; 0.08 and 0.07 give 0.0113, which is too far unless one of the other two
        // conditions holds.
        const float dx = m_actionStartPosition.x - own.x;
        const float dz = m_actionStartPosition.z - own.z;
        perform =
            noDistanceCheck || dx * dx + dz * dz < kStopAtActionSquaredDistance || !m_exactActionPosition;
    }

    if (m_entranceStarted && !perform)
    {
        AnimationParams params;
        LoadFreshAnimationParams(params);
        PlayAnimation(kStopInstantAnimation, params, true, nullptr, nullptr);
    }
    else if (entity == nullptr || !entity->HasTagName(StopGuitarPlayerTag()))
    {
        PlayIdleAnimation(true, !perform);
    }
    // Cleared only now, since the choice of animation above still reads it.
    m_entranceStarted = false;

    if (!perform)
    {
        if (retryGoTo)
        {
            DravonMoveRequest retry;
            retry.DestinationTransform = m_actionTransform;
            retry.GoToMode = m_goToMode;
            retry.TargetItemAction = m_pendingAction.Get();
            GoTo(retry);
        }
        else
        {
            SetPendingAction(nullptr, true, true, NameString());
        }
        return;
    }
    m_requestStored = false;
    SetMovementState(DravonMovementState::ActionApproach);
}

// Returning 0 tells UpdateMovement that the whole slice was used, so no further state runs in this
// update.
float DravonNewMovementComponent::ExecuteLeaveLevel(float slice)
{
    (void)slice;
    DravonGameEntity* entity = GetEntity();
    DravonScene* scene = GetRunningDravonScene();
    if (entity != nullptr && scene != nullptr && !entity->IsDead() && StopIsDisposable(*entity))
        scene->ScheduleKill(entity);
    return 0.0f;
}

// Moves this character's single count to `node`, any negative number meaning none. Holding 5 and
// asked for 8, it takes one off 5 and adds one to 8; asked for 5 again it returns early, so the
// count is not doubled.
void DravonNewMovementComponent::ReserveDestinationNode(i32 node)
{
    if (node < 0)
        node = -1;
    // A count taken before the graph was rebuilt went with the old graph:
    // it is neither given back nor kept.
    const u32 generation = DravonMovementOccupancy::GetDestinationGeneration();
    const bool held = m_reservedDestinationNode >= 0 && m_reservedDestinationGeneration == generation;
    if (held && node == m_reservedDestinationNode)
        return;
    // A node noted under an older generation does not return here: it goes on and is overwritten
    // with -1.
    if (!held && node == -1 && m_reservedDestinationNode == -1)
        return;
    if (held)
        DravonMovementOccupancy::RemoveDestination(m_reservedDestinationNode);
    m_reservedDestinationNode = node;
    m_reservedDestinationGeneration = generation;
    if (node >= 0)
        DravonMovementOccupancy::AddDestination(node);
}

void DravonNewMovementComponent::ReleaseDestinationNode()
{
    ReserveDestinationNode(-1);
}

// A negative node reads as free, so the -1 of FindStopNode can be passed in unchecked. The
// character's own current claim does not drive it off its place.
bool DravonNewMovementComponent::IsDestinationOccupied(i32 node) const
{
    if (node < 0 || DravonMovementOccupancy::GetDestinationCount(node) == 0)
        return false;
    const bool ownCount =
        node == m_reservedDestinationNode &&
        m_reservedDestinationGeneration == DravonMovementOccupancy::GetDestinationGeneration();
    return !ownCount;
}

i32 DravonNewMovementComponent::FindStopNode() const
{
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr)
        return -1;
    const Vector own = GetOwnPosition();
    return world->FindClosestWalkingNode2D(own.x, own.z, true);
}

i32 DravonNewMovementComponent::GetNextStopIndex(i32 index) const
{
    // The search starts after `index`, or at 0 when it is negative. From 2 in a route of 6 where
    // only link 5 may end a path, the result is 5; with no such link it is 6, one past the end, so
    // callers must not index with it unchecked.
    for (i32 i = index < 0 ? 0 : index + 1; i < m_route.Size(); ++i)
    {
        if (m_route[i].LinkType >= 0 &&
            DravonPathLinkTypes::CanEndPath(static_cast<u32>(m_route[i].LinkType)))
            return i;
    }
    return m_route.Size();
}
