#include "game/movement/DravonNewMovementComponent.h"

#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonGamepadMoveRecord.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/shelter/DravonScene.h"

// Gamepad movement: the stick's walk-or-run choice, and what one event of
// the pad does with it (a go-to towards the node it points at, or the stop
// of a gamepad walk once it is let go).

namespace DravonNewMovementComponentGamepad
{
// A slower choice of the stick counts once it has held this long.
constexpr float kSlowDownDelay = 0.5f;
// Letting the stick go stops a walk only after this long without a push:
// a stick passing through the middle does not stop the walk.
constexpr float kReleaseDelay = 0.2f;
// The run stop of a released stick: the shortest and longest stop run.
constexpr float kReleaseRunStopMinimum = 0.7f;
constexpr float kReleaseRunStopMaximum = 100000000.0f;

float SquaredDeflection(const Vector& stick)
{
    return stick.x * stick.x + stick.y * stick.y;
}
} // namespace DravonNewMovementComponentGamepad

i32 DravonNewMovementComponent::GetGoToModeSpeedRank(i32 mode)
{
    switch (mode)
    {
    case DravonGoToMode::WALK:
    case DravonGoToMode::WALK_UP:
    case DravonGoToMode::WALK_DOWN:
        return 1;
    case DravonGoToMode::RUN:
    case DravonGoToMode::RUN_UP:
    case DravonGoToMode::RUN_DOWN:
        return 2;
    default:
        // The slow walks and anything else.
        return 0;
    }
}

i32 DravonNewMovementComponent::ChooseGamepadGoToMode(const Vector& stick)
{
    using namespace DravonNewMovementComponentGamepad;
    const DravonGameEntity* entity = GetEntity();
    const bool forceWalk = entity != nullptr && entity->HasTag("ForceWalk");
    const i32 wanted = SquaredDeflection(stick) > kGamepadRunDeflectionSquared && !forceWalk
                           ? DravonGoToMode::RUN
                           : DravonGoToMode::WALK;
    if (GetGoToModeSpeedRank(wanted) >= GetGoToModeSpeedRank(m_gamepadGoToMode))
    {
        m_gamepadPendingMode = -1;
        return wanted;
    }
    // Slowing down waits until the stick has asked for it long enough.
    const u64 now = GetGameplayTicks();
    if (m_gamepadPendingMode != wanted)
    {
        m_gamepadModeChangeTime = now;
        m_gamepadPendingMode = wanted;
        return m_gamepadGoToMode;
    }
    const bool heldLongEnough =
        now >= m_gamepadModeChangeTime && TicksToSeconds(now - m_gamepadModeChangeTime) >= kSlowDownDelay;
    return heldLongEnough ? wanted : m_gamepadGoToMode;
}

void DravonNewMovementComponent::MoveWithGamepad(DravonGamepadMoveRecord& record)
{
    using namespace DravonNewMovementComponentGamepad;
    record.GoToMode = ChooseGamepadGoToMode(record.Stick);
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;

    GamepadSurvey survey;
    SurveyGamepadNeighbourhood(record.GoToMode, survey);
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world != nullptr)
    {
        if (const DravonWalkingNode* start = world->GetNode(survey.UpStart))
            record.UpStairsStart = Vector(start->Position[0], start->Position[1], start->Position[2], 1.0f);
        if (const DravonWalkingNode* start = world->GetNode(survey.DownStart))
            record.DownStairsStart = Vector(start->Position[0], start->Position[1], start->Position[2], 1.0f);
    }
    const GamepadRouteAhead ahead = LookAheadForGamepad();

    if (SquaredDeflection(record.Stick) <= kGamepadReleasedDeflectionSquared)
    {
        ReleaseGamepadStick(ahead);
        return;
    }
    m_gamepadMoveAttempted = true;
    m_lastGamepadMoveTime = GetSystemTicks();

    DravonMoveRequest request;
    request.DestinationTransform = entity->GetGlobalLocationMatrix();
    request.GoToMode = record.GoToMode;
    request.OnlySimpleLinks = true;
    request.MayOpenDoors = record.GoToMode == DravonGoToMode::RUN;
    request.KeepRunOnShortPath = true;
    request.GamepadRequest = true;
    request.DestinationNode = -1;
    if (ChooseGamepadTarget(record.Stick, survey, ahead, request))
        IssueGamepadRequest(request);
}

void DravonNewMovementComponent::ReleaseGamepadStick(const GamepadRouteAhead& ahead)
{
    using namespace DravonNewMovementComponentGamepad;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    const DravonMoveRequest* forced = GetForcedDestinationVariable(entity->GetAIBlackboard());
    DravonItemActionState actionState;
    entity->SendGameEvent(DRAVON_EVENT_ISRUNNINGITEMACTION, &actionState, true);

    const u64 now = GetSystemTicks();
    const bool releasedLongEnough =
        now >= m_lastGamepadMoveTime && TicksToSeconds(now - m_lastGamepadMoveTime) > kReleaseDelay;
    const bool heldByPrologue = entity->HasTag(kPrologueCharacterTag) &&
                                (entity->HasTag("GetUp") || entity->HasTag("DisableMovement"));
    const bool stops = actionState.Action == nullptr &&
                       (forced == nullptr || forced->TargetItemAction == nullptr) && !m_route.IsEmpty() &&
                       !ahead.Climb && m_pendingAction.Get() == nullptr && m_currentAction.Get() == nullptr &&
                       releasedLongEnough && m_gamepadRequest &&
                       m_movementState != DravonMovementState::RunStop &&
                       m_movementState != DravonMovementState::RunStopSlide && !heldByPrologue;
    if (stops)
    {
        if (m_goToMode == DravonGoToMode::RUN && m_routeIndex >= 0 && m_routeIndex < m_route.Size() &&
            m_route[m_routeIndex].LinkType != DRAVON_LINKKIND_DOORIN)
            CheckRunStop(kReleaseRunStopMinimum, kReleaseRunStopMaximum, true);
        // Not an order of the character's own: the stop keeps its facing.
        DravonStopMovementRecord stop;
        stop.StopOrder = false;
        StopWhenPossible(&stop);
    }
    m_canBreakMovementToAction = true;
}
