#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityActionRows
{
// The first form of "AddAction": the name alone (anything after it, of any
// kind, is ignored), the action at the zero vector.
VCDravonItemAction* AddActionAtOriginRow(DravonItemEntity& self, const char* name)
{
    return self.AddAction(name, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

// The checked form: a name (or nil), then a Vector or nil, nothing more.
// Any other call falls back to the first form. A read-only Vector (a
// position another object owns) is read as well.
VCDravonItemAction* AddActionAtRow(DravonItemEntity& self, const char* name, const Vector* position)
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

// Users reach the rows as entities of their own script classes; nil, or an
// entity that is no game entity, is nobody, so every user counts as another.
bool HasAnyRunningActionRow(const DravonItemEntity& self, Entity* user)
{
    return self.HasAnyRunningAction(DravonGameEntity::From(user));
}

bool HasAnyReservedActionRow(const DravonItemEntity& self, Entity* user)
{
    return self.HasAnyReservedAction(DravonGameEntity::From(user));
}

i32 GetRunningActionCountRow(const DravonItemEntity& self)
{
    return self.GetRunningActionCount();
}

void RefreshContextMenuRow(DravonItemEntity& self, bool force, bool withoutAnimation)
{
    self.RefreshContextMenu(force, withoutAnimation);
}

void SetNearestActionIconModeRow(DravonItemEntity& self, bool on)
{
    self.SetNearestActionIconMode(on);
}

// The template's action tree; nil without an item template or a tree.
ScriptNameText GetItemActionBTreeNameRow(const DravonItemEntity& self)
{
    return {self.GetItemActionBTreeName()};
}

ScriptNameText GetItemActionBTreeTemplateRow(const DravonItemEntity& self)
{
    return {self.GetItemActionBTreeTemplate()};
}
} // namespace ItemEntityActionRows

void RegisterItemEntityActionRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityActionRows;
    item.Method<&AddActionAtOriginRow>("AddAction");
    item.Method<&AddActionAtRow>("AddAction");
    item.Method<&RemoveActionRow>("RemoveAction");
    item.Method<&GetActionWithTagRow>("GetActionWithTag");
    item.Method<&HasAnyRunningActionRow>("HasAnyRunningAction");
    item.Method<&HasAnyReservedActionRow>("HasAnyReservedAction");
    item.Method<&GetRunningActionCountRow>("GetRunningActionCount");
    item.Method<&RefreshContextMenuRow>("RefreshContextMenu");
    item.Method<&SetNearestActionIconModeRow>("SetNearestActionIconMode", luabind::Defaults<bool>{{true}});
    item.Method<&RewriteTimeToItemRow>("RewriteTimeToItem");
    item.Method<&GetItemActionBTreeNameRow>("GetItemActionBTreeName");
    item.Method<&GetItemActionBTreeTemplateRow>("GetItemActionBTreeTemplate");
}
