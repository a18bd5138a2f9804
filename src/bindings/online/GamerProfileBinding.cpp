#include "bindings/online/OnlineBindings.h"
#include "online/GamerProfile.h"
#include "script/binding/LuaBinder.h"

// A profile has no rows here: the game's own package binds its profile
// class, which derives from the local profile kind.
void BindGamerProfileClass(LuaModuleScope& module)
{
    {
        LuaClassBinding<GamerProfile> rows(module, "GamerProfile", nullptr, nullptr);
    }
    LuaClassBinding<LocalGamerProfile> local(module, "LocalGamerProfile", "GamerProfile", nullptr);
}
