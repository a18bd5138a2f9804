/*
 * Turns a character to the side, +x or -x, that its next direction asks for. BeginTurn settles the
 * side first and leaves early when nothing new is asked, so the later steps may change speed,
 * go-to mode and movement state freely. One AnimationParams record is filled with defaults,
 * adjusted by the standstill, walking or running case, and played through the local lambdas. The
 * animation slot that comes back then sets how long the yaw turn lasts. A running turn marks the
 * rotation as set externally, and no yaw interpolation is started for it.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "core/math/MathConstants.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationPreset.h"

#include <cmath>

// How a walking character turns round when its way turns against its
// facing: a turn animation in place, a running turn, or a plain rotation of
// the yaw, with the speed it keeps through the turn.

namespace BeginTurnRules
{
namespace State = DravonMovementState;

constexpr const char* kRootNode = "root";
constexpr const char* kTurnLeftAnimation = "idle-turn-left";
constexpr const char* kTurnRightAnimation = "idle-turn-right";
constexpr const char* kWalkTurnRunAnimation = "Walk-turn-run";
constexpr const char* kRunTurnAnimation = "Run-turn";
constexpr const char* kDebugTag = "DebugBeginTurn";

// A turn in place hands the body back to the walk at its end.
constexpr u32 kTurnFlags = ANIMFLAG_AUTOFINISH;
// A walking turn asked again keeps the one already playing.
constexpr u32 kWalkingTurnFlag = ANIMFLAG_IGNORESAME;
// A running turn carries the character itself.
constexpr u32 kRunningTurnFlags = ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE | ANIMFLAG_AUTOFINISH;

// Directions this close to vertical take their side from the route.
constexpr float kSteepDirectionX = 0.0001f;
// Route points further apart in height than this are a climb: no turn.
constexpr float kClimbHeight = 2.0f;
// In line with the travel: the cross product below this.
constexpr float kStraightCross = 0.05f;
constexpr i32 kStraightWalkableSteps = 3;
// For unit vectors a dot of -0.7 is an angle of about 134 degrees, so only a near reversal
// qualifies.
constexpr float kRunningTurnDot = -0.7f;
constexpr float kRunningTurnRoom = 3.25f;
constexpr i32 kRunningTurnPlainPoints = 3;
constexpr i32 kRunningTurnWhileMovingPlainPoints = 4;
constexpr i32 kRunningTurnRemainingPoints = 3;
constexpr float kRunningTurnRemainingLength = 2.0f;
// Compared with a squared distance: 4.0 stands for 2 units to the route's end.
constexpr float kFarFromEndSquared = 4.0f;
constexpr i32 kBackSteps = 2;
constexpr float kTurnInPlaceBlend = 0.3f;
constexpr float kStairsTurnBlend = 0.1f;
constexpr float kRunningTurnBlend = 0.5f;
constexpr float kStopForTurnBlend = 0.2f;
constexpr float kStopForRunningTurnBlend = 0.1f;
constexpr float kRightTurnWalkPhase = 0.5f;
// A yaw turn without an animation to match takes this long.
constexpr float kTurnTimeWithoutAnimation = 0.2f;
// Beyond this angle (degrees) from +x a turn counts as a climb's turn.
constexpr float kClimbTurnAngle = 145.0f;
// Route points at this depth or nearer lie off the walking plane.
constexpr float kWalkingPlaneDepth = 0.9f;
// The plain rotation ends a little off the axis, towards the camera.
constexpr float kFacingYawOffset = 0.1f;

// An inclusive range test: it depends on the numeric order of the link kinds, so a kind inserted
// between the two bounds counts as a climb as well. The -1 used off the route must stay below the
// range.
bool IsClimbOrStairs(i32 linkType)
{
    return linkType >= DRAVON_LINKKIND_STAIRS && linkType <= DRAVON_LINKKIND_LADDERLONG;
}

// Shares the lower bound of IsClimbOrStairs but stops at EDGERIGHT; it too depends on the order of
// the kinds.
bool IsSpecialClimb(i32 linkType)
{
    return linkType >= DRAVON_LINKKIND_STAIRS && linkType <= DRAVON_LINKKIND_EDGERIGHT;
}

bool IsLadder(i32 linkType)
{
    return linkType == DRAVON_LINKKIND_LADDER || linkType == DRAVON_LINKKIND_LADDERLONG;
}

// The length of the preset the mesh resolves `index` to; `fallback` for no
// animation.
float PlayedAnimationLength(const MeshEntity* mesh, i32 index, float fallback)
{
    // An index of -1 is what PlayAnimation reports for a missing animation, so a turn without one
    // still gets a usable duration.
    if (mesh == nullptr || index < 0)
        return fallback;
    const MeshTemplate* source = MeshTemplate::Of(mesh->GetAnimationSourceTemplate());
    if (source == nullptr)
        return fallback;
    MeshTemplateAnimationPreset preset;
    const float length = source->GetAnimationPreset(preset, index, mesh->GetAnimationTags()).m_time;
    // NaN, infinite and negative lengths give the fallback; a length of exactly zero is accepted
    // as it is.
    return std::isfinite(length) && length >= 0.0f ? length : fallback;
}

void StopRootAnimations(MeshEntity* mesh, float blend)
{
    if (mesh != nullptr)
        mesh->StopAllAnimations(kRootNode, blend);
}
} // namespace BeginTurnRules

// A false result does not mean that nothing happened. The exits before the new side is stored
// change nothing, but the later ones return m_rotationSetExternally after an animation may have
// been played and speed or mode changed.
bool DravonNewMovementComponent::BeginTurn(const Vector& direction, bool force)
{
    using namespace BeginTurnRules;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return false;
    // Guards the route lookups for the side, the link type and the point's depth; m_routeIndex may
    // be outside the route.
    const bool onRoute = m_routeIndex >= 0 && m_routeIndex < m_route.Size();

    // 1. The side to face.
    i32 side = direction.x >= 0.0f ? 1 : -1;
    // With x near zero its sign says little: (0.00005, 1) would give side 1. If the next route
    // point lies at a smaller x, the step makes it -1 instead.
    if (std::fabs(direction.x) < kSteepDirectionX && onRoute && m_routeIndex + 1 < m_route.Size())
    {
        const Vector& current = m_route[m_routeIndex].Position;
        const Vector& next = m_route[m_routeIndex + 1].Position;
        if (std::fabs(next.z - current.z) > kClimbHeight)
            return false;
        const Vector step = (next - current).XYZ0();
        const float length = step.Length3();
        // A step with no x part of its own leaves the side taken from the direction.
        if (length > 1e-6f && step.x != 0.0f)
            side = step.x > 0.0f ? 1 : -1;
    }

    // 2. Only a new side, or a check asked for, turns.
    if (!force && side == m_facingSign && !m_forceTurnCheck)
        return false;

    // 3. The request every case starts from.
    const float startYaw = m_yawInterpolator.GetCurrentValue();
    // The old side is gone from here on; the choice of animation, the look backwards and the final
    // yaw all read the new one.
    m_facingSign = side;
    const char* turnInPlace = m_facingSign == 1 ? kTurnLeftAnimation : kTurnRightAnimation;
    const float gamepadMultiplier = GetDravonMainParams().m_gamepadRotationTimeMultiplier;
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.AttackTime = 0.0f;
    params.Flags |= kTurnFlags;
    params.Id = static_cast<i32>(kAnimTurnFirst);
    // Dividing the speed matches the multiplied turn time further down: with a multiplier of 0.5
    // the animation plays twice as fast and a 0.8 s turn takes 0.4 s, so body and yaw end
    // together.
    if (m_gamepadRequest && gamepadMultiplier > 0.0f)
        params.SpeedMultiplier /= gamepadMultiplier;
    // For unit vectors this is the sine of the angle between them, so it is near zero for the same
    // direction and for the exact opposite. A full reversal therefore still counts as straight;
    // 0.05 allows about 3 degrees.
    const float cross = Vector::Cross3(m_facingDirection, direction).Length3();
    const bool straight = m_aheadWalkableSteps >= kStraightWalkableSteps && cross < kStraightCross;
    if (entity->HasTag(kDebugTag))
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "BeginTurn: cross: %.2f", cross);
    // Cleared before the cases; of the code in this method only playRunningTurn sets it again, and
    // the end of the method reads it to decide whether a yaw turn is started.
    m_rotationSetExternally = false;
    const i32 plainPoints = m_aheadPlainPoints;
    // Counts the current point too: index 2 in a route of 5 leaves 3. Off the route it is 0, which
    // the running case treats as too short to run.
    const i32 pointsLeft = onRoute ? m_route.Size() - m_routeIndex : 0;
    MeshEntity* mesh = GetMesh();
    const float entityYaw = entity->GetGlobalRotation().z;

    // The yaw stays where the entity faces, and with it the entity.
    const auto holdEntityYaw = [&](bool setEntityToo)
    {
        m_yawInterpolator.SetCurrentValue(entityYaw);
        if (setEntityToo)
        {
            entity->SetGlobalRotation(Vector(0.0f, 0.0f, entityYaw, 0.0f));
        }
    };
    // Both states wait for their animation's end: a looping one would hold
    // them for ever, so what enters them plays once.
    const auto playRunningTurn = [&](i32 state, const char* animation, i32& playedIndex)
    {
        SetMovementState(state);
        m_rotationSetExternally = true;
        holdEntityYaw(true);
        // Replaces the id of the turn in place. m_turnAnimationEvent is copied from params after
        // the cases, so it follows whichever id was really used.
        params.Id = static_cast<i32>(kAnimTurnSecond);
        params.AttackTime = kRunningTurnBlend;
        params.Flags |= kRunningTurnFlags;
        StopRootAnimations(mesh, kStopForRunningTurnBlend);
        PlayAnimation(animation, params, true, nullptr, &playedIndex);
    };
    const auto playTurnInPlace = [&](bool looping, i32& playedIndex)
    {
        if (looping)
            params.Flags |= ANIMFLAG_LOOP;
        // Only a turn that plays once is marked finished when its animation is missing; a loop has
        // no end that a state could wait for.
        const bool played = PlayAnimation(turnInPlace, params, !looping, nullptr, &playedIndex);
        // Compares pointers, not text. This works because turnInPlace is only ever assigned from
        // the two constants.
        if (turnInPlace == kTurnRightAnimation)
            m_walkAnimationStartPhase = kRightTurnWalkPhase;
        return played;
    };
    const auto saveGoToMode = [&]()
    {
        // -1 means that nothing is saved. A second downgrade to walking keeps the first saved
        // mode, and the save has to come before m_goToMode is overwritten.
        if (m_savedGoToMode == -1)
            m_savedGoToMode = m_goToMode;
    };

    // Stays -1 when no case plays anything, which leads to the fallback duration below.
    i32 playedIndex = -1;
    bool turnPlayedWhileMoving = false;
    if (m_standingStart)
    {
        // 4. From a standstill.
        const Vector toTravel = direction.XYZ0();
        const float dot = Vector::Dot3(entity->GetGlobalLocationMatrix()[0].XYZ0(), toTravel);
        bool roomToRun = false;
        if (const DravonScene* scene = GetRunningDravonScene())
        {
            const Dravon* world = scene->GetDravonObject();
            const Vector position = GetOwnPosition();
            const i32 nearest = world != nullptr
                                    ? world->FindClosestWalkingNode(position.x, position.y, position.z, false)
                                    : -1;
            const DravonWalkingNode* node = world != nullptr ? world->GetNode(nearest) : nullptr;
            // Room is measured along x only, from the walking node nearest the character to the
            // node ahead. Without a scene, world or node there is no room, and the turn is made in
            // place.
            roomToRun =
                node != nullptr && std::fabs(node->Position[0] - m_aheadNode.Position[0]) > kRunningTurnRoom;
        }
        if (plainPoints >= kRunningTurnPlainPoints && m_locomotion == DravonLocomotion::Run && straight &&
            !IsLadder(m_aheadLinkType) && !IsSpecialClimb(m_aheadNextLinkType) && dot <= kRunningTurnDot &&
            roomToRun)
        {
            playRunningTurn(State::RunStartTurn, kWalkTurnRunAnimation, playedIndex);
        }
        else
        {
            // Speed is kept only on a straight way with no climb turn pending. A run restarts at
            // walking speed here; everything else starts from zero.
            float speed = 0.0f;
            if (!m_climbTurnPending && straight)
            {
                if (m_locomotion == DravonLocomotion::Run || m_locomotion == DravonLocomotion::Walk)
                    speed = GetLocomotionSpeed(DravonLocomotion::Walk);
                else if (m_locomotion == DravonLocomotion::SlowWalk)
                    speed = GetLocomotionSpeed(DravonLocomotion::SlowWalk);
            }
            SetSpeedRampAtOnce(speed);
            params.AttackTime = kTurnInPlaceBlend;
            playTurnInPlace(false, playedIndex);
        }
        // Used up by this turn: the next call takes one of the moving cases.
        m_standingStart = false;
    }
    else if (m_locomotion == DravonLocomotion::Walk || m_locomotion == DravonLocomotion::SlowWalk)
    {
        // 5. Walking on.
        const bool stairs = m_aheadLinkType == DRAVON_LINKKIND_STAIRS;
        params.AttackTime = stairs ? kStairsTurnBlend : kTurnInPlaceBlend;
        if (!stairs)
            params.Flags |= kWalkingTurnFlag;
        StopRootAnimations(mesh, kStopForTurnBlend);
        // On stairs reached over a link that is neither SIMPLE nor SIMPLENONSTOP, the turn plays
        // once and RunStart waits for its end. Otherwise it loops.
        const bool runStart = stairs && m_aheadPreviousLinkType != DRAVON_LINKKIND_SIMPLE &&
                              m_aheadPreviousLinkType != DRAVON_LINKKIND_SIMPLENONSTOP;
        turnPlayedWhileMoving = playTurnInPlace(!runStart, playedIndex);
        holdEntityYaw(false);
        if (runStart)
            SetMovementState(State::RunStart);
    }
    else if (m_locomotion == DravonLocomotion::Run)
    {
        // 5. Running on.
        if (m_forceTurnCheck)
            SetSpeedRampAtOnce(GetLocomotionSpeed(DravonLocomotion::Run) * 0.5f);
        // Any one of these rules out the smooth running turns further down. The inner test may
        // still allow Walk-turn-run if the way is straight, long enough and free of climbs on both
        // sides.
        const bool turnAfterStop = !DravonGoToMode::Runs(m_previousGoToMode) ||
                                   m_aheadLinkType == DRAVON_LINKKIND_STAIRS ||
                                   m_aheadLinkType == DRAVON_LINKKIND_HOLE || !straight ||
                                   IsClimbOrStairs(m_aheadPreviousLinkType) ||
                                   m_animationEvents.GetLastEvent() == kAnimIdle || m_forceTurnCheck;
        if (turnAfterStop)
        {
            if (plainPoints >= kRunningTurnWhileMovingPlainPoints && straight &&
                !IsClimbOrStairs(m_aheadPreviousLinkType) && !IsClimbOrStairs(m_aheadLinkType) &&
                pointsLeft > kRunningTurnRemainingPoints)
            {
                playRunningTurn(State::RunStartTurn, kWalkTurnRunAnimation, playedIndex);
            }
            else
            {
                // Removes the automatic finish so that the looping turn does not end by itself.
                params.Flags &= ~kTurnFlags;
                StopRootAnimations(mesh, kStopForTurnBlend);
                turnPlayedWhileMoving = playTurnInPlace(true, playedIndex);
                holdEntityYaw(false);
                if (IsClimbOrStairs(m_aheadPreviousLinkType) || IsClimbOrStairs(m_aheadNextLinkType))
                    SetSpeedRampAtOnce(GetLocomotionSpeed(DravonLocomotion::Walk));
                // Too little way left to run: 2 points left, 2 plain points or a bend is enough to
                // drop to a walk. The speed set here replaces the one set just above, and a bend
                // sets it to zero.
                if (pointsLeft < kRunningTurnRemainingPoints || plainPoints < kRunningTurnPlainPoints ||
                    !straight)
                {
                    saveGoToMode();
                    m_locomotion = DravonLocomotion::Walk;
                    m_goToMode = DravonGoToMode::WALK;
                    SetSpeedRampAtOnce(straight ? GetLocomotionSpeed(DravonLocomotion::Walk) : 0.0f);
                }
            }
        }
        else
        {
            const Vector toEnd = (m_route[m_route.Size() - 1].Position - GetOwnPosition()).XYZ0();
            const bool far = Vector::Dot3(toEnd, toEnd) > kFarFromEndSquared;
            // Asks whether two steps can be walked opposite to the new side, for example towards
            // -x when the character now faces +x.
            const bool back =
                CountWalkableSteps(kBackSteps, Vector(static_cast<float>(-m_facingSign), 0.0f, 0.0f, 0.0f),
                                   nullptr, nullptr, nullptr, nullptr);
            if (back && plainPoints >= kRunningTurnPlainPoints && far &&
                m_aheadLinkType != DRAVON_LINKKIND_STAIRS)
            {
                // Undoes the gamepad scaling. The turn time keeps its multiplier, but it is not
                // used when the rotation is set externally.
                params.SpeedMultiplier = 1.0f;
                playRunningTurn(State::RunStart, kRunTurnAnimation, playedIndex);
            }
            else if (plainPoints >= kRunningTurnWhileMovingPlainPoints &&
                     m_route[m_routeIndex].RemainingLength > kRunningTurnRemainingLength)
            {
                playRunningTurn(State::RunStartTurn, kWalkTurnRunAnimation, playedIndex);
            }
            else
            {
                params.AttackTime = kTurnInPlaceBlend;
                holdEntityYaw(false);
                saveGoToMode();
                m_goToMode = DravonGoToMode::WALK;
                m_locomotion = DravonLocomotion::Walk;
                SetSpeedRampAtOnce(GetLocomotionSpeed(DravonLocomotion::Walk));
                turnPlayedWhileMoving = playTurnInPlace(false, playedIndex);
                if (!back)
                    SetSpeedRampAtOnce(0.0f);
            }
        }
    }

    // 6. The yaw that goes with the turn.
    float travelYaw = std::atan2(direction.y, direction.x) * kRadToDeg;
    // Brings the yaw within half a turn of the start: from -90, a travel yaw of 180 is 270 away
    // and becomes -180.
    if (std::fabs(travelYaw - startYaw) > 180.0f)
        travelYaw += travelYaw > startYaw ? -360.0f : 360.0f;
    const i32 currentLink = onRoute ? m_route[m_routeIndex].LinkType : -1;
    const bool climb =
        IsLadder(currentLink) || (!m_climbTurnPending && std::fabs(travelYaw) > kClimbTurnAngle);
    // Both requests are used up here, after their last readers: the cases above and the climb test
    // need the old values.
    m_forceTurnCheck = false;
    m_climbTurnPending = false;
    m_turnAnimationEvent = static_cast<u32>(params.Id);
    const float animationLength = PlayedAnimationLength(mesh, playedIndex, kTurnTimeWithoutAnimation);
    const float timeMultiplier = m_gamepadRequest ? gamepadMultiplier : 1.0f;
    const float turnTime = timeMultiplier * animationLength;

    // A yaw turn already under way is not started anew. The call then returns false, or true if a
    // running turn was just begun.
    if (m_yawInterpolator.IsActive() || m_rotationSetExternally)
    {
        if (currentLink != DRAVON_LINKKIND_STAIRS)
            m_yawInterpolator.SetCurrentValue(entity->GetGlobalRotation().z);
        return m_rotationSetExternally;
    }
    if (onRoute && m_route[m_routeIndex].Position.y <= kWalkingPlaneDepth &&
        currentLink != DRAVON_LINKKIND_STAIRS)
    {
        SetSpeedRampAtOnce(0.0f);
        TurnToDirection(direction, turnTime, INTERPOLATION_SINE, true, false);
        m_turnAnimationActive = true;
        return m_rotationSetExternally;
    }
    // atan2(0.1, 1) gives about 5.7 degrees and atan2(0.1, -1) about 174.3, so both sides lean the
    // same way off the axis.
    const float facingYaw = std::atan2(kFacingYawOffset, static_cast<float>(m_facingSign)) * kRadToDeg;
    if (climb && turnPlayedWhileMoving)
    {
        // The long way round: the turn passes the camera's side.
        float current = 0.0f;
        BeginYawTurn(current);
        if (std::isfinite(current))
        {
            // remainder yields a difference within -180 to 180. From yaw 10 to 174.3 the short way
            // ends at 174.3, and the long way, a full turn less, at -185.7: the same facing
            // reached in the opposite direction.
            const float shortWay = current + std::remainder(facingYaw - current, 360.0f);
            const float longWay = shortWay >= current ? shortWay - 360.0f : shortWay + 360.0f;
            TurnToYaw(longWay, turnTime, INTERPOLATION_SINE, true, true);
        }
    }
    else
    {
        TurnToYaw(facingYaw, turnTime, INTERPOLATION_SINE, true, false);
    }
    m_turnAnimationActive = true;
    return true;
}
