/*
 * Opens the game delegate's script class over "LuaGameDelegate" and has four groups add their rows
 * to it.
 */
#include "game/flow/DravonGameDelegate.h"
#include "game/script/flow/FlowScriptClasses.h"
#include "game/script/flow/GameDelegateScriptRows.h"
#include "script/binding/LuaBinder.h"

DravonGameDelegate* GameDelegateOfScriptSelf(LuaGameDelegate& self)
{
    // The cast checks the object's real class at run time and gives null for another delegate, so
    // callers test it first.
    return dynamic_cast<DravonGameDelegate*>(&self);
}

void RegisterGameDelegateClass(LuaModuleScope& module)
{
    module.DeclareType<LuaGameDelegate>("LuaGameDelegate");
    LuaClassBinding<DravonGameDelegate> delegate(module, DravonGameDelegate::kScriptClassName,
                                                 "LuaGameDelegate", nullptr);
    RegisterGameDelegatePanelRows(delegate);
    RegisterGameDelegateFlowRows(delegate);
    RegisterGameDelegateStoryRows(delegate);
    RegisterGameDelegateDebugRows(delegate);
}
