#include "game/script/GameScriptItemClasses.h"

#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemActionAnimationCallbackObject.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/CraftingScriptRows.h"
#include "game/script/EquipmentScriptRows.h"
#include "game/script/GameScriptCreation.h"
#include "game/script/GameScriptTagRows.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/ItemActionIconScriptRows.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"

#include <cmath>
#include <limits>

namespace GameScriptItemClasses
{
// ---- Item entity rows ----
// The value, then the level (the second argument only seeds that result).
float GetParameterValueRow(DravonItemEntity& self, const char* name, i32& level)
{
    return self.GetParameterValue(NameString(name), &level);
}

i32 GetParameterLevelRow(DravonItemEntity& self, const char* name)
{
    return self.GetParameterLevel(name);
}

// The entity's death of `cause` (null: none), the three further death
// values 0. An entity already dead is left as it is by Die itself.
void DieRow(DravonItemEntity& self, const char* cause)
{
    self.Die(NameString(cause), 0, false, 0.0f);
}

void TurnOnRow(DravonItemEntity& self, bool on)
{
    self.TurnOn(on);
}

bool TickModifiersRow(DravonItemEntity& self, float seconds, bool full)
{
    return self.TickModifiers(seconds, full);
}

// A worker is any entity to scripts; one that is no game entity does not
// work the device.
void BeginWorkRow(DravonItemEntity& self, Entity* worker)
{
    self.BeginWork(DravonGameEntity::From(worker));
}

void EndWorkRow(DravonItemEntity& self, Entity* worker, bool interrupted)
{
    self.EndWork(DravonGameEntity::From(worker), interrupted);
}

// A negative amount (or none) refills by the definition's amount.
bool RefillFuelRow(DravonItemEntity& self, float amount)
{
    return self.RefillFuel(amount);
}

float GetFuelProgressRow(DravonItemEntity& self)
{
    return self.GetFuelProgress();
}

// The action at `position` (the zero vector when it is absent, nil or no
// Vector).
VCDravonItemAction* AddActionRow(DravonItemEntity& self, const char* name, const Vector* position)
{
    return self.AddAction(name, position != nullptr ? *position : Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

// The action rows of the item: removing actions by class, keeping an
// action's progress for the save, and the first action with a tag (nil for
// none).
void RemoveActionRow(DravonItemEntity& self, const char* name)
{
    self.RemoveAction(name);
}

void RewriteTimeToItemRow(DravonItemEntity& self, float progress, const char* actionName)
{
    self.RewriteTimeToItem(progress, NameString(actionName));
}

VCDravonItemAction* GetActionWithTagRow(DravonItemEntity& self, const char* tag)
{
    return self.GetActionWithTag(NameString(tag));
}
// ---- End of item entity rows ----

// ---- Item action rows ----
// Characters reach the rows as entities of their own script classes: any
// entity converts, and one that is no game entity begins without a user.
void BeginRow(VCDravonItemAction& self, Entity* user)
{
    self.Begin(DravonGameEntity::From(user));
}

// A result code outside the 32-bit range is held at its nearer end, never
// wrapped into another code; NaN is a failure.
i32 ClampedActionResult(double result)
{
    return ScriptNumberToSaturatedInt32(result, VCDravonItemAction::kResultFailed);
}

void CompleteRow(VCDravonItemAction& self, double result, i32 speechIndex)
{
    self.Complete(ClampedActionResult(result), speechIndex);
}

DravonItemEntity* GetOwnerRow(VCDravonItemAction& self)
{
    return self.GetOwner();
}

bool GetIsRunningRow(VCDravonItemAction& self)
{
    return self.GetIsRunning();
}

// The icon's tile and texture; shown at once unless `apply` is false.
void SetIconRow(VCDravonItemAction& self, u32 index, const char* textureName, bool apply)
{
    self.SetIcon(index, NameString(textureName), apply);
}

// The animation the user plays the action with ("action-<id>-enter",
// "-idle", "-exit" ...), and the flags of its idle (ANIMFLAG_LOOP keeps it
// looping).
void SetAnimIDRow(VCDravonItemAction& self, const char* animId)
{
    self.m_animId = NameString(animId);
}
void SetAnimFlagsIdleRow(VCDravonItemAction& self, u32 flags)
{
    self.m_animFlagsIdle = flags;
}
// An action whose icon never shows, whatever else holds (a door's, used by
// walking through it).
void SetForceDisabledRow(VCDravonItemAction& self, bool disabled)
{
    self.m_forceDisabled = disabled;
}
// ---- End of item action rows ----
} // namespace GameScriptItemClasses

void RegisterItemActionAnimationCallbackClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonItemActionAnimationCallbackObject> callback(
        module, "DravonItemActionAnimationCallbackObject", "AnimationCallbackObject", nullptr);
}

void RegisterItemActionClass(LuaModuleScope& module)
{
    using namespace GameScriptItemClasses;
    {
        LuaClassBinding<VCDravonItemAction> action(module, VCDravonItemAction::kRTTIClassName, "LuaBaseClass",
                                                   nullptr);
        RegisterItemActionVariables(action);
        action.Method<&BeginRow>("Begin");
        action.Method<&CompleteRow>("Complete", luabind::Defaults<i32>{{-1}});
        action.Method<&GetOwnerRow>("GetOwner");
        action.Method<&GetIsRunningRow>("GetIsRunning");
        action.Method<&SetIconRow>("SetIcon", luabind::Defaults<bool>{{true}});
        // The tags of an action (the bed's sleeping actions carry "UseBed"
        // and "UseBedKid": adding one it lacks or removing one it has tells
        // its "OnTagChange").
        GameScriptTagRows::RegisterTagRows(action);
        action.Method<&SetAnimIDRow>("SetAnimID");
        action.Method<&SetAnimFlagsIdleRow>("SetAnimFlagsIdle");
        action.Method<&SetForceDisabledRow>("SetForceDisabled");
    }
    RegisterItemActionIconScriptRows(module);
}

void RegisterItemEntityClass(LuaModuleScope& module)
{
    using namespace GameScriptItemClasses;
    module.DeclareType<Vector>("Vector");
    {
        LuaClassBinding<DravonItemEntity> item(module, DravonItemEntity::kRTTIClassName,
                                               DravonGameEntity::kRTTIClassName, nullptr);
        RegisterItemEntityCreation(item);
        item.Method<&GetParameterValueRow>("GetParameterValue");
        item.Method<&GetParameterLevelRow>("GetParameterLevel");
        item.Method<&AddActionRow>("AddAction");
        item.Method<&TurnOnRow>("TurnOn");
        item.Method<&TickModifiersRow>("TickModifiers", luabind::Defaults<bool>{{true}});
        item.Method<&BeginWorkRow>("BeginWork");
        item.Method<&EndWorkRow>("EndWork");
        item.Method<&RefillFuelRow>("RefillFuel", luabind::Defaults<float>{{-1.0f}});
        item.Method<&GetFuelProgressRow>("GetFuelProgress");
        item.Method<&RemoveActionRow>("RemoveAction");
        item.Method<&RewriteTimeToItemRow>("RewriteTimeToItem");
        item.Method<&GetActionWithTagRow>("GetActionWithTag");
        item.Method<&DieRow>("Die");
    }
    RegisterEquipmentScriptRows(module);
    RegisterCraftingScriptRows(module);
}

void RegisterEnemyEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonEnemyEntity> enemy(module, DravonEnemyEntity::kRTTIClassName,
                                             DravonItemEntity::kRTTIClassName, nullptr);
}

void RegisterItemConfigClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonItemConfig> config(module, DravonItemConfig::kRTTIClassName, "DravonConfigBase",
                                             nullptr);
    RegisterItemConfigVariables(config);
}

void RegisterItemElementConfigClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonItemElementConfig> item(module, DravonItemElementConfig::kRTTIClassName,
                                                  "RTTIPropertiesBase", nullptr);
    RegisterItemElementConfigVariables(item);
}
