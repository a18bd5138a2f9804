#pragma once

class LuaModuleScope;

// The item entity's equipment rows a character's script uses to arm it:
// "EquipItem" (name; answers whether the item was equipped, which needs a
// piece of it in the character's inventory) and "CarryItem" (name, value;
// takes the named item in hand with value 0, or with an empty name puts
// away what the hand holds, the value then naming the slot). A nil or
// empty name is the empty name. OpenGameScriptPackage calls it after it
// has declared the item entity's class.
void RegisterEquipmentScriptRows(LuaModuleScope& module);
