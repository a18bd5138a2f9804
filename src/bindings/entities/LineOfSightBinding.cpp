#include "bindings/LuaConstantTable.h"
#include "bindings/entities/EntityBindings.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/LOSResult.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>
#include <unordered_map>

namespace
{
// "Entity" is a plain pointer in the record, and a script may keep a record
// long after the entity it names is gone. Beside each record that names an
// entity, a weak reference to that entity tells the getter whether the
// pointer is still good. Never destroyed: records may outlive static
// destruction order, and the collectors empty it.
using TrackedEntityMap = std::unordered_map<const LOSResult*, SafePointer<Entity>>;

TrackedEntityMap& TrackedEntities()
{
    static TrackedEntityMap* const s_tracked = new TrackedEntityMap();
    return *s_tracked;
}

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
    Entity* entity = result->Entity;
    if (entity)
    {
        const TrackedEntityMap& tracked = TrackedEntities();
        const auto found = tracked.find(result);
        if (found == tracked.end() || found->second.Get() != entity)
            entity = nullptr;
    }
    return luabind::Result<Entity*>::Push(state, entity, 0);
}

int SetEntity(lua_State* state)
{
    LOSResult* result = luabind::RequireObject<LOSResult>(state, 1, false);
    result->Entity = luabind::Param<Entity*>::Get(state, 2);
    TrackLOSResultEntity(*result);
    return 0;
}

int CollectLOSResult(lua_State* state)
{
    if (void* block = lua_touserdata(state, 1))
        TrackedEntities().erase(static_cast<const LOSResult*>(*static_cast<void**>(block)));
    return luabind::CollectByFree<LOSResult>(state);
}
} // namespace

void TrackLOSResultEntity(const LOSResult& result)
{
    if (result.Entity)
        TrackedEntities()[&result] = SafePointer<Entity>(result.Entity);
    else
        TrackedEntities().erase(&result);
}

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
    LuaClassBinding<LOSResult> result(module, "LOSResult", nullptr, &CollectLOSResult);
    result.Static<&NewLOSResult>("Instance");
    RegisterLuaMemberAccess(module.GetState(), "Result", &GetResult, &SetResult);
    RegisterLuaMemberAccess(module.GetState(), "Entity", &GetEntity, &SetEntity);
    result.Variable<&LOSResult::Point>("Point");
    result.Variable<&LOSResult::Normal>("Normal");
}
