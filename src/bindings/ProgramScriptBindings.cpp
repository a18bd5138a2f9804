/*
 * Publishes the game object and three console print functions as Lua globals on the interpreter of
 * the shared g_luaWrapper. The print functions hand their text to GameConsole and return nothing
 * to the script.
 */
#include "bindings/ProgramScriptBindings.h"

#include "core/log/GameConsole.h"
#include "script/LuaWrapper.h"

#include <lua.hpp>

namespace
{
// The text is the last argument, so both GameConsole.Print(text) and
// gConsole:Print(text) work.
const char* TextArgument(lua_State* state)
{
    // For gConsole:Print("hi") self is at 1 and the text at 2, so top is 2; an empty call, or a
    // last argument that is neither string nor number, gives null.
    const int top = lua_gettop(state);
    return top > 0 ? lua_tostring(state, top) : nullptr;
}

int l_console_print(lua_State* state)
{
    GameConsole::Print(TextArgument(state));
    return 0;
}

int l_console_print_warning(lua_State* state)
{
    GameConsole::PrintWarning(TextArgument(state));
    return 0;
}

int l_console_print_error(lua_State* state)
{
    GameConsole::PrintError(TextArgument(state));
    return 0;
}
} // namespace

void RegisterProgramScriptBindings(Game& game)
{
    lua_State* state = g_luaWrapper.GetState();
    if (!state)
        return;
    // Declared before the push, which gives nil for an unknown class name.
    g_luaWrapper.RegisterClass("Game", nullptr);
    g_luaWrapper.PushUserType(&game, "Game");
    lua_setglobal(state, "gGame");

    g_luaWrapper.RegisterClass("GameConsole", nullptr);
    lua_getglobal(state, "GameConsole");
    if (lua_istable(state, -1))
    {
        lua_pushcfunction(state, l_console_print);
        lua_setfield(state, -2, "Print");
        lua_pushcfunction(state, l_console_print_warning);
        lua_setfield(state, -2, "PrintWarning");
        lua_pushcfunction(state, l_console_print_error);
        lua_setfield(state, -2, "PrintError");
    }
    // Removes what lua_getglobal pushed, table or not, so the stack ends level.
    lua_pop(state, 1);
}
