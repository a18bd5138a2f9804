/*
 * Picks the locomotion animation for a route link, starts it, and measures how far the route ahead
 * stays plain. StartPlainLink runs the chain: AdjustGoToModeForLink fits m_goToMode to the link,
 * passing run modes through SetGoToMode, and StartWalkAnimation then turns that mode into a table
 * row, a speed and a blend-in time. The height to compare against is kept in m_slopeReference, so
 * it may be replaced only after the mode has been adjusted. UpdateLookAhead stands apart: it
 * starts no animation and refreshes the facing direction and the m_ahead values.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonWalkerConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

// The locomotion animations, the go-to mode on slopes and for heritage
// carriers, and the look along the route ahead.

namespace
{
namespace LocomotionState = DravonMovementState;

constexpr const char* kLocomotionHeritageCarrierTag = "HeritageCarrier";
// Every locomotion animation starts in step with the one it replaces: the
// phase is taken from a running animation whose kind bit is in this key.
constexpr u32 kLocomotionPhaseKey = 74747;
// Kept as a pair because StartWalkAnimation takes both off again for a run that follows RunStart
// or RunStartTurn.
constexpr u32 kLocomotionPhaseFlags = ANIMFLAG_MATCHMOVEMENTSPEED | ANIMFLAG_SYNCPROGRESS;
constexpr float kRunStartStartPhase = 0.05f;
// Heights risen (or fallen) since the slope reference that count as a slope.
constexpr float kSlopeHeight = 0.003f;
// Points deeper than this stay on the plain stretch.
constexpr float kPlainStretchDepth = 0.9f;
constexpr i32 kNoPlainStretchEnd = INT_MAX;
constexpr i32 kLookAheadLinks = 3;
constexpr i32 kPlainLinkProbeSteps = 2;
// The run stop a refusing next link asks for: from this far on, however far.
constexpr float kRefusedLinkRunStopMinimum = 0.7f;

// One row of the locomotion table: what each go-to mode plays.
struct LocomotionAnimation
{
    const char* Name;
    u32 Id;
    // Passed on as the CoexistMask of the animation. Of the bits in this table the phase key holds
    // 8 to 512, but not 1024 and 2048.
    u32 KindBit;
};

// Indexed directly by the go-to mode, so the rows must stay in the order of the mode values: mode
// 5 plays "run-up". The assertion below checks the number of rows, not their order.
constexpr LocomotionAnimation kLocomotionAnimations[] = {
    {"walk", DravonNewMovementComponent::kAnimWalk, 64},
    {"run", DravonNewMovementComponent::kAnimRun, 8},
    {"slowwalk", DravonNewMovementComponent::kAnimSlowWalk, 512},
    {"walk-up", DravonNewMovementComponent::kAnimWalkUp, 128},
    {"walk-down", DravonNewMovementComponent::kAnimWalkDown, 256},
    {"run-up", DravonNewMovementComponent::kAnimRunUp, 16},
    {"run-down", DravonNewMovementComponent::kAnimRunDown, 32},
    {"slowwalk-up", DravonNewMovementComponent::kAnimSlowWalkUp, 1024},
    {"slowwalk-down", DravonNewMovementComponent::kAnimSlowWalkDown, 2048},
};
static_assert(sizeof(kLocomotionAnimations) / sizeof(kLocomotionAnimations[0]) ==
              DravonGoToMode::SLOWWALK_DOWN + 1);

// Run modes for the blend rules: 1, 5 and 6, and for the current mode every
// value above the table too.
bool IsBlendRunMode(i32 mode, bool countUnknown)
{
    return DravonGoToMode::Runs(mode) || (countUnknown && mode > DravonGoToMode::SLOWWALK_DOWN);
}

bool IsSlowMode(i32 mode)
{
    return mode == DravonGoToMode::SLOWWALK || mode == DravonGoToMode::SLOWWALK_UP ||
           mode == DravonGoToMode::SLOWWALK_DOWN;
}

// Wider than the test in AdjustGoToModeForLink: door links continue a plain stretch here, but
// leave the go-to mode as it is there.
bool IsLookAheadPlainLink(i32 linkType)
{
    return linkType == DRAVON_LINKKIND_SIMPLE || linkType == DRAVON_LINKKIND_DOORIN ||
           linkType == DRAVON_LINKKIND_DOOROUT || linkType == DRAVON_LINKKIND_SIMPLENONSTOP;
}
} // namespace

// Run modes have to be set through here, since this is where a heritage carrier is held to a walk.
// AdjustGoToModeForLink writes m_goToMode directly only for walking and slow modes, which the rule
// does not touch.
void DravonNewMovementComponent::SetGoToMode(i32 mode)
{
    const DravonGameEntity* entity = GetEntity();
    if (entity != nullptr && entity->HasTag(kLocomotionHeritageCarrierTag))
    {
        // A carrier of the heritage never runs; each override is logged.
        const char* override = nullptr;
        switch (mode)
        {
        case DravonGoToMode::RUN:
            override = "[HeritageCarrier] overriding GOTOMODE RUN -> WALK for %s";
            break;
        case DravonGoToMode::RUN_UP:
            override = "[HeritageCarrier] overriding GOTOMODE RUN_UP -> WALK_UP for %s";
            break;
        case DravonGoToMode::RUN_DOWN:
            override = "[HeritageCarrier] overriding GOTOMODE RUN_DOWN -> WALK_DOWN for %s";
            break;
        default:
            break;
        }
        if (override != nullptr)
        {
            GameConsole::PrintMessage(0, kChannelGeneral, override, entity->GetName().c_str());
            mode = DravonGoToMode::LowerRun(mode);
        }
    }
    m_goToMode = mode;
}

void DravonNewMovementComponent::AdjustGoToModeForLink()
{
    // Without a current route point, or with a mode outside the animation table, the mode stays as
    // it is.
    if (m_routeIndex < 0 || m_routeIndex >= m_route.Size() || m_goToMode > DravonGoToMode::SLOWWALK_DOWN ||
        m_goToMode < 0)
        return;
    const i32 linkType = m_route[m_routeIndex].LinkType;
    // The pace is read from the old mode and kept, so only the slope part changes: on a simple
    // link RUN_DOWN becomes RUN and SLOWWALK_UP becomes SLOWWALK.
    const bool running = DravonGoToMode::Runs(m_goToMode);
    const bool slow = IsSlowMode(m_goToMode);
    if (linkType == DRAVON_LINKKIND_SIMPLE || linkType == DRAVON_LINKKIND_SIMPLENONSTOP)
    {
        if (running)
            SetGoToMode(DravonGoToMode::RUN);
        else
            m_goToMode = slow ? DravonGoToMode::SLOWWALK : DravonGoToMode::WALK;
        return;
    }
    if (linkType != DRAVON_LINKKIND_STAIRS)
        return;
    // Walking needs more than 0.003 of height change to switch and otherwise keeps its mode;
    // running has no such band. A rise of 0.002 leaves WALK alone but turns RUN into RUN_UP, and a
    // rise of exactly 0 gives RUN_DOWN.
    const float rise = GetOwnPosition().z - m_slopeReference.z;
    if (running)
        SetGoToMode(rise > 0.0f ? DravonGoToMode::RUN_UP : DravonGoToMode::RUN_DOWN);
    else if (rise > kSlopeHeight)
        m_goToMode = slow ? DravonGoToMode::SLOWWALK_UP : DravonGoToMode::WALK_UP;
    else if (rise < -kSlopeHeight)
        m_goToMode = slow ? DravonGoToMode::SLOWWALK_DOWN : DravonGoToMode::WALK_DOWN;
}

void DravonNewMovementComponent::StartWalkAnimation()
{
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Flags |= ANIMFLAG_LOOP | ANIMFLAG_AUTOFINISH | ANIMFLAG_IGNORESAME | kLocomotionPhaseFlags;
    params.SyncMask = kLocomotionPhaseKey;

    const i32 mode = m_goToMode;
    float driveSpeed = -1.0f;
    // While a turn animation event is set, the blend-in time from the fresh parameters stands and
    // the last event is not consumed.
    if (m_turnAnimationEvent == 0)
    {
        const bool currentRuns = IsBlendRunMode(mode, true);
        const bool previousRuns = IsBlendRunMode(m_previousGoToMode, false);
        const u32 lastEvent = m_animationEvents.GetLastEvent();
        const bool afterTurn = lastEvent == kAnimTurnFirst || lastEvent == kAnimTurnSecond;
        if (!currentRuns && lastEvent == kAnimTurnFirst)
        {
            // Out of a turn in place the walk waits for its blend-in.
            params.Flags |= ANIMFLAG_STARTAFTERATTACK;
            params.AttackTime = 0.3f;
            m_animationEvents.SetLastEvent(0);
        }
        else
        {
            // Slowing from a run to a walk takes 0.3, speeding up from a walk to a run 0.4, and
            // staying in the same group 0.2. After a turn the change of pace does not count: WALK
            // to RUN_UP takes 0.4, but 0.2 when the last event was a turn.
            if (!currentRuns && previousRuns && !afterTurn)
                params.AttackTime = 0.3f;
            else if (currentRuns && !previousRuns && !afterTurn)
                params.AttackTime = 0.4f;
            else
                params.AttackTime = 0.2f;
            if (lastEvent == kAnimTurnSecond)
            {
                // Out of a running turn the animation keeps the speed the
                // character has.
                params.AttackTime = 0.2f;
                driveSpeed = m_currentSpeed;
                m_animationEvents.SetLastEvent(0);
            }
        }
    }
    params.StartProgress = m_walkAnimationStartPhase;

    // Must come before the table is indexed. The start phase is not used up on this path and waits
    // for the next animation that does play.
    if (mode < 0 || mode > DravonGoToMode::SLOWWALK_DOWN)
        return;
    const LocomotionAnimation& animation = kLocomotionAnimations[mode];
    const DravonWalkerConfig& config = GetWalkerConfig();
    float tableSpeed = 0.0f;
    switch (mode)
    {
    case DravonGoToMode::WALK:
        tableSpeed = GetLocomotionSpeed(DravonLocomotion::Walk);
        break;
    case DravonGoToMode::RUN:
        tableSpeed = GetLocomotionSpeed(DravonLocomotion::Run);
        break;
    case DravonGoToMode::SLOWWALK:
        tableSpeed = GetLocomotionSpeed(DravonLocomotion::SlowWalk);
        break;
    case DravonGoToMode::WALK_UP:
    case DravonGoToMode::WALK_DOWN:
        tableSpeed = GetLocomotionSpeed(DravonLocomotion::Walk) * config.m_stairsWalkSpeedMultiplier;
        break;
    case DravonGoToMode::RUN_UP:
    case DravonGoToMode::RUN_DOWN:
        tableSpeed = GetLocomotionSpeed(DravonLocomotion::Run) * config.m_stairsRunSpeedMultiplier;
        break;
    default:
        tableSpeed = GetLocomotionSpeed(DravonLocomotion::SlowWalk) * config.m_stairsWalkSpeedMultiplier;
        break;
    }
    // On level ground a run takes its blend-in from the state it came out of, replacing the time
    // chosen above; the speed carried out of a turn still holds. RUN_UP and RUN_DOWN keep the
    // earlier time.
    if (mode == DravonGoToMode::RUN)
    {
        switch (m_previousMovementState)
        {
        case LocomotionState::RunStartAlt:
            params.AttackTime = 0.1f;
            break;
        case LocomotionState::RunStartTurn:
            params.AttackTime = 0.5f;
            params.Flags &= ~kLocomotionPhaseFlags;
            break;
        // Coming out of the run start, the loop gives up phase matching altogether and begins at
        // the fixed phase 0.05, whatever m_walkAnimationStartPhase held.
        case LocomotionState::RunStart:
            params.AttackTime = 0.5f;
            params.Flags &= ~kLocomotionPhaseFlags;
            params.SyncMask = 0;
            params.StartProgress = kRunStartStartPhase;
            break;
        default:
            params.AttackTime = 0.6f;
            break;
        }
    }
    // Scales whichever blend-in was chosen, so it has to follow the run cases, which would
    // overwrite it. Stair modes are not scaled.
    if (m_gamepadRequest &&
        (mode == DravonGoToMode::WALK || mode == DravonGoToMode::RUN || mode == DravonGoToMode::SLOWWALK))
        params.AttackTime *= GetDravonMainParams().m_gamepadRotationTimeMultiplier;
    params.Id = static_cast<i32>(animation.Id);
    params.CoexistMask = animation.KindBit;
    // The -1 set at the top means no carried speed. A character leaving a running turn with a
    // current speed of 0 also gets the table speed, so the animation is not driven at zero.
    params.DesiredMovementSpeed = driveSpeed > 0.0f ? driveSpeed : tableSpeed;
    PlayAnimation(animation.Name, params, true, nullptr, nullptr);
    // The start phase serves one animation only; the next begins at 0 unless a new phase is set
    // before it.
    m_walkAnimationStartPhase = 0.0f;
}

// Returns the speed to move at: the larger of the current speed and the one the animation drives,
// or just the current speed without a mesh. It returns 0 when the run stop check ends the link
// start early.
float DravonNewMovementComponent::StartPlainLink()
{
    AdjustGoToModeForLink();
    const bool probe =
        CountWalkableSteps(kPlainLinkProbeSteps, GetHorizontalForward(), nullptr, nullptr, nullptr, nullptr);
    const bool afterRunStop = m_previousMovementState == LocomotionState::RunStop ||
                              m_previousMovementState == LocomotionState::RunStopSlide;
    const i32 next = m_routeIndex + 1;
    // Asked only in RUN, with a refused link next and the probed steps walkable, and not straight
    // after a run stop. When CheckRunStop answers false, neither the slope reference nor the
    // animation is touched.
    if (!afterRunStop && probe && m_routeIndex >= 0 && next < m_route.Size() && IsRouteLinkRefused(next) &&
        m_goToMode == DravonGoToMode::RUN && !CheckRunStop(kRefusedLinkRunStopMinimum, FLT_MAX, false))
        return 0.0f;
    // Set after AdjustGoToModeForLink has measured against the old reference; set earlier, the
    // rise on stairs would come out as 0.
    m_slopeReference = GetOwnPosition();
    StartWalkAnimation();
    const MeshEntity* mesh = GetMesh();
    return std::max(m_currentSpeed, mesh != nullptr ? mesh->GetAnimationDrivenMovementSpeed() : 0.0f);
}

i32 DravonNewMovementComponent::UpdateLookAhead()
{
    const Vector position = GetOwnPosition();
    const i32 first = std::max(m_routeIndex, 0);
    // Stays at this value when the rest of the route is plain or the route is empty.
    // m_aheadPlainDistance then keeps its previous value, so it means something only when the
    // point count is a real one.
    m_aheadPlainPoints = kNoPlainStretchEnd;
    for (i32 i = first; i < m_route.Size(); ++i)
    {
        const DravonRoutePoint& point = m_route[i];
        if (IsLookAheadPlainLink(point.LinkType) && point.Position.y >= kPlainStretchDepth &&
            !IsRouteLinkRefused(i))
            continue;
        // Counted from the current point: with index 2, plain points 2 and 3 and stairs at 4, this
        // is 2. It is 0 when the current point itself breaks the stretch.
        m_aheadPlainPoints = i - first;
        const float dx = point.Position.x - position.x;
        const float dz = point.Position.z - position.z;
        // The straight x/z distance to the breaking point, not the length along the route.
        m_aheadPlainDistance = std::sqrt(dx * dx + dz * dz);
        break;
    }
    // Neighbours are clamped to the ends of the route, so a route of one point reports the same
    // link type three times. Without a valid index the old types remain.
    if (m_routeIndex >= 0 && m_routeIndex < m_route.Size())
    {
        const i32 last = m_route.Size() - 1;
        m_aheadLinkType = m_route[m_routeIndex].LinkType;
        m_aheadPreviousLinkType = m_route[std::max(m_routeIndex - 1, 0)].LinkType;
        m_aheadNextLinkType = m_route[std::min(m_routeIndex + 1, last)].LinkType;
    }
    m_facingDirection = GetHorizontalForward();
    i32 steps = 0;
    CountWalkableSteps(kLookAheadLinks, m_facingDirection, &m_aheadNode, &steps, nullptr, nullptr);
    m_aheadWalkableSteps = steps;
    return m_aheadWalkableSteps;
}
