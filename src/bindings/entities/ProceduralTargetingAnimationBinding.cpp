#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/LuaWeakPointerRows.h"
#include "bindings/entities/RecordArguments.h"
#include "core/clock/GameTimer.h"
#include "core/math/Vector.h"
#include "scene/animation/ProceduralTargetingAnimation.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"

#include <lua.hpp>

namespace
{
using Aim = ProceduralTargetingAnimation;

void SetTargetPoint(Aim& self, const Vector& point, bool valid)
{
    self.SetTargetPoint(point, valid);
}
void SetTargetPointOf3(Aim& self, float x, float y, float z, bool valid)
{
    self.SetTargetPoint(x, y, z, valid);
}
void SetTargetEntity(Aim& self, LuaNilOr<Entity> entity)
{
    self.SetTargetEntity(entity.object);
}
void SetRotationCallbackListener(Aim& self, LuaNilOr<Entity> listener)
{
    self.SetRotationCallbackListener(listener.object);
}
// The registry key of the table that ties each animation's script value to
// the timer it runs on (weak keys: an entry goes with the animation's value).
const char kTimerLinksKey = 0;

// The animation keeps the timer's address, and a timer may be a script's own
// ("Instance"), which the collector frees once scripts drop it. So the
// timer's script value is kept alive with the animation's: from the moment
// the mesh deletes the animation (releasing its value) the timer may go too.
// The link lives in the registry, out of scripts' reach.
int SetTimer(lua_State* state)
{
    Aim* self = luabind::RequireObject<Aim>(state, 1, false);
    const GameTimer* timer = luabind::RequireObject<const GameTimer>(state, 2, true);
    lua_settop(state, 2);
    lua_pushlightuserdata(state, const_cast<char*>(&kTimerLinksKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_createtable(state, 0, 1);
        lua_pushliteral(state, "k");
        lua_setfield(state, -2, "__mode");
        lua_setmetatable(state, -2);
        lua_pushlightuserdata(state, const_cast<char*>(&kTimerLinksKey));
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_rawset(state, -3);
    self->SetTimer(timer);
    return 0;
}
} // namespace

// The animation belongs to the mesh that runs it (MeshEntity
// "StartProceduralTargetingAnimation"); scripts neither create nor delete
// it, and keep it across frames through LuaProcTgtAnimPointer.
void BindProceduralTargetingAnimationClass(LuaModuleScope& module)
{
    LuaClassBinding<Aim> aim(module, Aim::kScriptClassName, nullptr, nullptr);
    const luabind::Defaults<bool> validByDefault{{true}};
    const luabind::Defaults<bool> offByDefault{{false}};
    const luabind::Defaults<bool, bool> bothOffByDefault{{false, false}};

    // Overloads are registered in reverse of the order they are tried in.
    aim.Method<&SetTargetPoint>("SetTargetPoint", validByDefault);
    aim.Method<&SetTargetPointOf3>("SetTargetPoint", validByDefault);
    aim.Method<&SetTargetEntity>("SetTargetEntity");
    aim.Method<&Aim::GetTargetPoint>("GetTargetPoint");
    aim.Method<&Aim::EnableAxis>("EnableAxis", bothOffByDefault);
    aim.Method<&Aim::EnableStabilizer>("EnableStabilizer", offByDefault);
    aim.Method<&Aim::SetRotationLimits>("SetRotationLimits");
    aim.Method<&Aim::SetRotationLimits2>("SetRotationLimits2");
    aim.Method<&Aim::SetRotationSpeed>("SetRotationSpeed");
    aim.Method<&Aim::SetRotationSlowDownZone>("SetRotationSlowDownZone");
    aim.Method<&SetRotationCallbackListener>("SetRotationCallbackListener");
    aim.Method<&Aim::SetRotationCallbackSpeed>("SetRotationCallbackSpeed");
    aim.NamedRawFunction("SetTimer", &SetTimer);
    aim.Method<&Aim::GetRotationVector>("GetRotationVector");
    aim.Method<&Aim::SetRotationVector>("SetRotationVector", validByDefault);
    aim.Method<&Aim::Stop>("Stop");
}

void BindLuaProcTgtAnimPointerClass(LuaModuleScope& module)
{
    LuaClassBinding<LuaProcTgtAnimPointer> pointer(module, "LuaProcTgtAnimPointer", nullptr,
                                                   &luabind::CollectByDelete<LuaProcTgtAnimPointer>);
    weakpointerrows::Bind<LuaProcTgtAnimPointer, ProceduralTargetingAnimation>(pointer);
}
