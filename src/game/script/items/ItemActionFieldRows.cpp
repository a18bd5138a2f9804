#include "core/math/Vector.h"
#include "game/entities/DravonComponent.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/items/ItemActionScriptRows.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"

namespace ItemActionFieldRows
{
DravonItemEntity* GetOwnerRow(VCDravonItemAction& self)
{
    return self.GetOwner();
}

bool GetIsRunningRow(VCDravonItemAction& self)
{
    return self.GetIsRunning();
}

// The position given to AddAction, as a read-only view into the action: it
// fails once the action is gone.
const Vector& GetDefaultLocalPositionRow(VCDravonItemAction& self)
{
    return self.GetDefaultLocalPosition();
}

// The action's script class; "VCDravonItemAction" for an action without
// one. The text lives in the action, past the push.
const char* GetLuaClassRow(VCDravonItemAction& self)
{
    return self.GetLuaClassName();
}

// The action keeps the component: nil clears it, anything that is no
// component raises the script error rather than clearing it unseen.
void SetComponentRow(VCDravonItemAction& self, LuaNilOr<DravonComponent> component)
{
    self.SetComponent(component.object);
}

// A failure line the user may speak when the action fails; Complete's
// speech index counts them in order, so a key given twice is kept twice.
void AddSpeechOnFailureRow(VCDravonItemAction& self, const char* speechKey)
{
    self.m_speechesOnFailure.Add(NameString(speechKey));
}

// ---- Rows that write one field ----
template <typename> struct FieldOf;
template <typename M> struct FieldOf<M VCDravonItemAction::*>
{
    using Type = M;
};

template <auto Field> void SetFlagRow(VCDravonItemAction& self, bool on)
{
    self.*Field = on;
}
// Numbers reach integer fields through the binder's integer rule
// (truncated; NaN and values past the 64-bit range are 0).
template <auto Field>
void SetIntegerRow(VCDravonItemAction& self, typename FieldOf<decltype(Field)>::Type value)
{
    self.*Field = value;
}
template <auto Field> void SetFloatRow(VCDravonItemAction& self, float value)
{
    self.*Field = value;
}
// A nil text stores the empty name.
template <auto Field> void SetNameRow(VCDravonItemAction& self, const char* text)
{
    self.*Field = NameString(text);
}
} // namespace ItemActionFieldRows

void RegisterItemActionFieldRows(LuaClassBinding<VCDravonItemAction>& action)
{
    using namespace ItemActionFieldRows;
    using A = VCDravonItemAction;
    action.Method<&GetOwnerRow>("GetOwner");
    action.Method<&GetIsRunningRow>("GetIsRunning");
    action.Method<&GetDefaultLocalPositionRow>("GetDefaultLocalPosition");
    action.Method<&GetLuaClassRow>("GetLuaClass");
    action.Method<&SetComponentRow>("SetComponent");
    action.Method<&AddSpeechOnFailureRow>("AddSpeechOnFailure");

    action.Method<&SetFlagRow<&A::m_isDwellerForcedToRun>>("SetIsDwellerForcedToRun");
    action.Method<&SetIntegerRow<&A::m_actionType>>("SetActionType");
    action.Method<&SetFlagRow<&A::m_availableInHomeShelter>>("SetAvailableInHomeShelter");
    action.Method<&SetFlagRow<&A::m_visibleInRangeOnly>>("SetVisibleInRangeOnly");
    action.Method<&SetNameRow<&A::m_soundOnFailure>>("SetSoundOnFailure");
    action.Method<&SetNameRow<&A::m_specialAnimation>>("SetSpecialAnimation");
    action.Method<&SetFlagRow<&A::m_isCover>>("SetIsCover");
    action.Method<&SetFlagRow<&A::m_canShoot>>("SetCanShoot");
    // The animation the user plays the action with ("action-<id>-enter",
    // "-idle", "-exit" ...), the flags of its idle (ANIMFLAG_LOOP keeps it
    // looping) and when the idle finishes by itself.
    action.Method<&SetNameRow<&A::m_animId>>("SetAnimID");
    action.Method<&SetIntegerRow<&A::m_animFlagsIdle>>("SetAnimFlagsIdle");
    action.Method<&SetFloatRow<&A::m_animAutoFinishTimeIdle>>("SetAnimAutoFinishTimeIdle");
    action.Method<&SetFlagRow<&A::m_isInstant>>("SetIsInstant");
    action.Method<&SetNameRow<&A::m_followingActionTag>>("SetFollowingActionTag");
    action.Method<&SetNameRow<&A::m_specialMarker>>("SetSpecialMarker");
    action.Method<&SetFlagRow<&A::m_unFocusDwellerOnAction>>("SetUnFocusDwellerOnAction");
    // An action whose icon never shows, whatever else holds (a door's, used
    // by walking through it).
    action.Method<&SetFlagRow<&A::m_forceDisabled>>("SetForceDisabled");
    action.Method<&SetFloatRow<&A::m_actionMinRange>>("SetActionMinRange");
    action.Method<&SetFloatRow<&A::m_actionMaxRange>>("SetActionMaxRange");
}
