/*
 * Binds nothing itself; RegisterReinforcementClass attaches the reinforcement component's rows.
 */
#include "game/script/ReinforcementScriptRows.h"

#include "script/binding/LuaBinder.h"

void RegisterReinforcementScriptRows(LuaModuleScope& module)
{
    (void)module;
}
