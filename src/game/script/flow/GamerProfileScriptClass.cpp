#include "game/flow/profile/DravonGamerProfile.h"
#include "game/script/flow/FlowScriptClasses.h"
#include "online/GamerProfile.h"
#include "script/binding/LuaBinder.h"

namespace GamerProfileScriptClass
{
void PrintGameHistoryRow(DravonGamerProfile& self)
{
    self.PrintGameHistory();
}
} // namespace GamerProfileScriptClass

void RegisterGamerProfileClass(LuaModuleScope& module)
{
    using namespace GamerProfileScriptClass;
    {
        LuaClassBinding<VCDravonGamerProfile> profile(module, "VCDravonGamerProfile", "LocalGamerProfile",
                                                      nullptr);
    }
    // The game's own profile, under the same script class; scripts define
    // the profile's hooks on its class table.
    LuaClassBinding<DravonGamerProfile> profile(module, DravonGamerProfile::kScriptClassName,
                                                "LocalGamerProfile", nullptr);
    profile.Method<&PrintGameHistoryRow>("PrintGameHistory");
}
