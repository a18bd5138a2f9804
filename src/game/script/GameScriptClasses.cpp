#include "game/script/GameScriptClasses.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

namespace
{
// Scripts ask for the top-level state by name (from their "OnInit" or
// "LoadSceneParams"). The delegate reaches scripts as its script delegate
// part; another object of that class asks nothing.
void RequestStateRow(LuaGameDelegate& self, const char* name)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->RequestState(name);
}
} // namespace

void RegisterGameScriptClasses()
{
    if (g_luaWrapper.GetState() == nullptr)
        return;
    g_luaWrapper.RegisterClass(DravonGameEntity::kRTTIClassName, "CompoundEntity");
    g_luaWrapper.RegisterClass(DravonComponent::kRTTIClassName, nullptr);

    LuaModuleScope module(g_luaWrapper.GetState());
    // The delegate's rows take it as the script delegate the online package
    // binds.
    module.DeclareType<LuaGameDelegate>("LuaGameDelegate");
    LuaClassBinding<DravonGameDelegate> delegate(module, DravonGameDelegate::kScriptClassName,
                                                 "LuaGameDelegate", nullptr);
    delegate.Method<&RequestStateRow>("RequestState");
}
