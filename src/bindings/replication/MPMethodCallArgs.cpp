/*
 * Converts script values into the arguments of a replicated call and back again. Sending goes by
 * the Lua type: plain values are appended directly, while userdata is tried as an entity, an
 * entity pointer and a vector in turn. Receiving goes by the type recorded for the argument. An
 * entity travels as its multiplayer id, which the receiver looks up in its own world. No state is
 * kept here between calls; the record and the Lua stack belong to the caller.
 */
#include "bindings/replication/MPMethodCallArgs.h"

#include "bindings/entities/LuaWeakPointers.h"
#include "core/log/GameConsole.h"
#include "core/math/Vector.h"
#include "net/MPMethodCall.h"
#include "net/NetConstants.h"
#include "scene/entities/Entity.h"
#include "scene/replication/ReplicationWorld.h"
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>

namespace
{
// A live object of `className` (or a class derived from it) at `index`.
void* LiveObject(lua_State* state, int index, const char* className)
{
    // The address comes back untyped and callers static_cast it, so the class name passed in has
    // to match the type they cast to. An object that is no longer live counts as no match.
    const LuaObjectRef ref = ToLuaObject(state, index, className, true);
    return ref.status == LuaObjectStatus::Live ? ref.address : nullptr;
}

// Both checks come before the append, so a refused entity leaves the record untouched.
bool AppendEntity(const Entity& entity, MPMethodCall& call)
{
    if (!entity.IsMultiplayerEntity())
    {
        GameConsole::PrintErrorMessage(
            kChannelScriptConsole,
            "ToMPMethodCallArg - Cannot replicate non-multiplayer entity [name:%s] "
            "[luaclass:%s]",
            entity.GetName().c_str(), entity.GetLuaClassName());
        return false;
    }
    // The null id is how an empty entity pointer is encoded. Sending an entity that still has it
    // would look the same to the receiver as sending no entity.
    if (entity.GetMultiplayerId() == NULL_ENTITY_MULTIPLAYER_ID)
    {
        GameConsole::PrintErrorMessage(
            kChannelScriptConsole,
            "ToMPMethodCallArg -  Cannot replicate multiplayer entity without assigned "
            "multiplayer Id [name:%s] [luaclass:%s]",
            entity.GetName().c_str(), entity.GetLuaClassName());
        return false;
    }
    return call.AppendEntity(entity.GetMultiplayerId());
}

bool AppendObject(lua_State* state, int index, MPMethodCall& call)
{
    if (const Entity* entity = static_cast<const Entity*>(LiveObject(state, index, "Entity")))
        return AppendEntity(*entity, call);
    if (const auto* pointer =
            static_cast<const LuaEntityPointer*>(LiveObject(state, index, "LuaEntityPointer")))
    {
        // A pointer with a target must pass the same checks as a plain entity; an empty one is a
        // valid argument and is sent as the null id.
        if (const Entity* target = pointer->Get())
            return AppendEntity(*target, call);
        return call.AppendEntity(NULL_ENTITY_MULTIPLAYER_ID);
    }
    if (const Vector* vector = static_cast<const Vector*>(LiveObject(state, index, "Vector")))
        return call.AppendVector(*vector);
    bool isClassTable = false;
    // Values without a known class name fall back to the plain Lua type name, so the message has
    // text to print in either case.
    const char* typeName = LuaClassNameOf(state, index, &isClassTable);
    GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                   "ToMPMethodCallArg - Replication argument is not an entity [type:%s]",
                                   typeName ? typeName : lua_typename(state, lua_type(state, index)));
    return false;
}
} // namespace

bool ToMPMethodCallArg(lua_State* state, int index, MPMethodCall& call)
{
    switch (lua_type(state, index))
    {
    case LUA_TNIL:
        return call.AppendNil();
    case LUA_TBOOLEAN:
        return call.AppendBool(lua_toboolean(state, index) != 0);
    case LUA_TNUMBER:
        // Numbers are sent as float, which holds whole numbers exactly only up to 16777216;
        // 16777217 cannot arrive unchanged.
        return call.AppendNumber(ScriptNumberToFloat(lua_tonumber(state, index)));
    case LUA_TSTRING:
    {
        // The real length is compared before it is narrowed to u32. With the limit of 255, a text
        // of 300 bytes is passed on as 256 and refused, and a huge length cannot wrap round to a
        // small one that would fit.
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        // A text longer than the record's length byte can say is refused
        // whole by the append, never cut.
        const u32 clamped = length > MPMethodCall::kMaxStringBytes ? MPMethodCall::kMaxStringBytes + 1
                                                                   : static_cast<u32>(length);
        return call.AppendString(text, clamped);
    }
    case LUA_TUSERDATA:
        return AppendObject(state, index, call);
    default:
        GameConsole::PrintErrorMessage(
            kChannelScriptConsole,
            "ToMPMethodCallArg - Replication argument is of unsupported type [type:%s]",
            lua_typename(state, lua_type(state, index)));
        return false;
    }
}

bool PushMPMethodCallArg(lua_State* state, const MPMethodCall& call, u32 argument, ReplicationWorld* world)
{
    const u8 type = call.GetArgType(argument);
    bool read = false;
    switch (type)
    {
    case kMPArgNil:
        lua_pushnil(state);
        // The nil type alone does not prove that the argument exists, so the index decides the
        // result: with ArgCount 2, index 1 gives true and index 2 gives false.
        return argument < call.ArgCount;
    case kMPArgBool:
    {
        bool value = false;
        read = call.GetBool(argument, value);
        lua_pushboolean(state, value ? 1 : 0);
        break;
    }
    case kMPArgNumber:
    {
        float value = 0.0f;
        read = call.GetNumber(argument, value);
        lua_pushnumber(state, value);
        break;
    }
    case kMPArgEntity:
    {
        u16 id = NULL_ENTITY_MULTIPLAYER_ID;
        // The id starts as the null id, so a read that does not fill it in skips the lookup and
        // ends as nil with the warning, as does an empty pointer from the sender.
        call.GetEntity(argument, id);
        Entity* entity = world && id != NULL_ENTITY_MULTIPLAYER_ID ? world->GetEntityByMID(id) : nullptr;
        if (entity && PushLuaObject(state, entity, entity->GetLuaClassName()))
            return true;
        // The failed push is taken to have left one value; removing it keeps the nil below as the
        // single result.
        if (entity)
            lua_pop(state, 1);
        lua_pushnil(state);
        GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                         "Tried to set entity pointer, but target entity could not be found "
                                         "[id:%d]. Setting NULL instead.",
                                         static_cast<i32>(id));
        return false;
    }
    case kMPArgVector:
    {
        Vector value;
        read = call.GetVector(argument, value);
        // A vector that was read returns here, so only a failed read goes on to the shared error
        // message at the end.
        if (read)
            return luabind::Result<Vector>::Push(state, value, 0) == 1;
        lua_pushnil(state);
        break;
    }
    case kMPArgString:
    {
        const char* text = nullptr;
        u32 length = 0;
        read = call.GetString(argument, text, length);
        if (read)
            lua_pushlstring(state, text, length);
        else
            lua_pushnil(state);
        break;
    }
    default:
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "PushMPMethodCallArg - Unknown type [type:%d]",
                                       static_cast<i32>(type));
        lua_pushnil(state);
        return false;
    }
    if (!read)
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "PushMPMethodCallArg - Argument %u of type %d cannot be read",
                                       argument, static_cast<i32>(type));
    return read;
}
