#include "game/script/GameScriptGlobals.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemConfig.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/script/GameScriptSingletonAssignment.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "script/binding/LuaBinder.h"

namespace GameScriptGlobals
{
constexpr const char* kSceneGlobal = "gDravonScene";

// What a refused value was, for the warning.
const char* DescribeValue(lua_State* state, int index, LuaObjectStatus status)
{
    switch (status)
    {
    case LuaObjectStatus::Nil:
        return "nil";
    case LuaObjectStatus::Released:
        return "a released object";
    case LuaObjectStatus::DeadView:
        return "a view into a released object";
    case LuaObjectStatus::ReadOnly:
        return "a read-only view";
    case LuaObjectStatus::Live:
        return "another object";
    case LuaObjectStatus::WrongType:
        break;
    }
    bool isClassTable = false;
    if (const char* className = LuaClassNameOf(state, index, &isClassTable))
        return isClassTable ? "a class table" : className;
    return luaL_typename(state, index);
}

// () -> the running scene, or nil.
int GetScene(lua_State* state)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        lua_pushnil(state);
    else
        PushLuaObject(state, static_cast<ScriptObject*>(scene), DravonScene::kRTTIClassName);
    return 1;
}

// (module, value): the running scene is already what the game points at;
// every other value is refused, so the pointer never names a foreign or
// freed object.
int SetScene(lua_State* state)
{
    const LuaObjectRef given = ToLuaObject(state, 2, DravonScene::kRTTIClassName, true);
    DravonScene* running = GetRunningDravonScene();
    if (given.status == LuaObjectStatus::Live && running != nullptr &&
        given.address == static_cast<ScriptObject*>(running))
        return 0;
    GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                     "Script assignment to %s refused: only the running scene can be "
                                     "assigned (given %s)",
                                     kSceneGlobal, DescribeValue(state, 2, given.status));
    return 0;
}

// One singleton global: its name, its class and the game's object.
struct DiaryGlobal
{
    using Type = DravonDiary;
    static constexpr const char* kGlobal = "gDravonDiary";
    static constexpr const char* kClass = DravonDiary::kScriptClassName;
    static Type& Object() { return GetDravonDiary(); }
};
struct HeritageManagerGlobal
{
    using Type = DravonHeritageManager;
    static constexpr const char* kGlobal = "gDravonHeritageManager";
    static constexpr const char* kClass = DravonHeritageManager::kRTTIClassName;
    static Type& Object() { return GetDravonHeritageManager(); }
};
struct GlobalStateGlobal
{
    using Type = DravonGlobalState;
    static constexpr const char* kGlobal = DravonGlobalState::kScriptGlobalName;
    static constexpr const char* kClass = DravonGlobalState::kRTTIClassName;
    static Type& Object() { return GetDravonGlobalState(); }
};
struct FieldOfVisionGlobal
{
    using Type = DravonFieldOfVision;
    static constexpr const char* kGlobal = DravonFieldOfVision::kScriptGlobal;
    static constexpr const char* kClass = DravonFieldOfVision::kScriptClassName;
    static Type& Object() { return GetDravonFieldOfVision(); }
};

// () -> the singleton under its class.
template <typename G> int GetSingleton(lua_State* state)
{
    PushLuaObject(state, luabind::ToAddress(&G::Object()), G::kClass);
    return 1;
}

// (module, value): a live object of the class (a read-only view too: it is
// only read) goes to the whole-object assignment; anything else is refused.
template <typename G> int SetSingleton(lua_State* state)
{
    const LuaObjectRef given = ToLuaObject(state, 2, G::kClass, true);
    if (given.status != LuaObjectStatus::Live)
    {
        GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                         "Script assignment to %s refused: %s is not a %s object", G::kGlobal,
                                         DescribeValue(state, 2, given.status), G::kClass);
        return 0;
    }
    AssignScriptSingleton(G::Object(), *luabind::FromAddress<const typename G::Type>(given.address));
    return 0;
}

// The package registers its globals with the global table open as the
// module (between two classes), and every singleton's class is declared
// before its global.
template <typename G> void RegisterSingleton(LuaModuleScope& module)
{
    module.Variable(G::kGlobal, &GetSingleton<G>, &SetSingleton<G>);
}

// Stores `object` under `className` as the plain global `globalName` (by
// the address bound rows convert it to, so both find one script value).
template <typename T> void StorePlainGlobal(T& object, const char* className, const char* globalName)
{
    SetScriptGlobal(luabind::ToAddress(&object), className, globalName);
}
} // namespace GameScriptGlobals

void RegisterSceneGlobal(LuaModuleScope& module)
{
    module.Variable(GameScriptGlobals::kSceneGlobal, &GameScriptGlobals::GetScene, &GameScriptGlobals::SetScene);
}

void RegisterDiaryGlobal(LuaModuleScope& module)
{
    GameScriptGlobals::RegisterSingleton<GameScriptGlobals::DiaryGlobal>(module);
}

void RegisterHeritageManagerGlobal(LuaModuleScope& module)
{
    GameScriptGlobals::RegisterSingleton<GameScriptGlobals::HeritageManagerGlobal>(module);
}

void RegisterGlobalStateGlobal(LuaModuleScope& module)
{
    GameScriptGlobals::RegisterSingleton<GameScriptGlobals::GlobalStateGlobal>(module);
}

void RegisterFieldOfVisionGlobal(LuaModuleScope& module)
{
    GameScriptGlobals::RegisterSingleton<GameScriptGlobals::FieldOfVisionGlobal>(module);
}

void StoreConfigurationScriptGlobals()
{
    DravonItemConfig& items = GetDravonItemConfig();
    GameScriptGlobals::StorePlainGlobal(items, items.GetScriptClassName(), "gDravonItemConfig");
    GameScriptGlobals::StorePlainGlobal(GetDravonVisitsSystem(), DravonVisitsSystem::kRTTIClassName,
                                        "gDravonVisitsSystem");
    DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
    GameScriptGlobals::StorePlainGlobal(influence, influence.GetScriptClassName(),
                                        "gDravonEmotionalInfluenceConfig");
    DravonMainParams& mainParams = GetDravonMainParams();
    GameScriptGlobals::StorePlainGlobal(mainParams, mainParams.GetScriptClassName(), "gDravonMainParams");
}
