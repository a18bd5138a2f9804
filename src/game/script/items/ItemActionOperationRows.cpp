#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptTagRows.h"
#include "game/script/items/ItemActionScriptRows.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"
#include "ui/UIElement.h"

namespace ItemActionOperationRows
{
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

// The failure line's index: -1 (absent) lets the owner's components choose.
void CompleteRow(VCDravonItemAction& self, double result, i32 speechIndex)
{
    self.Complete(ClampedActionResult(result), speechIndex);
}

void InterruptRow(VCDravonItemAction& self)
{
    self.Interrupt();
}

// The icon's tile and texture; with `apply` the button shows them at once
// (unless the action carries "DoNotChangeIcon"), otherwise at its next
// redraw.
void SetIconRow(VCDravonItemAction& self, u32 index, const char* textureName, bool apply)
{
    self.SetIcon(index, NameString(textureName), apply);
}

// The user's animation set for this run of the action (no user: nothing).
void ChangeAnimIDForUserRow(VCDravonItemAction& self, const char* animId)
{
    self.ChangeAnimIDForUser(NameString(animId));
}

// `entity` is any entity to scripts: one that is no item entity (nil
// included) has no inventory to listen to.
void RegisterAsListenerOnInventoryChangeRow(VCDravonItemAction& self, Entity* entity)
{
    self.RegisterAsListenerOnInventoryChange(DravonItemEntity::From(entity));
}

void RegisterAsListenerOnGlobalInventoryChangeRow(VCDravonItemAction& self)
{
    self.RegisterAsListenerOnGlobalInventoryChange();
}

// ---- Instant action buttons ----
// A button shown over `entity`; one that is no game entity gets none. The
// fourth argument scripts pass is not read.
UIElement* CreateInstantActionButtonRow(VCDravonItemAction& self, const char* mainText,
                                        const char* additionalText, Entity* entity)
{
    (void)self;
    return VCDravonItemAction::CreateInstantActionButton(mainText, additionalText,
                                                         DravonGameEntity::From(entity));
}
// The entity first, then its button (nil or no element: nothing).
void DestroyInstantActionButtonRow(VCDravonItemAction& self, Entity* entity, UIElement* element)
{
    (void)self;
    VCDravonItemAction::DestroyInstantActionButton(element, DravonGameEntity::From(entity));
}
} // namespace ItemActionOperationRows

void RegisterItemActionOperationRows(LuaClassBinding<VCDravonItemAction>& action)
{
    using namespace ItemActionOperationRows;
    action.Method<&BeginRow>("Begin");
    action.Method<&CompleteRow>("Complete", luabind::Defaults<i32>{{-1}});
    action.Method<&InterruptRow>("Interrupt");
    action.Method<&SetIconRow>("SetIcon");
    action.Method<&ChangeAnimIDForUserRow>("ChangeAnimIDForUser");
    action.Method<&RegisterAsListenerOnInventoryChangeRow>("RegisterAsListenerOnInventoryChange");
    action.Method<&RegisterAsListenerOnGlobalInventoryChangeRow>("RegisterAsListenerOnGlobalInventoryChange");
    action.Method<&CreateInstantActionButtonRow>("CreateInstantActionButton");
    action.Method<&DestroyInstantActionButtonRow>("DestroyInstantActionButton");
    // The tags of an action (the bed's sleeping actions carry "UseBed"
    // and "UseBedKid": adding one it lacks or removing one it has tells
    // its "OnTagChange").
    GameScriptTagRows::RegisterTagRows(action);
}
