#include "bindings/LuaConstantTable.h"
#include "bindings/entities/EntityBindings.h"
#include "core/math/Vector.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/LOSResult.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>

namespace
{
LOSResult NewLOSResult()
{
    return LOSResult{};
}

// "Result" is an unsigned 32-bit field for scripts: -1 written reads back as
// 4294967295, and every value round-trips exactly (script numbers are
// doubles). The engine keeps the same bits in a signed field.
int GetResult(lua_State* state)
{
    const LOSResult* result = luabind::RequireObject<const LOSResult>(state, 1, true);
    lua_pushnumber(state, static_cast<lua_Number>(static_cast<u32>(result->Result)));
    return 1;
}

int SetResult(lua_State* state)
{
    LOSResult* result = luabind::RequireObject<LOSResult>(state, 1, false);
    const u32 value = ScriptNumberToInteger<u32>(static_cast<double>(lua_tonumber(state, 2)));
    result->Result = static_cast<i32>(value);
    return 0;
}

// The entity stored in the record while it lives; nil once it is destroyed.
int GetEntity(lua_State* state)
{
    const LOSResult* result = luabind::RequireObject<const LOSResult>(state, 1, true);
    return luabind::Result<Entity*>::Push(state, result->Entity.Get(), 0);
}

int SetEntity(lua_State* state)
{
    LOSResult* result = luabind::RequireObject<LOSResult>(state, 1, false);
    result->Entity = luabind::Param<Entity*>::Get(state, 2);
    return 0;
}
} // namespace

void BindLineOfSightConstants(LuaModuleScope& module)
{
    static constexpr LuaConstant kConstants[] = {
        {"LOSRESULT_NONE", LOSRESULT_NONE},
        {"LOSRESULT_ENTITY", LOSRESULT_ENTITY},
        {"LOSFLAG_BINARY", LOSFLAG_BINARY},
        {"LOSFLAG_FORCETWOSIDED", LOSFLAG_FORCETWOSIDED},
        {"LOSFLAG_EXACT", LOSFLAG_EXACT},
        {"LOSFLAG_QUERYWALKMAP", LOSFLAG_QUERYWALKMAP},
        {"LOSFLAG_ALLOWCOLLISIONDISABLE", LOSFLAG_ALLOWCOLLISIONDISABLE},
        {"LOSFLAG_BBOX", LOSFLAG_BBOX},
    };
    RegisterConstants(module, kConstants);
}

void BindLOSResultClass(LuaModuleScope& module)
{
    LuaClassBinding<LOSResult> result(module, "LOSResult", nullptr, &luabind::CollectByDelete<LOSResult>);
    result.Static<&NewLOSResult>("Instance");
    RegisterLuaMemberAccess(module.GetState(), "Result", &GetResult, &SetResult);
    RegisterLuaMemberAccess(module.GetState(), "Entity", &GetEntity, &SetEntity);
    result.Variable<&LOSResult::Point>("Point");
    result.Variable<&LOSResult::Normal>("Normal");
}
