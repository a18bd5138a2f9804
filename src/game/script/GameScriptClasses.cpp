#include "game/script/GameScriptClasses.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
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

// The value, then the level (the second argument only seeds that result).
float GetParameterValueRow(DravonItemEntity& self, const char* name, i32& level)
{
    return self.GetParameterValue(NameString(name != nullptr ? name : ""), &level);
}

i32 GetParameterLevelRow(DravonItemEntity& self, const char* name)
{
    return self.GetParameterLevel(name);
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

    // The item entity's rows so far: its parameters' value and level.
    LuaClassBinding<DravonItemEntity> item(module, DravonItemEntity::kRTTIClassName, DravonGameEntity::kRTTIClassName,
                                           nullptr);
    item.Method<&GetParameterValueRow>("GetParameterValue");
    item.Method<&GetParameterLevelRow>("GetParameterLevel");
}
