#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonScene.h"

// The set-up of one route link by its type: what a special link plays and
// which state plays it, and the doors met on the way.

namespace RouteLinkSetUp
{
// Link yaws: a ladder is climbed facing into the scene, an edge or a hole
// on the left side faces -x.
constexpr float kLadderYaw = 270.0f;
constexpr float kFacingMinusXYaw = 180.0f;
constexpr float kHoleBlendTime = 0.1f;
constexpr const char* kFallSound = "Fall";
// Door-mode bit 9: locked doors are unlocked on the way.
constexpr i32 kDoorModeUnlocks = 0x200;

// The door standing on walking node `node` of the running scene; null
// when there is none (or no scene or graph).
DravonGameEntity* DoorOfNode(i32 node)
{
    const DravonScene* scene = GetRunningDravonScene();
    Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    const DravonWalkingNode* walkingNode = world != nullptr ? world->GetNode(node) : nullptr;
    const DravonSpecialNodeRecord* record =
        walkingNode != nullptr ? world->GetSpecialNodeRecord(*walkingNode) : nullptr;
    return record != nullptr ? record->Door.Get() : nullptr;
}

// Whether a climbable item stands beside the point where the link ends.
bool ClimbableItemBeside(const Vector& point)
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr && scene->IsThereAClimableItemNextTo(point.x, point.z);
}
} // namespace RouteLinkSetUp

bool DravonNewMovementComponent::SetUpRouteLink(const DravonRoutePoint& point)
{
    using namespace RouteLinkSetUp;
    m_linkIsLadder = false;
    m_linkIsEdge = false;
    m_linkIsClimb = false;
    m_linkYaw = 0.0f;
    m_linkBlendTime = 0.0f;
    m_linkAnimation = NameString();
    m_linkFinishSound = NameString();
    m_linkFinishSound2 = NameString();
    const Vector own = GetOwnPosition();
    m_linkStartPosition = own;
    m_previousRoutePoint =
        m_routeIndex > 0 ? m_route[m_routeIndex - 1].Position : Vector(0.0f, 0.0f, 0.0f, 0.0f);

    const bool down = own.z >= point.Position.z;
    switch (point.LinkType)
    {
    case DRAVON_LINKKIND_LADDER:
    case DRAVON_LINKKIND_LADDERLONG:
    {
        const bool isLong = point.LinkType == DRAVON_LINKKIND_LADDERLONG;
        ResetRouteRootAnimation();
        m_linkIsClimb = true;
        m_linkYaw = kLadderYaw;
        m_linkIsLadder = true;
        m_linkAnimation = NameString(isLong ? "climb-up-long" : "climb-up");
        m_climbTurnPending = true;
        if (!down)
        {
            SetMovementState(DravonMovementState::LinkTurn);
            break;
        }
        const bool running = m_locomotion == DravonLocomotion::Run || m_goToMode == DravonGoToMode::RUN ||
                             m_savedGoToMode == DravonGoToMode::RUN;
        if (running)
        {
            // Down fast: an animation of its own played forwards.
            m_linkAnimation = NameString(isLong ? "climb-down-fast-long" : "climb-down-fast");
            m_linkIsLadder = false;
            SetMovementState(DravonMovementState::LinkTurn);
        }
        else
        {
            // Down slowly: the climb up played backwards.
            SetMovementState(DravonMovementState::LinkQuickTurn);
        }
        break;
    }
    case DRAVON_LINKKIND_EDGELEFT:
    case DRAVON_LINKKIND_EDGERIGHT:
    {
        const bool left = point.LinkType == DRAVON_LINKKIND_EDGELEFT;
        m_linkIsEdge = true;
        m_linkIsClimb = true;
        if (down)
        {
            if (!left)
                m_linkYaw = kFacingMinusXYaw;
            const char* onBox = left ? "climb-wall-down-box-right" : "climb-wall-down-box-left";
            m_linkAnimation =
                NameString(ClimbableItemBeside(m_currentTargetPoint) ? onBox : "climb-wall-down");
            m_linkFinishSound = NameString(kFallSound);
            m_linkFinishSound2 = NameString(kFallSound);
        }
        else
        {
            if (left)
                m_linkYaw = kFacingMinusXYaw;
            m_linkAnimation = NameString(left ? "climb-wall-up-left" : "climb-wall-up-right");
        }
        SetMovementState(DravonMovementState::LinkTurn);
        break;
    }
    case DRAVON_LINKKIND_HOLE:
        m_linkBlendTime = kHoleBlendTime;
        if (own.x >= point.Position.x)
            m_linkYaw = kFacingMinusXYaw;
        m_linkAnimation = NameString(m_goToMode == DravonGoToMode::RUN ? "jump-run" : "jump");
        m_linkFinishSound = NameString(kFallSound);
        m_linkFinishSound2 = NameString(kFallSound);
        SetMovementState(DravonMovementState::LinkTurn);
        break;
    case DRAVON_LINKKIND_DOORIN:
        return SetUpDoorInLink(point);
    case DRAVON_LINKKIND_DOOROUT:
        m_duringSpecialMovement = false;
        SetMovementState(DravonMovementState::Walk);
        break;
    default:
        SetMovementState(DravonMovementState::Walk);
        break;
    }
    return true;
}

bool DravonNewMovementComponent::SetUpDoorInLink(const DravonRoutePoint& point)
{
    using namespace RouteLinkSetUp;
    m_doorAction = nullptr;
    SetMovementState(DravonMovementState::Walk);
    if (m_ignoreDoors)
        return true;
    DravonGameEntity* door = DoorOfNode(point.Node);
    m_blockedDoor = door;
    const bool locked = door != nullptr && door->HasTag("Locked");
    const bool closed = door != nullptr && !locked && door->HasTag("Closed");
    if (!locked && !closed)
    {
        m_doorState = 1;
        return true;
    }
    m_doorState = locked ? 3 : 2;

    // The door is where the character was sent: its action is performed
    // right here.
    VCDravonItemAction* pending = m_pendingAction.Get();
    if (pending != nullptr && pending->GetOwner() == door)
    {
        m_actionStartPosition = GetOwnPosition();
        StopMovement(true, true, false, true);
        return false;
    }
    if (m_mayOpenDoors)
    {
        const DravonItemEntity* doorItem = DravonItemEntity::From(door);
        const DravonGameEntity* entity = GetEntity();
        const bool mayUnlock =
            (m_doorMode & kDoorModeUnlocks) != 0 || (entity != nullptr && entity->HasTag("Key"));
        if (doorItem != nullptr && closed)
            m_doorAction = doorItem->GetActionWithTag(NameString("ToggleDoor"));
        else if (doorItem != nullptr && mayUnlock)
            m_doorAction = doorItem->GetActionWithTag(NameString("UnlockAction"));
    }
    if (m_doorAction.Get() != nullptr)
    {
        PlayIdleAnimation(true, true);
        SetMovementState(DravonMovementState::DoorApproach);
        return true;
    }
    StopMovement(false, false, false, true);
    SetMovementState(DravonMovementState::Idle);
    return false;
}
