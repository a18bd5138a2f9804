#pragma once
#include "app/game/Game.h"
#include "bindings/LuaGameDelegate.h"
#include "script/LuaWrapper.h"

#include <lua.hpp>

// The script delegate under the class name the project's main script defines
// its delegate methods in: the game's delegate is "DravonGameDelegate". The
// game's own start-up and tick lie above the bindings; these tests exercise
// only the script side of each hook, with the delegate handed to scripts as
// the game hands its own: "gGameDelegate", of a class that derives from the
// script delegate's (so RunSceneLocalLuaFiles is one of its methods). As the
// game's delegate does, it runs the scene's own script during a switch,
// "<scene>" from "scenes" (the game's own script rows, "LoadSceneParams"
// among their callers, lie above the bindings).
class MainScriptDelegate : public LuaGameDelegate
{
public:
    const char* GetLuaClassName() const override { return "DravonGameDelegate"; }

    void SetGameObject(Game* game)
    {
        m_sceneGame = game;
        LuaGameDelegate::SetGameObject(game);
    }

    void OnDuringSwitchScene() override
    {
        LuaGameDelegate::OnDuringSwitchScene();
        const char* scene = m_sceneGame != nullptr ? m_sceneGame->GetCurrentSceneName() : nullptr;
        if (scene != nullptr && *scene != '\0')
            g_luaWrapper.ExecuteFile(scene, "scenes", true);
    }

    void LoadMainScript() override
    {
        if (lua_State* state = g_luaWrapper.GetState())
        {
            g_luaWrapper.RegisterClass(GetLuaClassName(), "LuaGameDelegate");
            g_luaWrapper.PushUserType(static_cast<LuaGameDelegate*>(this), GetLuaClassName());
            lua_setglobal(state, "gGameDelegate");
        }
        LuaGameDelegate::LoadMainScript();
    }

private:
    Game* m_sceneGame = nullptr;
};
