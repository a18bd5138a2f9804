#include "game/entities/DravonGameEntity.h"

#include "game/items/DravonItemActionEvents.h"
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

void DravonGameEntity::UpdateAction(i32 actionId, float value)
{
    DravonUpdateItemActionRequest request;
    request.Value = &value;
    request.ActionId = actionId;
    SendGameEvent(DRAVON_EVENT_UPDATEITEMACTION, &request, true);
}

void DravonGameEntity::OnActionComplete(i32 actionId)
{
    DravonItemActionNotice notice;
    notice.ActionId = actionId;
    SendGameEvent(DRAVON_EVENT_ITEMACTION_COMPLETE, &notice, true);
}

void DravonGameEntity::OnActionInterupted(i32 actionId)
{
    DravonItemActionNotice notice;
    notice.ActionId = actionId;
    SendGameEvent(DRAVON_EVENT_ITEMACTION_INTERUPTED, &notice, true);
}

float DravonGameEntity::GetActionDuration(i32 actionId)
{
    float duration = 0.0f;
    DravonActionDurationQuery query;
    query.Duration = &duration;
    query.ActionId = actionId;
    SendGameEvent(DRAVON_EVENT_UPDATEACTIONDURATION, &query, true);
    return duration;
}

bool DravonGameEntity::CanRunAction(i32 actionId, void* data)
{
    bool canRun = false;
    DravonCanRunActionQuery query;
    query.CanRun = &canRun;
    query.Data = data;
    query.ActionId = actionId;
    SendGameEvent(DRAVON_EVENT_CAN_RUN_ACTION, &query, true);
    return canRun;
}

void DravonGameEntity::RaportActionUser(i32 actionId, void* data)
{
    DravonActionUserReport report;
    report.Data = data;
    report.ActionId = actionId;
    SendGameEvent(DRAVON_EVENT_SETACTIONENTITY, &report, true);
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
