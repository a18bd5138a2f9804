/*
 * Decides whether game data may call a script's global function by name, and makes the call. A
 * name goes through a spelling check, a raw look-up in the globals table and then tests on the
 * kind of function found; the first to fail gives the refusal. A refusal in the push step leaves
 * the stack as it was, so the calling step has only the arguments to drop.
 */
#include "script/sandbox/ScriptCallAllowList.h"

#include "core/log/GameConsole.h"
#include "script/LuaWrapper.h"

#include <lua.hpp>

namespace ScriptCallAllowListRules
{
bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierPart(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// An empty string fails on its first character, since the terminator is no identifier start, so
// the loop may begin at the second one. "os.remove" stops at the dot.
bool IsPlainIdentifier(const char* name)
{
    if (name == nullptr || !IsIdentifierStart(name[0]))
        return false;
    for (const char* c = name + 1; *c != '\0'; ++c)
    {
        if (!IsIdentifierPart(*c))
            return false;
    }
    return true;
}
} // namespace ScriptCallAllowListRules

const char* DescribeScriptDataCallRefusal(ScriptDataCallRefusal refusal)
{
    switch (refusal)
    {
    case ScriptDataCallRefusal::None:
        return "";
    case ScriptDataCallRefusal::NoInterpreter:
        return "the script host cannot take the call";
    case ScriptDataCallRefusal::NotAName:
        return "not a plain function name";
    case ScriptDataCallRefusal::NotAFunction:
        return "no global function of that name";
    case ScriptDataCallRefusal::HostFunction:
        return "a library or engine function, not one defined by a script";
    case ScriptDataCallRefusal::ScriptChunk:
        return "a compiled chunk, not a function defined by a script";
    }
    return "refused";
}

ScriptDataCallRefusal PushDataCallableScriptFunction(lua_State* state, const char* name)
{
    if (state == nullptr)
        return ScriptDataCallRefusal::NoInterpreter;
    if (!ScriptCallAllowListRules::IsPlainIdentifier(name))
        return ScriptDataCallRefusal::NotAName;
    // Two slots are the most used at once: the function and the copy that lua_getinfo consumes.
    if (!lua_checkstack(state, 2))
        return ScriptDataCallRefusal::NoInterpreter;
    lua_pushstring(state, name);
    lua_rawget(state, LUA_GLOBALSINDEX);
    if (!lua_isfunction(state, -1))
    {
        lua_pop(state, 1);
        return ScriptDataCallRefusal::NotAFunction;
    }
    if (lua_iscfunction(state, -1))
    {
        lua_pop(state, 1);
        return ScriptDataCallRefusal::HostFunction;
    }
    // "main" marks the function of a whole chunk; "Lua" one that a chunk's
    // code defined.
    lua_Debug info;
    // With ">" lua_getinfo pops the function it inspects, so it gets a copy and the original stays
    // for the caller.
    lua_pushvalue(state, -1);
    lua_getinfo(state, ">S", &info);
    if (info.what == nullptr || info.what[0] != 'L')
    {
        lua_pop(state, 1);
        return ScriptDataCallRefusal::ScriptChunk;
    }
    return ScriptDataCallRefusal::None;
}

bool CallDataNamedScriptFunction(LuaWrapper& host, const char* name, i32 nargs, i32 nresults)
{
    lua_State* state = host.GetState();
    if (state == nullptr)
        return false;
    const int base = lua_gettop(state) - nargs;
    if (nargs < 0 || base < 0)
        return false;
    const ScriptDataCallRefusal refusal = PushDataCallableScriptFunction(state, name);
    if (refusal != ScriptDataCallRefusal::None)
    {
        GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                         "Script function \"%s\" may not be called from game data: %s",
                                         name != nullptr ? name : "", DescribeScriptDataCallRefusal(refusal));
        lua_settop(state, base);
        return false;
    }
    // With 5 values on the stack and nargs 2, base is 3: the function is pushed at 6 and moved to
    // 4, below its arguments, which shift to 5 and 6.
    lua_insert(state, base + 1);
    return host.CallPushedFunction(nargs, nresults, name);
}
