#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/items/ItemActionScriptRows.h"
#include "script/binding/LuaBinder.h"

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
} // namespace ItemActionFieldRows

void RegisterItemActionFieldRows(LuaClassBinding<VCDravonItemAction>& action)
{
    using namespace ItemActionFieldRows;
    action.Method<&GetOwnerRow>("GetOwner");
    action.Method<&GetIsRunningRow>("GetIsRunning");
    action.Method<&SetAnimIDRow>("SetAnimID");
    action.Method<&SetAnimFlagsIdleRow>("SetAnimFlagsIdle");
    action.Method<&SetForceDisabledRow>("SetForceDisabled");
}
