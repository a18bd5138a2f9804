#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/entities/GameEntityScriptRows.h"

// The item-action rows name the entity's component by `actionId` (the
// index GetComponentId answers); a component of another id ignores them.
namespace GameEntityActionRows
{
void SetItemTreeToRunRow(DravonGameEntity& self, const char* treeName, const char* templateName, Entity* item)
{
    self.SetItemTreeToRun(NameString(treeName), NameString(templateName), DravonGameEntity::From(item));
}

float GetActionDurationRow(DravonGameEntity& self, i32 actionId)
{
    return self.GetActionDuration(actionId);
}

void RaportActionUserRow(DravonGameEntity& self, i32 actionId, Entity* user)
{
    self.RaportActionUser(actionId, DravonGameEntity::From(user));
}

void UpdateActionRow(DravonGameEntity& self, i32 actionId, float actionTime)
{
    self.UpdateAction(actionId, actionTime);
}

void OnActionCompleteRow(DravonGameEntity& self, i32 actionId)
{
    self.OnActionComplete(actionId);
}

void OnActionInteruptedRow(DravonGameEntity& self, i32 actionId)
{
    self.OnActionInterupted(actionId);
}

// Whether `user` may run the component's action; false when nobody answers.
bool CanRunActionRow(DravonGameEntity& self, i32 actionId, Entity* user)
{
    return self.CanRunAction(actionId, DravonGameEntity::From(user));
}
} // namespace GameEntityActionRows

void RegisterGameEntityActionRows(LuaClassBinding<DravonGameEntity>& entity)
{
    using namespace GameEntityActionRows;
    using E = DravonGameEntity;
    // Pushed as its own script class; nil when none is pending.
    entity.Method<&E::GetPendingAction>("GetPendingAction");
    entity.Method<&SetItemTreeToRunRow>("SetItemTreeToRun");
    // An action is pending or runs. The movement's second flag (free of the
    // item-action states) is set for every idle character, so it does not
    // count as running.
    entity.Method<&E::IsRunningItemAction>("IsRunningItemAction");
    entity.Method<&GetActionDurationRow>("GetActionDuration");
    entity.Method<&RaportActionUserRow>("RaportActionUser");
    entity.Method<&UpdateActionRow>("UpdateAction");
    entity.Method<&OnActionCompleteRow>("OnActionComplete");
    entity.Method<&OnActionInteruptedRow>("OnActionInterupted");
    entity.Method<&CanRunActionRow>("CanRunAction");
    entity.Method<&E::StopCurrentAction>("StopCurrentAction");
}
