#pragma once
#include "script/binding/LuaBinder.h"

class VCDravonItemAction;

// The rows of the script class "VCDravonItemAction", one group per file of
// this folder. RegisterItemActionClass opens the class (base
// "LuaBaseClass", its variables) and hands each group the open class.
// Every row takes the action as its object (colon form).
//
// The rows that read or write one field of the action.
void RegisterItemActionFieldRows(LuaClassBinding<VCDravonItemAction>& action);
// The action's icon: its picture, count, progress and sub-icons, and when
// it is offered.
void RegisterItemActionIconRows(LuaClassBinding<VCDravonItemAction>& action);
// The action's operations: beginning, completing and interrupting it, its
// tags, its user's animation, instant buttons and inventory listeners.
void RegisterItemActionOperationRows(LuaClassBinding<VCDravonItemAction>& action);
