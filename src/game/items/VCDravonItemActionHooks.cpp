// Calling the item action's script hooks.
//
// Every hook goes through CallHook, which keeps three promises the callers
// rely on: a hook the class does not define is no error (most classes
// define a few hooks only) and answers the caller's default; the script
// stack is left as it was found, whatever happens; and a hook that raises
// an error is logged once for its class and hook and not called again, so a
// broken per-update hook neither floods the log nor runs half-way every
// frame.
#include "game/items/VCDravonItemAction.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "script/LuaWrapper.h"

#include <lua.hpp>

namespace
{
struct FailedHook
{
    NameString ClassName;
    NameString Hook;
};

// The hooks that raised an error, by script class. Main thread only, like
// every script call.
DynarraySafe<FailedHook>& FailedHooks()
{
    static DynarraySafe<FailedHook> failed;
    return failed;
}

bool HasFailed(const NameString& className, const NameString& hook)
{
    const DynarraySafe<FailedHook>& failed = FailedHooks();
    for (i32 i = 0; i < failed.Size(); ++i)
    {
        if (failed[i].ClassName == className && failed[i].Hook == hook)
            return true;
    }
    return false;
}

// Scripts see a user as an engine object; a null user is nil.
void PushUser(const DravonGameEntity* user)
{
    g_luaWrapper.PushObject(const_cast<DravonGameEntity*>(user));
}
} // namespace

void VCDravonItemAction::ForgetFailedHooks()
{
    FailedHooks().Clear();
}

bool VCDravonItemAction::CallHook(const char* hook, i32 argumentCount, i32 resultCount)
{
    // Without a Lua state the pushes did nothing: there is nothing to pop.
    if (!g_luaWrapper.IsOpen())
        return false;
    const NameString className(GetLuaClassName());
    const NameString hookName(hook != nullptr ? hook : "");
    if (hook == nullptr || HasFailed(className, hookName) ||
        !g_luaWrapper.HasClassMethod(this, className.c_str(), hook))
    {
        g_luaWrapper.Pop(argumentCount);
        return false;
    }
    // The host removes the arguments of a failed call itself.
    if (g_luaWrapper.CallObjectMethod(this, hook, argumentCount, resultCount))
        return true;
    FailedHook failed;
    failed.ClassName = className;
    failed.Hook = hookName;
    FailedHooks().Add(failed);
    GameConsole::PrintErrorMessage(kChannelGeneral,
                                   "VCDravonItemAction: hook \"%s\" of script class \"%s\" failed; it is not "
                                   "called again for this class",
                                   hook, className.c_str());
    return false;
}

void VCDravonItemAction::Notify(i32 value)
{
    g_luaWrapper.PushInt(value);
    CallHook("Notify", 1, 0);
}

bool VCDravonItemAction::IsEnabled(const DravonGameEntity* user)
{
    PushUser(user);
    if (!CallHook("IsEnabled", 1, 1))
        return false;
    const bool enabled = g_luaWrapper.ToBool(-1);
    g_luaWrapper.Pop(1);
    return enabled;
}

void VCDravonItemAction::OnAfterLastAnimation(const DravonGameEntity* user)
{
    PushUser(user);
    CallHook("OnAfterLastAnimation", 1, 0);
}

Vector VCDravonItemAction::GetLocalPosition(const DravonGameEntity* user)
{
    PushUser(user);
    if (!CallHook("GetLocalPosition", 1, 3))
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    // Missing results are nil, and nil reads as 0.
    const Vector position(g_luaWrapper.ToNumber(-3), g_luaWrapper.ToNumber(-2), g_luaWrapper.ToNumber(-1), 0.0f);
    g_luaWrapper.Pop(3);
    return position;
}

float VCDravonItemAction::GetAnimRotation(const DravonGameEntity* user)
{
    PushUser(user);
    if (!CallHook("GetAnimRotation", 1, 1))
        return kNoRotation;
    // Only a number is a rotation: nil (a hook that returns nothing), text
    // and the rest mean the script gives none.
    const bool isNumber = lua_type(g_luaWrapper.GetState(), -1) == LUA_TNUMBER;
    const float rotation = isNumber ? g_luaWrapper.ToNumber(-1) : kNoRotation;
    g_luaWrapper.Pop(1);
    return rotation;
}
