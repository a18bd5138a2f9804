#include "game/movement/DravonNewMovementComponent.h"

#include "ai/trees/BehaviourTreeEntity.h"
#include "core/math/MathConstants.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonBodyForwardAxis.h"
#include "game/movement/DravonItemActionState.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"

#include <cmath>

// Where a pushed stick sends the character, and the go-to that takes it
// there.

namespace DravonNewMovementComponentGamepadTarget
{
// Stick directions: a component of the normalised stick beyond this
// points that way (diagonals count for both).
constexpr float kDirectionLimit = 0.49999997f;
// On stairs, a target this much higher or lower than the body lies on
// another floor.
constexpr float kFarHeight = 2.0f;
// A hole is taken only by a character standing at its edge.
constexpr float kHoleReachSquared = 0.01f;
// The depth at which a climb off a ladder ends.
constexpr float kLadderExitDepth = 1.0f;

// The cosine of the configured stairs turn-back angle, taken from the main
// configuration on first use and kept for the rest of the run.
float StairsTurnBackCosine()
{
    static const float s_cosine = std::cos(GetDravonMainParams().m_gamepadTurnBackOnStairsAngle * kDegToRad);
    return s_cosine;
}

const DravonWalkingNode* WalkingNode(i32 node)
{
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    return world != nullptr ? world->GetNode(node) : nullptr;
}

// The request goes to `node`; false when it is none.
bool AimAtNode(DravonMoveRequest& request, i32 node)
{
    const DravonWalkingNode* target = WalkingNode(node);
    if (target == nullptr)
        return false;
    request.DestinationTransform[3] =
        Vector(target->Position[0], target->Position[1], target->Position[2], 1.0f);
    request.DestinationNode = node;
    return true;
}

// A climb off a ladder: to the end's position at the floor's depth, with
// no goal node (the character is on the ladder's link, not at a node).
bool AimAtLadderEnd(DravonMoveRequest& request, i32 node)
{
    const DravonWalkingNode* target = WalkingNode(node);
    if (target == nullptr)
        return false;
    request.DestinationTransform[3] =
        Vector(target->Position[0], kLadderExitDepth, target->Position[2], 1.0f);
    request.DestinationNode = -1;
    return true;
}

void LowerToWalk(DravonMoveRequest& request)
{
    if (request.GoToMode == DravonGoToMode::RUN)
        request.GoToMode = DravonGoToMode::WALK;
}
} // namespace DravonNewMovementComponentGamepadTarget

bool DravonNewMovementComponent::ChooseGamepadTarget(const Vector& stick, const GamepadSurvey& survey,
                                                     const GamepadRouteAhead& ahead,
                                                     DravonMoveRequest& request)
{
    using namespace DravonNewMovementComponentGamepadTarget;
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (!(length > 0.0f))
        return false;
    const float dx = stick.x / length;
    const float dy = stick.y / length;
    const bool up = dy > kDirectionLimit;
    const bool down = dy < -kDirectionLimit;
    const bool left = dx < -kDirectionLimit;
    const bool right = dx > kDirectionLimit;

    if (ahead.Stairs)
    {
        // Walking towards or on stairs: along them or back, by the body's
        // facing and how far the stick points up or down.
        const float c = StairsTurnBackCosine();
        const MeshEntity* body = GetMesh();
        const float bodyZ = body != nullptr ? body->GetGlobalPosition().z : GetOwnPosition().z;
        const float facingX = body != nullptr ? BodyForwardAxis(*body).x : 0.0f;
        const auto isFar = [&](i32 node)
        {
            const DravonWalkingNode* target = WalkingNode(node);
            return target != nullptr && std::fabs(target->Position[2] - bodyZ) >= kFarHeight;
        };
        if (survey.StairsSide)
        {
            if (dx < 0.0f && survey.UpTarget >= 0)
            {
                if ((isFar(survey.UpTarget) && facingX > 0.0f) || dy <= c)
                    return false;
                return AimAtNode(request, survey.UpTarget);
            }
            if (dx > 0.0f && survey.DownTarget >= 0 && !(isFar(survey.DownTarget) && facingX < 0.0f) &&
                -dy > c)
                return AimAtNode(request, survey.DownTarget);
            return false;
        }
        if (dx > 0.0f && dy > c && survey.UpTarget >= 0 && !(isFar(survey.UpTarget) && facingX < 0.0f))
            return AimAtNode(request, survey.UpTarget);
        if (dx < 0.0f && -dy > c && survey.DownTarget >= 0 && !(isFar(survey.DownTarget) && facingX > 0.0f))
            return AimAtNode(request, survey.DownTarget);
        return false;
    }

    if (!m_onStairs)
    {
        const bool towardsHole = (left && survey.HoleSide == -1) || (right && survey.HoleSide == 1);
        if (survey.Hole >= 0 && towardsHole && survey.HoleDistance < kHoleReachSquared && !ahead.Hole)
            return AimAtNode(request, survey.Hole);
        if (up && survey.UpTarget >= 0)
            return survey.OnLadder ? AimAtLadderEnd(request, survey.UpTarget)
                                   : AimAtNode(request, survey.UpTarget);
        if (down && survey.DownTarget >= 0)
            return survey.OnLadder ? AimAtLadderEnd(request, survey.DownTarget)
                                   : AimAtNode(request, survey.DownTarget);
    }

    // Sideways, never in the middle of a link's animation.
    if (!left && !right)
        return false;
    if (m_movementState >= 3 && m_movementState <= 10)
        return false;
    return ChooseGamepadSidewaysTarget(right ? 1 : -1, survey, request);
}

