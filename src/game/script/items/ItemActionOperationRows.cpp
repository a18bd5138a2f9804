#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptTagRows.h"
#include "game/script/items/ItemActionScriptRows.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"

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

void CompleteRow(VCDravonItemAction& self, double result, i32 speechIndex)
{
    self.Complete(ClampedActionResult(result), speechIndex);
}

// The icon's tile and texture; shown at once unless `apply` is false.
void SetIconRow(VCDravonItemAction& self, u32 index, const char* textureName, bool apply)
{
    self.SetIcon(index, NameString(textureName), apply);
}
} // namespace ItemActionOperationRows

void RegisterItemActionOperationRows(LuaClassBinding<VCDravonItemAction>& action)
{
    using namespace ItemActionOperationRows;
    action.Method<&BeginRow>("Begin");
    action.Method<&CompleteRow>("Complete", luabind::Defaults<i32>{{-1}});
    action.Method<&SetIconRow>("SetIcon", luabind::Defaults<bool>{{true}});
    // The tags of an action (the bed's sleeping actions carry "UseBed"
    // and "UseBedKid": adding one it lacks or removing one it has tells
    // its "OnTagChange").
    GameScriptTagRows::RegisterTagRows(action);
}
