#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityActionRows
{
// The action at `position` (the zero vector when it is absent, nil or no
// Vector).
VCDravonItemAction* AddActionRow(DravonItemEntity& self, const char* name, const Vector* position)
{
    return self.AddAction(name, position != nullptr ? *position : Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

// Removing actions by class, keeping an action's progress for the save, and
// the first action with a tag (nil for none).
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
} // namespace ItemEntityActionRows

void RegisterItemEntityActionRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityActionRows;
    item.Method<&AddActionRow>("AddAction");
    item.Method<&RemoveActionRow>("RemoveAction");
    item.Method<&RewriteTimeToItemRow>("RewriteTimeToItem");
    item.Method<&GetActionWithTagRow>("GetActionWithTag");
}
