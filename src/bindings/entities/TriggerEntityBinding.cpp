/*
 * Lets scripts query and control triggers: who is inside, whether a point is inside, and whether
 * the trigger is active. Most rows bind the engine's methods directly; the indexed read goes
 * through a wrapper that handles the script's index first. The two static rows at the end take no
 * trigger object.
 */
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "scene/triggers/TriggerEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// TriggerEntity rows. Clearing fires the trigger's "cleared" event, which
// reaches the trigger's handler object or, without one, its script method
// "OnCleared" (the engine's rule).
namespace
{
Entity* GetEntityInside(const TriggerEntity& trigger, i64 index)
{
    // The count is read afresh on each call, so the index is judged against the list as it is now,
    // not as it was when a script loop began.
    return trigger.GetEntityInside(
        ListIndexOrNone("GetEntityInside", index, trigger.GetEntitiesInsideCount()));
}
} // namespace

void BindTriggerEntityClass(LuaModuleScope& module)
{
    using luabind::Defaults;
    // No collector function is given, so dropping the script value does not delete the trigger.
    LuaClassBinding<TriggerEntity> trigger(module, "TriggerEntity", "Entity", nullptr);

    trigger.Method<&TriggerEntity::GetEntitiesInsideCount>("GetEntitiesInsideCount");
    trigger.Method<&GetEntityInside>("GetEntityInside");
    trigger.Method<&TriggerEntity::IsActive>("IsActive");
    // A call without an argument passes false, so a script must pass true explicitly to get the
    // other case.
    trigger.Method<&TriggerEntity::Activate>("Activate", Defaults<bool>{{false}});
    trigger.Method<&TriggerEntity::IsInside>("IsInside");
    trigger.Method<&TriggerEntity::IsPositionInside>("IsPositionInside");
    trigger.Method<&TriggerEntity::GetClosestPoint>("GetClosestPoint");
    trigger.Method<&TriggerEntity::CheckInside>("CheckInside");
    trigger.Method<&TriggerEntity::ClearInsideList>("ClearInsideList");
    trigger.Method<&TriggerEntity::SetPositionMaxRange>("SetPositionMaxRange");
    trigger.Method<&TriggerEntity::GetPositionMaxRange>("GetPositionMaxRange");
    trigger.Static<&TriggerEntity::ClearAllTriggers>("ClearAllTriggers");
    trigger.Static<&TriggerEntity::RecheckAllTriggers>("RecheckAllTriggers");
}