bool DravonNewMovementComponent::ChooseGamepadSidewaysTarget(i32 dir, const GamepadSurvey& survey,
                                                             DravonMoveRequest& request)
{
    using namespace DravonNewMovementComponentGamepadTarget;
    const i32 neighbour = dir > 0 ? survey.RightNeighbour : survey.LeftNeighbour;
    const i32 beyondDoor = dir > 0 ? survey.RightBeyondDoor : survey.LeftBeyondDoor;
    Vector probe = GetOwnPosition();
    if (survey.Mandatory)
        probe.y = kLadderExitDepth;
    const Vector direction(static_cast<float>(dir), 0.0f, 0.0f, 0.0f);
    const bool running = request.GoToMode == DravonGoToMode::RUN;
    i32 reached = -1;
    i32 steps = 0;

    if (neighbour < 0 && beyondDoor >= 0)
    {
        // Through the door: running on only where the floor beyond allows.
        i32 target = beyondDoor;
        if (running)
        {
            if (CountWalkableSteps(3, direction, nullptr, &steps, &probe, &reached) && steps > 1)
                target = reached;
            else
                LowerToWalk(request);
        }
        return AimAtNode(request, target);
    }

    if (running && CountWalkableSteps(3, direction, nullptr, &steps, &probe, &reached) && steps > 1)
        return AimAtNode(request, reached);
    if (CountWalkableSteps(1, direction, nullptr, &steps, &probe, &reached))
    {
        LowerToWalk(request);
        return AimAtNode(request, reached);
    }
    // No walkable step: the nearest node, when it lies that way at all.
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr)
        return false;
    const i32 nearest = world->FindClosestWalkingNode(probe.x, probe.y, probe.z, false);
    const DravonWalkingNode* node = world->GetNode(nearest);
    if (node == nullptr || !((node->Position[0] - probe.x) * static_cast<float>(dir) > 0.0f))
        return false;
    LowerToWalk(request);
    return AimAtNode(request, nearest);
}

void DravonNewMovementComponent::IssueGamepadRequest(DravonMoveRequest& request)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // Already going there in that mode.
    if (request.DestinationNode >= 0 && !m_route.IsEmpty() &&
        m_route.Last().Node == request.DestinationNode && m_gamepadGoToMode == request.GoToMode)
        return;
    if (!entity->HasTag("CanBeMoved"))
        return;
    const DynarraySafe<SafePointer<BehaviourTreeEntity>>& trees = entity->GetBehaviourTreeEntities();
    BehaviourTreeEntity* tree = trees.IsEmpty() ? nullptr : trees[0].Get();
    if (tree != nullptr && !tree->IsTreeInterruptible())
        return;

    AIBlackboard& blackboard = entity->GetAIBlackboard();
    DravonMoveRequest* forced = GetForcedDestinationVariable(blackboard);
    DravonItemActionState actionState;
    entity->SendGameEvent(DRAVON_EVENT_ISRUNNINGITEMACTION, &actionState, true);
    const bool busy =
        actionState.Action != nullptr || (forced != nullptr && forced->TargetItemAction != nullptr);
    if (busy && !m_canBreakMovementToAction)
        return;

    // A walk of the stick ends any close-combat order (a variable of another
    // type is reported by the accessor and left alone).
    if (DravonTargetOrder* closeCombat = GetForcedCloseCombatTargetVariable(blackboard))
        closeCombat->entity = SafePointer<DravonGameEntity>();
    if (MeshEntity* body = GetMesh())
        body->RemoveAnimationTag(NameString("Attack"));
    if (forced != nullptr)
    {
        // The copy takes every field of the request; its counter moves on
        // from its own value, so that readers see the new order.
        const u32 counter = forced->ChangeCounter + 1;
        *forced = request;
        forced->ChangeCounter = counter;
    }
    GoTo(request);
    m_gamepadGoToMode = request.GoToMode;
}
