#include "game/script/ProfileScriptRows.h"

#include "game/flow/profile/DravonGamerProfile.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

namespace
{
void PrintGameHistoryRow(DravonGamerProfile& self)
{
    self.PrintGameHistory();
}
} // namespace

void RegisterProfileScriptRows(LuaModuleScope& module)
{
    // Scripts define the profile's hooks on its class table.
    g_luaWrapper.RegisterClass(DravonGamerProfile::kScriptClassName, "GamerProfile");
    module.DeclareType<GamerProfile>("GamerProfile");
    LuaClassBinding<DravonGamerProfile> profile(module, DravonGamerProfile::kScriptClassName, "GamerProfile",
                                                nullptr);
    profile.Method<&PrintGameHistoryRow>("PrintGameHistory");
}
