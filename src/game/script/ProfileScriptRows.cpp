/*
 * Binds the gamer profile's history dump as a method on the profile's script class. The row takes
 * no arguments and returns nothing, so a script can start the dump but gets no result back from
 * it.
 */
#include "game/script/ProfileScriptRows.h"

#include "game/flow/profile/DravonGamerProfile.h"
#include "script/binding/LuaBinder.h"

namespace ProfileScriptRowsImpl
{
void PrintGameHistoryRow(DravonGamerProfile& self)
{
    self.PrintGameHistory();
}
} // namespace ProfileScriptRowsImpl

void RegisterProfileScriptRows(LuaModuleScope& module)
{
    using namespace ProfileScriptRowsImpl;
    // Scripts define the profile's hooks on its class table.
    LuaClassBinding<DravonGamerProfile> profile(module, DravonGamerProfile::kScriptClassName,
                                                "LocalGamerProfile", nullptr);
    profile.Method<&PrintGameHistoryRow>("PrintGameHistory");
}
