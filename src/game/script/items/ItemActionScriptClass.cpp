/*
 * Opens the item action's script class and fills it, variables first, then the three groups of
 * rows.
 */
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/items/ItemActionScriptRows.h"
#include "game/script/items/ItemScriptClasses.h"
#include "script/binding/LuaBinder.h"
#include "ui/UIElement.h"

void RegisterItemActionClass(LuaModuleScope& module)
{
    // The operation rows return and take a UIElement as the instant button, so its type is
    // declared to the module.
    module.DeclareType<UIElement>("UIElement");
    LuaClassBinding<VCDravonItemAction> action(module, VCDravonItemAction::kRTTIClassName, "LuaBaseClass",
                                               nullptr);
    RegisterItemActionVariables(action);
    RegisterItemActionFieldRows(action);
    RegisterItemActionIconRows(action);
    RegisterItemActionOperationRows(action);
}
