/*
 * Pushes the boolean arguments in list order, then calls the method with their count and asks for
 * no results. Every check comes before the first push, so an early return leaves no stray
 * arguments behind.
 */
#include "game/shelter/DravonSceneScriptCall.h"

#include "game/shelter/DravonScene.h"
#include "platform/Types.h"
#include "script/LuaWrapper.h"

void CallRunningSceneScript(const char* method, std::initializer_list<bool> arguments)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr || !g_luaWrapper.IsOpen() ||
        !g_luaWrapper.HasClassMethod(static_cast<ScriptObject*>(scene), scene->GetLuaClassName(), method))
        return;
    for (bool argument : arguments)
        g_luaWrapper.PushBool(argument);
    g_luaWrapper.CallObjectMethod(static_cast<ScriptObject*>(scene), method,
                                  static_cast<i32>(arguments.size()), 0);
}
