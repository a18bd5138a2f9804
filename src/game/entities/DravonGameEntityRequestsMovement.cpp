/*
 * Sends movement orders to the entity's listeners as game events and asks them how it is moving.
 * Orders and the simpler questions use one payload on the stack. The questions from
 * IsDuringMovement on collect records from the movement listeners and are true as soon as one
 * record passes; with no records they are false.
 */
#include "game/entities/DravonGameEntity.h"

#include "game/config/DravonMainParams.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonEntityOnPathQuery.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"

namespace
{
// The movement component answers DRAVON_EVENT_GETMOVEMENTSTATE with this
// while it waits for an exit animation to end.
constexpr u32 kMovementStateWaitingForExitAnimation = 32;
// The door modes in which a walker shuts the door behind it.
constexpr u32 kDoorModeClosingBits = 0x38;
} // namespace

void DravonGameEntity::GoTo(const Vector& point)
{
    DravonMoveRequest request;
    // The point is raised by m_moveInputOffset before it is sent: with an offset of 0.5, a z of 2
    // becomes 2.5.
    request.DestinationTransform.LoadTranslation(point.x, point.y,
                                                 point.z + GetDravonMainParams().m_moveInputOffset);
    SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, true);
}

void DravonGameEntity::GoToAction(VCDravonItemAction* action)
{
    if (action == nullptr)
        return;
    DravonMoveRequest request;
    request.DestinationTransform = action->GetActionPosition(this, nullptr);
    // The action supplies the whole transform for this user, and the flag marks it for use; GoTo,
    // which knows only a translation, does not set it.
    request.UseDestinationTransform = true;
    SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, true);
}

void DravonGameEntity::StopMovement()
{
    DravonStopMovementRecord record;
    SendGameEvent(DRAVON_EVENT_STOPMOVEMENT, &record, true);
}

void DravonGameEntity::StopMovementWithGrace()
{
    DravonStopMovementRecord record;
    SendGameEvent(DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, &record, true);
}

void DravonGameEntity::TurnTowardPoint(const Vector& point, bool flag)
{
    DravonTurnTowardsPointRequest request;
    request.Point = point;
    request.AlwaysTurn = flag;
    SendGameEvent(DRAVON_EVENT_TURNTOWARDSPOINT, &request, true);
}

Vector DravonGameEntity::GetMovementDestination()
{
    Vector destination;
    SendGameEvent(DRAVON_EVENT_GETMOVEMENTDESTINATION, &destination, true);
    return destination;
}

bool DravonGameEntity::IsEntityOnPath(DravonGameEntity* entity)
{
    DravonEntityOnPathQuery query;
    query.Entity = entity;
    SendGameEvent(DRAVON_EVENT_ISENTITYONPATH, &query, true);
    return query.OnPath;
}

bool DravonGameEntity::IsRepositioning()
{
    bool repositioning = false;
    SendGameEvent(DRAVON_EVENT_ISDURINGREPOSITION, &repositioning, true);
    return repositioning;
}

bool DravonGameEntity::IsWaitingForExitAnimation()
{
    u32 state = 0;
    SendGameEvent(DRAVON_EVENT_GETMOVEMENTSTATE, &state, true);
    // Compared as a whole value, not as a bit: 32 is true, 33 is false, and so is the 0 left when
    // nobody answers.
    return state == kMovementStateWaitingForExitAnimation;
}

bool DravonGameEntity::ShouldCloseDoor()
{
    u32 mode = 0;
    SendGameEvent(DRAVON_EVENT_GET_DOOR_MODE, &mode, true);
    // 0x38 holds the bits 8, 16 and 32, and one of them is enough: mode 16 gives true, mode 7
    // gives false, and so does the 0 left when nobody answers.
    return (mode & kDoorModeClosingBits) != 0;
}

// ---- Movement state: one record per movement listener, any of them ----

namespace
{
// Whether some listener's record passes `test`.
template <typename Test> bool AnyMovementState(DravonGameEntity& entity, Test test)
{
    // The test has to hold within a single record; conditions met by two different listeners do
    // not add up.
    Dynarray<DravonMovementStateInfo> states;
    entity.SendGameEventWithResults(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &states, true);
    for (i32 i = 0; i < states.Size(); ++i)
    {
        if (test(states[i]))
            return true;
    }
    return false;
}

// The walker is at the end of a link ("finishing" it).
bool IsFinishing(const DravonMovementStateInfo& state, bool exceptFinishing)
{
    // With exceptFinishing false this is false whatever the record says, so a walker at the end of
    // a link still counts as climbing or on the link. With it true, a record that has
    // WaitingForLink set is left out.
    return exceptFinishing && state.WaitingForLink;
}
} // namespace

bool DravonGameEntity::IsDuringMovement()
{
    return AnyMovementState(*this, [](const DravonMovementStateInfo& state) { return state.DuringMovement; });
}

bool DravonGameEntity::IsRunning()
{
    return AnyMovementState(*this, [](const DravonMovementStateInfo& state)
                            { return state.DuringMovement && state.GoToMode == 1; });
}

bool DravonGameEntity::IsClimbingUp(bool exceptFinishing)
{
    return AnyMovementState(
        *this, [exceptFinishing](const DravonMovementStateInfo& state)
        { return state.DuringMovement && state.ClimbingUp && !IsFinishing(state, exceptFinishing); });
}

bool DravonGameEntity::IsTraversingLink(bool exceptFinishing)
{
    return AnyMovementState(
        *this, [exceptFinishing](const DravonMovementStateInfo& state)
        { return state.DuringMovement && !state.NotOnLink && !IsFinishing(state, exceptFinishing); });
}

bool DravonGameEntity::IsOnSpecialLink(bool exceptFinishing)
{
    return AnyMovementState(
        *this, [exceptFinishing](const DravonMovementStateInfo& state)
        { return state.DuringMovement && state.OnStairs && !IsFinishing(state, exceptFinishing); });
}
