/*
 * Turns questions and orders about item actions, simple animations and suffering into game events
 * sent on this entity. A method with something to pass or ask fills a payload on its stack, sends
 * it, and reads any answer back from that payload once SendGameEvent returns. A listener must
 * therefore answer during the send and must not keep the pointer. Where a method sets false, 0 or
 * null before the send, that is what its caller gets when nobody answers.
 */
#include "game/entities/DravonGameEntity.h"

#include "game/items/DravonItemEventPayloads.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonSufferRequest.h"

#include <string>

namespace
{
// The one character with animations of her own: an entity tagged so plays
// "hedda-<animation>" in place of "<animation>".
constexpr const char* kOwnAnimationsCharacterTag = "Hedda";
constexpr const char* kOwnAnimationsPrefix = "hedda-";
} // namespace

// The event carries a pointer to this method's own copy of value, so a listener that writes there
// does not change the caller's variable.
void DravonGameEntity::UpdateAction(i32 actionId, float value)
{
    DravonActionEventData data;
    data.Value = &value;
    data.ComponentId = actionId;
    SendGameEvent(DRAVON_EVENT_UPDATEITEMACTION, &data, true);
}

void DravonGameEntity::OnActionComplete(i32 actionId)
{
    DravonActionEventData data;
    data.ComponentId = actionId;
    SendGameEvent(DRAVON_EVENT_ITEMACTION_COMPLETE, &data, true);
}

void DravonGameEntity::OnActionInterupted(i32 actionId)
{
    DravonActionEventData data;
    data.ComponentId = actionId;
    SendGameEvent(DRAVON_EVENT_ITEMACTION_INTERUPTED, &data, true);
}

float DravonGameEntity::GetActionDuration(i32 actionId)
{
    float duration = 0.0f;
    DravonActionEventData data;
    // What Value points at depends on the event: here it is a float, in CanRunAction a bool.
    // Sender and listener must agree on the type.
    data.Value = &duration;
    data.ComponentId = actionId;
    SendGameEvent(DRAVON_EVENT_UPDATEACTIONDURATION, &data, true);
    return duration;
}

bool DravonGameEntity::CanRunAction(i32 actionId, DravonGameEntity* user)
{
    // Starts as a refusal, so an action that no listener speaks for cannot be run.
    bool canRun = false;
    DravonActionEventData data;
    data.Value = &canRun;
    data.User = user;
    data.ComponentId = actionId;
    SendGameEvent(DRAVON_EVENT_CAN_RUN_ACTION, &data, true);
    return canRun;
}

void DravonGameEntity::RaportActionUser(i32 actionId, DravonGameEntity* user)
{
    DravonActionEventData data;
    data.User = user;
    data.ComponentId = actionId;
    SendGameEvent(DRAVON_EVENT_SETACTIONENTITY, &data, true);
}

bool DravonGameEntity::IsRunningItemAction()
{
    return GetItemActionState().Running;
}

DravonItemActionState DravonGameEntity::GetItemActionState()
{
    // Every field starts cleared.
    DravonItemActionState state;
    SendGameEvent(DRAVON_EVENT_ISRUNNINGITEMACTION, &state, true);
    return state;
}

VCDravonItemAction* DravonGameEntity::GetPreviousItemAction()
{
    VCDravonItemAction* action = nullptr;
    SendGameEvent(DRAVON_EVENT_GETPREVIOUSITEMACTION, &action, true);
    return action;
}

VCDravonItemAction* DravonGameEntity::GetPendingAction()
{
    VCDravonItemAction* action = nullptr;
    SendGameEvent(DRAVON_EVENT_GETPENDINGITEMACTION, &action, true);
    return action;
}

void DravonGameEntity::StopCurrentAction()
{
    SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, nullptr, true);
}

bool DravonGameEntity::PlaySimpleAnimation(const NameString& animationName, bool loop, bool secondFlag)
{
    DravonSimpleAnimationRequest request;
    request.Name = animationName;
    // For an entity tagged Hedda, "walk" is requested as "hedda-walk", so callers pass the plain
    // name. An empty name stays empty; without the test it would turn into the bare prefix.
    if (!animationName.IsEmpty() && HasTag(kOwnAnimationsCharacterTag))
    {
        const std::string prefixed = std::string(kOwnAnimationsPrefix) + animationName.c_str();
        request.Name = NameString(prefixed.c_str());
    }
    request.Loop = loop;
    request.Pivot = secondFlag ? 1 : 0;
    SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &request, true);
    return request.Accepted != 0;
}

bool DravonGameEntity::IsPlayingSimpleAnimation()
{
    bool playing = false;
    SendGameEvent(DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING, &playing, true);
    return playing;
}

bool DravonGameEntity::Suffer(const NameString& animationName)
{
    DravonSufferRequest request;
    // The name goes out as given; the prefix for the tagged character is added by
    // PlaySimpleAnimation, not here.
    request.Name = animationName;
    // The plain request: the character goes back to what it did, and it
    // reacts without entering the suffer states, as a push.
    request.ContinueAction = 1;
    request.AsPush = 1;
    request.NoSufferState = 1;
    SendGameEvent(DRAVON_EVENT_SUFFER, &request, true);
    return request.Accepted != 0;
}

void DravonGameEntity::FinishSuffer()
{
    SendGameEvent(DRAVON_EVENT_FORCEENDOFSUFFER, nullptr, true);
}
